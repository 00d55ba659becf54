#include "editing/Session.h"

#include "editing/MiniHtml.h"
#include "resources/Strings.h"
#include "survey/TreeOperations.h"

#include <vector>

namespace quorvel::editing {

namespace {

const QString kName = QStringLiteral("name");

}  // namespace

void Session::lSitesClick()
{
    lPages.Clear();
    xml::Node* site = lSites.SelectedElement();
    if (site) {
        std::vector<xml::Node*> pages;
        survey::findDescendants(*site, u"page", pages);
        for (xml::Node* page : pages)
            lPages.Append(entryTextOfName(survey::readAttribute(*page, u"url")), page);
        lPages.Sort();
        if (lPages.Count() > 0)
            lPages.Select(0);
    }
    // The page side is shown without a check of its own: the one check below
    // covers both lists.
    showSelectedPage();
    runAutoCheck();
}

bool Session::siteNameAccepted(const QString& name) const
{
    return !name.isEmpty() && !survey::findChildByAttributeValue(*fMySites, u"item", kName, name, true);
}

void Session::bNewSiteClick(Prompts& prompts)
{
    if (!surveyOpen())
        return;
    QString name;
    if (prompts.askInput(text(Str::SiteNameTitle), text(Str::SiteNameText), name)) {
        if (!siteNameAccepted(name)) {
            showWarning(prompts, text(Str::IncorrectSiteNameTitle), text(Str::IncorrectSiteNameText));
            return;
        }
        xml::Node* item = survey::addChild(*fMySites, QStringLiteral("item"));
        survey::writeAttribute(*item, kName, name);
        appendKeepingSelection(lSites, name, item);
    }
    // A cancelled prompt refills the page list all the same.
    lSitesClick();
}

void Session::bEditSiteClick(Prompts& prompts)
{
    xml::Node* site = lSites.SelectedElement();
    if (!site)
        return;
    QString name = survey::readAttribute(*site, kName);
    if (!prompts.askInput(text(Str::SiteNameTitle), text(Str::SiteNameText), name))
        return;
    if (!siteNameAccepted(name)) {
        showWarning(prompts, text(Str::IncorrectSiteNameTitle), text(Str::IncorrectSiteNameText));
        return;
    }
    survey::writeAttribute(*site, kName, name);
    renameSelected(lSites, name);
}

void Session::bDelSiteClick(Prompts& prompts)
{
    xml::Node* site = lSites.SelectedElement();
    if (!site) {
        lSitesClick();
        return;
    }
    if (!askYes(prompts, text(Str::DeleteSiteTitle), text(Str::DeleteSiteText)))
        return;
    // The page list shows this site's pages: they go with it.
    lPages.removeEntriesWithin(site);
    lSites.Remove(lSites.Selected());
    survey::deleteElement(*site);
    lSites.Sort();
    lSitesClick();
}

}  // namespace quorvel::editing
