#include "TerminalText.h"

#include "xml/FileName.h"

namespace quorvel::tools {

namespace {

/// Characters that print nothing themselves but change how a terminal shows
/// what follows: line and paragraph separators and the bidirectional controls.
bool isLayoutControl(char16_t unit)
{
    return unit == 0x2028 || unit == 0x2029 || (unit >= 0x202A && unit <= 0x202E)
           || (unit >= 0x2066 && unit <= 0x2069);
}

bool needsEscape(char16_t unit)
{
    return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F) || isLayoutControl(unit);
}

QString escapeOf(char16_t unit)
{
    switch (unit) {
    case u'\n':
        return QStringLiteral("\\n");
    case u'\r':
        return QStringLiteral("\\r");
    case u'\t':
        return QStringLiteral("\\t");
    default:
        break;
    }
    if (unit <= 0xFF)
        return QStringLiteral("\\x%1").arg(unsigned(unit), 2, 16, QLatin1Char('0'));
    return QStringLiteral("\\u%1").arg(unsigned(unit), 4, 16, QLatin1Char('0'));
}

/// A surrogate that is not half of a pair: from a file name, the byte it
/// keeps (as \xe9), else its own value, since UTF-8 cannot hold it.
QString escapeOfLoneSurrogate(char16_t unit)
{
    const int byte = xml::escapedByte(unit);
    return byte >= 0 ? QStringLiteral("\\x%1").arg(byte, 2, 16, QLatin1Char('0'))
                     : QStringLiteral("\\u%1").arg(unsigned(unit), 4, 16, QLatin1Char('0'));
}

bool isPairAt(const QString& text, qsizetype at)
{
    return at + 1 < text.size() && QChar::isHighSurrogate(text[at].unicode())
           && QChar::isLowSurrogate(text[at + 1].unicode());
}

}  // namespace

QString escapeForTerminal(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (isPairAt(text, i)) {
            escaped += text.sliced(i, 2);
            ++i;
        } else if (QChar::isSurrogate(unit)) {
            escaped += escapeOfLoneSurrogate(unit);
        } else if (needsEscape(unit)) {
            escaped += escapeOf(unit);
        } else {
            escaped += text[i];
        }
    }
    return escaped;
}

}  // namespace quorvel::tools
