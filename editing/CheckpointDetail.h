#pragma once

#include "guideline/GuidelineCatalogue.h"
#include "xml/Node.h"

#include <QString>

/// What the detail panel shows for a page and one checkpoint, and how the
/// panel's edits go into the page. Everything works on the tree directly; the
/// panel itself keeps no data.
namespace quorvel::editing {

/// What the panel shows for the selected page at one checkpoint.
struct CheckpointDisplay {
    QString caption;            ///< the group caption, " CheckPoint 0/0 " without checkpoints
    QString checkHtml;          ///< the checkpoint label's HTML; empty without a checkpoint
    QString screenshot;         ///< the page's screenshot file name
    QString pageComment;        ///< the page's comment
    int verdict = -1;           ///< the answer to select: 0..2, or -1 for none
    QString checkpointComment;  ///< the stored comment; empty whenever no verdict could be read

    bool operator==(const CheckpointDisplay&) const = default;
};

/// Brings \a currentDetail into 0..checkpointCount - 1: a value not above 0
/// becomes 0 first, then one past the end becomes the last index. Without
/// checkpoints the result is therefore -1.
int clampDetail(int currentDetail, int checkpointCount);

/// What to show for checkpoint \a detail (already clamped) of \a page. Reads
/// only: nothing is added to or changed in the tree. An index outside the
/// catalogue reads no checkpoint: the label stays empty and no verdict is shown,
/// while the page's own fields are filled as usual.
CheckpointDisplay showCheckpoint(const xml::Node& page, const guideline::GuidelineCatalogue& catalogue,
                                 int detail);

/// The checkpoint label's HTML from the heading (\a id, \a priority), the
/// \a description and the link to \a name. The values go in as they stand, so
/// markup in them takes effect. Pieces are joined with one blank, except where
/// the text so far ends with ">" and the next piece begins with "<".
QString checkText(const QString& id, const QString& priority, const QString& description,
                  const QString& name);

enum class Step { First, Previous, Next, Last };

/// The checkpoint index a navigation button asks for; the caller clamps it
/// with clampDetail afterwards. Last asks for the largest int; Previous and
/// Next stop at the ends of int instead of overflowing.
int stepDetail(Step step, int currentDetail);

/// Records \a verdict (an answer position, -1 for no answer) and \a comment
/// for checkpoint \a detail on \a page, into the check the panel shows
/// (survey::writeCheck). Both are rewritten every time. Does nothing for an
/// index outside the catalogue.
void recordVerdict(xml::Node& page, const guideline::GuidelineCatalogue& catalogue, int detail, int verdict,
                   const QString& comment);

/// Stores the page comment; an empty comment keeps its (empty) element.
void recordPageComment(xml::Node& page, const QString& comment);

/// The part of a typed screenshot path after its last "\" or ":"; "/" does
/// not separate, so "a/b.png" stays whole.
QString screenshotFileName(const QString& typed);

/// Stores the screenshot file name.
void recordScreenshot(xml::Node& page, const QString& fileName);

using guideline::linkToOpen;

}  // namespace quorvel::editing
