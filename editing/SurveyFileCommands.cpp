#include "editing/Session.h"

#include "editing/CommandGuard.h"
#include "editing/MiniHtml.h"
#include "editing/SurveyTarget.h"
#include "guideline/GuidelineCatalogue.h"
#include "resources/Strings.h"
#include "survey/OpenChecks.h"
#include "survey/TreeOperations.h"

namespace quorvel::editing {

bool Session::surveyMayBeCleared(Prompts& prompts) const
{
    return !surveyOpen() || askYes(prompts, text(Str::ClearSurveyTitle), text(Str::ClearSurveyText));
}

void Session::newSurvey(Prompts& prompts)
{
    if (!surveyMayBeCleared(prompts))
        return;
    discardSurvey();
    m_doc = survey::SurveyDocument::createForCatalogue(m_catalogue.version());
    m_sites = survey::findOrAddChild(*m_doc->rootElement(), QStringLiteral("sites"));
    m_target = kDefaultConformanceTarget;
    m_docPath.clear();
    m_failedSavePath.clear();
    showSelectedSite();
}

void Session::openSurvey(Prompts& prompts)
{
    if (!surveyMayBeCleared(prompts))
        return;
    const std::optional<QString> path = prompts.chooseSurveyToOpen();
    if (path)
        openChosenSurvey(prompts, *path);
}

void Session::openSurveyFile(Prompts& prompts, const QString& path)
{
    if (surveyMayBeCleared(prompts))
        openChosenSurvey(prompts, path);
}

void Session::openChosenSurvey(Prompts& prompts, const QString& path)
{
    discardSurvey();
    QString failure;
    try {
        failure = loadAndCheck(path);
        if (failure.isNull())
            fillSiteList();
    } catch (...) {
        failure = failureText(std::current_exception());
    }
    m_failedSavePath.clear();
    m_target = failure.isNull() ? surveyTarget(m_doc->document()) : kDefaultConformanceTarget;
    if (failure.isNull()) {
        m_docPath = path;
    } else {
        // The state is settled before the message so that nothing the dialog
        // lets run can see the refused document.
        discardSurvey();
        showWarning(prompts, text(Str::DocumentErrorTitle), text(Str::DocumentErrorText).arg(failure));
    }
    showSelectedSite();
}

QString Session::loadAndCheck(const QString& path)
{
    m_doc = std::make_unique<survey::SurveyDocument>();
    m_doc->load(path);
    const std::optional<QString> failure =
        survey::checkOpenedSurvey(m_doc->document(), m_catalogue.version());
    m_sites = failure ? nullptr : survey::surveySites(m_doc->document());
    return failure.value_or(QString());
}

// Only element children become sites: comments and text runs among them
// carry no name and could not be renamed or deleted as sites.
void Session::fillSiteList()
{
    m_siteList.Clear();
    m_pageList.Clear();
    const std::size_t count = survey::childCount(*m_sites);
    for (std::size_t index = 0; index < count; ++index) {
        xml::Node* child = survey::childAt(*m_sites, index);
        if (child->isElement())
            m_siteList.Append(entryTextOfName(survey::readAttribute(*child, u"name")), child);
    }
    m_siteList.Sort();
}

void Session::saveSurvey(Prompts& prompts)
{
    if (!surveyOpen())
        return;
    if (m_docPath.isEmpty()) {
        const std::optional<QString> path = prompts.chooseSurveySavePath(m_failedSavePath);
        if (!path)
            return;
        m_docPath = *path;
    }
    try {
        m_doc->save(m_docPath);
        m_failedSavePath.clear();
    } catch (...) {
        // A path that could not be written is not kept: the next Save asks
        // again, starting from it, instead of failing the same way for good.
        m_failedSavePath = m_docPath;
        m_docPath.clear();
        showWarning(prompts, text(Str::SaveErrorTitle),
                    text(Str::SaveErrorText)
                        + text(Str::FailureReason).arg(failureText(std::current_exception())));
    }
}

void Session::closeSurvey(Prompts& prompts)
{
    if (!surveyOpen())
        return;
    if (!askYes(prompts, text(Str::CloseSurveyTitle), text(Str::CloseSurveyText)))
        return;
    discardSurvey();
    m_target = kDefaultConformanceTarget;
    showSelectedSite();
}

}  // namespace quorvel::editing
