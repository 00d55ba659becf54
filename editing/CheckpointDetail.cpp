/*
 * Turns a page node and a checkpoint index into the values to display, and writes edits back into
 * the same node through the survey functions. Navigation takes two steps: stepDetail proposes an
 * index that may lie outside the catalogue, and clampDetail brings it into range. No state is kept
 * between calls, so the caller holds the current index and passes it each time.
 */
#include "editing/CheckpointDetail.h"

#include "resources/Strings.h"
#include "survey/SurveyEdits.h"
#include "survey/SurveyModel.h"

#include <QLocale>

#include <algorithm>
#include <limits>

namespace quorvel::editing {

namespace {

bool isCheckpointIndex(int detail, const guideline::GuidelineCatalogue& catalogue)
{
    // With an empty catalogue clampDetail yields -1, which fails here, so no checkpoint is looked
    // up or written.
    return detail >= 0 && detail < catalogue.CheckpointCount();
}

QString captionFor(int detail, int checkpointCount)
{
    // Widened so that a caller passing an unclamped INT_MAX cannot overflow.
    const qint64 number = static_cast<qint64>(detail) + 1;
    // Index 0 of 5 reads as 1 and 5; the -1 of an empty catalogue reads as 0 and 0.
    return text(Str::CheckPointCaptionNumbered)
        .arg(QLocale().toString(number), QLocale().toString(checkpointCount));
}

void appendPiece(QString& html, const QString& piece)
{
    // "</b>" followed by "<p>" is joined directly, while "</b>" followed by "text" gets a blank.
    if (!(html.endsWith(u'>') && piece.startsWith(u'<')))
        html += u' ';
    html += piece;
}

/// Fills the verdict and its comment from the page's check for \a id, by the
/// display rule of survey::shownAnswer.
void readVerdict(const survey::PageView& page, const QString& id, CheckpointDisplay& display)
{
    const survey::CheckView check = page.check(id);
    // No answer becomes -1, the value that selects none.
    display.verdict = check.shownAnswer().value_or(-1);
    display.checkpointComment = check.comment();
}

}  // namespace

int clampDetail(int currentDetail, int checkpointCount)
{
    int detail = currentDetail <= 0 ? 0 : currentDetail;
    // The upper bound is applied last so that it wins when there are no checkpoints: 0 exceeds -1
    // and becomes -1. With 5 checkpoints, 7 becomes 4.
    if (detail > checkpointCount - 1)
        detail = checkpointCount - 1;
    return detail;
}

CheckpointDisplay showCheckpoint(const xml::Node& page, const guideline::GuidelineCatalogue& catalogue,
                                 int detail)
{
    const survey::PageView shown(page);
    CheckpointDisplay display;
    display.caption = captionFor(detail, catalogue.CheckpointCount());
    display.screenshot = shown.screenshot();
    display.pageComment = shown.comment();
    // The page's own fields are filled above this return, so they show even without a checkpoint.
    if (!isCheckpointIndex(detail, catalogue))
        return display;

    display.checkHtml = checkText(catalogue.CheckpointId(detail), catalogue.CheckpointPriority(detail),
                                  catalogue.CheckpointText(detail), catalogue.CheckpointName(detail));
    readVerdict(shown, catalogue.CheckpointId(detail), display);
    return display;
}

QString checkText(const QString& id, const QString& priority, const QString& description, const QString& name)
{
    // One multi-argument arg() call: a "%2" inside the id must stay as written.
    QString html = text(Str::CheckTextHeading).arg(id, priority);
    appendPiece(html, description);
    appendPiece(html, text(Str::CheckTextMoreInfo).arg(name));
    return html;
}

int stepDetail(Step step, int currentDetail)
{
    constexpr int kLargest = std::numeric_limits<int>::max();
    constexpr int kSmallest = std::numeric_limits<int>::min();
    switch (step) {
    case Step::First:
        return 0;
    case Step::Previous:
        return currentDetail == kSmallest ? kSmallest : currentDetail - 1;
    case Step::Next:
        return currentDetail == kLargest ? kLargest : currentDetail + 1;
    case Step::Last:
        // The number of checkpoints isn't known here; with 5 of them clampDetail turns this into
        // 4.
        return kLargest;
    }
    return currentDetail;
}

void recordVerdict(xml::Node& page, const guideline::GuidelineCatalogue& catalogue, int detail, int verdict,
                   const QString& comment)
{
    if (!isCheckpointIndex(detail, catalogue))
        return;
    survey::writeCheck(page, catalogue.CheckpointId(detail), survey::verdictOfAnswer(verdict), comment);
}

void recordPageComment(xml::Node& page, const QString& comment)
{
    survey::setPageComment(page, comment);
}

QString screenshotFileName(const QString& typed)
{
    // lastIndexOf gives -1 for a missing separator, so a plain name is kept from position 0. In
    // "C:\a.png" the separators are at 1 and 2, and the text from 3 on, "a.png", remains.
    const qsizetype lastSeparator = std::max(typed.lastIndexOf(u'\\'), typed.lastIndexOf(u':'));
    return typed.mid(lastSeparator + 1);
}

void recordScreenshot(xml::Node& page, const QString& fileName)
{
    survey::setScreenshot(page, fileName);
}

}  // namespace quorvel::editing
