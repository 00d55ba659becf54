#include "editing/Session.h"

#include "editing/MiniHtml.h"
#include "resources/Strings.h"
#include "survey/TreeOperations.h"

#include <vector>

namespace quorvel::editing {

namespace {

const QString kName = QStringLiteral("name");

}  // namespace

void Session::selectSite(int row)
{
    m_siteList.Select(row);
    showSelectedSite();
}

void Session::showSelectedSite()
{
    m_pageList.Clear();
    xml::Node* site = m_siteList.SelectedElement();
    if (site) {
        std::vector<xml::Node*> pages;
        survey::findDescendants(*site, u"page", pages);
        for (xml::Node* page : pages)
            m_pageList.Append(entryTextOfName(survey::readAttribute(*page, u"url")), page);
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
    return !name.isEmpty() && !survey::findChildByAttributeValue(*m_sites, u"item", kName, name, true);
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
        xml::Node* item = survey::addChild(*m_sites, QStringLiteral("item"));
        survey::writeAttribute(*item, kName, name);
        appendKeepingSelection(m_siteList, name, item);
    }
    // A cancelled prompt refills the page list all the same.
    showSelectedSite();
}

void Session::renameSite(Prompts& prompts)
{
    xml::Node* site = m_siteList.SelectedElement();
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
    m_siteList.Remove(m_siteList.Selected());
    survey::deleteElement(*site);
    m_siteList.Sort();
    showSelectedSite();
}

}  // namespace quorvel::editing
