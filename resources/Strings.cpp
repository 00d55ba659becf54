/*
 * Supplies the program's user-visible texts from one constant table, in the current language or in
 * the English source. A Str value is converted straight to a table position, with no search, so
 * the order of the entries must follow the enum; a compile-time check enforces this before any
 * lookup can run. The lookup functions share that read-only table and keep no other state, and
 * they can be called in any order. Placeholders such as %1 and the & marks of keyboard mnemonics
 * come back untouched, for the caller to fill in or pass on to a widget.
 */
#include "resources/Strings.h"

#include <QCoreApplication>

#include <array>

namespace quorvel {

namespace {

// Each text names its translation context, the group of texts a translator
// sees it in; QT_TRANSLATE_NOOP marks the English source for lupdate, which
// reads this table to make the .ts files in translations/.
struct Entry {
    Str id;
    const char* context;
    const char* text;
};

// Texts quoted by the system's design keep their exact English wording, typos
// included: English is the source language and what shows without a translator.
constexpr std::array kTable{
    Entry{Str::UnsupportedEncoding, "XmlReader",
          QT_TRANSLATE_NOOP("XmlReader", "Unsupported string encoding")},
    Entry{Str::NoRootElementFoundInXml, "XmlReader",
          QT_TRANSLATE_NOOP("XmlReader", "No root element found in xml")},
    Entry{Str::MissingElementName, "XmlReader", QT_TRANSLATE_NOOP("XmlReader", "Missing element name")},
    Entry{Str::MissingCloseTag, "XmlReader",
          QT_TRANSLATE_NOOP("XmlReader", "Missing close tag in element %1")},
    Entry{Str::MissingDataAfterLt, "XmlReader",
          QT_TRANSLATE_NOOP("XmlReader", "Missing data after \"<\" in element %1")},
    Entry{Str::MissingGtInCloseTag, "XmlReader",
          QT_TRANSLATE_NOOP("XmlReader", "Missing \">\" in close tag of element %1")},
    Entry{Str::IncorrectCloseTag, "XmlReader",
          QT_TRANSLATE_NOOP("XmlReader", "Incorrect close tag in element %1")},
    Entry{Str::CannotOpenFile, "FileLayer", QT_TRANSLATE_NOOP("FileLayer", "Cannot open file \"%1\": %2")},
    Entry{Str::CannotReadFile, "FileLayer", QT_TRANSLATE_NOOP("FileLayer", "Cannot read file \"%1\": %2")},
    Entry{Str::CannotWriteFile, "FileLayer", QT_TRANSLATE_NOOP("FileLayer", "Cannot write file \"%1\": %2")},
    Entry{Str::FileIsFolder, "FileLayer",
          QT_TRANSLATE_NOOP("FileLayer", "Cannot open file \"%1\": it is a folder")},
    Entry{Str::FileLockedByOther, "FileLayer",
          QT_TRANSLATE_NOOP("FileLayer", "Cannot open file \"%1\": another program is writing it")},
    Entry{Str::NoRootElement, "Catalogue", QT_TRANSLATE_NOOP("Catalogue", "No root element")},
    Entry{Str::NoWaiDefinitionsFound, "Catalogue",
          QT_TRANSLATE_NOOP("Catalogue", "No wai definitions found")},
    Entry{Str::NoValidDocument, "SurveyChecks", QT_TRANSLATE_NOOP("SurveyChecks", "No valid document")},
    Entry{Str::WaiVersionMismatch, "SurveyChecks",
          QT_TRANSLATE_NOOP("SurveyChecks",
                            "The document was written with WAI V%1, currently WAI V%2 is loaded.")},
    Entry{Str::ToolUsage, "Tool",
          QT_TRANSLATE_NOOP("Tool", "usage: quorvel-tool tree FILE\n"
                                    "       quorvel-tool catalogue FILE\n"
                                    "       quorvel-tool reformat IN OUT\n"
                                    "       quorvel-tool check-survey FILE [--catalogue DNFG]")},
    Entry{Str::ToolSurveyAccepted, "Tool", QT_TRANSLATE_NOOP("Tool", "accepted: %1 sites, %2 pages")},
    Entry{Str::AppTitle, "Dialogs", QT_TRANSLATE_NOOP("Dialogs", "Quorvel")},
    Entry{Str::ButtonOk, "Dialogs", QT_TRANSLATE_NOOP("Dialogs", "&Ok")},
    Entry{Str::ButtonCancel, "Dialogs", QT_TRANSLATE_NOOP("Dialogs", "&Cancel")},
    Entry{Str::ButtonYes, "Dialogs", QT_TRANSLATE_NOOP("Dialogs", "&Yes")},
    Entry{Str::ButtonNo, "Dialogs", QT_TRANSLATE_NOOP("Dialogs", "&No")},
    Entry{Str::NoDcfgFoundTitle, "Dialogs", QT_TRANSLATE_NOOP("Dialogs", "No dcfg found!")},
    Entry{Str::NoDcfgFoundText, "Dialogs",
          QT_TRANSLATE_NOOP(
              "Dialogs",
              "Couldn't find a dcfg file in the current directory. The program will be terminated.")},
    Entry{Str::NoWaiGuidelinesTitle, "Dialogs", QT_TRANSLATE_NOOP("Dialogs", "No WAI Guidelines")},
    Entry{Str::NoWaiGuidelinesText, "Dialogs",
          QT_TRANSLATE_NOOP(
              "Dialogs",
              "The WAI Guidelines could not be loaded (%1). The programm will therefore be terminated.")},
    Entry{Str::CloseProgramTitle, "Dialogs", QT_TRANSLATE_NOOP("Dialogs", "Close Program")},
    Entry{Str::CloseProgramText, "Dialogs",
          QT_TRANSLATE_NOOP("Dialogs",
                            "Do you want to close the program (all not saved changes will be lost)?")},
    Entry{Str::ClearSurveyTitle, "Dialogs", QT_TRANSLATE_NOOP("Dialogs", "Clear survey")},
    Entry{Str::ClearSurveyText, "Dialogs",
          QT_TRANSLATE_NOOP("Dialogs",
                            "Do you want to clear the current survey (all not saved changes will be lost)?")},
    Entry{Str::DocumentErrorTitle, "Dialogs", QT_TRANSLATE_NOOP("Dialogs", "Document Error")},
    Entry{Str::DocumentErrorText, "Dialogs",
          QT_TRANSLATE_NOOP("Dialogs", "The document is not valid or could not be loaded.\r\n(%1)")},
    Entry{Str::SaveErrorTitle, "Dialogs", QT_TRANSLATE_NOOP("Dialogs", "Save Error")},
    Entry{Str::SaveErrorText, "Dialogs", QT_TRANSLATE_NOOP("Dialogs", "Could not save the document")},
    Entry{Str::CloseSurveyTitle, "Dialogs", QT_TRANSLATE_NOOP("Dialogs", "Close survey")},
    Entry{Str::CloseSurveyText, "Dialogs",
          QT_TRANSLATE_NOOP("Dialogs",
                            "Do you want to close the current survey (all not saved changes will be lost)?")},
    Entry{Str::SiteNameTitle, "Dialogs", QT_TRANSLATE_NOOP("Dialogs", "Site Name")},
    Entry{Str::SiteNameText, "Dialogs",
          QT_TRANSLATE_NOOP("Dialogs", "Please enter a a name for the new site:")},
    Entry{Str::IncorrectSiteNameTitle, "Dialogs", QT_TRANSLATE_NOOP("Dialogs", "Incorrect site-name")},
    Entry{Str::IncorrectSiteNameText, "Dialogs",
          QT_TRANSLATE_NOOP(
              "Dialogs", "The used site-name is not correct. Please provide a non-empty unique site-name.")},
    Entry{Str::DeleteSiteTitle, "Dialogs", QT_TRANSLATE_NOOP("Dialogs", "Delete Site")},
    Entry{Str::DeleteSiteText, "Dialogs",
          QT_TRANSLATE_NOOP("Dialogs", "Do you want to delete the selected site?")},
    Entry{Str::PageUrlTitle, "Dialogs", QT_TRANSLATE_NOOP("Dialogs", "Page URL")},
    Entry{Str::PageUrlText, "Dialogs", QT_TRANSLATE_NOOP("Dialogs", "Please enter the URL of the page:")},
    Entry{Str::IncorrectUrlTitle, "Dialogs", QT_TRANSLATE_NOOP("Dialogs", "Incorrect url")},
    Entry{
        Str::IncorrectUrlText, "Dialogs",
        QT_TRANSLATE_NOOP("Dialogs", "The used url is not correct. Please provide a non-empty unique url.")},
    Entry{Str::DeletePageTitle, "Dialogs", QT_TRANSLATE_NOOP("Dialogs", "Delete Page")},
    Entry{Str::DeletePageText, "Dialogs",
          QT_TRANSLATE_NOOP("Dialogs", "Do you want to delete the selected page?")},
    Entry{Str::PickerCaption, "Picker", QT_TRANSLATE_NOOP("Picker", "Please choose a dcfg file")},
    Entry{Str::PickerListName, "Picker", QT_TRANSLATE_NOOP("Picker", "Guideline files")},
    Entry{Str::RibbonCaption, "Ribbon", QT_TRANSLATE_NOOP("Ribbon", "Quorvel")},
    Entry{Str::RibbonVersionSuffix, "Ribbon", QT_TRANSLATE_NOOP("Ribbon", " - WCAG V%1")},
    Entry{Str::ApplicationButton, "Ribbon", QT_TRANSLATE_NOOP("Ribbon", "About Quorvel")},
    Entry{Str::TabStart, "Ribbon", QT_TRANSLATE_NOOP("Ribbon", "Start")},
    Entry{Str::GroupFile, "Ribbon", QT_TRANSLATE_NOOP("Ribbon", "File")},
    Entry{Str::GroupSites, "Ribbon", QT_TRANSLATE_NOOP("Ribbon", "Sites")},
    Entry{Str::GroupPages, "Ribbon", QT_TRANSLATE_NOOP("Ribbon", "Pages")},
    Entry{Str::GroupCheck, "Ribbon", QT_TRANSLATE_NOOP("Ribbon", "Check")},
    Entry{Str::CmdNew, "RibbonCommands", QT_TRANSLATE_NOOP("RibbonCommands", "New")},
    Entry{Str::CmdOpen, "RibbonCommands", QT_TRANSLATE_NOOP("RibbonCommands", "Open")},
    Entry{Str::CmdSave, "RibbonCommands", QT_TRANSLATE_NOOP("RibbonCommands", "Save")},
    Entry{Str::CmdClose, "RibbonCommands", QT_TRANSLATE_NOOP("RibbonCommands", "Close")},
    Entry{Str::CmdAdd, "RibbonCommands", QT_TRANSLATE_NOOP("RibbonCommands", "Add")},
    Entry{Str::CmdDelete, "RibbonCommands", QT_TRANSLATE_NOOP("RibbonCommands", "Delete")},
    Entry{Str::CmdEdit, "RibbonCommands", QT_TRANSLATE_NOOP("RibbonCommands", "Edit")},
    Entry{Str::CmdCheck, "RibbonCommands", QT_TRANSLATE_NOOP("RibbonCommands", "Check")},
    Entry{Str::AutoCheck, "Ribbon", QT_TRANSLATE_NOOP("Ribbon", "Autocheck")},
    Entry{Str::PanelSites, "MainWindow", QT_TRANSLATE_NOOP("MainWindow", "Sites")},
    Entry{Str::PanelPages, "MainWindow", QT_TRANSLATE_NOOP("MainWindow", "Pages")},
    Entry{Str::PanelPageDetails, "MainWindow", QT_TRANSLATE_NOOP("MainWindow", "Page Details")},
    Entry{Str::ScreenshotLabel, "MainWindow",
          QT_TRANSLATE_NOOP("MainWindow", "FileName of the page screenshot:")},
    Entry{Str::ScreenshotPlaceholder, "MainWindow",
          QT_TRANSLATE_NOOP("MainWindow", "<please specify the screenshot-file>")},
    Entry{Str::ScreenshotBrowse, "MainWindow",
          QT_TRANSLATE_NOOP("MainWindow", "Browse for the screenshot file")},
    Entry{Str::ScreenshotFilter, "FileDialogs",
          QT_TRANSLATE_NOOP("FileDialogs", "Screenshot (*.jpg *.bmp *.png)")},
    Entry{Str::PageCommentLabel, "MainWindow", QT_TRANSLATE_NOOP("MainWindow", "Comment for the page:")},
    Entry{Str::OptionalPlaceholder, "MainWindow", QT_TRANSLATE_NOOP("MainWindow", "<optional>")},
    Entry{Str::CheckPointCaption, "MainWindow", QT_TRANSLATE_NOOP("MainWindow", " CheckPoint ")},
    Entry{Str::CheckPointCaptionNumbered, "MainWindow",
          QT_TRANSLATE_NOOP("MainWindow", " CheckPoint %1/%2 ")},
    Entry{Str::VerdictYes, "MainWindow", QT_TRANSLATE_NOOP("MainWindow", "&Yes, fulfilled")},
    Entry{Str::VerdictNo, "MainWindow", QT_TRANSLATE_NOOP("MainWindow", "N&o, not fulfilled")},
    Entry{Str::VerdictNotApplicable, "MainWindow", QT_TRANSLATE_NOOP("MainWindow", "No&t applicable")},
    Entry{Str::VerdictGroupName, "MainWindow", QT_TRANSLATE_NOOP("MainWindow", "Verdict")},
    Entry{Str::CheckpointCommentLabel, "MainWindow",
          QT_TRANSLATE_NOOP("MainWindow", "Comment for the checkpoint:")},
    Entry{Str::NavFirst, "MainWindow", QT_TRANSLATE_NOOP("MainWindow", "&First")},
    Entry{Str::NavPrevious, "MainWindow", QT_TRANSLATE_NOOP("MainWindow", "&Previous")},
    Entry{Str::NavNext, "MainWindow", QT_TRANSLATE_NOOP("MainWindow", "&Next")},
    Entry{Str::NavLast, "MainWindow", QT_TRANSLATE_NOOP("MainWindow", "&Last")},
    Entry{Str::MenuAdd, "MainWindow", QT_TRANSLATE_NOOP("MainWindow", "&Add")},
    Entry{Str::MenuDelete, "MainWindow", QT_TRANSLATE_NOOP("MainWindow", "&Delete")},
    Entry{Str::MenuEdit, "MainWindow", QT_TRANSLATE_NOOP("MainWindow", "&Edit")},
    Entry{Str::SurveyFilter, "FileDialogs", QT_TRANSLATE_NOOP("FileDialogs", "Data File (xml) (*.xml)")},
    Entry{Str::StatusClockName, "MainWindow", QT_TRANSLATE_NOOP("MainWindow", "Current time")},
    Entry{Str::MarkComplete, "MainWindow", QT_TRANSLATE_NOOP("MainWindow", "complete")},
    Entry{Str::MarkIncomplete, "MainWindow", QT_TRANSLATE_NOOP("MainWindow", "incomplete")},
    Entry{Str::SplashLegalNotice, "Splash",
          QT_TRANSLATE_NOOP("Splash", "Copyright 2026 The Quorvel developers")},
    Entry{Str::IconWarning, "TaskDialog", QT_TRANSLATE_NOOP("TaskDialog", "Warning")},
    Entry{Str::IconQuestion, "TaskDialog", QT_TRANSLATE_NOOP("TaskDialog", "Question")},
    Entry{Str::IconError, "TaskDialog", QT_TRANSLATE_NOOP("TaskDialog", "Error")},
    Entry{Str::RibbonToolTip, "Ribbon", QT_TRANSLATE_NOOP("Ribbon", "%1 (key tip %2)")},
    Entry{Str::CheckTextHeading, "MainWindow",
          QT_TRANSLATE_NOOP("MainWindow", "<b>%1</b> (priority %2):<br>")},
    Entry{Str::CheckTextMoreInfo, "MainWindow",
          QT_TRANSLATE_NOOP("MainWindow", "<br/><br/><a href=\"%1\">More infos on the WAI Webpage...</a>")},
    Entry{Str::CheckpointDescriptionName, "MainWindow",
          QT_TRANSLATE_NOOP("MainWindow", "Checkpoint description")},
    Entry{Str::FileNotRegular, "FileLayer",
          QT_TRANSLATE_NOOP("FileLayer", "Cannot open file \"%1\": it is not a regular file")},
    Entry{Str::FileTooLarge, "FileLayer",
          QT_TRANSLATE_NOOP("FileLayer",
                            "Cannot open file \"%1\": it is larger than 1 GiB, the most the program reads")},
    Entry{Str::CannotSaveBesideFile, "FileLayer",
          QT_TRANSLATE_NOOP(
              "FileLayer",
              "Cannot save \"%1\": no new file can be made in its folder (%2). The file was left as it was")},
    Entry{Str::FailureReason, "CommandFailure", QT_TRANSLATE_NOOP("CommandFailure", "\r\n(%1)")},
    Entry{Str::OutOfMemory, "CommandFailure", QT_TRANSLATE_NOOP("CommandFailure", "not enough memory")},
    Entry{Str::UnknownFailure, "CommandFailure", QT_TRANSLATE_NOOP("CommandFailure", "an unknown failure")},
    Entry{Str::CommandErrorTitle, "CommandFailure", QT_TRANSLATE_NOOP("CommandFailure", "Command Error")},
    Entry{Str::CommandErrorText, "CommandFailure",
          QT_TRANSLATE_NOOP("CommandFailure", "The command could not be completed.")},
    Entry{Str::SaveFolderMissingTitle, "Dialogs", QT_TRANSLATE_NOOP("Dialogs", "Folder not found")},
    Entry{
        Str::SaveFolderMissingText, "Dialogs",
        QT_TRANSLATE_NOOP("Dialogs", "The folder \"%1\" does not exist. Please choose an existing folder.")},
    Entry{Str::SaveFileReadOnlyTitle, "Dialogs", QT_TRANSLATE_NOOP("Dialogs", "File is read-only")},
    Entry{Str::SaveFileReadOnlyText, "Dialogs",
          QT_TRANSLATE_NOOP("Dialogs", "The file \"%1\" cannot be written. Please choose another name.")},
    Entry{Str::CheckpointAnnouncement, "MainWindow", QT_TRANSLATE_NOOP("MainWindow", "%1, %2")},
    Entry{Str::NestingTooDeep, "XmlReader",
          QT_TRANSLATE_NOOP("XmlReader", "Element %1 is nested deeper than %2 levels")},
    Entry{Str::ReportSiteMissing, "Reports",
          QT_TRANSLATE_NOOP("Reports", "The survey has no site named \"%1\".")},
    Entry{Str::GroupExport, "Ribbon", QT_TRANSLATE_NOOP("Ribbon", "Report")},
    Entry{Str::CmdExport, "RibbonCommands", QT_TRANSLATE_NOOP("RibbonCommands", "Export")},
    Entry{Str::ExportHtmlFilter, "FileDialogs", QT_TRANSLATE_NOOP("FileDialogs", "HTML report (*.html)")},
    Entry{Str::ExportCsvFilter, "FileDialogs", QT_TRANSLATE_NOOP("FileDialogs", "Spreadsheet (CSV) (*.csv)")},
    Entry{Str::ExportEarlFilter, "FileDialogs",
          QT_TRANSLATE_NOOP("FileDialogs", "WCAG-EM evaluation (*.json)")},
    Entry{Str::ExportNeedsSiteTitle, "Dialogs", QT_TRANSLATE_NOOP("Dialogs", "Select a site first")},
    Entry{Str::ExportNeedsSiteText, "Dialogs",
          QT_TRANSLATE_NOOP("Dialogs",
                            "A WCAG-EM evaluation describes one site. Please select the site in the "
                            "list of sites and export again.")},
    Entry{Str::ExportErrorTitle, "Dialogs", QT_TRANSLATE_NOOP("Dialogs", "Export Error")},
    Entry{Str::ExportErrorText, "Dialogs", QT_TRANSLATE_NOOP("Dialogs", "Could not export the report")},
    Entry{Str::ExportProgressText, "Dialogs", QT_TRANSLATE_NOOP("Dialogs", "Writing the report...")},
    Entry{Str::DetailHeading, "MainWindow", QT_TRANSLATE_NOOP("MainWindow", "%1 \u2014 %2")},
    Entry{Str::DetailHeadingName, "MainWindow", QT_TRANSLATE_NOOP("MainWindow", "Page %2 of site %1")},
    Entry{Str::StatusPageProgress, "MainWindow",
          QT_TRANSLATE_NOOP("MainWindow", "Page: %1 of %2 checkpoints answered")},
    Entry{Str::StatusPageProgressNoScreen, "MainWindow",
          QT_TRANSLATE_NOOP("MainWindow", "Page: %1 of %2 checkpoints answered, screenshot missing")},
    Entry{Str::StatusSiteProgress, "MainWindow",
          QT_TRANSLATE_NOOP("MainWindow", "Site: %1 of %2 pages complete")},
    Entry{Str::StatusParts, "MainWindow", QT_TRANSLATE_NOOP("MainWindow", "%1. %2.")},
    Entry{Str::StatusSiteOnly, "MainWindow", QT_TRANSLATE_NOOP("MainWindow", "%1.")},
    Entry{Str::StatusProgressName, "MainWindow", QT_TRANSLATE_NOOP("MainWindow", "Progress")},
    Entry{Str::TargetChoiceName, "Ribbon", QT_TRANSLATE_NOOP("Ribbon", "Conformance target")},
    Entry{Str::TargetChoiceLabel, "Ribbon", QT_TRANSLATE_NOOP("Ribbon", "Target:")},
    Entry{Str::ToolUsageReports, "Tool",
          QT_TRANSLATE_NOOP("Tool",
                            "       quorvel-tool status SURVEY --catalogue DNFG [--target TARGET]\n"
                            "       quorvel-tool report SURVEY --catalogue DNFG --format %1 [--site NAME]\n"
                            "                           [--target TARGET] -o OUT\n"
                            "       (--site is required for %2; OUT - writes to standard output)")},
    Entry{Str::ReportSiteAmbiguous, "Reports",
          QT_TRANSLATE_NOOP("Reports", "The survey has several sites named \"%1\"; give the name exactly as "
                                       "the survey spells it.")},
    Entry{Str::FileNotReplaceable, "FileLayer",
          QT_TRANSLATE_NOOP("FileLayer",
                            "Cannot write file \"%1\": it is not a regular file, and only a regular "
                            "file is replaced (a folder, FIFO, device or socket never is)")},
    Entry{Str::CannotWriteStandardOutput, "Tool",
          QT_TRANSLATE_NOOP("Tool", "Cannot write to standard output: %1")},
    Entry{Str::ReportOverSurvey, "Reports",
          QT_TRANSLATE_NOOP("Reports", "Cannot write the report to \"%1\": it is the survey the report is "
                                       "made from")},
    Entry{Str::ReportLargerThanRoom, "Reports",
          QT_TRANSLATE_NOOP("Reports",
                            "The report would take %1 (%2 bytes), but only %3 are free where \"%4\" "
                            "is to be written; nothing was written")},
    Entry{Str::ExportStopping, "Dialogs", QT_TRANSLATE_NOOP("Dialogs", "Stopping the report...")},
    Entry{Str::TreeOverBudget, "XmlReader",
          QT_TRANSLATE_NOOP("XmlReader",
                            "The file needs more memory than the program allows for a file of its "
                            "size: its first %1 already take more than %2 (at most %3 for all %4)")},
    Entry{Str::MergeVersionsDiffer, "SurveyChecks",
          QT_TRANSLATE_NOOP("SurveyChecks", "The surveys were made with different versions of the catalogue "
                                            "(WAI V%1 and WAI V%2) and cannot be merged")},
    Entry{Str::ToolUsageMerge, "Tool",
          QT_TRANSLATE_NOOP("Tool",
                            "       quorvel-tool merge [BASE] OURS THEIRS -o OUT\n"
                            "       (exit status 0: merged, 1: merged with conflicts, 3: not merged)")},
    Entry{Str::ToolMergeSummary, "Tool",
          QT_TRANSLATE_NOOP("Tool",
                            "merged: %1 sites and %2 pages came in, %3 answers were taken, %4 sites and "
                            "%5 pages were removed, %6 conflicts")},
    Entry{Str::ReportWritten, "MainWindow", QT_TRANSLATE_NOOP("MainWindow", "Report written to %1")},
    Entry{Str::StatusClockReading, "MainWindow", QT_TRANSLATE_NOOP("MainWindow", "Current time %1")},
    Entry{Str::CmdMerge, "RibbonCommands", QT_TRANSLATE_NOOP("RibbonCommands", "Merge")},
    Entry{Str::MergeDoneTitle, "Dialogs", QT_TRANSLATE_NOOP("Dialogs", "Survey merged")},
    Entry{Str::MergeDoneText, "Dialogs",
          QT_TRANSLATE_NOOP("Dialogs",
                            "From \"%1\", %2 pages and %3 answers came in; %4 conflicts. A "
                            "conflicting answer has no verdict and holds both answers in its comment: "
                            "Ctrl+Enter finds it.")},
    Entry{Str::IconInformation, "TaskDialog", QT_TRANSLATE_NOOP("TaskDialog", "Information")},
    Entry{Str::ToolUsageCompare, "Tool",
          QT_TRANSLATE_NOOP("Tool",
                            "       quorvel-tool compare EARLIER LATER --catalogue DNFG [--target TARGET] "
                            "--format html|csv|json -o OUT")},
    Entry{Str::CompareOverSurvey, "Tool",
          QT_TRANSLATE_NOOP("Tool", "Cannot write the comparison to \"%1\": it is one of the surveys compared")},
    Entry{Str::CmdCompare, "RibbonCommands", QT_TRANSLATE_NOOP("RibbonCommands", "Compare")},
    Entry{Str::CompareHtmlFilter, "FileDialogs", QT_TRANSLATE_NOOP("FileDialogs", "HTML comparison (*.html)")},
    Entry{Str::CompareCsvFilter, "FileDialogs", QT_TRANSLATE_NOOP("FileDialogs", "Comparison as spreadsheet (CSV) (*.csv)")},
    Entry{Str::CompareJsonFilter, "FileDialogs", QT_TRANSLATE_NOOP("FileDialogs", "Comparison for scripts (JSON) (*.json)")},
    Entry{Str::CompareFileName, "FileDialogs", QT_TRANSLATE_NOOP("FileDialogs", "%1-comparison")},
    Entry{Str::CompareProgressText, "Dialogs", QT_TRANSLATE_NOOP("Dialogs", "Comparing the surveys...")},
    Entry{Str::CompareStopping, "Dialogs", QT_TRANSLATE_NOOP("Dialogs", "Stopping the comparison...")},
    Entry{Str::CompareErrorTitle, "Dialogs", QT_TRANSLATE_NOOP("Dialogs", "Compare Error")},
    Entry{Str::CompareErrorText, "Dialogs", QT_TRANSLATE_NOOP("Dialogs", "Could not compare the surveys")},
    Entry{Str::ComparisonWritten, "MainWindow", QT_TRANSLATE_NOOP("MainWindow", "Comparison written to %1")},
    Entry{Str::CmdImport, "RibbonCommands", QT_TRANSLATE_NOOP("RibbonCommands", "Import")},
    Entry{Str::ImportDoneTitle, "Dialogs", QT_TRANSLATE_NOOP("Dialogs", "Survey imported")},
    Entry{Str::ImportDoneText, "Dialogs",
          QT_TRANSLATE_NOOP("Dialogs", "From \"%1\", %2 answers were carried over from catalogue version %3 to "
                                       "version %4. The imported survey is not saved yet: Save asks for a file "
                                       "name.")},
    Entry{Str::ImportUnknownCriteria, "Dialogs",
          QT_TRANSLATE_NOOP("Dialogs", "%1 answers for criteria this catalogue does not know are kept unchanged "
                                       "in the survey: %2")},
    Entry{Str::ImportNoUnknownCriteria, "Dialogs",
          QT_TRANSLATE_NOOP("Dialogs", "This catalogue knows every criterion the survey answers.")},
    Entry{Str::MoreIds, "SurveyChecks", QT_TRANSLATE_NOOP("SurveyChecks", "and %1 more")},
    Entry{Str::ToolUsageConvert, "Tool",
          QT_TRANSLATE_NOOP("Tool", "       quorvel-tool convert IN --catalogue DNFG -o OUT\n"
                                    "       (exit status 0: converted, 1: not converted, nothing written)")},
    Entry{Str::ToolConvertSummary, "Tool",
          QT_TRANSLATE_NOOP("Tool", "converted: %1 answers carried over from catalogue version %2 to %3, %4 "
                                    "answers kept for criteria the catalogue does not know")},
    Entry{Str::ToolConvertUnknown, "Tool",
          QT_TRANSLATE_NOOP("Tool", "criteria the catalogue does not know: %1")},
    Entry{Str::ConvertOverSurvey, "Tool",
          QT_TRANSLATE_NOOP("Tool", "Cannot write the converted survey to \"%1\": it is the survey converted")},
    Entry{Str::ToolUsageTargets, "Tool", QT_TRANSLATE_NOOP("Tool", "       (TARGET is one of %1)")},
};

// Proves at compile time that position and enum value agree throughout the table. Two tests are
// needed, because each misses what the other finds. The size test alone would accept CmdOpen and
// CmdSave with their entries swapped, since the number of entries stays the same. The order test
// alone would accept a table whose last entry, ToolUsageTargets, had been left out, since all the
// entries before it would still be in place. Being constexpr, the function can use an ordinary
// loop and still serve as the condition of the static_assert below.
constexpr bool tableIsInEnumOrder()
{
    // Count_ stands one past the last real text, so it equals the number of texts as long as it
    // remains the final enumerator and the others count up from 0 without gaps. The table's own
    // size is deduced from the entries written in it, which is what gives this comparison its
    // meaning: with a size fixed by hand, a forgotten entry would leave a zero-filled one at the
    // end and the sizes would still agree. An enumerator added before Count_ without an entry
    // makes Count_ one larger than the table, and the check fails here.
    if (kTable.size() != static_cast<std::size_t>(Str::Count_))
        return false;
    // Also catches a mistake that leaves the number of entries right, such as one text entered
    // twice and another forgotten. If the entry at position 1 were a second copy of
    // UnsupportedEncoding, the sizes would match, but at i = 1 the id would be 0, and 0 != 1 ends
    // the check with false. An entry moved to another place is found in the same way, at the first
    // position where the sequence breaks. Both sides are compared as std::size_t, the same
    // conversion the lookups use for their index, so what is tested is exactly what they rely on.
    for (std::size_t i = 0; i < kTable.size(); ++i)
        if (static_cast<std::size_t>(kTable[i].id) != i)
            return false;
    // Reaching this point means that kTable[n].id has the value n for every n from 0 up to, but
    // not including, Count_. It follows that each text has one entry and no more, because a second
    // entry for the same id would have to stand at another position and would have failed there.
    // The lookup functions build on this result: they never look at the id of the entry they
    // fetch, and so could not notice by themselves that they had picked up a neighbour's text.
    return true;
}
// Stops the build when the table and the enum drift apart, so a misplaced entry cannot show up as
// a wrong message at run time. To add a text, put the enumerator and its entry at the same place
// in both lists; at the end, that means just before Count_ and after the last entry. The assertion
// covers ids only. The context is written twice in each entry, once as a field and once inside
// QT_TRANSLATE_NOOP, and the two must be equal: lupdate files the text under the second, while the
// lookup asks for the first.
static_assert(tableIsInEnumOrder(), "every Str needs exactly one entry, in enum order");

}  // namespace

// Looks the text up afresh on each call, so a translator installed later affects later calls but
// not strings already handed out. Placeholders are filled by number, not by position:
// DetailHeadingName reads "Page %2 of site %1", so the site is the first argument although it is
// shown last, and a translation may reorder them too. Values should go into one arg call. With
// CannotOpenFile and a file named a%2.xml, arg(name).arg(reason) would also put the reason into
// the name, whereas arg(name, reason) fills both places in a single pass.
QString text(Str id)
{
    // The id must be a real text, below Count_. std::array's operator[] does not check its index,
    // and Count_ itself would point one past the last entry. For any valid id the position is
    // simply its value: MissingElementName, third in the enum, has the value 2 and gives
    // kTable[2]. The enum order assertion is what makes this direct access right, and it costs the
    // same for the first text as for the last. A reference is enough, since the table is constant
    // and exists for the whole run of the program.
    const Entry& entry = kTable[static_cast<std::size_t>(id)];
    // The context and the English text together form the key of a translation, and both must match
    // what the translation file holds. The context keeps equal words apart: "Sites" is listed
    // under Ribbon for GroupSites and under MainWindow for PanelSites, and each can be translated
    // differently. Because the English text is part of the key, even a corrected typo in the table
    // makes existing translations miss until the translation files are updated. When no installed
    // translator knows the pair, translate returns the English text itself, so a missing
    // translation does not produce an empty string.
    return QCoreApplication::translate(entry.context, entry.text);
}

// Bypasses the installed translators, so the result is the same in every language; it equals what
// text returns when no translation is found. The id has to be below Count_ here as well. Markers
// stay in place: ButtonOk gives "&Ok", with the ampersand, and MoreIds gives "and %1 more".
// Decoding as UTF-8 agrees with how translate reads its source text and matters for DetailHeading,
// whose dash is three bytes in UTF-8 but must become the single character U+2014; read as Latin-1
// it would turn into three separate characters.
QString sourceText(Str id) { return QString::fromUtf8(kTable[static_cast<std::size_t>(id)].text); }

// Gives the first half of the key that text passes to translate; sourceText gives the second half,
// so the two together identify a text in the translation files. The context alone does not, as
// many texts share one: CmdNew and CmdOpen both return "RibbonCommands". The pointer leads to a
// string literal in the table, so it stays valid for the whole run and must not be freed or
// written to. Compare results by their characters and not by address, since equal literals need
// not share storage. As in the other lookups, the id must be below Count_.
const char* translationContext(Str id) { return kTable[static_cast<std::size_t>(id)].context; }

}  // namespace quorvel
