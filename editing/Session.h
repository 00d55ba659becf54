#pragma once

#include "editing/CheckpointDetail.h"
#include "editing/CommandStates.h"
#include "editing/EntryList.h"
#include "editing/Prompts.h"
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

namespace quorvel::editing {

/// The state of the survey the window works on, and every survey, site and
/// page command. The window forwards a user action to one method, then
/// renders from the fields; the command states follow from conditions().
///
/// Invariants kept by every command: fMySites points into fMyDoc or is null;
/// every entry of lSites and lPages refers to an element of fMyDoc, so the
/// lists are emptied or trimmed before the elements they refer to go away.
class Session {
public:
    /// The open survey; null while none is open.
    std::unique_ptr<survey::SurveyDocument> fMyDoc;
    /// The sites element of fMyDoc, not owned; null while no survey is open.
    xml::Node* fMySites = nullptr;
    /// Where the open survey was loaded from or last saved to; empty until
    /// then, and again after a Save that failed.
    QString fMyDocPath;
    /// The path of the last Save that failed, where the save dialog starts;
    /// empty when the last Save succeeded or New or Open came after it.
    QString failedSavePath;
    /// The loaded catalogue's version: written into new surveys, compared
    /// with opened ones.
    QString fMyWAIVer;
    /// The checkpoint shown in the detail panel; -1 until one has been shown.
    /// It outlives changes of site, page and survey.
    int fCurrentDetail = -1;
    /// Whether the completion check runs after every change.
    bool autoCheck = false;
    /// The loaded catalogue, not owned; set by the window after start-up.
    const guideline::GuidelineCatalogue* catalogue = nullptr;
    /// What the detail panel shows for the selected page; empty while no
    /// page is selected. displayRevision grows each time it is filled anew.
    std::optional<CheckpointDisplay> display;
    int displayRevision = 0;

    // Declared after fMyDoc so that they are destroyed before the document.
    /// One entry per site of the open survey.
    EntryList lSites;
    /// One entry per page of the selected site.
    EntryList lPages;

    bool surveyOpen() const { return fMyDoc != nullptr; }

    /// What the command states depend on, given the two lists' selections
    /// and the catalogue's checkpoint count.
    CommandConditions conditions(bool siteSelected, bool pageSelected, int checkpointCount) const;
    /// The same, with the selections of lSites and lPages.
    CommandConditions conditions(int checkpointCount) const;

    /// Whether the window may close: without a survey it may at once, with
    /// one only when the user confirms that unsaved changes may be lost.
    /// There is no record of changes, so a saved survey is asked about too.
    bool FormCloseMayClose(Prompts& prompts) const;

    // Survey file commands. New, Open and Close ask before an open survey is
    // discarded; "No" and a cancelled file dialog change nothing.
    void bNewFileClick(Prompts& prompts);
    /// A file that does not load or is refused by the checks, or any failure
    /// while opening it, shows "Document Error" with the reason and leaves no
    /// survey open at all: the one open before was discarded once a file was chosen.
    void bOpenFileClick(Prompts& prompts);
    /// Asks for a path only while the survey has none. A failed save shows
    /// "Save Error" with the reason, leaves the survey as it was and forgets
    /// the path: the next Save asks again, starting from the failed path.
    void bSaveFileClick(Prompts& prompts);
    void bCloseFileClick(Prompts& prompts);

    /// Rebuilds the page list for the selected site, with its first page
    /// selected; an empty page list when no site is selected. Shows the page
    /// as lPagesClick does, and runs the completion check once.
    void lSitesClick();
    void bNewSiteClick(Prompts& prompts);
    void bEditSiteClick(Prompts& prompts);
    void bDelSiteClick(Prompts& prompts);

    /// The page selection handling, run after the user selects a page and at
    /// the end of lSitesClick, Add page, Delete page and the navigation
    /// buttons: brings fCurrentDetail into range and fills display for the
    /// selected page, or empties it. Whether the page commands are enabled and
    /// the details visible follows from the selection through conditions().
    void lPagesClick();
    void bAddPageClick(Prompts& prompts);
    void bEditPageClick(Prompts& prompts);
    void bDelPageClick(Prompts& prompts);

    // The detail panel. Each reads or writes the selected page at once.
    void bFirstClick();
    void bPrevClick();
    void bNextClick();
    void bLastClick();
    /// Records the answer \a verdict (-1 for none) and the checkpoint comment
    /// of the checkpoint shown, creating its `check` element on first need.
    void rgFulfilledClick(int verdict, const QString& comment);
    void PageCommentChange(const QString& comment);
    /// Records the file-name part of \a typed and gives it back for the field.
    QString PageScreenshotChange(const QString& typed);
    /// The completion check: marks every page entry, then every site entry.
    void bCheckClick();
    /// How many times the completion check has run: its cost grows with the
    /// whole survey, so no command may run it more often than once.
    int completionCheckRuns() const { return m_completionChecks; }

    /// Empties both lists, then drops the survey: the no-survey state.
    /// fMyDocPath is kept; New and Open set it afresh.
    void discardSurvey();

private:
    /// The completion check, when Autocheck is ticked.
    void runAutoCheck();
    /// lPagesClick without its completion check.
    void showSelectedPage();
    void step(Step step);

    int m_completionChecks = 0;

    /// True when no survey is open or the user agrees to clear it.
    bool surveyMayBeCleared(Prompts& prompts) const;
    /// Loads \a path into a fresh fMyDoc and checks it; the checks' failure
    /// message, or a null string when the survey was accepted (fMySites then
    /// set). A file that cannot be loaded throws.
    QString loadAndCheck(const QString& path);
    /// One site entry per child element of fMySites, sorted, none selected.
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
};

}  // namespace quorvel::editing
