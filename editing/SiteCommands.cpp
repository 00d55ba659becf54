/*
 * Keeps the survey tree and the two entry lists in step as sites are selected, added, renamed or
 * deleted. Renaming and deleting act on the selection in m_siteList. A completed add or delete
 * ends in showSelectedSite(), which rebuilds the page list, while a rename leaves it alone.
 */
#include "editing/Session.h"

#include "editing/MiniHtml.h"
#include "resources/Strings.h"
#include "survey/SurveyEdits.h"
#include "survey/SurveyModel.h"
#include "survey/TreeOperations.h"

namespace quorvel::editing {

void Session::selectSite(int row)
{
    m_siteList.Select(row);
    showSelectedSite();
}

void Session::showSelectedSite()
{
    // Cleared first: without a selected site, or with one that has no pages, showSelectedPage()
    // has no page and empties the display.
    m_pageList.Clear();
    xml::Node* site = m_siteList.SelectedElement();
    if (site) {
        for (xml::Node* page : survey::pageElements(*site))
            m_pageList.Append(entryTextOfName(survey::PageView(*page).address()), page);
        m_pageList.Sort();
        if (m_pageList.Count() > 0)
            m_pageList.Select(0);
    }
    // The page side is shown without a check of its own: the one check below
    // covers both lists.
    showSelectedPage();
    runAutoCheck();
}

bool Session::siteNameAccepted(const QString& name) const
{
    // A non-empty name dereferences m_sites, so callers must have a survey open.
    return !name.isEmpty() && !survey::siteNamed(*m_sites, name);
}

void Session::addSite(Prompts& prompts)
{
    if (!surveyOpen())
        return;
    QString name;
    if (prompts.askInput(text(Str::SiteNameTitle), text(Str::SiteNameText), name)) {
        if (!siteNameAccepted(name)) {
            showWarning(prompts, text(Str::IncorrectSiteNameTitle), text(Str::IncorrectSiteNameText));
            return;
        }
        // An earlier selection survives, so the pages shown below may belong to a site other than
        // the new one.
        appendKeepingSelection(m_siteList, name, &survey::appendSite(*m_sites, name));
    }
    // A cancelled prompt refills the page list all the same.
    showSelectedSite();
}

void Session::renameSite(Prompts& prompts)
{
    xml::Node* site = m_siteList.SelectedElement();
    if (!site)
        return;
    QString name = survey::SiteView(*site).name();
    if (!prompts.askInput(text(Str::SiteNameTitle), text(Str::SiteNameText), name))
        return;
    if (!siteNameAccepted(name)) {
        showWarning(prompts, text(Str::IncorrectSiteNameTitle), text(Str::IncorrectSiteNameText));
        return;
    }
    survey::renameSite(*site, name);
    renameSelected(m_siteList, name);
}

void Session::deleteSite(Prompts& prompts)
{
    xml::Node* site = m_siteList.SelectedElement();
    if (!site) {
        showSelectedSite();
        return;
    }
    if (!askYes(prompts, text(Str::DeleteSiteTitle), text(Str::DeleteSiteText)))
        return;
    // The page list shows this site's pages: they go with it.
    m_pageList.removeEntriesWithin(site);
    // Entries go before the element they refer to, so neither list is left pointing into a deleted
    // site.
    m_siteList.Remove(m_siteList.Selected());
    survey::deleteElement(*site);
    m_siteList.Sort();
    showSelectedSite();
}

}  // namespace quorvel::editing
