#pragma once

#include "guideline/GuidelineCatalogue.h"
#include "survey/Verdict.h"
#include "xml/Node.h"

#include <QString>
#include <QStringView>

#include <compare>
#include <optional>
#include <span>
#include <vector>

/// How a survey's answers add up: a page's verdict for a checkpoint, a site's
/// result over its pages, and whether a site meets a conformance target. Read
/// only: nothing here changes the tree.
namespace quorvel::survey {

/// A site's result from its pages' verdicts: Failed when any page failed;
/// otherwise NotChecked when any page is not checked; otherwise NotApplicable
/// when every page is; otherwise Passed. A site without pages is NotChecked:
/// nobody has looked at it, and the completion check does not call such a site
/// complete either, so it must not pass as "not applicable" and so help a site
/// meet a target unseen.
Verdict siteResult(std::span<const Verdict> pageVerdicts);

/// siteResult over the verdicts of every page of \a site for \a checkpointId.
Verdict siteResult(const xml::Node& site, QStringView checkpointId);

/// siteResult() gathered one page's verdict at a time, so that a run over
/// many pages and checkpoints need not keep every verdict: siteResult() of
/// the verdicts added.
class SiteResultTally {
public:
    void add(Verdict verdict)
    {
        m_any = true;
        m_failed = m_failed || verdict == Verdict::Failed;
        m_notChecked = m_notChecked || verdict == Verdict::NotChecked;
        m_allNotApplicable = m_allNotApplicable && verdict == Verdict::NotApplicable;
    }
    Verdict result() const;

private:
    bool m_any = false;
    bool m_failed = false;
    bool m_notChecked = false;
    bool m_allNotApplicable = true;
};

/// A level of WCAG conformance; the enumerators stand in the order of the levels.
enum class ConformanceLevel { A, AA, AAA };

/// A WCAG version, compared by its numbers: 2.0 < 2.1 < 2.2 < 2.10.
struct WcagVersion {
    int major = 0;
    int minor = 0;
    friend auto operator<=>(const WcagVersion&, const WcagVersion&) = default;
};

/// What a survey is judged against: a level of the catalogue's own WCAG
/// version, the same level of an earlier version (only the criteria that
/// version had count), or EN 301 549, whose clause 9 asks for WCAG 2.1 A and
/// AA of web content and numbers each criterion as a clause of its own.
struct ConformanceTarget {
    ConformanceLevel level = ConformanceLevel::AAA;
    /// Nothing for the catalogue's own version.
    std::optional<WcagVersion> version;
    bool en301549 = false;
    friend bool operator==(const ConformanceTarget&, const ConformanceTarget&) = default;

    /// The levels of the catalogue's own version.
    static const ConformanceTarget A;
    static const ConformanceTarget AA;
    static const ConformanceTarget AAA;
};

inline constexpr ConformanceTarget ConformanceTarget::A{ConformanceLevel::A, std::nullopt, false};
inline constexpr ConformanceTarget ConformanceTarget::AA{ConformanceLevel::AA, std::nullopt, false};
inline constexpr ConformanceTarget ConformanceTarget::AAA{ConformanceLevel::AAA, std::nullopt, false};
inline constexpr ConformanceTarget kEn301549Target{ConformanceLevel::AA, WcagVersion{2, 1}, true};
constexpr ConformanceTarget kDefaultConformanceTarget = ConformanceTarget::AAA;

/// Every target the program knows, in the order the window offers them: the
/// catalogue's own version at A, AA and AAA, then WCAG 2.1 and 2.0 at each
/// level, then EN 301 549.
std::span<const ConformanceTarget> conformanceTargets();

/// "A", "AA" or "AAA".
QString conformanceLevelName(ConformanceLevel level);

/// "2.1" for 2.1: the word the W3C's WCAG-EM tool takes as its wcagVersion.
QString wcagVersionName(WcagVersion version);

/// The version \a text names as "<major>.<minor>" (ASCII digits; blanks
/// around it dropped, since catalogues are written by hand); nothing for any
/// other text.
std::optional<WcagVersion> parseWcagVersion(QStringView text);

/// The target's word, as a survey file and quorvel-tool's --target keep it:
/// "A", "AA" or "AAA" for the catalogue's own version, "2.0/AA" or "2.1/AAA"
/// for an earlier one, and "EN 301 549".
QString conformanceTargetName(const ConformanceTarget& target);
/// The target of conformanceTargets() named exactly \a name; nothing for any
/// other text (the catalogue's own version is written as a bare level, so
/// "2.2/AA" is no word).
std::optional<ConformanceTarget> parseConformanceTarget(QStringView name);

/// The clause of EN 301 549 that takes up the WCAG criterion \a criterionId:
/// clause 9 followed by its number, "9.1.1.1" for "1.1.1".
QString en301549Clause(QStringView criterionId);

/// The level a checkpoint's \a priority names, read as countsForTarget reads
/// it; nothing for a priority the program does not know.
std::optional<ConformanceLevel> priorityLevel(QStringView priority);

/// Whether a checkpoint of \a priority, introduced by WCAG version \a
/// version, counts for \a target. The level: a priority of A counts for every
/// target, AA for AA and AAA, AAA for AAA only. Any other priority (none, or
/// one the program does not know) always counts, so that a report never leaves
/// out a checkpoint it cannot place. The catalogue is written by hand: the
/// priority is compared with blanks around it dropped and ASCII letter case
/// ignored, so " aa" is AA (ids are matched ignoring case too), while "A+" or
/// "AAAA" are unknown and count always. The version: a target of an earlier
/// version leaves out the checkpoints introduced after it; a checkpoint
/// without a version, or with one parseWcagVersion does not read, counts for
/// every version.
bool countsForTarget(QStringView priority, QStringView version, const ConformanceTarget& target);

/// The indices of the catalogue's checkpoints that count for \a target, in
/// catalogue order.
std::vector<int> countedCheckpoints(const guideline::GuidelineCatalogue& catalogue,
                                    const ConformanceTarget& target);

/// Whether a site meets a target.
enum class Conformance { Met, NotMet, NotDetermined };

/// A site's conformance from its results for the counted checkpoints: NotMet
/// when any failed; otherwise NotDetermined when any is not checked;
/// otherwise Met (every result Passed or NotApplicable). With no counted
/// checkpoint at all there is nothing to miss: Met.
Conformance conformanceOf(std::span<const Verdict> countedResults);

/// conformanceOf the site's results for the checkpoints that count for \a target.
Conformance siteConformance(const xml::Node& site, const guideline::GuidelineCatalogue& catalogue,
                            const ConformanceTarget& target);

}  // namespace quorvel::survey
