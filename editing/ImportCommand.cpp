#include "editing/Session.h"

#include "editing/CommandGuard.h"
#include "resources/Strings.h"
#include "survey/SurveyCarryOver.h"
#include "survey/SurveyModel.h"
#include "survey/SurveyTarget.h"

#include <QLocale>

namespace quorvel::editing {

namespace {

/// Unknown criteria named in the message; the rest are only counted.
constexpr int kListedUnknownIds = 20;

QString importMessage(const QString& path, const survey::CarryOverSummary& summary)
{
    const QLocale locale;
    // One arg() for all: a "%2" in the file name or a version is not replaced again.
    const QString done =
        text(Str::ImportDoneText)
            .arg(path, locale.toString(summary.checksCarried), summary.fromVersion, summary.toVersion);
    const QString unknown = summary.unknownIds.isEmpty()
                                ? text(Str::ImportNoUnknownCriteria)
                                : text(Str::ImportUnknownCriteria)
                                      .arg(locale.toString(summary.checksUnknown),
                                           survey::listedIds(summary.unknownIds, kListedUnknownIds));
    return done + QStringLiteral("\r\n") + unknown;
}

}  // namespace

void Session::importSurvey(Prompts& prompts)
{
    if (!surveyMayBeCleared(prompts))
        return;
    const std::optional<QString> path = prompts.chooseSurveyToOpen();
    if (!path)
        return;
    // Read beside the open survey, which stays when the file is refused.
    auto imported = std::make_unique<survey::SurveyDocument>();
    survey::CarryOverResult result;
    QString failure;
    try {
        imported->load(*path);
        result = survey::carryOverSurvey(imported->document(), m_catalogue);
        failure = result.refusal.value_or(QString());
    } catch (...) {
        failure = failureText(std::current_exception());
    }
    if (!failure.isNull()) {
        showWarning(prompts, text(Str::DocumentErrorTitle), text(Str::DocumentErrorText).arg(failure));
        return;
    }
    discardSurvey();
    m_doc = std::move(imported);
    m_sites = survey::sitesElement(m_doc->document());
    m_target = survey::surveyTarget(m_doc->document());
    // A new survey: Save asks for a name, as after New, and never writes over the file imported.
    m_docPath.clear();
    m_failedSavePath.clear();
    fillSiteList();
    showSelectedSite();
    prompts.showInfo(text(Str::ImportDoneTitle), importMessage(*path, result.summary), text(Str::ButtonOk),
                     DialogIcon::Information);
}

}  // namespace quorvel::editing
