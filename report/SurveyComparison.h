#pragma once

#include "guideline/GuidelineCatalogue.h"
#include "survey/Conformance.h"
#include "survey/Verdict.h"
#include "xml/Document.h"
#include "xml/Node.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

/// An earlier survey set beside a later one: what changed per site, page and
/// counted checkpoint. Sites are matched by name exactly, pages by address
/// within their site, answers by checkpoint id with letter case ignored (as
/// the program reads them). Where a name or address stands more than once,
/// the first on one side is matched with the first on the other, and so on.
namespace quorvel::report {

/// What became of one answer (or one site result) from the earlier survey to
/// the later one. Passed and not applicable both conform, so a move between
/// them is Unchanged: it neither fixes nor breaks anything.
enum class Change {
    Fixed,             ///< failed, then passed or not applicable
    Regressed,         ///< passed or not applicable, then failed
    StillFailing,      ///< failed both times
    Unchanged,         ///< no failure either time and no answer given or taken away
    NewlyAnswered,     ///< not checked, then answered (any answer)
    NoLongerAnswered,  ///< answered, then not checked
};
inline constexpr std::size_t kChangeCount = std::size_t(Change::NoLongerAnswered) + 1;

/// The change from \a earlier to \a later.
Change changeBetween(survey::Verdict earlier, survey::Verdict later);

/// "fixed", "regressed", "still failing", "unchanged", "newly answered",
/// "no longer answered": the words every comparison output uses.
QString changeName(Change change);

/// Whether a site or page stands in both surveys or in one only.
enum class Presence { Both, Added, Removed };

/// "in both", "added", "removed".
QString presenceName(Presence presence);

/// One counted checkpoint on one page. The checks are those of the two
/// documents compared (nullptr where a side has none): the comparison is
/// valid only while both documents are.
struct CriterionChange {
    int checkpoint = 0;  ///< catalogue index
    const xml::Node* earlierCheck = nullptr;
    const xml::Node* laterCheck = nullptr;
    survey::Verdict earlier = survey::Verdict::NotChecked;
    survey::Verdict later = survey::Verdict::NotChecked;
    Change change = Change::Unchanged;

    /// The comment as the program shows it (CheckView::comment) on each side.
    QString earlierComment() const;
    QString laterComment() const;
};

struct PageComparison {
    QString address;
    Presence presence = Presence::Both;
    /// One per counted checkpoint, in catalogue order; the side without the
    /// page counts as not checked.
    std::vector<CriterionChange> criteria;
};

/// The site's result (survey::SiteResultTally) for one counted checkpoint.
struct SiteResultChange {
    int checkpoint = 0;
    survey::Verdict earlier = survey::Verdict::NotChecked;
    survey::Verdict later = survey::Verdict::NotChecked;
    Change change = Change::Unchanged;
};

struct SiteComparison {
    QString name;
    Presence presence = Presence::Both;
    /// The later survey's pages in its order, then those only the earlier one has.
    std::vector<PageComparison> pages;
    std::vector<SiteResultChange> results;  ///< per counted checkpoint
    /// The page answers of each change, indexed by Change.
    std::array<qsizetype, kChangeCount> counts{};
    qsizetype pagesAdded = 0;
    qsizetype pagesRemoved = 0;
    /// Conformance to the target on each side; nothing where the site is absent.
    std::optional<survey::Conformance> earlierConformance;
    std::optional<survey::Conformance> laterConformance;

    qsizetype count(Change change) const { return counts[std::size_t(change)]; }
};

struct SurveyComparison {
    survey::ConformanceTarget target = survey::kDefaultConformanceTarget;
    QString catalogueVersion;
    QString earlierVersion;  ///< survey::surveyVersion of each survey
    QString laterVersion;
    /// The catalogue's checkpoints that count for the target, in its order.
    std::vector<int> counted;
    /// Checkpoint ids a survey answers that the catalogue lacks (made with
    /// another catalogue version), each once, sorted; they are not compared.
    QStringList earlierIdsNotInCatalogue;
    QStringList laterIdsNotInCatalogue;
    /// The later survey's sites in its order, then those only the earlier one has.
    std::vector<SiteComparison> sites;
    std::array<qsizetype, kChangeCount> counts{};  ///< summed over the sites

    qsizetype count(Change change) const { return counts[std::size_t(change)]; }
};

/// Compares \a earlier with \a later (surveys that checkSurveyStructure
/// accepted; they need not be of \a catalogue's version) on the checkpoints
/// of \a catalogue that count for \a target. Reads both, changes neither. The
/// time is linear in the two surveys (hash look-ups, no pairwise search).
SurveyComparison compareSurveys(const xml::Document& earlier, const xml::Document& later,
                                const guideline::GuidelineCatalogue& catalogue,
                                survey::ConformanceTarget target);

}  // namespace quorvel::report
