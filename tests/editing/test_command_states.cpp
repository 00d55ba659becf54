/*
 * Checks which commands are enabled for a given situation, from a real session through to the
 * finished flags. Each row opens a survey or not, forces the current detail, and passes its
 * selections and checkpoint count to Session::conditions; commandStates turns the result into
 * flags that must equal the row's expected set. The expected sets build on one another, from
 * document to site to page, so a selection counts only when the level above it is there too.
 */
#include "editing/CommandStates.h"
#include "editing/Session.h"
#include "guideline/GuidelineCatalogue.h"
#include "support/ScriptedPrompts.h"
#include "support/SessionAccess.h"

#include <gtest/gtest.h>

#include <ostream>

namespace quorvel::editing {

// Stands in the namespace of CommandStates because GoogleTest finds PrintTo through the argument's
// type; elsewhere a failure would print raw bytes.
void PrintTo(const CommandStates& s, std::ostream* os)
{
    *os << "{save=" << s.save << " close=" << s.close << " check=" << s.check
        << " exportReport=" << s.exportReport << " merge=" << s.merge << " compare=" << s.compare << " addSite=" << s.addSite << " deleteSite=" << s.deleteSite
        << " editSite=" << s.editSite << " addPage=" << s.addPage << " deletePage=" << s.deletePage
        << " editPage=" << s.editPage << " detailsVisible=" << s.detailsVisible
        << " firstPrevious=" << s.firstPreviousEnabled << " nextLast=" << s.nextLastEnabled << '}';
}

}  // namespace quorvel::editing

using namespace quorvel::editing;
using quorvel::testing::ScriptedPrompts;
using quorvel::testing::SessionAccess;

namespace {

struct StatesCase {
    const char* name;
    bool surveyOpen;
    bool siteSelected;
    bool pageSelected;
    int currentDetail;
    int checkpointCount;
    CommandStates expected;
};

void PrintTo(const StatesCase& row, std::ostream* os) { *os << row.name; }

constexpr CommandStates kNothing{};
constexpr CommandStates kDocument{
    .save = true, .close = true, .check = true, .exportReport = true, .merge = true, .compare = true, .addSite = true};
constexpr CommandStates kSite{.save = true,
                              .close = true,
                              .check = true,
                              .exportReport = true,
                              .merge = true,
                              .compare = true,
                              .addSite = true,
                              .deleteSite = true,
                              .editSite = true,
                              .addPage = true};

/// A page is shown; the navigation buttons as given.
constexpr CommandStates page(bool firstPrevious, bool nextLast)
{
    // Starts from kSite, since a shown page adds to the site's commands and takes none away.
    CommandStates states = kSite;
    states.deletePage = states.editPage = states.detailsVisible = true;
    states.firstPreviousEnabled = firstPrevious;
    states.nextLastEnabled = nextLast;
    return states;
}

class CommandStatesTable : public ::testing::TestWithParam<StatesCase> {};

TEST_P(CommandStatesTable, FollowFromTheSessionAndTheSelections)
{
    const StatesCase& row = GetParam();
    // Left unloaded: the number of checkpoints comes from the row, so no guideline file is needed.
    const quorvel::guideline::GuidelineCatalogue catalogue;
    Session session(catalogue);
    if (row.surveyOpen) {
        // No answer is queued, so the new survey has to open without asking anything.
        ScriptedPrompts none;
        session.newSurvey(none);
    }
    // Set after newSurvey, so the row's value holds whatever opening a survey does to the current
    // detail.
    SessionAccess::setCurrentDetail(session, row.currentDetail);

    const CommandConditions conditions =
        session.conditions(row.siteSelected, row.pageSelected, row.checkpointCount);

    EXPECT_EQ(commandStates(conditions), row.expected);
}

// With three checkpoints, detail 0 allows only next and last, detail 1 both directions, and detail
// 2, the last index, only first and previous. With one checkpoint, or with none and detail -1,
// there is nowhere to go and both pairs stay off.
INSTANTIATE_TEST_SUITE_P(
    Conditions, CommandStatesTable,
    ::testing::Values(StatesCase{"no_document", false, false, false, -1, 3, kNothing},
                      StatesCase{"site_without_document_counts_as_no_site", false, true, true, 1, 3,
                                 kNothing},
                      StatesCase{"document_only", true, false, false, -1, 3, kDocument},
                      StatesCase{"site_selected", true, true, false, 1, 3, kSite},
                      StatesCase{"page_without_site_counts_as_no_page", true, false, true, 1, 3, kDocument},
                      StatesCase{"page_at_first_checkpoint", true, true, true, 0, 3, page(false, true)},
                      StatesCase{"page_at_middle_checkpoint", true, true, true, 1, 3, page(true, true)},
                      StatesCase{"page_at_last_checkpoint", true, true, true, 2, 3, page(true, false)},
                      StatesCase{"page_with_one_checkpoint", true, true, true, 0, 1, page(false, false)},
                      StatesCase{"page_with_no_checkpoints", true, true, true, -1, 0, page(false, false)}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
