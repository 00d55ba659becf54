#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace quorvel::editing {

/// One piece of a list row: either text in one style, or an image of the
/// list's image list (then \a text is empty).
struct MiniHtmlRun {
    QString text;
    bool bold = false;
    bool italic = false;
    int imageIndex = -1;  ///< -1 for text; otherwise the index into the list's images

    bool operator==(const MiniHtmlRun&) const = default;
};

/// Splits the mini-HTML of a list row into runs. Understood: <b>, <i> (nested,
/// tag names in any letter case), <img src="idx:N"> (an image run; any other
/// source gives nothing, so nothing outside the image list is ever loaded),
/// and the entities &nbsp; (U+00A0), &amp;, &lt;, &gt;, &quot;. Every other tag
/// is dropped with its text kept, so a link is shown as plain text and never
/// followed. Text that merely looks like markup ("a < b", "&copy;", a "<" with
/// no closing ">") is kept as written. Adjacent text in the same style forms
/// one run.
std::vector<MiniHtmlRun> parseMiniHtml(const QString& html);

/// The spoken names of the two status-mark images, in image-list order:
/// "complete", "incomplete".
QStringList statusMarkNames();

/// The row as a screen reader should speak it: no markup, each image read as
/// its name from \a imageNames set apart by blanks (an image without a name is
/// left out), runs of blanks, the non-breaking ones included, folded into one,
/// none at either end.
QString plainTextForAssistiveTech(const QString& html, const QStringList& imageNames = statusMarkNames());

}  // namespace quorvel::editing
