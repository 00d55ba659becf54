/*
 * Adds up a survey's answers in three steps: the number stored in a check becomes a page's
 * verdict, the verdicts of a site's pages for one checkpoint become a result, and the results for
 * the counted checkpoints become the site's conformance. In the last two steps a failure outweighs
 * a missing answer, and a missing answer outweighs the rest. The catalogue supplies the checkpoint
 * ids and the priorities that decide which checkpoints count; the tree is only read.
 */
#include "editing/Conformance.h"

#include "survey/TreeOperations.h"

#include <algorithm>

namespace quorvel::editing {

namespace {

const QString kCheck = QStringLiteral("check");
const QString kId = QStringLiteral("id");
const QString kPage = QStringLiteral("page");

bool any(std::span<const Verdict> verdicts, Verdict wanted)
{
    return std::find(verdicts.begin(), verdicts.end(), wanted) != verdicts.end();
}

// Narrows the view without copying, so the result points into the caller's text and must not
// outlive it.
QStringView withoutXmlSpaceAround(QStringView text)
{
    while (!text.isEmpty() && xml::isXmlSpace(text.front().unicode()))
        text = text.mid(1);
    while (!text.isEmpty() && xml::isXmlSpace(text.back().unicode()))
        text.chop(1);
    return text;
}

}  // namespace

QString verdictName(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Passed:
        return QStringLiteral("passed");
    case Verdict::Failed:
        return QStringLiteral("failed");
    case Verdict::NotApplicable:
        return QStringLiteral("not applicable");
    case Verdict::NotChecked:
        break;
    }
    return QStringLiteral("not checked");
}

const xml::Node* findCheck(const xml::Node& page, QStringView checkpointId)
{
    return survey::findChildByAttributeValue(page, kCheck, kId, checkpointId, true);
}

Verdict verdictOfCheck(const xml::Node* check)
{
    const std::optional<int> stored = check ? survey::readIntegerText(*check) : std::nullopt;
    // A missing check and a text without an integer both become -1 here and take the default
    // branch, as a stored 3 does.
    switch (stored.value_or(-1)) {
    case 0:
        return Verdict::Passed;
    case 1:
        return Verdict::Failed;
    case 2:
        return Verdict::NotApplicable;
    default:
        return Verdict::NotChecked;
    }
}

Verdict pageVerdict(const xml::Node& page, QStringView checkpointId)
{
    return verdictOfCheck(findCheck(page, checkpointId));
}

std::vector<const xml::Node*> sitePages(const xml::Node& site)
{
    std::vector<xml::Node*> pages;
    survey::findDescendants(site, kPage, pages);
    return {pages.begin(), pages.end()};
}

Verdict siteResult(std::span<const Verdict> pageVerdicts)
{
    // The order of the tests is the rule: Passed, NotChecked, Failed gives Failed, while Passed,
    // NotChecked gives NotChecked.
    if (any(pageVerdicts, Verdict::Failed))
        return Verdict::Failed;
    // The empty case must be settled before all_of, which is true for an empty range and would
    // make a site without pages NotApplicable.
    if (pageVerdicts.empty() || any(pageVerdicts, Verdict::NotChecked))
        return Verdict::NotChecked;
    const bool allNotApplicable = std::all_of(pageVerdicts.begin(), pageVerdicts.end(), [](Verdict verdict) {
        return verdict == Verdict::NotApplicable;
    });
    return allNotApplicable ? Verdict::NotApplicable : Verdict::Passed;
}

namespace {

// Takes the page list instead of the site, so that one search for the pages can serve many
// checkpoints. No entry may be null.
Verdict resultOver(std::span<const xml::Node* const> pages, QStringView checkpointId)
{
    std::vector<Verdict> verdicts;
    verdicts.reserve(pages.size());
    for (const xml::Node* page : pages)
        verdicts.push_back(pageVerdict(*page, checkpointId));
    return siteResult(verdicts);
}

}  // namespace

Verdict siteResult(const xml::Node& site, QStringView checkpointId)
{
    return resultOver(sitePages(site), checkpointId);
}

QString conformanceTargetName(ConformanceTarget target)
{
    switch (target) {
    case ConformanceTarget::A:
        return QStringLiteral("A");
    case ConformanceTarget::AA:
        return QStringLiteral("AA");
    case ConformanceTarget::AAA:
        break;
    }
    return QStringLiteral("AAA");
}

std::optional<ConformanceTarget> parseConformanceTarget(QStringView name)
{
    // Compares with the names conformanceTargetName gives, so the two stay in step. Unlike in
    // priorityLevel, "aa" or " AA" finds nothing.
    for (ConformanceTarget target : {ConformanceTarget::A, ConformanceTarget::AA, ConformanceTarget::AAA})
        if (name == conformanceTargetName(target))
            return target;
    return std::nullopt;
}

std::optional<ConformanceTarget> priorityLevel(QStringView priority)
{
    const QStringView level = withoutXmlSpaceAround(priority);
    for (ConformanceTarget target : {ConformanceTarget::A, ConformanceTarget::AA, ConformanceTarget::AAA})
        if (xml::equalsAsciiCaseInsensitive(level, conformanceTargetName(target)))
            return target;
    return std::nullopt;
}

// The enumerators stand in the order of the levels, so "within" is "not above".
bool countsForTarget(QStringView priority, ConformanceTarget target)
{
    // With target AA, priority "AAA" compares as 2 <= 1 and is left out, "A" as 0 <= 1 and counts;
    // "A+" has no level and counts without a comparison.
    const std::optional<ConformanceTarget> level = priorityLevel(priority);
    return !level || *level <= target;
}

std::vector<int> countedCheckpoints(const guideline::GuidelineCatalogue& catalogue, ConformanceTarget target)
{
    std::vector<int> counted;
    for (int index = 0; index < catalogue.CheckpointCount(); ++index)
        if (countsForTarget(catalogue.CheckpointPriority(index), target))
            counted.push_back(index);
    return counted;
}

QString conformanceName(Conformance conformance)
{
    switch (conformance) {
    case Conformance::Met:
        return QStringLiteral("met");
    case Conformance::NotMet:
        return QStringLiteral("not met");
    case Conformance::NotDetermined:
        break;
    }
    return QStringLiteral("not determined");
}

Conformance conformanceOf(std::span<const Verdict> countedResults)
{
    // An empty list passes both tests and is Met, whereas siteResult gives NotChecked for an empty
    // list.
    if (any(countedResults, Verdict::Failed))
        return Conformance::NotMet;
    if (any(countedResults, Verdict::NotChecked))
        return Conformance::NotDetermined;
    return Conformance::Met;
}

Conformance siteConformance(const xml::Node& site, const guideline::GuidelineCatalogue& catalogue,
                            ConformanceTarget target)
{
    // The pages are collected once for all checkpoints. Without pages each counted checkpoint
    // yields NotChecked, so the site is NotDetermined, unless no checkpoint counts.
    const std::vector<const xml::Node*> pages = sitePages(site);
    std::vector<Verdict> results;
    for (int checkpoint : countedCheckpoints(catalogue, target))
        results.push_back(resultOver(pages, catalogue.CheckpointId(checkpoint)));
    return conformanceOf(results);
}

}  // namespace quorvel::editing
