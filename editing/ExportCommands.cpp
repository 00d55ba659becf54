#include "editing/Session.h"

#include "editing/BackgroundWork.h"
#include "editing/CommandGuard.h"
#include "resources/Strings.h"
#include "xml/Document.h"

#include <QDir>
#include <QFileInfo>

namespace quorvel::editing {

namespace {

/// Beside the survey and named like it, so that its report is found with it;
/// empty for a survey never saved, where the dialog keeps its last folder.
QString proposedReportName(const QString& surveyPath)
{
    if (surveyPath.isEmpty())
        return {};
    const QFileInfo survey(surveyPath);
    return survey.dir().filePath(survey.completeBaseName());
}

}  // namespace

std::optional<QString> Session::exportReport(Prompts& prompts, BackgroundWork& work)
{
    if (!surveyOpen())
        return std::nullopt;
    const std::optional<ExportChoice> choice = prompts.chooseExport(proposedReportName(m_docPath));
    if (!choice)
        return std::nullopt;
    const report::ReportFormat& format = *choice->format;
    report::ReportOptions options{.target = m_target, .site = nullptr, .date = QDate::currentDate(), .progress = {}};
    if (format.describesOneSite) {
        // The selected element itself, not a site found by its name: two
        // names may differ in letter case only.
        options.site = m_siteList.SelectedElement();
        if (!options.site) {
            showWarning(prompts, text(Str::ExportNeedsSiteTitle), text(Str::ExportNeedsSiteText));
            return std::nullopt;
        }
    }
    try {
        // A report in the survey's place would lose the survey itself.
        if (!m_docPath.isEmpty() && xml::namesSameFile(choice->path, m_docPath))
            throw xml::XmlError(text(Str::ReportOverSurvey).arg(choice->path));
        // The file is replaced only once the report is complete, so a report
        // that fails or is stopped half way leaves nothing behind.
        work.run(
            [&](const report::ReportProgress& progress) {
                options.progress = progress;
                report::writeReportFile(format, m_doc->document(), m_catalogue, options, choice->path);
            },
            kExportWork);
        return choice->path;
    } catch (const WorkStopped&) {
        return std::nullopt;  // stopped on purpose: nothing to tell
    } catch (...) {
        prompts.showInfo(text(Str::ExportErrorTitle),
                         text(Str::ExportErrorText)
                             + text(Str::FailureReason).arg(failureText(std::current_exception())),
                         text(Str::ButtonOk), DialogIcon::Error);
    }
    return std::nullopt;
}

}  // namespace quorvel::editing
