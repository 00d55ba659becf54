/*
 * Plays a scripted user against a Session and returns the first broken promise, or a null string.
 * The opening bytes choose the catalogue, the settings and the survey file that Open may find; the
 * rest choose commands and answer their dialogs. The command loop and the prompts read one shared
 * ByteScript, so the order of reads is part of the input format, and an added or moved read
 * changes what the later bytes mean. After a command come its own check, the check of the
 * completion marks where Autocheck calls for it, and the check of the session's state.
 */
#include "SessionCheck.h"

#include "ByteScript.h"
#include "CatalogueChecks.h"
#include "FuzzChecks.h"
#include "ReportChecks.h"
#include "ScratchFiles.h"
#include "ScriptPrompts.h"
#include "SessionInvariants.h"
#include "editing/BackgroundWork.h"
#include "editing/CheckpointDetail.h"
#include "editing/Session.h"
#include "guideline/GuidelineCatalogue.h"
#include "survey/SurveyModel.h"
#include "xml/TreeWalk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace quorvel::fuzz {

using editing::Session;
using guideline::GuidelineCatalogue;

namespace {

/// Commands per input: enough for any sequence worth trying, few enough to
/// keep an input fast.
constexpr int kMostCommands = 256;
/// Survey files Open may choose are at most this long.
constexpr int kLongestSurvey = 16384;

// The script draws a command by its number here, and kCommandNames is indexed by the same number.
// A command put in the middle renumbers those after it, so a new one belongs just before Count,
// with its name at the end of the table.
enum class Command {
    New,
    Open,
    Save,
    Close,
    SelectSite,
    AddSite,
    EditSite,
    DeleteSite,
    SelectPage,
    AddPage,
    EditPage,
    DeletePage,
    Navigate,
    Verdict,
    PageComment,
    Screenshot,
    Check,
    ToggleAutocheck,
    CloseProgram,
    Export,
    Target,
    // Only with kSetupMergeCompare: kept scripts written before them keep their commands.
    Merge,
    Compare,
    Count
};

/// The commands a script chooses from without kSetupMergeCompare.
constexpr int kCommandsBeforeMerge = int(Command::Merge);
/// The bit of the setup byte that lets a script merge and compare too.
constexpr std::uint8_t kSetupMergeCompare = 0x10;

// One name too many does not compile, but one too few leaves a null pointer at the end.
constexpr std::array<const char*, std::size_t(Command::Count)> kCommandNames{
    "New",           "Open",        "Save",         "Close",      "select site", "Add site",
    "Edit site",     "Delete site", "select page",  "Add page",   "Edit page",   "Delete page",
    "navigate",      "verdict",     "page comment", "screenshot", "Check",       "Autocheck",
    "close program", "Export",      "target",       "Merge",      "Compare"};

/// The catalogues a session may run with; loaded once, read only afterwards.
/// Each shape comes twice: with priorities that count for every target, and
/// with levels, so that the conformance target decides what counts.
const GuidelineCatalogue& sessionCatalogue(int shape, bool withLevels)
{
    // Built on the first call and shared by the inputs that follow. Sessions are given references
    // to the catalogues, so these have to stay in place and unchanged.
    static const std::vector<std::unique_ptr<GuidelineCatalogue>> catalogues = [] {
        // The third shape's ids strain comparisons that ignore case: U+212A, the Kelvin sign,
        // lowercases to a plain k, and U+00DF uppercases to two letters.
        const std::vector<std::pair<QStringList, QString>> shapes{
            {{}, QStringLiteral("1.0")},
            {{QStringLiteral("1.1"), QStringLiteral("1.2"), QStringLiteral("2.1")}, QStringLiteral("1.0")},
            {{QStringLiteral("k"), QStringLiteral("K"), QString(QChar(0x212A)), QString(),
              QStringLiteral("\u00DF")},
             QStringLiteral("2.0")},
            {{}, QStringLiteral("2.0")},
        };
        const QStringList levels{QStringLiteral("AA"), QStringLiteral("A"), QStringLiteral("AAA"),
                                 QStringLiteral(" aa"), QStringLiteral("A+")};
        std::vector<std::unique_ptr<GuidelineCatalogue>> loaded;
        // The outer loop runs over the priorities, so the four shapes without levels come first
        // and the four with levels after them.
        for (const QStringList& priorities : {QStringList(), levels}) {
            for (const auto& [ids, version] : shapes) {
                loaded.push_back(std::make_unique<GuidelineCatalogue>());
                loadGeneratedCatalogue(*loaded.back(), ids, version, priorities);
            }
        }
        return loaded;
    }();
    // Shape 2 with levels is entry 6. The 4 is the number of shapes and has to change with the
    // list; the shape must be from 0 to 3.
    return *catalogues[std::size_t(shape) + (withLevels ? 4 : 0)];
}

class SessionRun {
public:
    SessionRun(ByteScript& script, const QString& openable, const QString& writable, const QString& report,
               const GuidelineCatalogue& catalogue)
        : session(catalogue), m_script(script), m_prompts(script, openable, writable, report)
    {
    }

    Session session;

    /// Runs one command; what went wrong in it, or a null string.
    QString run(Command command);

private:
    /// An entry of \a list, or none (-1).
    int pick(const editing::EntryList& list) { return m_script.below(list.Count() + 1) - 1; }
    QString save();
    QString screenshot();
    QString exportReport();
    QString exportFailure(const ExportAnswer& answer) const;
    QString refusalReason(const editing::ExportChoice& choice) const;
    QString compare();

    // Held by reference, here and in the prompts, so the script must outlive the run.
    ByteScript& m_script;
    ScriptPrompts m_prompts;
};

QString SessionRun::save()
{
    // The readable layout indents every level: deeper surveys are written
    // by the deep-writer target.
    if (session.surveyOpen()
        && xml::treeDepth(session.fMyDoc()->document().top()) > kDeepestSerializedNesting)
        return {};
    // Reset so that a message counted below can only come from this save.
    m_prompts.resetMessages();
    session.saveSurvey(m_prompts);
    // After a message, or without a survey or a path, there is no finished save to compare with
    // the session.
    if (m_prompts.messages() != 0 || !session.surveyOpen() || session.fMyDocPath().isEmpty())
        return {};
    return savedSurveyFailure(session, session.fMyDocPath());
}

QString SessionRun::screenshot()
{
    const QString typed = m_script.text();
    const QString name = session.recordScreenshot(typed);
    // Both texts go into one arg() call, so a typed name that holds a place marker such as %2 is
    // not itself filled in.
    if (name != editing::screenshotFileName(typed))
        return QStringLiteral("the screenshot name \"%1\" for \"%2\"").arg(name, typed);
    // Without a selected page there is nowhere to store the name, and only the returned one is
    // checked.
    const xml::Node* page = session.lPages().SelectedElement();
    if (page && survey::PageView(*page).screenshot() != name)
        return QStringLiteral("the screenshot name \"%1\" is not stored").arg(name);
    return {};
}

QString SessionRun::exportReport()
{
    m_prompts.resetMessages();
    // Set before the export so that the dialog can offer the survey's own file, the case in which
    // the export must be refused.
    m_prompts.setSurveyPath(session.fMyDocPath());
    // The one call of the command: the report is made here, in this thread.
    editing::WorkInPlace work;
    session.exportReport(m_prompts, work);
    // Taking the answer also clears it, so a later command whose dialog is cancelled is not judged
    // by this one. No answer means nothing to check.
    const std::optional<ExportAnswer> answer = m_prompts.takeExportAnswer();
    return answer ? exportFailure(*answer) : QString();
}

/// A comparison the command wrote begins as its format does; one it did not
/// write left the file as it was.
QString SessionRun::compare()
{
    m_prompts.resetMessages();
    m_prompts.setSurveyPath(session.fMyDocPath());
    editing::WorkInPlace work;
    const std::optional<QString> written = session.compareWithSurvey(m_prompts, work);
    const std::optional<ComparisonAnswer> answer = m_prompts.takeComparisonAnswer();
    if (!answer)
        return written ? QStringLiteral("a comparison was written without a file chosen") : QString();
    const std::optional<QByteArray> after = fileBytes(answer->choice.path);
    // The optionals compare presence as well as bytes: a file that was missing must still be
    // missing, and an empty file left in its place counts as a change.
    if (!written)
        return after == answer->before ? QString()
                                       : QStringLiteral("a comparison that failed changed its file");
    if (m_prompts.messages() != 0)
        return QStringLiteral("a comparison was written and a message shown");
    if (!after)
        return QStringLiteral("a comparison was written but cannot be read");
    return comparisonFailure(answer->choice.format->word, *after);
}

/// Why an export of \a choice must be refused; a null string when it must
/// succeed.
QString SessionRun::refusalReason(const editing::ExportChoice& choice) const
{
    if (choice.format->describesOneSite && !session.lSites().SelectedElement())
        return QStringLiteral("without a selected site");
    // A survey never saved has no path to collide with. Otherwise the files are compared with
    // links followed, so another spelling of the survey's path is caught too.
    if (!session.fMyDocPath().isEmpty() && namesOneFile(choice.path, session.fMyDocPath()))
        return QStringLiteral("over the survey");
    if (!QFileInfo(choice.path).dir().exists())
        return QStringLiteral("into a missing folder");
    return {};
}

/// A refused export leaves the file as it was; any other writes a report
/// that keeps its format's promises.
QString SessionRun::exportFailure(const ExportAnswer& answer) const
{
    const editing::ExportChoice& choice = answer.choice;
    // Worked out after the export has run, so it relies on the export leaving the selected site
    // and the survey's path as they were.
    const QString reason = refusalReason(choice);
    const std::optional<QByteArray> after = fileBytes(choice.path);
    const QString format = choice.format->word.toString();
    // A message is taken as the sign of a refusal. The check then works both ways: a refusal needs
    // a reason, and a reason needs a refusal.
    if (m_prompts.messages() != 0) {
        if (after != answer.before)
            return QStringLiteral("a refused %1 export changed the file").arg(format);
        if (reason.isNull())
            return QStringLiteral("the %1 export was refused: %2").arg(format, m_prompts.lastMessage());
        return {};
    }
    if (!reason.isNull())
        return QStringLiteral("a %1 export %2 went ahead").arg(format, reason);
    if (!after)
        return QStringLiteral("the %1 export wrote no file").arg(format);
    return reportFailure(*choice.format, *after, session.fMyDoc()->document());
}

// Commands without a check of their own end in the null string at the bottom and are judged by the
// caller's checks of the session.
QString SessionRun::run(Command command)
{
    switch (command) {
    case Command::New:
        session.newSurvey(m_prompts);
        break;
    case Command::Open:
        session.openSurvey(m_prompts);
        break;
    case Command::Save:
        return save();
    case Command::Close:
        session.closeSurvey(m_prompts);
        break;
    case Command::SelectSite:
        // With three sites the draw is 0 to 3 and the index -1 to 2, where -1 selects none.
        session.selectSite(pick(session.lSites()));
        break;
    case Command::AddSite:
        session.addSite(m_prompts);
        break;
    case Command::EditSite:
        session.renameSite(m_prompts);
        break;
    case Command::DeleteSite:
        session.deleteSite(m_prompts);
        break;
    case Command::SelectPage:
        session.selectPage(pick(session.lPages()));
        break;
    case Command::AddPage:
        session.addPage(m_prompts);
        break;
    case Command::EditPage:
        session.renamePage(m_prompts);
        break;
    case Command::DeletePage:
        session.deletePage(m_prompts);
        break;
    case Command::Navigate: {
        const std::array<void (Session::*)(), 4> steps{
            &Session::showFirstCheckpoint, &Session::showPreviousCheckpoint, &Session::showNextCheckpoint,
            &Session::showLastCheckpoint};
        (session.*steps[std::size_t(m_script.below(4))])();
        break;
    }
    case Command::Verdict: {
        // Drawn in a statement of its own because C++ leaves the order in which arguments are
        // evaluated open; inside the call, the verdict and the text could swap their bytes. The
        // value runs from -1 to 2.
        const int verdict = m_script.below(4) - 1;
        session.recordVerdict(verdict, m_script.text());
        break;
    }
    case Command::PageComment:
        session.recordPageComment(m_script.text());
        break;
    case Command::Screenshot:
        return screenshot();
    case Command::Check:
        session.runCompletionCheck();
        // Checked here whether or not Autocheck is ticked, since the command itself has just run
        // the completion check.
        return entryMarkFailure(session);
    case Command::ToggleAutocheck:
        session.setAutoCheck(!session.autoCheck());
        break;
    case Command::CloseProgram:
        // With a survey open the user may cancel the closing, so a refusal is a failure only when
        // none is open.
        if (!session.mayClose(m_prompts) && !session.surveyOpen())
            return QStringLiteral("closing is refused without a survey");
        break;
    case Command::Export:
        return exportReport();
    case Command::Target: {
        const std::span<const survey::ConformanceTarget> targets = survey::conformanceTargets();
        session.setConformanceTarget(targets[std::size_t(m_script.below(int(targets.size())))]);
        break;
    }
    case Command::Merge:
        session.mergeSurvey(m_prompts);
        break;
    case Command::Compare:
        return compare();
    // Never drawn, as the script chooses below Count; listed so that the switch covers the whole
    // enumeration.
    case Command::Count:
        break;
    }
    return {};
}

/// The commands that end with the completion check whenever Autocheck is ticked.
bool alwaysChecksAfter(Command command)
{
    // A command belongs here only if it ends with the check in every case. One that may return
    // early would leave older marks, which would then be reported as wrong.
    return command == Command::SelectSite || command == Command::SelectPage || command == Command::Navigate
           || command == Command::Verdict || command == Command::Screenshot || command == Command::Target;
}

}  // namespace

QString sessionFailure(const QByteArray& bytes)
{
    ByteScript script(bytes);
    // The two low bits choose the catalogue's shape, 4 ticks Autocheck, 8 adds levels and 0x10
    // allows Merge and Compare. A setup byte of 0x1D gives shape 1 with levels, Autocheck ticked
    // and all commands.
    const std::uint8_t setup = script.byte();
    // Read before the next statement because the operands of | have no fixed order, and the two
    // length bytes could otherwise change places.
    const int low = script.byte();
    // Low byte first, then wrapped: 0x10 and 0x41 make 0x4110, or 16656, which leaves a length of
    // 272.
    const int surveyLength = (low | script.byte() << 8) % kLongestSurvey;
    // A length of 0 leaves no file at the path, so Open also meets a missing survey.
    const QString openable = surveyLength == 0
                                 ? freshScratchPath(QStringLiteral("start.qvl"))
                                 : scratchFileWith(QStringLiteral("start.qvl"), script.take(surveyLength));
    const QString writable = freshScratchPath(QStringLiteral("saved.qvl"));
    const QString report = freshScratchPath(QStringLiteral("report.out"));

    SessionRun run(script, openable, writable, report, sessionCatalogue(setup % 4, setup & 8));
    run.session.setAutoCheck(setup & 4);

    for (int step = 0; step < kMostCommands && !script.atEnd(); ++step) {
        // Draws from 21 commands, or from 23 with the setup bit. Changing either number changes
        // what existing scripts do.
        const auto command =
            Command(script.below(setup & kSetupMergeCompare ? int(Command::Count) : kCommandsBeforeMerge));
        QString failure = run.run(command);
        // Autocheck is read after the command, so the setting that holds now decides. A failure
        // found by the command itself is kept and not replaced by a later one.
        if (failure.isNull() && run.session.autoCheck() && alwaysChecksAfter(command))
            failure = entryMarkFailure(run.session);
        if (failure.isNull())
            failure = sessionStateFailure(run.session);
        if (!failure.isNull())
            return QStringLiteral("step %1 (%2): %3")
                .arg(step)
                .arg(kCommandNames[std::size_t(command)], failure);
    }
    return {};
}

}  // namespace quorvel::fuzz
