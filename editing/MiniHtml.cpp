/*
 * Converts between names and entry texts, and derives from an entry text what is sorted, drawn and
 * spoken. Reading takes off at most one leading mark and then decodes the rest. The mark is looked
 * for in the text as written, before decoding, so a decoded name cannot turn into one. Sorting,
 * drawing and speech share this split and agree on where the name begins.
 */
#include "editing/MiniHtml.h"

#include "editing/CompletionCheck.h"
#include "resources/Strings.h"

#include <array>

namespace quorvel::editing {

namespace {

constexpr QChar kNoBreakSpace(0x00A0);

struct Escape {
    QChar character;
    QLatin1String entity;
};

// "&" first on writing, so that the "&" of the other two is not escaped again.
constexpr std::array<Escape, 3> kEscapes{{
    {QChar(u'&'), QLatin1String("&amp;")},
    {QChar(u'<'), QLatin1String("&lt;")},
    {QChar(u'>'), QLatin1String("&gt;")},
}};

/// The mark at the start of \a text: its image and its length; -1 and 0 when
/// the text starts with neither mark.
std::pair<int, qsizetype> leadingMark(const QString& text)
{
    if (text.startsWith(kCompleteMark))
        return {0, kCompleteMark.size()};
    if (text.startsWith(kIncompleteMark))
        return {1, kIncompleteMark.size()};
    return {-1, 0};
}

// Decodes in a single pass from left to right and never looks again at what it has produced:
// "&amp;lt;" gives "&lt;", not "<". That makes it the exact reverse of entryTextOfName.
QString decodedName(QStringView written)
{
    if (!written.contains(u'&'))
        return written.toString();
    QString name;
    name.reserve(written.size());
    qsizetype pos = 0;
    while (pos < written.size()) {
        bool decoded = false;
        if (written[pos] == u'&') {
            for (const Escape& escape : kEscapes) {
                if (written.mid(pos).startsWith(escape.entity)) {
                    name += escape.character;
                    pos += escape.entity.size();
                    decoded = true;
                    break;
                }
            }
        }
        // An "&" that starts none of the three entities is copied like any other character, which
        // also moves the loop on.
        if (!decoded)
            name += written[pos++];
    }
    return name;
}

}  // namespace

QString entryTextOfName(const QString& name)
{
    QString text = name;
    for (const Escape& escape : kEscapes)
        text.replace(escape.character, escape.entity);
    return text;
}

EntryRow parseEntryText(const QString& text)
{
    const auto [markImage, markLength] = leadingMark(text);
    return {markImage, decodedName(QStringView(text).mid(markLength))};
}

// The mark stays in front, so entries with the same mark sort together. The name is decoded
// because "<" would otherwise sort as the "&" of its entity.
QString entrySortText(const QString& text)
{
    const qsizetype markLength = leadingMark(text).second;
    return text.left(markLength) + decodedName(QStringView(text).mid(markLength));
}

std::vector<MiniHtmlRun> parseMiniHtml(const QString& text)
{
    const EntryRow row = parseEntryText(text);
    std::vector<MiniHtmlRun> runs;
    if (row.markImage >= 0) {
        runs.push_back(MiniHtmlRun{QString(), row.markImage});
        // The space is part of the text run, so a marked entry gets this run even when its name is
        // empty.
        runs.push_back(MiniHtmlRun{kNoBreakSpace + row.name, -1});
    } else if (!row.name.isEmpty()) {
        runs.push_back(MiniHtmlRun{row.name, -1});
    }
    return runs;
}

// The order has to match the image numbers that leadingMark gives, 0 and then 1.
QStringList statusMarkNames() { return {text(Str::MarkComplete), text(Str::MarkIncomplete)}; }

QString plainTextForAssistiveTech(const QString& text, const QStringList& imageNames)
{
    const EntryRow row = parseEntryText(text);
    if (row.markImage < 0 || row.markImage >= imageNames.size())
        return row.name;
    return imageNames[row.markImage] + u' ' + row.name;
}

}  // namespace quorvel::editing
