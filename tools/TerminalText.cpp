#include "TerminalText.h"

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

}  // namespace

QString escapeForTerminal(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar character : text) {
        const char16_t unit = character.unicode();
        if (needsEscape(unit))
            escaped += escapeOf(unit);
        else
            escaped += character;
    }
    return escaped;
}

}  // namespace quorvel::tools
