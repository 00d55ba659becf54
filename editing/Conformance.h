#pragma once

#include "guideline/GuidelineCatalogue.h"
#include "xml/Node.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <span>
#include <vector>

/// How a survey's answers add up: a page's verdict for a checkpoint, a site's
/// result over its pages, and whether a site meets a conformance target. Read
/// only: nothing here changes the tree.
namespace quorvel::editing {

/// A page's answer for one checkpoint, or a site's result over its pages.
enum class Verdict { Passed, Failed, NotApplicable, NotChecked };

/// "passed", "failed", "not applicable" or "not checked".
QString verdictName(Verdict verdict);

/// The `check` element that holds \a page's answer for the checkpoint
/// \a checkpointId, as the completion check finds it: the first one below the
/// page, at any depth in document order, whose `id` equals the id with letter
/// case ignored. nullptr when there is none.
const xml::Node* findCheck(const xml::Node& page, QStringView checkpointId);

/// The verdict stored in \a check (nullptr for a missing check): its text read
/// as an integer, 0 Passed, 1 Failed, 2 NotApplicable. Anything else (-1, other
/// numbers, a text that is no integer) is NotChecked: these are exactly the
/// checks the completion check does not accept as answered.
Verdict verdictOfCheck(const xml::Node* check);

/// verdictOfCheck(findCheck(\a page, \a checkpointId)).
Verdict pageVerdict(const xml::Node& page, QStringView checkpointId);

/// The pages of \a site as the completion check and the page list find them:
/// every element named `page` (case ignored) below it, at any depth, in
/// document order, pages inside pages included.
std::vector<const xml::Node*> sitePages(const xml::Node& site);

/// A site's result from its pages' verdicts: Failed when any page failed;
/// otherwise NotChecked when any page is not checked; otherwise NotApplicable
/// when every page is; otherwise Passed. A site without pages is NotChecked:
/// nobody has looked at it, and the completion check does not call such a site
/// complete either, so it must not pass as "not applicable" and so help a site
/// meet a target unseen.
Verdict siteResult(std::span<const Verdict> pageVerdicts);

/// siteResult over the verdicts of every page of \a site for \a checkpointId.
Verdict siteResult(const xml::Node& site, QStringView checkpointId);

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

/// "met", "not met" or "not determined".
QString conformanceName(Conformance conformance);

/// A site's conformance from its results for the counted checkpoints: NotMet
/// when any failed; otherwise NotDetermined when any is not checked;
/// otherwise Met (every result Passed or NotApplicable). With no counted
/// checkpoint at all there is nothing to miss: Met.
Conformance conformanceOf(std::span<const Verdict> countedResults);

/// conformanceOf the site's results for the checkpoints that count for \a target.
Conformance siteConformance(const xml::Node& site, const guideline::GuidelineCatalogue& catalogue,
                            ConformanceTarget target);

}  // namespace quorvel::editing
