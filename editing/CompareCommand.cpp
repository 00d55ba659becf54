#include "editing/Session.h"

#include "editing/BackgroundWork.h"
#include "editing/CommandGuard.h"
#include "report/CompareWriters.h"
#include "report/SurveyComparison.h"
#include "resources/Strings.h"
#include "survey/OpenChecks.h"
#include "survey/SurveyDocument.h"

#include <QDir>
#include <QFileInfo>

namespace quorvel::editing {

namespace {

/// Beside the survey and named after it; empty for a survey never saved,
/// where the dialog keeps its last folder.
QString proposedComparisonName(const QString& surveyPath)
{
    if (surveyPath.isEmpty())
        return {};
    const QFileInfo survey(surveyPath);
    return survey.dir().filePath(text(Str::CompareFileName).arg(survey.completeBaseName()));
}

}  // namespace

std::optional<QString> Session::compareWithSurvey(Prompts& prompts, BackgroundWork& work)
{
    if (!surveyOpen())
        return std::nullopt;
    const std::optional<QString> earlierPath = prompts.chooseSurveyToOpen();
    if (!earlierPath)
        return std::nullopt;
    try {
        // Read before the output is asked for, so that a wrong file is told at once.
        xml::Document earlier;
        work.run([&](const report::ReportProgress&) { survey::loadSurveyToRead(earlier, *earlierPath); },
                 kCompareWork);
        const std::optional<ComparisonChoice> choice =
            prompts.chooseComparison(proposedComparisonName(m_docPath));
        if (!choice)
            return std::nullopt;
        // A comparison in a survey's place would lose that survey.
        for (const QString& survey : {m_docPath, *earlierPath})
            if (!survey.isEmpty() && xml::namesSameFile(choice->path, survey))
                throw xml::XmlError(text(Str::CompareOverSurvey).arg(choice->path));
        work.run(
            [&](const report::ReportProgress& progress) {
                constexpr qsizetype kSteps = 2;
                if (progress)
                    progress(0, kSteps);
                const report::SurveyComparison comparison =
                    report::compareSurveys(earlier, m_doc->document(), m_catalogue, m_target);
                if (progress)
                    progress(1, kSteps);
                report::writeComparisonFile(*choice->format, comparison, m_catalogue, choice->path);
                if (progress)
                    progress(kSteps, kSteps);
            },
            kCompareWork);
        return choice->path;
    } catch (const WorkStopped&) {
        return std::nullopt;  // stopped on purpose: nothing to tell
    } catch (...) {
        prompts.showInfo(text(Str::CompareErrorTitle),
                         text(Str::CompareErrorText)
                             + text(Str::FailureReason).arg(failureText(std::current_exception())),
                         text(Str::ButtonOk), DialogIcon::Error);
    }
    return std::nullopt;
}

}  // namespace quorvel::editing
