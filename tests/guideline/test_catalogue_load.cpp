/*
 * Checks what loading a catalogue file gives: version, link prefix and number of checkpoints, or
 * the message of the failure. A table covers content that can be written as bytes, with each row
 * saved to a file of its own and loaded from there. The separate tests after it cover what a
 * single file's bytes cannot express: the state before loading, the state after a failure, and
 * trouble with the file itself.
 */
#include "CatalogueFiles.h"
#include "resources/Strings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <sys/file.h>

using namespace quorvel;
using namespace quorvel::guideline;
using namespace quorvel::guideline::testing;

namespace {

/// A catalogue file and what loading it gives: the version, link prefix and
/// checkpoint count, or the failure's message.
struct LoadCase {
    const char* name;
    QByteArray bytes;
    // A null text marks a row that must load. The test looks at isNull(), so an empty but non-null
    // text would count as an expected failure.
    QString failure;
    QString version;
    QString linkPrefix;
    int checkpointCount = 0;
};

void PrintTo(const LoadCase& row, std::ostream* os) { *os << row.name; }

LoadCase loads(const char* name, const QByteArray& bytes, const QString& version, const QString& linkPrefix,
               int checkpointCount)
{
    return {name, bytes, QString(), version, linkPrefix, checkpointCount};
}

LoadCase fails(const char* name, const QByteArray& bytes, Str message, const QString& element = {})
{
    // A message without an element name is used as it stands, because arg() on a text without a
    // placeholder makes Qt print a warning.
    const QString failure = element.isNull() ? text(message) : text(message).arg(element);
    return {name, bytes, failure, {}, {}, 0};
}

const QString kDefaultVersion = QStringLiteral("1.0");

class CatalogueLoadTable : public ::testing::TestWithParam<LoadCase> {};

TEST_P(CatalogueLoadTable, GivesVersionLinkPrefixAndCountOrFailure)
{
    const LoadCase& row = GetParam();
    CatalogueFile file(row.bytes);
    const QString failure = file.load();

    EXPECT_EQ(failure, row.failure);
    // After a failure the three values are not compared. What remains of the catalogue then is
    // checked by the tests of their own further down.
    if (row.failure.isNull()) {
        EXPECT_EQ(file.catalogue().version(), row.version);
        EXPECT_EQ(file.catalogue().linkPrefix(), row.linkPrefix);
        EXPECT_EQ(file.catalogue().CheckpointCount(), row.checkpointCount);
    }
}

// The count is of nodes in the root, not of "cp" elements. In the row with every node kind, the
// element, comment, CDATA section, processing instruction, declaration and closing text make 6.
// White space between nodes adds nothing, and neither does text before the first checkpoint, but
// text after one does. The root must be the first top-level element, and its name matches in any
// letter case but not with a namespace prefix. Whatever follows it at the top level is ignored if
// it is well formed.
INSTANTIATE_TEST_SUITE_P(
    Catalogues, CatalogueLoadTable,
    ::testing::Values(
        // The root element and its two values
        loads("lower_case_wai_with_both_values",
              R"(<wai version="2.0" linkprefix="https://example.org/wcag/"><cp id="1"/><cp id="2"/></wai>)",
              "2.0", "https://example.org/wcag/", 2),
        loads("upper_case_WAI", R"(<WAI version="2.1"><cp/></WAI>)", "2.1", "", 1),
        loads("mixed_case_Wai", R"(<Wai version="2.1"/>)", "2.1", "", 0),
        fails("other_root_name", R"(<guidelines version="2.0"><cp/></guidelines>)",
              Str::NoWaiDefinitionsFound),
        fails("namespace_prefixed_wai", R"(<w:wai xmlns:w="urn:w"><cp/></w:wai>)",
              Str::NoWaiDefinitionsFound),
        fails("wai_after_another_top_level_element", "<other/><wai><cp/></wai>", Str::NoWaiDefinitionsFound),
        loads("root_without_attributes", "<wai><cp/></wai>", kDefaultVersion, "", 1),
        loads("empty_version_and_link_prefix", R"(<wai version="" linkprefix=""><cp/></wai>)",
              kDefaultVersion, "", 1),
        loads("root_attribute_names_in_any_case", R"(<wai VERSION="3.0" LinkPrefix="p/"/>)", "3.0", "p/", 0),
        loads("root_attribute_values_decoded",
              R"(<wai version="2&amp;1" linkprefix='https://x.org/?a=1&amp;b='/>)", "2&1",
              "https://x.org/?a=1&b=", 0),
        // Which nodes are checkpoints
        loads("empty_element_tag_root", R"(<wai version="2.0"/>)", "2.0", "", 0),
        loads("nothing_between_root_tags", "<wai></wai>", kDefaultVersion, "", 0),
        loads("only_white_space_in_root", "<wai>\r\n  \t\r\n</wai>", kDefaultVersion, "", 0),
        loads("line_breaks_and_indentation_between_checkpoints",
              "<wai>\r\n  <cp id=\"1\"/>\r\n  <cp id=\"2\"/>\n\t<cp id=\"3\"/>\r\n</wai>\r\n",
              kDefaultVersion, "", 3),
        loads("comment_inside_root_adds_one", R"(<wai><cp id="1"/><!-- part two --><cp id="2"/></wai>)",
              kDefaultVersion, "", 3),
        loads("text_before_first_checkpoint_adds_none", "<wai>Introduction<cp/></wai>", kDefaultVersion, "",
              1),
        loads("text_after_a_checkpoint_adds_one", "<wai><cp/>stray</wai>", kDefaultVersion, "", 2),
        loads("every_node_kind_in_root_counts",
              "<wai><cp/><!--c--><![CDATA[d]]><?pi x?><!ELEMENT cp ANY>tail</wai>", kDefaultVersion, "", 6),
        loads("markup_around_the_root_ignored",
              "<?xml version=\"1.0\"?>\r\n<!DOCTYPE wai [<!ENTITY x \"y\">]>\r\n<!-- head -->"
              R"(<wai version="2.0"><cp/></wai><!-- tail --><?after it?>)",
              "2.0", "", 1),
        loads("later_top_level_elements_ignored", "<wai><cp/></wai><wai><cp/><cp/></wai><x/>",
              kDefaultVersion, "", 1),
        loads("duplicate_ids_kept", R"(<wai><cp id="1.1.1"/><cp id="1.1.1"/></wai>)", kDefaultVersion, "", 2),
        // The reader's failures pass through unchanged
        fails("empty_file", "", Str::UnsupportedEncoding),
        fails("only_a_declaration", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n",
              Str::NoRootElementFoundInXml),
        fails("ends_in_a_checkpoint_text", "<wai>\r\n  <checkpoint id=\"1.1.1\">Give every image",
              Str::MissingCloseTag, "checkpoint"),
        fails("ends_inside_a_start_tag", "<wai>\r\n  <checkpoint id=\"1.1.1\" prio", Str::MissingElementName),
        fails("wrong_end_tag", "<wai><cp>text</cq></wai>", Str::IncorrectCloseTag, "cp")),
    [](const ::testing::TestParamInfo<LoadCase>& row) { return std::string(row.param.name); });

// The accessors can be called before any load. The version is then already "1.0", the value also
// used when a file gives none.
TEST(CatalogueLoad, HasDefaultsAndNoDocumentBeforeLoading)
{
    GuidelineCatalogue catalogue;
    EXPECT_EQ(catalogue.document(), nullptr);
    EXPECT_EQ(catalogue.version(), kDefaultVersion);
    EXPECT_EQ(catalogue.linkPrefix(), QString());
    EXPECT_EQ(catalogue.CheckpointCount(), 0);
}

TEST(CatalogueLoad, KeepsAnEmptyDocumentWhenReadingFails)
{
    CatalogueFile file(R"(<wai><cp id="1">cut short)");
    // The content ends inside "cp", so reading fails after a checkpoint has begun. The checks
    // below show that this partial checkpoint is not kept, though the document object is.
    ASSERT_FALSE(file.load().isNull());
    ASSERT_NE(file.catalogue().document(), nullptr);
    EXPECT_EQ(file.catalogue().document()->top().childCount(), 0u);
    EXPECT_EQ(file.catalogue().CheckpointCount(), 0);
}

TEST(CatalogueLoad, FailureForgetsTheCatalogueLoadedBefore)
{
    CatalogueFile good(R"(<wai version="2.0" linkprefix="https://x.org/"><cp id="1"/></wai>)");
    CatalogueFile bad(R"(<guidelines><cp id="1"/></guidelines>)");
    // One object takes both loads, because the test is about values left over from the first. The
    // second file also has a "cp", so a count of 0 shows that its content was not taken over
    // either.
    GuidelineCatalogue catalogue;
    ASSERT_TRUE(loadFailure(catalogue, good.path()).isNull());

    EXPECT_EQ(loadFailure(catalogue, bad.path()), text(Str::NoWaiDefinitionsFound));
    EXPECT_EQ(catalogue.version(), kDefaultVersion);
    EXPECT_EQ(catalogue.linkPrefix(), QString());
    EXPECT_EQ(catalogue.CheckpointCount(), 0);
    // With no checkpoints, index 0 is already out of range and gives an empty text.
    EXPECT_EQ(catalogue.CheckpointId(0), QString());
}

TEST(CatalogueLoad, FolderFailsWithTheFileLayerMessage)
{
    QTemporaryDir folder;
    GuidelineCatalogue catalogue;
    EXPECT_EQ(loadFailure(catalogue, folder.path()), text(Str::FileIsFolder).arg(folder.path()));
}

TEST(CatalogueLoad, MissingFileFailsWithTheFileLayerMessageAndReason)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("gone.dnfg"));
    GuidelineCatalogue catalogue;

    const QString failure = loadFailure(catalogue, path);
    // Filling the reason with an empty text leaves the fixed beginning of the message. The
    // system's wording varies with platform and language, so the test asks only that something
    // follows.
    const QString withoutReason = text(Str::CannotOpenFile).arg(path, QString());
    EXPECT_TRUE(failure.startsWith(withoutReason)) << failure.toStdString();
    EXPECT_GT(failure.size(), withoutReason.size()) << "the system's reason is missing";
}

TEST(CatalogueLoad, FileBeingWrittenByAnotherProgramFails)
{
    CatalogueFile file("<wai><cp/></wai>");
    QFile writer(file.path());
    ASSERT_TRUE(writer.open(QIODevice::ReadWrite));
    // A flock lock belongs to the open file, not to the process, so this second opening in the
    // same process acts like another program. LOCK_NB makes the call fail at once instead of
    // waiting. The writer must stay open until the load has been tried, as closing it releases the
    // lock.
    ASSERT_EQ(::flock(writer.handle(), LOCK_EX | LOCK_NB), 0);

    GuidelineCatalogue catalogue;
    EXPECT_EQ(loadFailure(catalogue, file.path()), text(Str::FileLockedByOther).arg(file.path()));
}

}  // namespace
