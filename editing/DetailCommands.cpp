/*
 * Moves the session between pages and checkpoints and stores what the user enters for the selected
 * page. Selecting a page or stepping refreshes m_display from the page element and then runs the
 * automatic check; the recording commands write into that element and leave m_display as it was.
 * The position is shared state: the page in m_pageList, the checkpoint in m_currentDetail, so
 * changing one keeps the other.
 */
#include "editing/Session.h"

#include "editing/CompletionCheck.h"
#include "guideline/GuidelineCatalogue.h"

namespace quorvel::editing {

void Session::selectPage(int row)
{
    m_pageList.Select(row);
    showSelectedPageAndCheck();
}

void Session::showSelectedPageAndCheck()
{
    showSelectedPage();
    runAutoCheck();
}

void Session::showSelectedPage()
{
    if (xml::Node* page = m_pageList.SelectedElement()) {
        // stepDetail is not told how many checkpoints there are, so its result is brought into
        // range here, before it picks a checkpoint.
        m_currentDetail = clampDetail(m_currentDetail, m_catalogue.CheckpointCount());
        m_display = showCheckpoint(*page, m_catalogue, m_currentDetail);
        ++m_displayRevision;
    } else {
        m_display.reset();
    }
}

void Session::step(Step step)
{
    m_currentDetail = stepDetail(step, m_currentDetail);
    showSelectedPageAndCheck();
}

void Session::showFirstCheckpoint() { step(Step::First); }
void Session::showPreviousCheckpoint() { step(Step::Previous); }
void Session::showNextCheckpoint() { step(Step::Next); }
void Session::showLastCheckpoint() { step(Step::Last); }

void Session::recordVerdict(int verdict, const QString& comment)
{
    if (xml::Node* page = m_pageList.SelectedElement())
        editing::recordVerdict(*page, m_catalogue, m_currentDetail, verdict, comment);
    runAutoCheck();
}

void Session::recordPageComment(const QString& comment)
{
    if (xml::Node* page = m_pageList.SelectedElement())
        editing::recordPageComment(*page, comment);
}

QString Session::recordScreenshot(const QString& typed)
{
    // Worked out before the page is looked up, since the caller gets the name back even with no
    // page selected.
    const QString name = screenshotFileName(typed);
    if (xml::Node* page = m_pageList.SelectedElement())
        editing::recordScreenshot(*page, name);
    runAutoCheck();
    return name;
}

void Session::runCompletionCheck()
{
    UpdatePageMarks(m_pageList, m_catalogue, m_target);
    UpdateSiteMarks(m_siteList, m_catalogue, m_target);
    ++m_completionChecks;
}

void Session::runAutoCheck()
{
    if (m_autoCheck)
        runCompletionCheck();
}

}  // namespace quorvel::editing
