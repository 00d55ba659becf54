// Site names and page addresses in the two lists, through the session's
// commands: each entry shows its name exactly as typed (or as the file holds
// it), with a status mark only after a check.

#include "editing/CompletionCheck.h"
#include "editing/MiniHtml.h"
#include "editing/Session.h"
#include "support/PrintQString.h"
#include "support/ScriptedPrompts.h"
#include "support/TestCatalogues.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <ostream>
#include <string>

using quorvel::editing::EntryList;
using quorvel::editing::EntryRow;
using quorvel::editing::parseEntryText;
using quorvel::editing::Session;
using quorvel::testing::OneCheckpointSession;
using quorvel::testing::OneCheckpointSurvey;
using quorvel::testing::ScriptedPrompts;

namespace {

// rowName becomes the suffix of the generated test name, so it keeps to letters, digits and
// underscores, while name carries the raw text with the brackets, quotes and spaces that such a
// suffix cannot hold.
struct NameRow {
    const char* rowName;
    QString name;
};

void PrintTo(const NameRow& row, std::ostream* out) { *out << row.rowName; }

// Typed text shaped like a mark: image markup, a non-breaking space entity, then a word. It
// differs from kExactTick only by the missing align attribute. Both must come back whole with mark
// -1, not as mark 0 and the name "Shop".
const QString kTickLookalike = QStringLiteral(R"(<img src="idx:0">&nbsp;Shop)");
const QString kExactTick = QStringLiteral(R"(<img src="idx:0" align="middle">&nbsp;Shop)");

/// The entry of \a list whose name is \a name, as (mark image, name); a row
/// of -2 and an empty name when no entry has that name.
EntryRow entryNamed(const EntryList& list, const QString& name)
{
    // Each entry text is parsed back into mark and name before comparing, so a caller can look up
    // the typed name whether or not a check has added a mark. The first match wins.
    for (int index = 0; index < list.Count(); ++index) {
        const EntryRow row = parseEntryText(list.Text(index));
        if (row.name == name)
            return row;
    }
    // -2 differs from -1, which stands for an entry without a mark, so a missing entry cannot pass
    // for an unmarked one.
    return {-2, QString()};
}

/// A session on a one-checkpoint catalogue with a new survey and the site
/// "Base" selected.
class NamedEntries : public testing::TestWithParam<NameRow>, protected OneCheckpointSurvey {
protected:
    QString name() const { return GetParam().name; }
};

TEST_P(NamedEntries, AddedSiteShowsItsNameUnmarkedThenMarkedAfterCheck)
{
    // Answers are queued before the command that asks for them. Only the first site added becomes
    // the selected one.
    prompts.answerInput(true, QStringLiteral("Base"));
    session.addSite(prompts);
    prompts.answerInput(true, name());
    session.addSite(prompts);  // "Base" was selected and stays so

    EXPECT_EQ(entryNamed(session.lSites(), name()), (EntryRow{-1, name()}));
    ASSERT_EQ(session.lSites().Selected(), session.lSites().Find(QStringLiteral("Base")));

    session.runCompletionCheck();
    EXPECT_EQ(entryNamed(session.lSites(), name()), (EntryRow{1, name()}));  // a site without pages
    // The second check meets an entry that already carries a mark. The name must still parse to
    // the same text, so the new mark has to replace the old one instead of being put in front of
    // it.
    session.runCompletionCheck();
    EXPECT_EQ(entryNamed(session.lSites(), name()), (EntryRow{1, name()}));
}

TEST_P(NamedEntries, RenamedSiteStaysSelectedUnderItsNewName)
{
    prompts.answerInput(true, QStringLiteral("Zulu"));
    session.addSite(prompts);
    prompts.answerInput(true, QStringLiteral("Alpha"));
    session.addSite(prompts);
    session.selectSite(session.lSites().Find(QStringLiteral("Zulu")));

    prompts.answerInput(true, name());
    session.renameSite(prompts);
    // The new name may sort to another place, so the entry is read at the index selected now, not
    // at the one chosen before the rename. The assertion keeps -1 from reaching Text().
    ASSERT_GE(session.lSites().Selected(), 0);
    EXPECT_EQ(parseEntryText(session.lSites().Text(session.lSites().Selected())), (EntryRow{-1, name()}));
}

TEST_P(NamedEntries, PageAddressShowsAsTypedAndMarkedAfterCheck)
{
    prompts.answerInput(true, QStringLiteral("Base"));
    session.addSite(prompts);
    prompts.answerInput(true, name());
    session.addPage(prompts);
    EXPECT_EQ(entryNamed(session.lPages(), name()), (EntryRow{-1, name()}));

    session.runCompletionCheck();
    EXPECT_EQ(entryNamed(session.lPages(), name()), (EntryRow{1, name()}));
    // Selecting the site again rebuilds the page list from the document. The mark goes from 1 back
    // to -1 because it lives in the list's text and is not stored with the page.
    session.selectSite(session.lSites().Selected());  // refilled from the document
    EXPECT_EQ(entryNamed(session.lPages(), name()), (EntryRow{-1, name()}));
}

INSTANTIATE_TEST_SUITE_P(Names, NamedEntries,
                         testing::Values(NameRow{"tick_lookalike", kTickLookalike},
                                         NameRow{"exact_complete_mark_and_name", kExactTick},
                                         NameRow{"nbsp_typed", QStringLiteral("Caf&nbsp;Royal")},
                                         NameRow{"bold_markup", QStringLiteral("<b>Bold</b>")},
                                         NameRow{"entity_typed", QStringLiteral("&amp;&lt;")},
                                         NameRow{"ampersand", QStringLiteral("AT&T")},
                                         NameRow{"quotes", QStringLiteral(R"("quoted" 'x')")},
                                         NameRow{"lone_less_than", QStringLiteral("a < b")}),
                         [](const auto& row) { return std::string(row.param.rowName); });

TEST(NamedEntriesFromAFile, ShowTheirNamesAsTheFileHoldsThem)
{
    QTemporaryDir dir;
    QFile survey(dir.filePath(QStringLiteral("s.xml")));
    ASSERT_TRUE(survey.open(QIODevice::WriteOnly));
    // XML escaping is undone once on loading: &amp;nbsp; in the file becomes the six typed
    // characters &nbsp; in the name, and &lt;img becomes <img. The first item therefore equals
    // kTickLookalike.
    survey.write("<qvldocument wai=\"2.0\"><sites>"
                 "<item name=\"&lt;img src=&quot;idx:0&quot;&gt;&amp;nbsp;Shop\"/>"
                 "<item name=\"Caf&amp;nbsp;Royal\"/>"
                 "</sites></qvldocument>");
    // Closing flushes the buffered bytes to disk before the session reads the same file.
    survey.close();
    OneCheckpointSession started;
    Session& session = started.session;
    ScriptedPrompts& prompts = started.prompts;
    prompts.answerChoice(survey.fileName());
    session.openSurvey(prompts);
    ASSERT_EQ(session.lSites().Count(), 2);

    EXPECT_EQ(entryNamed(session.lSites(), kTickLookalike), (EntryRow{-1, kTickLookalike}));
    session.runCompletionCheck();
    EXPECT_EQ(entryNamed(session.lSites(), kTickLookalike), (EntryRow{1, kTickLookalike}));
    EXPECT_EQ(entryNamed(session.lSites(), QStringLiteral("Caf&nbsp;Royal")),
              (EntryRow{1, QStringLiteral("Caf&nbsp;Royal")}));
}

}  // namespace
