#include "resources/Strings.h"

#include <array>

namespace quorvel {

namespace {

struct Entry {
    Str id;
    const char* text;
};

// Texts quoted by the system's design keep their exact wording, typos included.
constexpr std::array kTable{
    Entry{Str::UnsupportedEncoding, "Unsupported string encoding"},
    Entry{Str::NoRootElementFoundInXml, "No root element found in xml"},
    Entry{Str::MissingElementName, "Missing element name"},
    Entry{Str::MissingCloseTag, "Missing close tag in element %1"},
    Entry{Str::MissingDataAfterLt, "Missing data after \"<\" in element %1"},
    Entry{Str::MissingGtInCloseTag, "Missing \">\" in close tag of element %1"},
    Entry{Str::IncorrectCloseTag, "Incorrect close tag in element %1"},
    Entry{Str::CannotOpenFile, "Cannot open file \"%1\": %2"},
    Entry{Str::CannotReadFile, "Cannot read file \"%1\": %2"},
    Entry{Str::CannotWriteFile, "Cannot write file \"%1\": %2"},
    Entry{Str::FileIsFolder, "Cannot open file \"%1\": it is a folder"},
    Entry{Str::FileLockedByOther, "Cannot open file \"%1\": another program is writing it"},
    Entry{Str::NoRootElement, "No root element"},
    Entry{Str::NoWaiDefinitionsFound, "No wai definitions found"},
    Entry{Str::NoValidDocument, "No valid document"},
    Entry{Str::WaiVersionMismatch, "The document was written with WAI V%1, currently WAI V%2 is loaded."},
    Entry{Str::ToolUsage, "usage: quorvel-tool tree FILE\n"
                          "       quorvel-tool catalogue FILE\n"
                          "       quorvel-tool reformat IN OUT\n"
                          "       quorvel-tool check-survey FILE [--catalogue DNFG]"},
    Entry{Str::ToolSurveyAccepted, "accepted: %1 sites, %2 pages"},
    Entry{Str::AppTitle, "Quorvel"},
    Entry{Str::ButtonOk, "&Ok"},
    Entry{Str::ButtonCancel, "&Cancel"},
    Entry{Str::ButtonYes, "&Yes"},
    Entry{Str::ButtonNo, "&No"},
    Entry{Str::NoDcfgFoundTitle, "No dcfg found!"},
    Entry{Str::NoDcfgFoundText,
          "Couldn't find a dcfg file in the current directory. The program will be terminated."},
    Entry{Str::NoWaiGuidelinesTitle, "No WAI Guidelines"},
    Entry{Str::NoWaiGuidelinesText,
          "The WAI Guidelines could not be loaded (%1). The programm will therefore be terminated."},
    Entry{Str::CloseProgramTitle, "Close Program"},
    Entry{Str::CloseProgramText, "Do you want to close the program (all not saved changes will be lost)?"},
    Entry{Str::ClearSurveyTitle, "Clear survey"},
    Entry{Str::ClearSurveyText,
          "Do you want to clear the current survey (all not saved changes will be lost)?"},
    Entry{Str::DocumentErrorTitle, "Document Error"},
    Entry{Str::DocumentErrorText, "The document is not valid or could not be loaded.\r\n(%1)"},
    Entry{Str::SaveErrorTitle, "Save Error"},
    Entry{Str::SaveErrorText, "Could not save the document"},
    Entry{Str::CloseSurveyTitle, "Close survey"},
    Entry{Str::CloseSurveyText,
          "Do you want to close the current survey (all not saved changes will be lost)?"},
    Entry{Str::SiteNameTitle, "Site Name"},
    Entry{Str::SiteNameText, "Please enter a a name for the new site:"},
    Entry{Str::IncorrectSiteNameTitle, "Incorrect site-name"},
    Entry{Str::IncorrectSiteNameText,
          "The used site-name is not correct. Please provide a non-empty unique site-name."},
    Entry{Str::DeleteSiteTitle, "Delete Site"},
    Entry{Str::DeleteSiteText, "Do you want to delete the selected site?"},
    Entry{Str::PageUrlTitle, "Page URL"},
    Entry{Str::PageUrlText, "Please enter the URL of the page:"},
    Entry{Str::IncorrectUrlTitle, "Incorrect url"},
    Entry{Str::IncorrectUrlText, "The used url is not correct. Please provide a non-empty unique url."},
    Entry{Str::DeletePageTitle, "Delete Page"},
    Entry{Str::DeletePageText, "Do you want to delete the selected page?"},
    Entry{Str::PickerCaption, "Please choose a dcfg file"},
    Entry{Str::PickerListName, "Guideline files"},
    Entry{Str::RibbonCaption, "Quorvel"},
    Entry{Str::RibbonVersionSuffix, " - WCAG V%1"},
    Entry{Str::ApplicationButton, "About Quorvel"},
    Entry{Str::TabStart, "Start"},
    Entry{Str::GroupFile, "File"},
    Entry{Str::GroupSites, "Sites"},
    Entry{Str::GroupPages, "Pages"},
    Entry{Str::GroupCheck, "Check"},
    Entry{Str::CmdNew, "New"},
    Entry{Str::CmdOpen, "Open"},
    Entry{Str::CmdSave, "Save"},
    Entry{Str::CmdClose, "Close"},
    Entry{Str::CmdAdd, "Add"},
    Entry{Str::CmdDelete, "Delete"},
    Entry{Str::CmdEdit, "Edit"},
    Entry{Str::CmdCheck, "Check"},
    Entry{Str::AutoCheck, "Autocheck"},
    Entry{Str::PanelSites, "Sites"},
    Entry{Str::PanelPages, "Pages"},
    Entry{Str::PanelPageDetails, "Page Details"},
    Entry{Str::ScreenshotLabel, "FileName of the page screenshot:"},
    Entry{Str::ScreenshotPlaceholder, "<please specify the screenshot-file>"},
    Entry{Str::ScreenshotBrowse, "Browse for the screenshot file"},
    Entry{Str::ScreenshotFilter, "Screenshot (*.jpg *.bmp *.png)"},
    Entry{Str::PageCommentLabel, "Comment for the page:"},
    Entry{Str::OptionalPlaceholder, "<optional>"},
    Entry{Str::CheckPointCaption, " CheckPoint "},
    Entry{Str::CheckPointCaptionNumbered, " CheckPoint %1/%2 "},
    Entry{Str::VerdictYes, "&Yes, fulfilled"},
    Entry{Str::VerdictNo, "N&o, not fulfilled"},
    Entry{Str::VerdictNotApplicable, "No&t applicable"},
    Entry{Str::VerdictGroupName, "Verdict"},
    Entry{Str::CheckpointCommentLabel, "Comment for the checkpoint:"},
    Entry{Str::NavFirst, "&First"},
    Entry{Str::NavPrevious, "&Previous"},
    Entry{Str::NavNext, "&Next"},
    Entry{Str::NavLast, "&Last"},
    Entry{Str::MenuAdd, "&Add"},
    Entry{Str::MenuDelete, "&Delete"},
    Entry{Str::MenuEdit, "&Edit"},
    Entry{Str::SurveyFilter, "Data File (xml) (*.xml)"},
    Entry{Str::StatusClockName, "Current time"},
    Entry{Str::MarkComplete, "complete"},
    Entry{Str::MarkIncomplete, "incomplete"},
    Entry{Str::SplashLegalNotice, "Copyright 2026 The Quorvel developers"},
    Entry{Str::IconWarning, "Warning"},
    Entry{Str::IconQuestion, "Question"},
    Entry{Str::IconError, "Error"},
    Entry{Str::RibbonToolTip, "%1 (key tip %2)"},
    Entry{Str::CheckTextHeading, "<b>%1</b> (priority %2):<br>"},
    Entry{Str::CheckTextMoreInfo, "<br/><br/><a href=\"%1\">More infos on the WAI Webpage...</a>"},
    Entry{Str::CheckpointDescriptionName, "Checkpoint description"},
    Entry{Str::FileNotRegular, "Cannot open file \"%1\": it is not a regular file"},
    Entry{Str::FileTooLarge, "Cannot open file \"%1\": it is larger than 1 GiB, the most the program reads"},
    Entry{Str::CannotSaveBesideFile,
          "Cannot save \"%1\": no new file can be made in its folder (%2). The file was left as it was"},
    Entry{Str::FailureReason, "\r\n(%1)"},
    Entry{Str::OutOfMemory, "not enough memory"},
    Entry{Str::UnknownFailure, "an unknown failure"},
    Entry{Str::CommandErrorTitle, "Command Error"},
    Entry{Str::CommandErrorText, "The command could not be completed."},
    Entry{Str::SaveFolderMissingTitle, "Folder not found"},
    Entry{Str::SaveFolderMissingText, "The folder \"%1\" does not exist. Please choose an existing folder."},
    Entry{Str::SaveFileReadOnlyTitle, "File is read-only"},
    Entry{Str::SaveFileReadOnlyText, "The file \"%1\" cannot be written. Please choose another name."},
    Entry{Str::CheckpointAnnouncement, "%1, %2"},
    Entry{Str::NestingTooDeep, "Element %1 is nested deeper than %2 levels"},
    Entry{Str::ReportSiteMissing, "The survey has no site named \"%1\"."},
    Entry{Str::GroupExport, "Report"},
    Entry{Str::CmdExport, "Export"},
    Entry{Str::ExportHtmlFilter, "HTML report (*.html)"},
    Entry{Str::ExportCsvFilter, "Spreadsheet (CSV) (*.csv)"},
    Entry{Str::ExportEarlFilter, "WCAG-EM evaluation (*.json)"},
    Entry{Str::ExportNeedsSiteTitle, "Select a site first"},
    Entry{Str::ExportNeedsSiteText, "A WCAG-EM evaluation describes one site. Please select the site in the "
                                    "list of sites and export again."},
    Entry{Str::ExportErrorTitle, "Export Error"},
    Entry{Str::ExportErrorText, "Could not export the report"},
    Entry{Str::ExportProgressText, "Writing the report..."},
    Entry{Str::DetailHeading, "%1 \u2014 %2"},
    Entry{Str::DetailHeadingName, "Page %2 of site %1"},
    Entry{Str::StatusPageProgress, "Page: %1 of %2 checkpoints answered"},
    Entry{Str::StatusPageProgressNoScreen, "Page: %1 of %2 checkpoints answered, screenshot missing"},
    Entry{Str::StatusSiteProgress, "Site: %1 of %2 pages complete"},
    Entry{Str::StatusParts, "%1. %2."},
    Entry{Str::StatusSiteOnly, "%1."},
    Entry{Str::StatusProgressName, "Progress"},
    Entry{Str::TargetChoiceName, "Conformance target"},
    Entry{Str::TargetChoiceLabel, "Target:"},
    Entry{Str::ToolUsageReports,
          "       quorvel-tool status SURVEY --catalogue DNFG [--target A|AA|AAA]\n"
          "       quorvel-tool report SURVEY --catalogue DNFG --format html|csv|earl [--site NAME]\n"
          "                           [--target A|AA|AAA] -o OUT\n"
          "       (--site is required for earl; OUT - writes to standard output)"},
};

constexpr bool tableIsInEnumOrder()
{
    if (kTable.size() != static_cast<std::size_t>(Str::Count_))
        return false;
    for (std::size_t i = 0; i < kTable.size(); ++i)
        if (static_cast<std::size_t>(kTable[i].id) != i)
            return false;
    return true;
}
static_assert(tableIsInEnumOrder(), "every Str needs exactly one entry, in enum order");

}  // namespace

QString text(Str id) { return QString::fromUtf8(kTable[static_cast<std::size_t>(id)].text); }

}  // namespace quorvel
