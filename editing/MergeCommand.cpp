#include "editing/Session.h"

#include "editing/CommandGuard.h"
#include "guideline/GuidelineCatalogue.h"
#include "resources/Strings.h"
#include "survey/OpenChecks.h"
#include "survey/SurveyDocument.h"
#include "survey/SurveyMerge.h"

namespace quorvel::editing {

namespace {

/// The row of \a list whose entry stands for \a element; -1 when none does.
int rowOf(const EntryList& list, const xml::Node* element)
{
    for (int row = 0; element && row < list.Count(); ++row)
        if (list.Element(row) == element)
            return row;
    return -1;
}

}  // namespace

void Session::mergeSurvey(Prompts& prompts)
{
    if (!surveyOpen())
        return;
    const std::optional<QString> path = prompts.chooseSurveyToOpen();
    if (!path)
        return;
    survey::MergeSummary summary;
    QString failure;
    try {
        survey::SurveyDocument theirs;
        theirs.load(*path);
        failure = survey::checkOpenedSurvey(theirs.document(), m_catalogue.version()).value_or(QString());
        if (failure.isNull())
            summary = survey::mergeSurveys(m_doc->document(), nullptr, theirs.document());
    } catch (...) {
        failure = failureText(std::current_exception());
    }
    if (!failure.isNull()) {
        showWarning(prompts, text(Str::DocumentErrorTitle), text(Str::DocumentErrorText).arg(failure));
        return;
    }
    // A two-way merge removes no element, so the entries stay valid; the
    // lists are made anew for the sites and pages that came in.
    const xml::Node* site = m_siteList.SelectedElement();
    const xml::Node* page = m_pageList.SelectedElement();
    fillSiteList();
    m_siteList.Select(rowOf(m_siteList, site));
    showSelectedSite();
    if (const int row = rowOf(m_pageList, page); row >= 0)
        selectPage(row);
    prompts.showInfo(text(Str::MergeDoneTitle),
                     // One arg() for all: a "%2" in the file name is not replaced again.
                     text(Str::MergeDoneText)
                         .arg(*path, QString::number(summary.pagesTaken), QString::number(summary.answersTaken),
                              QString::number(summary.conflicts)),
                     text(Str::ButtonOk), DialogIcon::Information);
}

}  // namespace quorvel::editing
