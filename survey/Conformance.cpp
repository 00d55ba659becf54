#include "survey/Conformance.h"

#include "survey/SurveyModel.h"
#include "xml/TextCodec.h"

#include <algorithm>

namespace quorvel::survey {

namespace {

bool any(std::span<const Verdict> verdicts, Verdict wanted)
{
    return std::find(verdicts.begin(), verdicts.end(), wanted) != verdicts.end();
}

QStringView withoutXmlSpaceAround(QStringView text)
{
    while (!text.isEmpty() && xml::isXmlSpace(text.front().unicode()))
        text = text.mid(1);
    while (!text.isEmpty() && xml::isXmlSpace(text.back().unicode()))
        text.chop(1);
    return text;
}

Verdict resultOver(std::span<const PageView> pages, QStringView checkpointId)
{
    SiteResultTally tally;
    for (const PageView& page : pages)
        tally.add(page.check(checkpointId).verdict());
    return tally.result();
}

constexpr std::array kTargets{ConformanceTarget::A, ConformanceTarget::AA, ConformanceTarget::AAA};

}  // namespace

Verdict SiteResultTally::result() const
{
    if (m_failed)
        return Verdict::Failed;
    if (!m_any || m_notChecked)
        return Verdict::NotChecked;
    return m_allNotApplicable ? Verdict::NotApplicable : Verdict::Passed;
}

Verdict siteResult(std::span<const Verdict> pageVerdicts)
{
    SiteResultTally tally;
    for (Verdict verdict : pageVerdicts)
        tally.add(verdict);
    return tally.result();
}

Verdict siteResult(const xml::Node& site, QStringView checkpointId)
{
    return resultOver(SiteView(site).pages(), checkpointId);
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
    for (ConformanceTarget target : kTargets)
        if (name == conformanceTargetName(target))
            return target;
    return std::nullopt;
}

std::optional<ConformanceTarget> priorityLevel(QStringView priority)
{
    const QStringView level = withoutXmlSpaceAround(priority);
    for (ConformanceTarget target : kTargets)
        if (xml::equalsAsciiCaseInsensitive(level, conformanceTargetName(target)))
            return target;
    return std::nullopt;
}

// The enumerators stand in the order of the levels, so "within" is "not above".
bool countsForTarget(QStringView priority, ConformanceTarget target)
{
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

Conformance conformanceOf(std::span<const Verdict> countedResults)
{
    if (any(countedResults, Verdict::Failed))
        return Conformance::NotMet;
    if (any(countedResults, Verdict::NotChecked))
        return Conformance::NotDetermined;
    return Conformance::Met;
}

Conformance siteConformance(const xml::Node& site, const guideline::GuidelineCatalogue& catalogue,
                            ConformanceTarget target)
{
    const std::vector<PageView> pages = SiteView(site).pages();
    std::vector<Verdict> results;
    for (int checkpoint : countedCheckpoints(catalogue, target))
        results.push_back(resultOver(pages, catalogue.CheckpointId(checkpoint)));
    return conformanceOf(results);
}

}  // namespace quorvel::survey
