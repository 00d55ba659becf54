/*
 * Compares two surveys by pairing sites by name, pages by address and checks by checkpoint, and
 * classes each pair of verdicts as a change. Results flow upwards: each page adds to its site's
 * change counts and to a tally per checkpoint and side, the tallies give the site's results and
 * conformance, and the site counts are summed for the whole comparison. Sites or pages without a
 * partner are compared against nothing and marked added or removed. One Comparer serves all sites
 * and reuses its readers, so the list of counted checkpoints must be ready before it starts. A
 * separate walk gathers check ids the catalogue lacks.
 */
#include "report/SurveyComparison.h"

#include "survey/CheckpointIdTable.h"
#include "survey/OpenChecks.h"
#include "survey/PageChecks.h"
#include "survey/SurveyLayout.h"
#include "survey/SurveyModel.h"
#include "xml/TreeWalk.h"

#include <QHash>
#include <QSet>

#include <deque>

namespace quorvel::report {

namespace {

using survey::Verdict;

// Not applicable counts as an answer too.
bool answered(Verdict verdict) { return verdict != Verdict::NotChecked; }

/// Groups items by a key so that the first unmatched item of a key can be
/// taken in constant time: duplicates pair in file order.
template <typename T>
class MatchQueue {
public:
    void add(const QString& key, T item) { m_items[key].push_back(item); }

    // A used-up queue stays in the hash, so it is tested for as well as an unknown key. Each item
    // handed out is recorded, which lets the caller find the leftovers with taken() afterwards.
    std::optional<T> take(const QString& key)
    {
        const auto found = m_items.find(key);
        if (found == m_items.end() || found->empty())
            return std::nullopt;
        T item = found->front();
        found->pop_front();
        m_taken.insert(item);
        return item;
    }

    bool taken(const T& item) const { return m_taken.contains(item); }

private:
    QHash<QString, std::deque<T>> m_items;
    QSet<T> m_taken;
};

/// The two sides' PageChecks and what is compared, shared by every page.
class Comparer {
public:
    // Keeps a reference to the comparison, whose counted list must be filled before the first site
    // is compared, since tallies and criteria are laid out by it.
    Comparer(const guideline::GuidelineCatalogue& catalogue, SurveyComparison& comparison)
        : m_ids(catalogue), m_earlierChecks(catalogue), m_laterChecks(catalogue), m_comparison(comparison)
    {
    }

    SiteComparison compareSite(const xml::Node* earlier, const xml::Node* later);

    /// Notes the ids of \a page's checks that the catalogue lacks into \a ids.
    void noteUnknownIds(const xml::Node& page, QSet<QString>& ids);

private:
    PageComparison comparePage(const xml::Node* earlier, const xml::Node* later,
                               std::vector<survey::SiteResultTally>& earlierTallies,
                               std::vector<survey::SiteResultTally>& laterTallies, SiteComparison& site);

    survey::CheckpointIdTable m_ids;
    survey::PageChecks m_earlierChecks;
    survey::PageChecks m_laterChecks;
    SurveyComparison& m_comparison;
    xml::WalkStack<const xml::Node> m_walk;
    QString m_scratch;
    // The slot passed to the next id lookup; it is left alone by an unknown id and carries over
    // from one page to the next.
    int m_expectedSlot = 0;
};

std::vector<survey::Verdict> resultsOf(const std::vector<survey::SiteResultTally>& tallies)
{
    std::vector<survey::Verdict> results;
    results.reserve(tallies.size());
    for (const survey::SiteResultTally& tally : tallies)
        results.push_back(tally.result());
    return results;
}

// Walks the whole tree under the page, so it meets checks at any depth, whether or not the target
// counts them; the set keeps a repeated id once.
void Comparer::noteUnknownIds(const xml::Node& page, QSet<QString>& ids)
{
    xml::walkTree(
        page,
        [&](const xml::Node& node, int) {
            if (!node.isElement() || !survey::equalsAsciiTarget(node.name(), survey::layout::kCheck))
                return xml::Walk::Into;
            if (const xml::NodeText* id = survey::idAttribute(node)) {
                const QStringView text = id->view(m_scratch);
                const int slot = m_ids.slotOf(text, m_expectedSlot);
                if (slot < 0)
                    ids.insert(text.toString());
                else
                    m_expectedSlot = slot + 1;  // checks mostly stand in catalogue order
            }
            return xml::Walk::Into;
        },
        m_walk);
}

// At least one side must be given; the later one supplies the address when both are. The tallies
// are indexed like the counted list and gather over pages, so a site's pages must all be given the
// same two vectors.
PageComparison Comparer::comparePage(const xml::Node* earlier, const xml::Node* later,
                                     std::vector<survey::SiteResultTally>& earlierTallies,
                                     std::vector<survey::SiteResultTally>& laterTallies, SiteComparison& site)
{
    PageComparison page;
    page.presence = !earlier ? Presence::Added : !later ? Presence::Removed : Presence::Both;
    page.address = survey::PageView(later ? *later : *earlier).address();
    if (earlier)
        m_earlierChecks.read(*earlier);
    if (later)
        m_laterChecks.read(*later);
    const std::vector<int>& counted = m_comparison.counted;
    page.criteria.reserve(counted.size());
    for (std::size_t index = 0; index < counted.size(); ++index) {
        CriterionChange& criterion = page.criteria.emplace_back();
        criterion.checkpoint = counted[index];
        // The readers are reused, so for a missing side they still hold the last page read; asking
        // them would report another page's checks.
        criterion.earlierCheck = earlier ? m_earlierChecks.check(criterion.checkpoint) : nullptr;
        criterion.laterCheck = later ? m_laterChecks.check(criterion.checkpoint) : nullptr;
        criterion.earlier = survey::CheckView(criterion.earlierCheck).verdict();
        criterion.later = survey::CheckView(criterion.laterCheck).verdict();
        criterion.change = changeBetween(criterion.earlier, criterion.later);
        ++site.counts[std::size_t(criterion.change)];
        // A missing page adds nothing to its side's tally, not even a not checked verdict, so it
        // has no say in that side's site result.
        if (earlier)
            earlierTallies[index].add(criterion.earlier);
        if (later)
            laterTallies[index].add(criterion.later);
    }
    return page;
}

// Pairs pages by address in file order. With earlier pages A, A, B and later pages A, C, the first
// A is paired, C is added, and the second A and B are removed, listed in that order.
SiteComparison Comparer::compareSite(const xml::Node* earlier, const xml::Node* later)
{
    SiteComparison site;
    site.presence = !earlier ? Presence::Added : !later ? Presence::Removed : Presence::Both;
    site.name = survey::SiteView(later ? *later : *earlier).name();
    const std::vector<xml::Node*> earlierPages =
        earlier ? survey::pageElements(*earlier) : std::vector<xml::Node*>{};
    const std::vector<xml::Node*> laterPages =
        later ? survey::pageElements(*later) : std::vector<xml::Node*>{};
    MatchQueue<const xml::Node*> byAddress;
    for (const xml::Node* page : earlierPages)
        byAddress.add(survey::PageView(*page).address(), page);
    const std::size_t counted = m_comparison.counted.size();
    std::vector<survey::SiteResultTally> earlierTallies(counted);
    std::vector<survey::SiteResultTally> laterTallies(counted);
    site.pages.reserve(std::max(earlierPages.size(), laterPages.size()));
    for (const xml::Node* page : laterPages) {
        const std::optional<const xml::Node*> match = byAddress.take(survey::PageView(*page).address());
        site.pages.push_back(comparePage(match.value_or(nullptr), page, earlierTallies, laterTallies, site));
    }
    for (const xml::Node* page : earlierPages)
        if (!byAddress.taken(page))
            site.pages.push_back(comparePage(page, nullptr, earlierTallies, laterTallies, site));
    for (const PageComparison& page : site.pages) {
        site.pagesAdded += page.presence == Presence::Added;
        site.pagesRemoved += page.presence == Presence::Removed;
    }
    const std::vector<Verdict> earlierResults = resultsOf(earlierTallies);
    const std::vector<Verdict> laterResults = resultsOf(laterTallies);
    for (std::size_t index = 0; index < counted; ++index) {
        // A missing site counts as not checked throughout, so failures of an added site show as
        // newly answered, not regressed. Its conformance on the missing side is left at its
        // initial value instead of being worked out from empty tallies.
        const Verdict before = earlier ? earlierResults[index] : Verdict::NotChecked;
        const Verdict after = later ? laterResults[index] : Verdict::NotChecked;
        site.results.push_back({m_comparison.counted[index], before, after, changeBetween(before, after)});
    }
    if (earlier)
        site.earlierConformance = survey::conformanceOf(earlierResults);
    if (later)
        site.laterConformance = survey::conformanceOf(laterResults);
    return site;
}

std::vector<const xml::Node*> sitesOf(const xml::Document& survey)
{
    // A survey without a sites element gives an empty list, so every site of the other survey
    // comes out as added or removed.
    std::vector<const xml::Node*> sites;
    if (const xml::Node* element = survey::sitesElement(survey))
        for (const xml::Node* site : survey::siteElements(*element))
            sites.push_back(site);
    return sites;
}

QStringList sortedIds(const QSet<QString>& ids)
{
    // A QSet has no fixed order, so sorting keeps the list the same from run to run.
    QStringList list(ids.begin(), ids.end());
    list.sort();
    return list;
}

}  // namespace

// A failure is fixed or regressed only against passed or not applicable: failed to not checked is
// no longer answered, and not checked to failed is newly answered. What is left, such as passed to
// not applicable, is unchanged.
Change changeBetween(Verdict earlier, Verdict later)
{
    const bool failedBefore = earlier == Verdict::Failed;
    const bool failedAfter = later == Verdict::Failed;
    if (failedBefore && failedAfter)
        return Change::StillFailing;
    if (failedBefore && (later == Verdict::Passed || later == Verdict::NotApplicable))
        return Change::Fixed;
    if (failedAfter && (earlier == Verdict::Passed || earlier == Verdict::NotApplicable))
        return Change::Regressed;
    if (!answered(earlier) && answered(later))
        return Change::NewlyAnswered;
    if (answered(earlier) && !answered(later))
        return Change::NoLongerAnswered;
    return Change::Unchanged;
}

QString changeName(Change change)
{
    // Indexed by the value of Change, so the names must stand in the enum's order.
    static constexpr std::array<const char*, kChangeCount> kNames{
        "fixed", "regressed", "still failing", "unchanged", "newly answered", "no longer answered"};
    return QString::fromLatin1(kNames[std::size_t(change)]);
}

QString presenceName(Presence presence)
{
    switch (presence) {
    case Presence::Added:
        return QStringLiteral("added");
    case Presence::Removed:
        return QStringLiteral("removed");
    case Presence::Both:
        break;
    }
    return QStringLiteral("in both");
}

// Read from the check when asked for, not stored, so the survey the check belongs to must still
// exist.
QString CriterionChange::earlierComment() const { return survey::CheckView(earlierCheck).comment(); }
QString CriterionChange::laterComment() const { return survey::CheckView(laterCheck).comment(); }

SurveyComparison compareSurveys(const xml::Document& earlier, const xml::Document& later,
                                const guideline::GuidelineCatalogue& catalogue,
                                survey::ConformanceTarget target)
{
    SurveyComparison comparison;
    comparison.target = target;
    comparison.catalogueVersion = catalogue.version();
    comparison.earlierVersion = survey::surveyVersion(earlier);
    comparison.laterVersion = survey::surveyVersion(later);
    comparison.counted = survey::countedCheckpoints(catalogue, target);
    Comparer comparer(catalogue, comparison);

    const std::vector<const xml::Node*> earlierSites = sitesOf(earlier);
    const std::vector<const xml::Node*> laterSites = sitesOf(later);
    MatchQueue<const xml::Node*> byName;
    for (const xml::Node* site : earlierSites)
        byName.add(survey::SiteView(*site).name(), site);
    // Later sites come first, in file order. An earlier site is known to be removed only once
    // every later site has had its chance to take it, so the leftovers need a second loop.
    for (const xml::Node* site : laterSites) {
        const std::optional<const xml::Node*> match = byName.take(survey::SiteView(*site).name());
        comparison.sites.push_back(comparer.compareSite(match.value_or(nullptr), site));
    }
    for (const xml::Node* site : earlierSites)
        if (!byName.taken(site))
            comparison.sites.push_back(comparer.compareSite(site, nullptr));
    // Sums the changes of single pages; changes in the sites' overall results are not part of
    // these counts.
    for (const SiteComparison& site : comparison.sites)
        for (std::size_t change = 0; change < kChangeCount; ++change)
            comparison.counts[change] += site.counts[change];

    // Needs a walk of its own, since comparePage looks checks up by counted checkpoint and would
    // not come across an id the catalogue lacks.
    QSet<QString> earlierIds;
    QSet<QString> laterIds;
    for (const xml::Node* site : earlierSites)
        for (const xml::Node* page : survey::pageElements(*site))
            comparer.noteUnknownIds(*page, earlierIds);
    for (const xml::Node* site : laterSites)
        for (const xml::Node* page : survey::pageElements(*site))
            comparer.noteUnknownIds(*page, laterIds);
    comparison.earlierIdsNotInCatalogue = sortedIds(earlierIds);
    comparison.laterIdsNotInCatalogue = sortedIds(laterIds);
    return comparison;
}

}  // namespace quorvel::report
