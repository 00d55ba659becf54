/*
 * Builds fresh survey trees and passes loading and saving on to the XML document it owns. A new
 * survey grows in steps: declaration, root element, then the sites element and catalogue version.
 */
#include "survey/SurveyDocument.h"

#include "resources/Strings.h"
#include "survey/SurveyLayout.h"
#include "survey/TreeOperations.h"

namespace quorvel::survey {

namespace {

void appendUtf8Declaration(xml::Node& top)
{
    // The version and encoding are held twice, in the node's text and as attributes, so a change
    // to one must be made to the other.
    xml::Node* declaration = top.appendNew(xml::NodeKind::Declaration, QString(),
                                           QStringLiteral("xml version=\"1.0\" encoding=\"UTF-8\""));
    declaration->appendAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    declaration->appendAttribute(QStringLiteral("encoding"), QStringLiteral("UTF-8"));
}

}  // namespace

std::unique_ptr<SurveyDocument> SurveyDocument::create()
{
    auto survey = std::make_unique<SurveyDocument>();
    xml::Node& top = survey->m_document.top();
    // Nodes are appended in file order, and XML allows a declaration only at the very start, so
    // this precedes the root.
    appendUtf8Declaration(top);
    top.appendElement(layout::kRoot);
    return survey;
}

std::unique_ptr<SurveyDocument> SurveyDocument::createForCatalogue(const QString& waiVersion)
{
    auto survey = create();
    // create() has just appended the root, so the pointer is not null.
    xml::Node& root = *survey->rootElement();
    findOrAddChild(root, layout::kSites);
    writeAttribute(root, layout::kWai, waiVersion);
    return survey;
}

void SurveyDocument::load(const QString& path)
{
    // A file that cannot even be read must not leave the old content behind.
    m_document = xml::Document();
    m_document.load(path);
}

void SurveyDocument::save(const QString& path) const { m_document.save(path); }

}  // namespace quorvel::survey
