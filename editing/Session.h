#pragma once

#include "editing/CheckpointDetail.h"
#include "editing/CommandStates.h"
#include "survey/Conformance.h"
#include "editing/EntryList.h"
#include "editing/Prompts.h"
#include "report/Report.h"
#include "survey/SurveyDocument.h"

#include <QString>

#include <memory>
#include <optional>

namespace quorvel::xml {
class Node;
}

namespace quorvel::guideline {
class GuidelineCatalogue;
}

namespace quorvel::testing {
struct SessionAccess;
}

namespace quorvel::editing {

class BackgroundWork;

/// The state of the survey the window works on, and every survey, site,
/// page and checkpoint command on it. The window forwards a user action to
/// one method, then renders from the accessors; the command states follow
/// from conditions().
///
/// Invariants kept by every method: fMySites() points into fMyDoc() or is
/// null; every entry of lSites() and lPages() refers to an element of
/// fMyDoc(), so the lists are emptied or trimmed before the elements they
/// refer to go away.
class Session {
public:
    /// A session without a survey, working with \a catalogue, which must
    /// outlive it: new surveys carry its version, opened ones must match it.
    explicit Session(const guideline::GuidelineCatalogue& catalogue);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const guideline::GuidelineCatalogue& catalogue() const { return m_catalogue; }

    /// The open survey; null while none is open.
    const survey::SurveyDocument* fMyDoc() const { return m_doc.get(); }
    /// The sites element of fMyDoc(); null while no survey is open.
    const xml::Node* fMySites() const { return m_sites; }
    /// Where the open survey was loaded from or last saved to; empty until
    /// then, and again after a Save that failed.
    const QString& fMyDocPath() const { return m_docPath; }
    /// The path of the last Save that failed, where the save dialog starts;
    /// empty when the last Save succeeded or New or Open came after it.
    const QString& failedSavePath() const { return m_failedSavePath; }
    /// The checkpoint shown in the detail panel; -1 until one has been shown.
    /// It outlives changes of site, page and survey.
    int fCurrentDetail() const { return m_currentDetail; }
    /// Whether the completion check runs after every change.
    bool autoCheck() const { return m_autoCheck; }
    /// What the detail panel shows for the selected page; empty while no
    /// page is selected.
    const std::optional<CheckpointDisplay>& display() const { return m_display; }
    /// Grows each time display() is filled anew.
    int displayRevision() const { return m_displayRevision; }
    /// One entry per site of the open survey.
    const EntryList& lSites() const { return m_siteList; }
    /// One entry per page of the selected site.
    const EntryList& lPages() const { return m_pageList; }

    bool surveyOpen() const { return m_doc != nullptr; }

    /// What the command states depend on, given the two lists' selections
    /// and the catalogue's checkpoint count.
    CommandConditions conditions(bool siteSelected, bool pageSelected, int checkpointCount) const;
    /// The same, with the selections of lSites() and lPages().
    CommandConditions conditions(int checkpointCount) const;

    /// Whether the window may close: without a survey it may at once, with
    /// one only when the user confirms that unsaved changes may be lost.
    /// There is no record of changes, so a saved survey is asked about too.
    bool mayClose(Prompts& prompts) const;

    // Survey files. New, Open and Close ask before an open survey is
    // discarded; "No" and a cancelled file dialog change nothing.
    void newSurvey(Prompts& prompts);
    /// A file that does not load or is refused by the checks, or any failure
    /// while opening it, shows "Document Error" with the reason and leaves no
    /// survey open at all: the one open before was discarded once a file was chosen.
    void openSurvey(Prompts& prompts);
    /// Open without its file dialog: asks as Open does before an open survey
    /// is discarded, then opens \a path with Open's checks and messages.
    void openSurveyFile(Prompts& prompts, const QString& path);
    /// Asks for a path only while the survey has none. A failed save shows
    /// "Save Error" with the reason, leaves the survey as it was and forgets
    /// the path: the next Save asks again, starting from the failed path.
    void saveSurvey(Prompts& prompts);
    void closeSurvey(Prompts& prompts);
    /// Merges a survey file the person chooses into the open survey (two-way:
    /// whatever only one of them has is kept, an answer both gave differently
    /// becomes a conflict; see survey/SurveyMerge.h) and says what came in.
    /// A file that cannot be read or is refused as Open refuses it changes
    /// nothing. The selections stay on their site and page (MergeCommand.cpp).
    void mergeSurvey(Prompts& prompts);
    /// Opens a survey file made with another version of the catalogue as a
    /// new, unsaved survey for the loaded one (survey/SurveyCarryOver.h):
    /// asks as New does before an open survey goes, takes the file Open would
    /// take, and says how many answers came over and which criteria the
    /// catalogue does not know. A file that cannot be read or is no survey
    /// shows "Document Error" and keeps the survey that was open (ImportCommand.cpp).
    void importSurvey(Prompts& prompts);

    /// Selects site entry \a row (none for -1), then rebuilds the page list
    /// for it with its first page selected, shows that page as selectPage
    /// does, and runs the completion check once.
    void selectSite(int row);
    void addSite(Prompts& prompts);
    void renameSite(Prompts& prompts);
    void deleteSite(Prompts& prompts);

    /// Selects page entry \a row (none for -1), brings fCurrentDetail() into
    /// range and fills display() for the selected page, or empties it.
    /// Whether the page commands are enabled and the details visible follows
    /// from the selection through conditions().
    void selectPage(int row);
    void addPage(Prompts& prompts);
    void renamePage(Prompts& prompts);
    void deletePage(Prompts& prompts);

    // The detail panel. Each reads or writes the selected page at once.
    void showFirstCheckpoint();
    void showPreviousCheckpoint();
    void showNextCheckpoint();
    void showLastCheckpoint();
    /// Records the answer \a verdict (-1 for none) and the checkpoint comment
    /// of the checkpoint shown, creating its `check` element on first need.
    void recordVerdict(int verdict, const QString& comment);
    void recordPageComment(const QString& comment);
    /// Records the file-name part of \a typed and gives it back for the field.
    QString recordScreenshot(const QString& typed);

    /// The completion check: marks every page entry, then every site entry.
    void runCompletionCheck();
    /// How many times the completion check has run: its cost grows with the
    /// whole survey, so no command may run it more often than once.
    int completionCheckRuns() const { return m_completionChecks; }
    void setAutoCheck(bool ticked) { m_autoCheck = ticked; }

    /// The level the survey is judged against: which checkpoints the
    /// completion check, the progress and the reports count. Opening a survey
    /// takes it from the file (see SurveyTarget.h); New and Close give AAA.
    survey::ConformanceTarget conformanceTarget() const { return m_target; }
    /// Stores \a target in the open survey (nothing to store without one),
    /// then runs the completion check when Autocheck is ticked.
    void setConformanceTarget(survey::ConformanceTarget target);

    /// Writes a report of the open survey to a file and in a format the user
    /// chooses (ExportCommands.cpp), the writing run by \a work. The WCAG-EM
    /// evaluation describes the selected site: without one the user is told to
    /// select a site first. A report that cannot be made or written is a
    /// message, one the person stopped is not; either leaves any file at the
    /// chosen path as it was. Gives the path of the report written, nothing
    /// when none was.
    std::optional<QString> exportReport(Prompts& prompts, BackgroundWork& work);
    /// Compares an earlier survey file the person chooses with the open survey
    /// as it stands, unsaved changes included, and writes the comparison to a
    /// file and in a format the person chooses (CompareCommand.cpp). The
    /// earlier survey is read with Open's limits and may be of another
    /// catalogue version; the open survey's target decides what counts. Both
    /// the reading and the writing run by \a work. A file that cannot be read
    /// or a comparison that cannot be written is a message, one the person
    /// stopped is not; either leaves any file at the chosen path as it was.
    /// Gives the path of the comparison written, nothing when none was.
    std::optional<QString> compareWithSurvey(Prompts& prompts, BackgroundWork& work);
    /// Shows the next counted checkpoint without a verdict on the selected
    /// page after the one shown, wrapping to the first; stays when every
    /// counted checkpoint is answered (ProgressCommands.cpp).
    void showNextUnansweredCheckpoint();

private:
    /// Lets tests seed a survey's state directly, as a file written
    /// elsewhere may hold it, without going through the commands' rules.
    friend struct quorvel::testing::SessionAccess;

    /// Empties both lists, then drops the survey: the no-survey state.
    /// fMyDocPath() is kept; New and Open set it afresh.
    void discardSurvey();
    /// Rebuilds the page list for the selected site and shows its first page.
    void showSelectedSite();
    /// Shows the selected page, then runs the completion check when ticked.
    void showSelectedPageAndCheck();
    /// Fills display() for the selected page, or empties it.
    void showSelectedPage();
    /// The completion check, when Autocheck is ticked.
    void runAutoCheck();
    void step(Step step);

    /// True when no survey is open or the user agrees to clear it.
    bool surveyMayBeCleared(Prompts& prompts) const;
    /// Loads \a path into a fresh survey and checks it; the checks' failure
    /// message, or a null string when the survey was accepted (fMySites()
    /// then set). A file that cannot be loaded throws.
    QString loadAndCheck(const QString& path);
    /// Open once its file is known: the survey open before is discarded.
    void openChosenSurvey(Prompts& prompts, const QString& path);
    /// One site entry per child element of fMySites(), sorted, none selected.
    void fillSiteList();

    /// A site name is accepted when not empty and no site of the survey has
    /// it already, letter case ignored. The site being renamed counts too.
    bool siteNameAccepted(const QString& name) const;
    /// The same rule for a page address, among the pages of \a site only.
    static bool pageAddressAccepted(const xml::Node& site, const QString& address);

    /// Appends an entry for \a name and sorts, then selects the entry that was
    /// selected before, or the first entry when none was.
    static void appendKeepingSelection(EntryList& list, const QString& name, xml::Node* element);
    /// Sets the selected entry's text to \a name, sorts, and selects the same entry again.
    static void renameSelected(EntryList& list, const QString& name);

    static void showWarning(Prompts& prompts, const QString& instruction, const QString& content);
    static bool askYes(Prompts& prompts, const QString& instruction, const QString& content);

    const guideline::GuidelineCatalogue& m_catalogue;
    std::unique_ptr<survey::SurveyDocument> m_doc;
    xml::Node* m_sites = nullptr;  // not owned
    QString m_docPath;
    QString m_failedSavePath;
    int m_currentDetail = -1;
    bool m_autoCheck = false;
    survey::ConformanceTarget m_target = survey::kDefaultConformanceTarget;
    std::optional<CheckpointDisplay> m_display;
    int m_displayRevision = 0;
    int m_completionChecks = 0;
    // Declared after m_doc so that they are destroyed before the document.
    EntryList m_siteList;
    EntryList m_pageList;
};

}  // namespace quorvel::editing
