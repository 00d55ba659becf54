/*
 * Carries out the session's commands that create, open, save and close a whole survey. Creating
 * and opening ask before an open survey is given up, discard the old state, build the new one and
 * end by showing the selected site. The document, its sites element, the target and the two paths
 * have to change together, because m_sites points into the tree that m_doc owns. Failures while
 * loading or saving are caught here and shown as warnings.
 */
#include "editing/Session.h"

#include "editing/CommandGuard.h"
#include "editing/MiniHtml.h"
#include "survey/SurveyTarget.h"
#include "guideline/GuidelineCatalogue.h"
#include "resources/Strings.h"
#include "survey/OpenChecks.h"
#include "survey/SurveyModel.h"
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
    // Comes after the question, so a refusal leaves the session as it was.
    discardSurvey();
    m_doc = survey::SurveyDocument::createForCatalogue(m_catalogue.version());
    m_sites = survey::sitesElement(m_doc->document());
    m_target = survey::kDefaultConformanceTarget;
    m_docPath.clear();
    m_failedSavePath.clear();
    showSelectedSite();
}

void Session::openSurvey(Prompts& prompts)
{
    if (!surveyMayBeCleared(prompts))
        return;
    // Cancelling the chooser gives no path and the open survey stays, since the discard happens
    // only in openChosenSurvey().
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
        // A null string stands for success, so the tests below use isNull(). An exception from
        // loading or from filling the list takes the same route as a refused document, as a
        // failure text.
        failure = loadAndCheck(path);
        if (failure.isNull())
            fillSiteList();
    } catch (...) {
        failure = failureText(std::current_exception());
    }
    m_failedSavePath.clear();
    m_target = failure.isNull() ? survey::surveyTarget(m_doc->document()) : survey::kDefaultConformanceTarget;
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
    // The sites element is looked up only in an accepted document; after a refusal the pointer is
    // null.
    m_sites = failure ? nullptr : survey::sitesElement(m_doc->document());
    return failure.value_or(QString());
}

void Session::fillSiteList()
{
    // Dereferences m_sites, so it may run only after loadAndCheck() reported no failure.
    m_siteList.Clear();
    m_pageList.Clear();
    for (xml::Node* site : survey::siteElements(*m_sites))
        m_siteList.Append(entryTextOfName(survey::SiteView(*site).name()), site);
    m_siteList.Sort();
}

void Session::saveSurvey(Prompts& prompts)
{
    if (!surveyOpen())
        return;
    // An empty path means that the survey has no file yet, as after newSurvey() or a failed save.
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
    m_target = survey::kDefaultConformanceTarget;
    showSelectedSite();
}

}  // namespace quorvel::editing
