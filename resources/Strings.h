#pragma once

#include <QString>

namespace quorvel {

/// Names of every user-facing text. The texts themselves live in one table
/// (Strings.cpp) so that wording is reviewed and changed in one place.
enum class Str {
    // XML reader
    UnsupportedEncoding,
    NoRootElementFoundInXml,
    MissingElementName,
    MissingCloseTag,      // %1: element name
    MissingDataAfterLt,   // %1: element name
    MissingGtInCloseTag,  // %1: element name
    IncorrectCloseTag,    // %1: element name
    // File layer
    CannotOpenFile,     // %1: path, %2: system reason
    CannotReadFile,     // %1: path, %2: system reason
    CannotWriteFile,    // %1: path, %2: system reason
    FileIsFolder,       // %1: path
    FileLockedByOther,  // %1: path
    // Guideline catalogue
    NoRootElement,
    NoWaiDefinitionsFound,
    // Survey checks
    NoValidDocument,
    WaiVersionMismatch,  // %1: survey's version, %2: loaded catalogue version
    // quorvel-tool
    ToolUsage,
    ToolSurveyAccepted,  // %1: number of sites, %2: number of pages
    // Application and dialogs
    AppTitle,
    ButtonOk,
    ButtonCancel,
    ButtonYes,
    ButtonNo,
    NoDcfgFoundTitle,
    NoDcfgFoundText,
    NoWaiGuidelinesTitle,
    NoWaiGuidelinesText,
    CloseProgramTitle,
    CloseProgramText,
    ClearSurveyTitle,
    ClearSurveyText,
    DocumentErrorTitle,
    DocumentErrorText,
    SaveErrorTitle,
    SaveErrorText,
    CloseSurveyTitle,
    CloseSurveyText,
    SiteNameTitle,
    SiteNameText,
    IncorrectSiteNameTitle,
    IncorrectSiteNameText,
    DeleteSiteTitle,
    DeleteSiteText,
    PageUrlTitle,
    PageUrlText,
    IncorrectUrlTitle,
    IncorrectUrlText,
    DeletePageTitle,
    DeletePageText,
    // Guideline picker
    PickerCaption,
    PickerListName,
    // Main window: ribbon
    RibbonCaption,
    RibbonVersionSuffix,
    ApplicationButton,
    TabStart,
    GroupFile,
    GroupSites,
    GroupPages,
    GroupCheck,
    CmdNew,
    CmdOpen,
    CmdSave,
    CmdClose,
    CmdAdd,
    CmdDelete,
    CmdEdit,
    CmdCheck,
    AutoCheck,
    // Main window: panels and details
    PanelSites,
    PanelPages,
    PanelPageDetails,
    ScreenshotLabel,
    ScreenshotPlaceholder,
    ScreenshotBrowse,
    ScreenshotFilter,
    PageCommentLabel,
    OptionalPlaceholder,
    CheckPointCaption,
    CheckPointCaptionNumbered,
    VerdictYes,
    VerdictNo,
    VerdictNotApplicable,
    VerdictGroupName,
    CheckpointCommentLabel,
    NavFirst,
    NavPrevious,
    NavNext,
    NavLast,
    MenuAdd,
    MenuDelete,
    MenuEdit,
    SurveyFilter,
    StatusClockName,
    MarkComplete,
    MarkIncomplete,
    // Splash screen
    SplashLegalNotice,
    // Task dialog: the main icon's accessible name
    IconWarning,
    IconQuestion,
    IconError,
    // Ribbon key tips
    RibbonToolTip,  // %1: caption, %2: key tip letter
    // Checkpoint detail label
    CheckTextHeading,   // %1: checkpoint id, %2: priority
    CheckTextMoreInfo,  // %1: link target
    CheckpointDescriptionName,
    // File layer: what is refused before reading or writing
    FileNotRegular,        // %1: path
    FileTooLarge,          // %1: path
    CannotSaveBesideFile,  // %1: path, %2: system reason
    // Failures inside a command
    FailureReason,  // %1: the failure's message, shown below a message's text
    OutOfMemory,
    UnknownFailure,
    CommandErrorTitle,
    CommandErrorText,
    // Save dialog refusals
    SaveFolderMissingTitle,
    SaveFolderMissingText,  // %1: folder
    SaveFileReadOnlyTitle,
    SaveFileReadOnlyText,  // %1: path
    // Spoken when the detail panel moves to another checkpoint
    CheckpointAnnouncement,  // %1: group caption, %2: the checkpoint's heading and title
    // XML reader, continued
    NestingTooDeep,  // %1: element name, %2: deepest level read
    // Reports
    ReportSiteMissing,  // %1: the site name asked for
    // Export command
    GroupExport,
    CmdExport,
    ExportHtmlFilter,
    ExportCsvFilter,
    ExportEarlFilter,
    ExportNeedsSiteTitle,
    ExportNeedsSiteText,
    ExportErrorTitle,
    ExportErrorText,
    ExportProgressText,
    // Heading of the detail panel: which page it shows
    DetailHeading,      // %1: site name, %2: page address
    DetailHeadingName,  // %1: site name, %2: page address
    // Progress in the status bar
    StatusPageProgress,          // %1: answered, %2: counted checkpoints
    StatusPageProgressNoScreen,  // %1: answered, %2: counted checkpoints
    StatusSiteProgress,          // %1: complete pages, %2: pages
    StatusParts,                 // %1: the page's part, %2: the site's part
    StatusSiteOnly,              // %1: the site's part, while no page is selected
    StatusProgressName,
    // Conformance target choice
    TargetChoiceName,
    TargetChoiceLabel,
    // quorvel-tool, continued: the usage lines of the report commands, printed after ToolUsage
    ToolUsageReports,  // %1: the report formats, "|"-separated, %2: those that need --site
    // Reports, continued
    ReportSiteAmbiguous,  // %1: the site name asked for
    // File layer, continued
    FileNotReplaceable,  // %1: the path named as output
    // quorvel-tool, continued
    CannotWriteStandardOutput,  // %1: the system's reason
    // Reports, continued
    ReportOverSurvey,      // %1: the path chosen for the report
    ReportLargerThanRoom,  // %1: the report's size, %2: the same in bytes, %3: the free space, %4: the path
    // Dialogs, continued
    ExportStopping,
    // XML reader, continued
    TreeOverBudget,  // %1: bytes read, %2: memory allowed for them, %3: for the whole file, %4: its size
    // Merging surveys
    MergeVersionsDiffer,  // %1, %2: the catalogue versions of the two surveys
    ToolUsageMerge,
    ToolMergeSummary,  // %1 sites and %2 pages taken, %3 answers taken, %4 sites and %5 pages removed, %6 conflicts
    // Main window, continued
    ReportWritten,       // %1: the path the report was written to
    StatusClockReading,  // %1: the time the clock shows
    // Merging into the open survey
    CmdMerge,
    MergeDoneTitle,
    MergeDoneText,  // %1: the file merged in, %2 pages, %3 answers that came in, %4 conflicts
    IconInformation,
    // Comparing surveys
    ToolUsageCompare,
    CompareOverSurvey,  // %1: the path chosen for the comparison
    // Comparing with an earlier survey in the window
    CmdCompare,
    CompareHtmlFilter,
    CompareCsvFilter,
    CompareJsonFilter,
    CompareFileName,  // %1: the open survey's file name without its suffix
    CompareProgressText,
    CompareStopping,
    CompareErrorTitle,
    CompareErrorText,
    ComparisonWritten,  // %1: the path the comparison was written to
    // Carrying a survey over to the loaded catalogue
    CmdImport,
    ImportDoneTitle,
    ImportDoneText,  // %1: the file imported, %2 answers carried over, %3: the survey's version, %4: the catalogue's
    ImportUnknownCriteria,  // %1 answers kept, %2: the criteria the catalogue does not know
    ImportNoUnknownCriteria,
    MoreIds,  // %1: how many more are not listed
    ToolUsageConvert,
    ToolConvertSummary,  // %1 answers carried over, %2: the survey's version, %3: the catalogue's, %4 answers kept
    ToolConvertUnknown,  // %1: the criteria the catalogue does not know
    ConvertOverSurvey,  // %1: the path named as output
    ToolUsageTargets,   // %1: the words --target takes, ", "-separated
    Count_
};

/// The text of \a id in the user's language (the translators installed in the
/// application), with any %1, %2 ... placeholders still in it. Without a
/// translator, and for a text a translation lacks, it is the English source.
QString text(Str id);

/// The English source of \a id, whatever translator is installed.
QString sourceText(Str id);

/// The translation context \a id is found under in a translation file.
const char* translationContext(Str id);

}  // namespace quorvel
