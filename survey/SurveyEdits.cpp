/*
 * Writes single changes into the survey tree, using the layout's element and attribute names. The
 * two lookups let a caller test for an existing site or page before adding one, since the append
 * functions do not test for duplicates themselves.
 */
#include "survey/SurveyEdits.h"

#include "survey/SurveyLayout.h"
#include "survey/SurveyModel.h"
#include "survey/TreeOperations.h"

namespace quorvel::survey {

xml::Node* siteNamed(const xml::Node& sites, QStringView name)
{
    return findChildByAttributeValue(sites, layout::kSite, layout::kSiteName, name, true);
}

xml::Node& appendSite(xml::Node& sites, const QString& name)
{
    xml::Node* site = addChild(sites, layout::kSite);
    writeAttribute(*site, layout::kSiteName, name);
    return *site;
}

void renameSite(xml::Node& site, const QString& name) { writeAttribute(site, layout::kSiteName, name); }

xml::Node* pageAddressed(const xml::Node& site, QStringView address)
{
    return findChildByAttributeValue(site, layout::kPage, layout::kPageAddress, address, true);
}

xml::Node& appendPage(xml::Node& site, const QString& address)
{
    xml::Node* page = addChild(site, layout::kPage);
    writeAttribute(*page, layout::kPageAddress, address);
    return *page;
}

void setPageAddress(xml::Node& page, const QString& address)
{
    writeAttribute(page, layout::kPageAddress, address);
}

void writeCheck(xml::Node& page, const QString& checkpointId, Verdict verdict, const QString& comment)
{
    // Reusing the existing check matters: a second one for the same id would come later in the
    // page, and reading takes the first, so the new verdict would stay unseen.
    xml::Node* check = checkElement(page, checkpointId);
    if (!check) {
        check = addChild(page, layout::kCheck);
        writeAttribute(*check, layout::kCheckId, checkpointId);
    }
    check->setText(verdictText(verdict));
    writeAttribute(*check, layout::kCheckComment, comment);
}

void setPageComment(xml::Node& page, const QString& comment)
{
    // A page's comment is a child element, whereas an answer's comment is an attribute of its
    // check, although both are named `comment`.
    writeChildText(page, layout::kPageComment, comment);
}

void setScreenshot(xml::Node& page, const QString& fileName)
{
    writeChildText(page, layout::kScreenshot, fileName);
}

void setCatalogueVersion(xml::Document& survey, const QString& version)
{
    // The root is dereferenced untested, so callers first make sure there is one, as
    // carryOverSurvey does with checkSurveyStructure.
    writeAttribute(*survey.rootElement(), layout::kWai, version);
}

}  // namespace quorvel::survey
