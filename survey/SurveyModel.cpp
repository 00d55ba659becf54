/*
 * Reads a survey by walking its node tree afresh on each call. Control runs down from the root
 * through the `sites` element, its sites and their pages to the checks, each view keeping one node
 * pointer and handing out views of the level below. Edits to attributes and texts therefore show
 * in existing views at once. Site and page views need a real element, while a check view and a
 * survey view also accept nullptr and then read as empty.
 */
#include "survey/SurveyModel.h"

#include "survey/SurveyLayout.h"
#include "survey/TreeOperations.h"

namespace quorvel::survey {

xml::Node* sitesElement(const xml::Document& survey)
{
    const xml::Node* root = survey.rootElement();
    return root ? findChild(*root, layout::kSites) : nullptr;
}

std::vector<xml::Node*> siteElements(const xml::Node& sites)
{
    std::vector<xml::Node*> result;
    for (xml::Node* child : sites.children())
        if (child->isElement())
            result.push_back(child);
    return result;
}

std::vector<xml::Node*> pageElements(const xml::Node& site)
{
    std::vector<xml::Node*> pages;
    // The search goes on below a page it has found, which is how pages inside pages get in.
    findDescendants(site, layout::kPage, pages);
    return pages;
}

xml::Node* checkElement(const xml::Node& page, QStringView checkpointId)
{
    return findChildByAttributeValue(page, layout::kCheck, layout::kCheckId, checkpointId, true);
}

Verdict CheckView::verdict() const
{
    return m_check ? verdictFromText(m_check->text()) : Verdict::NotChecked;
}

std::optional<int> CheckView::shownAnswer() const
{
    // The qualifier is needed: inside the class the bare name finds this member, which takes no
    // argument.
    return m_check ? survey::shownAnswer(m_check->text()) : std::nullopt;
}

QString CheckView::comment() const { return shownAnswer() ? storedComment() : QString(); }

QString CheckView::storedComment() const
{
    return m_check ? readAttribute(*m_check, layout::kCheckComment) : QString();
}

QString PageView::address() const { return readAttribute(*m_page, layout::kPageAddress); }

QString PageView::screenshot() const { return readChildText(*m_page, layout::kScreenshot); }

QString PageView::comment() const { return readChildText(*m_page, layout::kPageComment); }

CheckView PageView::check(QStringView checkpointId) const
{
    return CheckView(checkElement(*m_page, checkpointId));
}

QString SiteView::name() const { return readAttribute(*m_site, layout::kSiteName); }

std::vector<PageView> SiteView::pages() const
{
    std::vector<PageView> pages;
    for (const xml::Node* page : pageElements(*m_site))
        pages.emplace_back(*page);
    return pages;
}

std::vector<SiteView> SurveyView::sites() const
{
    std::vector<SiteView> sites;
    if (m_sites)
        for (const xml::Node* site : siteElements(*m_sites))
            sites.emplace_back(*site);
    return sites;
}

SiteLookup SurveyView::findSite(const QString& name) const
{
    // These pointers lead to tree nodes, so they outlive the temporary views of the loop.
    std::vector<const xml::Node*> exact;
    std::vector<const xml::Node*> caseIgnored;
    for (const SiteView& site : sites()) {
        const QString siteName = site.name();
        if (siteName == name)
            exact.push_back(&site.element());
        else if (sameIgnoringCase(siteName, name))
            caseIgnored.push_back(&site.element());
    }
    // With sites "Shop" and "shop", the name "Shop" picks the first, while "SHOP" fits both
    // equally and is ambiguous.
    const std::vector<const xml::Node*>& best = exact.empty() ? caseIgnored : exact;
    if (best.size() == 1)
        return {best.front(), false};
    // No match at all leaves the flag false, which tells an unknown name from an ambiguous one.
    return {nullptr, best.size() > 1};
}

}  // namespace quorvel::survey
