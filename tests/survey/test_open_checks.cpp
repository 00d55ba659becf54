/*
 * Checks when an opened survey document is accepted, which message refuses it, and what the check
 * does to the root's attributes. Each row describes a document that buildDocument assembles node
 * by node; checkOpenedSurvey then judges it against the loaded version, and the test compares the
 * message, the sites element found and the attributes left behind. A last test takes the path
 * through a file: load, check, save, and compare the bytes, because the check itself may add a
 * missing version to the document.
 */
#include "support/PrintQString.h"
#include "survey/OpenChecks.h"
#include "survey/SurveyModel.h"
#include "survey/SurveyDocument.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace quorvel::survey;
using quorvel::xml::Document;
using quorvel::xml::Node;
using quorvel::xml::NodeKind;

namespace {

using Attributes = std::vector<std::pair<QString, QString>>;

// Where the sites element stands below the root. The rows accept it only as a direct child, in
// either letter case; a Grandchild counts as missing.
enum class Sites { Missing, Child, ChildInOtherCase, Grandchild };

struct OpenRow {
    const char* rowName;
    const char* rootName;  // nullptr: the document holds no element
    Sites sites;
    Attributes rootAttributes;
    const char* loadedVersion;
    const char* failure;  // nullptr: accepted
    // Differs from rootAttributes in just one row, the one where a missing wai is added for
    // version 1.0. A refused document must keep its attributes as they were.
    Attributes rootAttributesAfter;
};

/// A document as the reader could deliver it: a declaration and a comment
/// before the root, then the root with the given name, attributes and sites.
Document buildDocument(const OpenRow& row, Node*& sites)
{
    Document document;
    Node& top = document.top();
    // The declaration and the comment put other nodes ahead of the root, so code that takes the
    // first node for the root element fails.
    top.appendNew(NodeKind::Declaration, QString(), "xml version=\"1.0\"");
    top.appendNew(NodeKind::Comment, QString(), "survey");
    // Cleared before any return, so that the caller gets null unless a direct child was made.
    sites = nullptr;
    if (!row.rootName)
        return document;
    Node* root = top.appendElement(QString::fromUtf8(row.rootName));
    for (const auto& [name, value] : row.rootAttributes)
        root->appendAttribute(name, value);
    root->appendNew(NodeKind::Comment, QString(), "sites");
    switch (row.sites) {
    case Sites::Missing:
        break;
    case Sites::Child:
        sites = root->appendElement("sites");
        break;
    case Sites::ChildInOtherCase:
        sites = root->appendElement("SITES");
        break;
    // The pointer stays null here: the element exists, but no lookup is expected to return it.
    case Sites::Grandchild:
        root->appendElement("group")->appendElement("sites");
        break;
    }
    // The caller compares the sites pointer with a node of the returned document, so nodes must
    // keep their addresses when the document is returned by value.
    return document;
}

// Keeps the order of the attributes, so an added wai must come last: lang, then wai. A null
// element gives an empty list, which is what the row without a root expects.
Attributes attributesOf(const Node* element)
{
    Attributes result;
    if (element)
        for (const auto& attribute : element->attributes())
            result.emplace_back(attribute.name, attribute.value);
    return result;
}

class CheckOpenedSurvey : public testing::TestWithParam<OpenRow> {};

TEST_P(CheckOpenedSurvey, AcceptsOrRefusesWithTheMessage)
{
    const OpenRow& row = GetParam();
    Node* expectedSites = nullptr;
    Document document = buildDocument(row, expectedSites);

    const std::optional<QString> failure = checkOpenedSurvey(document, QString::fromUtf8(row.loadedVersion));

    if (row.failure) {
        EXPECT_EQ(failure, QString::fromUtf8(row.failure));
    } else {
        // The streamed text is evaluated only when the expectation fails, and then the optional
        // holds a message to show.
        EXPECT_EQ(failure, std::nullopt) << failure->toStdString();
        // Stops a row that expects acceptance but was built without a direct sites child;
        // otherwise the next line could pass by comparing null with null.
        ASSERT_NE(expectedSites, nullptr);
        EXPECT_EQ(sitesElement(document), expectedSites);
    }
    // Runs after both outcomes, since the check takes a document it can change.
    EXPECT_EQ(attributesOf(document.rootElement()), row.rootAttributesAfter);
}

const Attributes kWai20{{"wai", "2.0"}};

// The rows also fix the order of the checks: root name, then sites, then version. A missing wai
// counts as 1.0, so it is refused against 2.0 and added against 1.0. An empty wai is a version of
// its own and differs even from 1.0, hence "WAI V," in the message.
INSTANTIATE_TEST_SUITE_P(
    Rows, CheckOpenedSurvey,
    testing::Values(
        OpenRow{"same_version", "qvldocument", Sites::Child, kWai20, "2.0", nullptr, kWai20},
        OpenRow{"version_differs_only_in_case",
                "qvldocument",
                Sites::Child,
                {{"wai", "2.0-Beta"}},
                "2.0-BETA",
                nullptr,
                {{"wai", "2.0-Beta"}}},
        OpenRow{"root_name_in_other_case", "QVLDocument", Sites::Child, kWai20, "2.0", nullptr, kWai20},
        OpenRow{"sites_in_other_case", "qvldocument", Sites::ChildInOtherCase, kWai20, "2.0", nullptr,
                kWai20},
        OpenRow{"wai_attribute_name_in_other_case",
                "qvldocument",
                Sites::Child,
                {{"WAI", "2.0"}},
                "2.0",
                nullptr,
                {{"WAI", "2.0"}}},
        OpenRow{"missing_wai_with_catalogue_1_0_adds_it",
                "qvldocument",
                Sites::Child,
                {{"lang", "en"}},
                "1.0",
                nullptr,
                {{"lang", "en"}, {"wai", "1.0"}}},
        OpenRow{"missing_wai_with_catalogue_2_0",
                "qvldocument",
                Sites::Child,
                {},
                "2.0",
                "The document was written with WAI V1.0, currently WAI V2.0 is loaded.",
                {}},
        OpenRow{"other_version",
                "qvldocument",
                Sites::Child,
                {{"wai", "1.0"}},
                "2.0",
                "The document was written with WAI V1.0, currently WAI V2.0 is loaded.",
                {{"wai", "1.0"}}},
        OpenRow{"empty_wai",
                "qvldocument",
                Sites::Child,
                {{"wai", ""}},
                "2.0",
                "The document was written with WAI V, currently WAI V2.0 is loaded.",
                {{"wai", ""}}},
        OpenRow{"empty_wai_is_not_missing_wai",
                "qvldocument",
                Sites::Child,
                {{"wai", ""}},
                "1.0",
                "The document was written with WAI V, currently WAI V1.0 is loaded.",
                {{"wai", ""}}},
        OpenRow{"no_root_element", nullptr, Sites::Missing, {}, "2.0", "No root element", {}},
        OpenRow{"other_root_name", "survey", Sites::Child, kWai20, "2.0", "No valid document", kWai20},
        OpenRow{"root_name_with_prefix", "q:qvldocument", Sites::Child, kWai20, "2.0", "No valid document",
                kWai20},
        OpenRow{"missing_sites", "qvldocument", Sites::Missing, kWai20, "2.0", "No valid document", kWai20},
        OpenRow{"sites_below_another_element", "qvldocument", Sites::Grandchild, kWai20, "2.0",
                "No valid document", kWai20},
        OpenRow{"root_checked_before_version",
                "survey",
                Sites::Child,
                {{"wai", "1.0"}},
                "2.0",
                "No valid document",
                {{"wai", "1.0"}}},
        OpenRow{"sites_checked_before_missing_wai_is_added",
                "qvldocument",
                Sites::Missing,
                {},
                "1.0",
                "No valid document",
                {}}),
    [](const auto& row) { return std::string(row.param.rowName); });

TEST(OpenedSurveyWithoutWai, IsWrittenBackWithTheAddedAttribute)
{
    const QString fixture = QStringLiteral(QUORVEL_FIXTURES_DIR "/survey/without-wai.xml");
    SurveyDocument survey;
    survey.load(fixture);
    // This call puts wai="1.0" into the document held in memory; without it the saved root would
    // carry only lang.
    ASSERT_EQ(checkOpenedSurvey(survey.document(), "1.0"), std::nullopt);

    // Declared before the QFile so that it is destroyed after it: the file is closed before the
    // folder is removed.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    survey.save(folder.filePath("saved.xml"));
    QFile saved(folder.filePath("saved.xml"));
    // Opened without the Text flag, so that Qt does not turn CR LF into LF before the bytes are
    // compared.
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), "\xEF\xBB\xBF"
                               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                               "<qvldocument lang=\"en\" wai=\"1.0\">\r\n"
                               "  <sites>\r\n"
                               "    <item name=\"Home\"/>\r\n"
                               "  </sites>\r\n"
                               "</qvldocument>\r\n");
}

}  // namespace
