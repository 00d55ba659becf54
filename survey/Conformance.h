#pragma once

#include "guideline/GuidelineCatalogue.h"
#include "survey/Verdict.h"
#include "xml/Node.h"

#include <QString>
#include <QStringView>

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

/// The conformance level a survey is judged against.
enum class ConformanceTarget { A, AA, AAA };
constexpr ConformanceTarget kDefaultConformanceTarget = ConformanceTarget::AAA;

/// "A", "AA" or "AAA".
QString conformanceTargetName(ConformanceTarget target);
/// The target named exactly "A", "AA" or "AAA"; nothing for any other text.
std::optional<ConformanceTarget> parseConformanceTarget(QStringView name);

/// The level a checkpoint's \a priority names, read as countsForTarget reads
/// it; nothing for a priority the program does not know.
std::optional<ConformanceTarget> priorityLevel(QStringView priority);

/// Whether a checkpoint of \a priority counts for \a target: a priority of A
/// counts for every target, AA for AA and AAA, AAA for AAA only. Any other
/// priority (none, or one the program does not know) always counts, so that
/// a report never leaves out a checkpoint it cannot place. The catalogue is
/// written by hand: the priority is compared with blanks around it dropped and
/// ASCII letter case ignored, so " aa" is AA (ids are matched ignoring case
/// too), while "A+" or "AAAA" are unknown and count always.
bool countsForTarget(QStringView priority, ConformanceTarget target);

/// The indices of the catalogue's checkpoints that count for \a target, in
/// catalogue order.
std::vector<int> countedCheckpoints(const guideline::GuidelineCatalogue& catalogue, ConformanceTarget target);

/// Whether a site meets a target.
enum class Conformance { Met, NotMet, NotDetermined };

/// A site's conformance from its results for the counted checkpoints: NotMet
/// when any failed; otherwise NotDetermined when any is not checked;
/// otherwise Met (every result Passed or NotApplicable). With no counted
/// checkpoint at all there is nothing to miss: Met.
Conformance conformanceOf(std::span<const Verdict> countedResults);

/// conformanceOf the site's results for the checkpoints that count for \a target.
Conformance siteConformance(const xml::Node& site, const guideline::GuidelineCatalogue& catalogue,
                            ConformanceTarget target);

}  // namespace quorvel::survey
