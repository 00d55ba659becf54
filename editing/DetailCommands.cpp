#include "editing/Session.h"

#include "editing/CompletionCheck.h"
#include "guideline/GuidelineCatalogue.h"

namespace quorvel::editing {

void Session::lPagesClick()
{
    showSelectedPage();
    runAutoCheck();
}

void Session::showSelectedPage()
{
    xml::Node* page = lPages.SelectedElement();
    if (page && catalogue) {
        fCurrentDetail = clampDetail(fCurrentDetail, catalogue->CheckpointCount());
        display = showCheckpoint(*page, *catalogue, fCurrentDetail);
        ++displayRevision;
    } else {
        display.reset();
    }
}

void Session::step(Step step)
{
    fCurrentDetail = stepDetail(step, fCurrentDetail);
    lPagesClick();
}

void Session::bFirstClick()
{
    step(Step::First);
}
void Session::bPrevClick()
{
    step(Step::Previous);
}
void Session::bNextClick()
{
    step(Step::Next);
}
void Session::bLastClick()
{
    step(Step::Last);
}

void Session::rgFulfilledClick(int verdict, const QString& comment)
{
    if (xml::Node* page = lPages.SelectedElement(); page && catalogue)
        recordVerdict(*page, *catalogue, fCurrentDetail, verdict, comment);
    runAutoCheck();
}

void Session::PageCommentChange(const QString& comment)
{
    if (xml::Node* page = lPages.SelectedElement())
        recordPageComment(*page, comment);
}

QString Session::PageScreenshotChange(const QString& typed)
{
    const QString name = screenshotFileName(typed);
    if (xml::Node* page = lPages.SelectedElement())
        recordScreenshot(*page, name);
    runAutoCheck();
    return name;
}

void Session::bCheckClick()
{
    if (!catalogue)
        return;
    UpdatePageMarks(lPages, *catalogue);
    UpdateSiteMarks(lSites, *catalogue);
    ++m_completionChecks;
}

void Session::runAutoCheck()
{
    if (autoCheck)
        bCheckClick();
}

}  // namespace quorvel::editing
