#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace quorvel::editing {

// The text of a list entry is a small piece of HTML of one fixed shape: an
// optional status mark, which is exactly one of the two 38-character texts
// kCompleteMark and kIncompleteMark, followed by a name (or address) written
// with entryTextOfName. The name is always text, never markup: whatever a
// name holds is shown, sorted and read out as typed, and nothing in it can
// pass for a mark, draw an image or load anything.

/// The entry text of a bare name: the name with "&", "<" and ">" written as
/// "&amp;", "&lt;" and "&gt;". A name without these characters is its own
/// entry text.
QString entryTextOfName(const QString& name);

/// An entry text taken apart.
struct EntryRow {
    int markImage = -1;  ///< the mark's image: 0 complete, 1 incomplete; -1 for no mark
    QString name;        ///< the name as typed

    bool operator==(const EntryRow&) const = default;
};

/// Splits an entry text into its mark and its name. Only the two exact mark
/// texts count as a mark. The rest is read back as entryTextOfName wrote it:
/// "&amp;", "&lt;" and "&gt;" give their character, everything else (other
/// entities, tags) stays as written.
EntryRow parseEntryText(const QString& text);

/// The text an entry sorts by: its mark as written, then its name as typed.
QString entrySortText(const QString& text);

/// One piece of a drawn row: text, or an image of the list's image list (then
/// \a text is empty).
struct MiniHtmlRun {
    QString text;
    int imageIndex = -1;  ///< -1 for text; otherwise the index into the list's images

    bool operator==(const MiniHtmlRun&) const = default;
};

/// What a row draws, left to right: for a marked entry the mark's image, then
/// one text run of the mark's space (U+00A0) and the name; for an unmarked
/// entry the name alone. An empty name gives no text run.
std::vector<MiniHtmlRun> parseMiniHtml(const QString& text);

/// The spoken names of the two status-mark images, in image-list order:
/// "complete", "incomplete".
QStringList statusMarkNames();

/// The row as a screen reader should speak it: the mark's name from
/// \a imageNames and a blank (nothing when the mark has no name there), then
/// the name as typed.
QString plainTextForAssistiveTech(const QString& text, const QStringList& imageNames = statusMarkNames());

}  // namespace quorvel::editing
