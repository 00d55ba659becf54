/*
 * Works out whether a site meets a conformance target. Verdicts for one checkpoint are tallied
 * over the site's pages into a site result; the results of the checkpoints that count for the
 * target are then reduced to met, not met or not determined. Which checkpoints count is decided
 * from the catalogue's priority and version texts, parsed leniently here. The same code also turns
 * targets into names and back.
 */
#include "survey/Conformance.h"

#include "survey/SurveyModel.h"
#include "xml/TextCodec.h"

#include <algorithm>
#include <array>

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
    // Text made up of spaces alone is already empty after the first loop, so the emptiness test is
    // needed again before back().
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

constexpr std::array kLevels{ConformanceLevel::A, ConformanceLevel::AA, ConformanceLevel::AAA};

constexpr WcagVersion kWcag20{2, 0};
constexpr WcagVersion kWcag21{2, 1};

// The order matters to callers, who receive this array as it stands. Entries without a version put
// no limit on the version in which a checkpoint was introduced.
constexpr std::array kTargets{
    ConformanceTarget::A,
    ConformanceTarget::AA,
    ConformanceTarget::AAA,
    ConformanceTarget{ConformanceLevel::A, kWcag21},
    ConformanceTarget{ConformanceLevel::AA, kWcag21},
    ConformanceTarget{ConformanceLevel::AAA, kWcag21},
    ConformanceTarget{ConformanceLevel::A, kWcag20},
    ConformanceTarget{ConformanceLevel::AA, kWcag20},
    ConformanceTarget{ConformanceLevel::AAA, kWcag20},
    kEn301549Target,
};

constexpr QStringView kEn301549Name = u"EN 301 549";
constexpr QStringView kEn301549WebClause = u"9.";

/// The digits of \a text as a number; nothing when it is empty or holds anything else.
std::optional<int> asciiNumber(QStringView text)
{
    // Four digits at most keep the value within 9999, so the sum below cannot overflow an int;
    // "12345" is refused rather than cut short.
    if (text.isEmpty() || text.size() > 4)
        return std::nullopt;
    int number = 0;
    for (QChar digit : text) {
        if (digit < u'0' || digit > u'9')
            return std::nullopt;
        number = number * 10 + (digit.unicode() - u'0');
    }
    return number;
}

}  // namespace

Verdict SiteResultTally::result() const
{
    // The order of the tests is the ranking: one failure settles the result even while other pages
    // are unchecked, and an unchecked page, or having tallied nothing at all, outweighs passes.
    // Not applicable is returned only when it holds throughout.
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

// The span refers to a constant array that lasts as long as the program, so callers may keep it.
std::span<const ConformanceTarget> conformanceTargets() { return kTargets; }

QString conformanceLevelName(ConformanceLevel level)
{
    switch (level) {
    case ConformanceLevel::A:
        return QStringLiteral("A");
    case ConformanceLevel::AA:
        return QStringLiteral("AA");
    case ConformanceLevel::AAA:
        break;
    }
    return QStringLiteral("AAA");
}

QString wcagVersionName(WcagVersion version)
{
    return QString::number(version.major) + u'.' + QString::number(version.minor);
}

std::optional<WcagVersion> parseWcagVersion(QStringView text)
{
    const QStringView version = withoutXmlSpaceAround(text);
    // Only the first dot separates, so "2.1" gives 2 and 1, while "2.1.1" leaves "1.1" as the
    // minor part, which is refused for its dot. "2." fails on the empty part.
    const qsizetype dot = version.indexOf(u'.');
    if (dot < 0)
        return std::nullopt;
    const std::optional<int> major = asciiNumber(version.first(dot));
    const std::optional<int> minor = asciiNumber(version.sliced(dot + 1));
    if (!major || !minor)
        return std::nullopt;
    return WcagVersion{*major, *minor};
}

QString conformanceTargetName(const ConformanceTarget& target)
{
    // This test comes first because such a target goes by its own name, whatever level and version
    // it carries. Other names look like "AA" or "2.1/AA".
    if (target.en301549)
        return kEn301549Name.toString();
    const QString level = conformanceLevelName(target.level);
    return target.version ? wcagVersionName(*target.version) + u'/' + level : level;
}

std::optional<ConformanceTarget> parseConformanceTarget(QStringView name)
{
    // Comparing with the generated names keeps parsing and naming in step. The match is exact:
    // "aa" or a name with spaces around it finds nothing, unlike in priorityLevel.
    for (const ConformanceTarget& target : kTargets)
        if (name == conformanceTargetName(target))
            return target;
    return std::nullopt;
}

QString en301549Clause(QStringView criterionId)
{
    QString clause = kEn301549WebClause.toString();
    clause.append(withoutXmlSpaceAround(criterionId));
    return clause;
}

std::optional<ConformanceLevel> priorityLevel(QStringView priority)
{
    const QStringView level = withoutXmlSpaceAround(priority);
    for (ConformanceLevel known : kLevels)
        if (xml::equalsAsciiCaseInsensitive(level, conformanceLevelName(known)))
            return known;
    return std::nullopt;
}

// The levels stand in their order, so "within" is "not above".
bool countsForTarget(QStringView priority, QStringView version, const ConformanceTarget& target)
{
    // Only a recognised level can exclude a checkpoint; one with an unknown or empty priority goes
    // on to the version test.
    const std::optional<ConformanceLevel> level = priorityLevel(priority);
    if (level && *level > target.level)
        return false;
    // An unreadable version excludes nothing either. For the target 2.0/AA, a checkpoint of level
    // AA introduced in 2.1 is left out, while one with an empty version counts.
    const std::optional<WcagVersion> introduced = target.version ? parseWcagVersion(version) : std::nullopt;
    return !introduced || *introduced <= *target.version;
}

std::vector<int> countedCheckpoints(const guideline::GuidelineCatalogue& catalogue,
                                    const ConformanceTarget& target)
{
    std::vector<int> counted;
    for (int index = 0; index < catalogue.CheckpointCount(); ++index)
        if (countsForTarget(catalogue.CheckpointPriority(index), catalogue.CheckpointVersion(index), target))
            counted.push_back(index);
    return counted;
}

Conformance conformanceOf(std::span<const Verdict> countedResults)
{
    // A known failure decides the outcome whatever is still unchecked, so it is looked for first.
    // Passed and not applicable results both allow the target to be met, and so does an empty
    // list.
    if (any(countedResults, Verdict::Failed))
        return Conformance::NotMet;
    if (any(countedResults, Verdict::NotChecked))
        return Conformance::NotDetermined;
    return Conformance::Met;
}

Conformance siteConformance(const xml::Node& site, const guideline::GuidelineCatalogue& catalogue,
                            const ConformanceTarget& target)
{
    // The page views are built once and reused for each counted checkpoint, instead of being
    // collected from the site again every time.
    const std::vector<PageView> pages = SiteView(site).pages();
    std::vector<Verdict> results;
    for (int checkpoint : countedCheckpoints(catalogue, target))
        results.push_back(resultOver(pages, catalogue.CheckpointId(checkpoint)));
    return conformanceOf(results);
}

}  // namespace quorvel::survey
