#include "editing/Session.h"

#include "editing/CommandGuard.h"
#include "resources/Strings.h"
#include "survey/TreeOperations.h"
#include "xml/ByteSink.h"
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

void Session::exportReport(Prompts& prompts, const ReportProgress& progress)
{
    if (!surveyOpen())
        return;
    const std::optional<ExportChoice> choice = prompts.chooseExport(proposedReportName(m_docPath));
    if (!choice)
        return;
    ReportOptions options{.target = m_target, .site = {}, .date = QDate::currentDate(), .progress = progress};
    if (choice->format == ReportFormat::Earl) {
        const xml::Node* site = m_siteList.SelectedElement();
        if (!site) {
            showWarning(prompts, text(Str::ExportNeedsSiteTitle), text(Str::ExportNeedsSiteText));
            return;
        }
        options.site = survey::readAttribute(*site, u"name");
    }
    try {
        // The whole report is made before the file is touched, so a report
        // that fails half way leaves nothing behind.
        xml::ByteSink sink(64 * 1024);
        writeReport(choice->format, m_doc->document(), m_catalogue, options, sink);
        xml::writeFileReplacing(choice->path, sink.finish());
    } catch (...) {
        prompts.showInfo(text(Str::ExportErrorTitle),
                         text(Str::ExportErrorText)
                             + text(Str::FailureReason).arg(failureText(std::current_exception())),
                         text(Str::ButtonOk), DialogIcon::Error);
    }
}

}  // namespace quorvel::editing
