// Where the evaluation stands: the detail panel's heading, the status bar's
// progress text and the jump to the next unanswered checkpoint.

#include "editing/ProgressStatus.h"
#include "editing/Session.h"
#include "support/PrintQString.h"
#include "support/TwoSiteSurvey.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace quorvel;
using namespace quorvel::editing;
using namespace quorvel::survey;
using quorvel::testing::kTwoSiteSurvey;
using quorvel::testing::TwoSiteSession;

namespace {

/// The two-site survey with 1.3.1 of /index.html answered: complete for A.
QByteArray surveyWithIndexAnsweredForA()
{
    QByteArray survey = kTwoSiteSurvey;
    // The comment attribute is part of the pattern so that the -1 of this checkpoint is the one
    // that changes. QByteArray::replace leaves the text as it was when the pattern is not found,
    // so a change to the shared survey's wording would show up as the rows expecting 3 answered
    // checkpoints failing.
    survey.replace(R"(comment="ask the editors">-1<)", R"(comment="ask the editors">2<)");
    return survey;
}

struct StatusCase {
    const char* name;
    QByteArray survey;
    const char* site;  ///< none selected when null
    const char* page;  ///< the first page is selected with the site; none when null
    ConformanceTarget target;
    const char* expected;
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name in
// failure messages instead of the bytes of the struct.
void PrintTo(const StatusCase& row, std::ostream* os) { *os << row.name; }

class ProgressStatusTable : public ::testing::TestWithParam<StatusCase> {};

TEST_P(ProgressStatusTable, SaysAnsweredCheckpointsScreenshotAndCompletePages)
{
    const StatusCase& row = GetParam();
    TwoSiteSession s(row.survey);
    if (row.site)
        s.selectSite(QString::fromUtf8(row.site));
    // Selecting the site has already selected its first page, so the page is chosen afterwards and
    // replaces that selection.
    if (row.page)
        s.selectPage(QString::fromUtf8(row.page));
    s.session.setConformanceTarget(row.target);

    // The target is an argument of its own, so the row's value goes both to the session and into
    // this call. A row without a page passes null for it, which drops the "Page:" sentence from
    // the expected text.
    const QString status =
        progressStatus(s.session.lSites().SelectedElement(),
                       row.page ? s.session.lPages().SelectedElement() : nullptr, s.catalogue, row.target);

    EXPECT_EQ(status.toStdString(), row.expected);
}

// On /index.html two of five checkpoints are answered at first, which gives 2 of 5 for AAA. With
// 1.3.1 answered as well, level A counts three checkpoints and has them all, so the page is
// complete. AA adds 1.4.3, still open, so the same survey gives 3 of 4 and no complete page.
INSTANTIATE_TEST_SUITE_P(
    States, ProgressStatusTable,
    ::testing::Values(
        StatusCase{"no_site", kTwoSiteSurvey, nullptr, nullptr, ConformanceTarget::AAA, ""},
        StatusCase{"page_with_screenshot_all_levels", kTwoSiteSurvey, "Town library", "/index.html",
                   ConformanceTarget::AAA, "Page: 2 of 5 checkpoints answered. Site: 0 of 2 pages complete."},
        StatusCase{"page_without_anything_level_A", kTwoSiteSurvey, "Town library", "/contact.html",
                   ConformanceTarget::A,
                   "Page: 0 of 3 checkpoints answered, screenshot missing. Site: 0 of 2 pages complete."},
        StatusCase{"page_complete_for_A", surveyWithIndexAnsweredForA(), "Town library", "/index.html",
                   ConformanceTarget::A, "Page: 3 of 3 checkpoints answered. Site: 1 of 2 pages complete."},
        StatusCase{"same_page_short_of_AA", surveyWithIndexAnsweredForA(), "Town library", "/index.html",
                   ConformanceTarget::AA, "Page: 3 of 4 checkpoints answered. Site: 0 of 2 pages complete."},
        StatusCase{"site_without_pages", kTwoSiteSurvey, "Shop & Service", nullptr, ConformanceTarget::AAA,
                   "Site: 0 of 0 pages complete."}),
    [](const auto& row) { return std::string(row.param.name); });

/// Makes \a locale the default for one test, the way the system's locale is.
class DefaultLocale {
public:
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(m_previous); }

private:
    // A default-constructed QLocale is a copy of the current default. Members are initialised
    // before the constructor's body runs, so this holds the locale from before setDefault, and the
    // destructor can put it back.
    QLocale m_previous;
};

// The counts are shown to people, so they are written with the locale's digits.
TEST(ProgressStatusLocale, WritesTheCountsAsTheLocaleWritesNumbers)
{
    // The object needs a name to live until the end of the test; a temporary would restore the old
    // locale before the status is built.
    const DefaultLocale arabic(QLocale(QLocale::Arabic, QLocale::Egypt));
    TwoSiteSession s(kTwoSiteSurvey);
    s.selectSite(QStringLiteral("Town library"));
    s.selectPage(QStringLiteral("/index.html"));

    const QString status =
        progressStatus(s.session.lSites().SelectedElement(), s.session.lPages().SelectedElement(),
                       s.catalogue, ConformanceTarget::AAA);

    // The escapes are the Arabic-Indic digits for 2, 5, 0 and 2, the same counts as in the AAA row
    // of the table above. The words around them stay English.
    EXPECT_EQ(status,
              QStringLiteral(
                  "Page: \u0662 of \u0665 checkpoints answered. Site: \u0660 of \u0662 pages complete."));
}

TEST(PageHeading, NamesSiteAndPageAsTheyStandEvenWithPlaceholders)
{
    QByteArray survey = kTwoSiteSurvey;
    survey.replace("/contact.html", "/%1<b>contact</b>.html");
    survey.replace("Town library", "Town %2 library");
    TwoSiteSession s(survey);
    s.selectSite(QStringLiteral("Town %2 library"));
    s.selectPage(QStringLiteral("/%1<b>contact</b>.html"));

    const PageHeading heading =
        pageHeading(*s.session.lSites().SelectedElement(), *s.session.lPages().SelectedElement());

    EXPECT_EQ(heading.text, QStringLiteral(u"Town %2 library \u2014 /%1<b>contact</b>.html"));
    EXPECT_EQ(heading.accessibleName, QStringLiteral(u"Page /%1<b>contact</b>.html of site Town %2 library"));
}

struct NextCase {
    const char* name;
    ConformanceTarget target;
    // Both positions count from zero, so 2 stands for the third checkpoint of the page.
    int from;
    int expected;
};

void PrintTo(const NextCase& row, std::ostream* os) { *os << row.name; }

class NextUnanswered : public ::testing::TestWithParam<NextCase> {};

// /index.html leaves 1.3.1 (2), 1.4.3 (3, AA) and 2.4.9 (4, AAA) unanswered.
TEST_P(NextUnanswered, GoesToTheNextCountedCheckpointWithoutAVerdictWrapping)
{
    const NextCase& row = GetParam();
    TwoSiteSession s;
    s.selectSite(QStringLiteral("Town library"));
    s.selectPage(QStringLiteral("/index.html"));
    s.session.setConformanceTarget(row.target);
    s.session.showFirstCheckpoint();
    for (int step = 0; step < row.from; ++step)
        s.session.showNextCheckpoint();
    // Proves that the steps above reached the intended start; otherwise a wrong start could pass
    // for a wrong jump.
    ASSERT_EQ(s.session.fCurrentDetail(), row.from);
    // In the row that goes from 2 to 2 the position cannot show that anything happened, so the
    // revision has to tell that the checkpoint was shown again.
    const int revision = s.session.displayRevision();

    s.session.showNextUnansweredCheckpoint();

    EXPECT_EQ(s.session.fCurrentDetail(), row.expected);
    EXPECT_GT(s.session.displayRevision(), revision) << "the checkpoint reached is shown";
    ASSERT_TRUE(s.session.display());
    // The caption counts from one and keeps the page's full total for lower targets too: position
    // 2 reads 3/5 even for level A.
    EXPECT_EQ(s.session.display()->caption, QStringLiteral(" CheckPoint %1/5 ").arg(row.expected + 1));
}

// From 4 with AAA nothing follows, so the search wraps past the answered 0 and 1 to 2. From 3 with
// AA it passes over 4, which that target does not count, and reaches 2 the same way. The start
// itself need not be counted, as the last row shows.
INSTANTIATE_TEST_SUITE_P(
    Order, NextUnanswered,
    ::testing::Values(NextCase{"from_an_answered_one_forward", ConformanceTarget::AAA, 0, 2},
                      NextCase{"from_an_unanswered_one_to_the_next", ConformanceTarget::AAA, 2, 3},
                      NextCase{"past_the_last_wraps_to_the_first", ConformanceTarget::AAA, 4, 2},
                      NextCase{"AA_leaves_the_AAA_one_out", ConformanceTarget::AA, 3, 2},
                      NextCase{"A_has_one_left_and_stays_on_it", ConformanceTarget::A, 2, 2},
                      NextCase{"A_from_beyond_it_wraps_back", ConformanceTarget::A, 4, 2}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(NextUnansweredComplete, StaysWhenEveryCountedCheckpointIsAnswered)
{
    TwoSiteSession s(surveyWithIndexAnsweredForA());
    s.selectSite(QStringLiteral("Town library"));
    s.selectPage(QStringLiteral("/index.html"));
    s.session.setConformanceTarget(ConformanceTarget::A);
    s.session.showFirstCheckpoint();
    // Starts at 1 rather than 0, so that a search that wrapped to the beginning and stopped there
    // would be noticed. The open checkpoints at 3 and 4 belong to AA and AAA and do not count for
    // A.
    s.session.showNextCheckpoint();

    s.session.showNextUnansweredCheckpoint();

    EXPECT_EQ(s.session.fCurrentDetail(), 1);
}

TEST(NextUnansweredWithoutPage, ChangesNothing)
{
    TwoSiteSession s;
    s.selectSite(QStringLiteral("Shop & Service"));
    // Read after the site is selected, so that the comparison covers the jump alone. This site has
    // no pages, hence no checkpoint to go to.
    const int detail = s.session.fCurrentDetail();

    s.session.showNextUnansweredCheckpoint();

    EXPECT_EQ(s.session.fCurrentDetail(), detail);
    EXPECT_FALSE(s.session.display());
}

}  // namespace
