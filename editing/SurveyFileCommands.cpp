#include "editing/Session.h"

#include "editing/CommandGuard.h"
#include "editing/MiniHtml.h"
#include "resources/Strings.h"
#include "survey/OpenChecks.h"
#include "survey/TreeOperations.h"

namespace quorvel::editing {

bool Session::surveyMayBeCleared(Prompts& prompts) const
{
    return !surveyOpen() || askYes(prompts, text(Str::ClearSurveyTitle), text(Str::ClearSurveyText));
}

void Session::bNewFileClick(Prompts& prompts)
{
    if (!surveyMayBeCleared(prompts))
        return;
    discardSurvey();
    fMyDoc = survey::SurveyDocument::createForCatalogue(fMyWAIVer);
    fMySites = survey::findOrAddChild(*fMyDoc->rootElement(), QStringLiteral("sites"));
    fMyDocPath.clear();
    failedSavePath.clear();
    lSitesClick();
}

void Session::bOpenFileClick(Prompts& prompts)
{
    if (!surveyMayBeCleared(prompts))
        return;
    const std::optional<QString> path = prompts.chooseSurveyToOpen();
    if (!path)
        return;
    discardSurvey();
    QString failure;
    try {
        failure = loadAndCheck(*path);
        if (failure.isNull())
            fillSiteList();
    } catch (...) {
        failure = failureText(std::current_exception());
    }
    failedSavePath.clear();
    if (failure.isNull()) {
        fMyDocPath = *path;
    } else {
        // The state is settled before the message so that nothing the dialog
        // lets run can see the refused document.
        discardSurvey();
        showWarning(prompts, text(Str::DocumentErrorTitle), text(Str::DocumentErrorText).arg(failure));
    }
    lSitesClick();
}

QString Session::loadAndCheck(const QString& path)
{
    fMyDoc = std::make_unique<survey::SurveyDocument>();
    fMyDoc->load(path);
    const std::optional<QString> failure = survey::checkOpenedSurvey(fMyDoc->document(), fMyWAIVer);
    fMySites = failure ? nullptr : survey::surveySites(fMyDoc->document());
    return failure.value_or(QString());
}

// Only element children become sites: comments and text runs among them
// carry no name and could not be renamed or deleted as sites.
void Session::fillSiteList()
{
    lSites.Clear();
    lPages.Clear();
    const std::size_t count = survey::childCount(*fMySites);
    for (std::size_t index = 0; index < count; ++index) {
        xml::Node* child = survey::childAt(*fMySites, index);
        if (child->isElement())
            lSites.Append(entryTextOfName(survey::readAttribute(*child, u"name")), child);
    }
    lSites.Sort();
}

void Session::bSaveFileClick(Prompts& prompts)
{
    if (!surveyOpen())
        return;
    if (fMyDocPath.isEmpty()) {
        const std::optional<QString> path = prompts.chooseSurveySavePath(failedSavePath);
        if (!path)
            return;
        fMyDocPath = *path;
    }
    try {
        fMyDoc->save(fMyDocPath);
        failedSavePath.clear();
    } catch (...) {
        // A path that could not be written is not kept: the next Save asks
        // again, starting from it, instead of failing the same way for good.
        failedSavePath = fMyDocPath;
        fMyDocPath.clear();
        showWarning(prompts, text(Str::SaveErrorTitle),
                    text(Str::SaveErrorText)
                        + text(Str::FailureReason).arg(failureText(std::current_exception())));
    }
}

void Session::bCloseFileClick(Prompts& prompts)
{
    if (!surveyOpen())
        return;
    if (!askYes(prompts, text(Str::CloseSurveyTitle), text(Str::CloseSurveyText)))
        return;
    discardSurvey();
    lSitesClick();
}

}  // namespace quorvel::editing
