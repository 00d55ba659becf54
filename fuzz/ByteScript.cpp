#include "ByteScript.h"

#include <QStringList>

namespace quorvel::fuzz {

namespace {

/// Names that tell apart the ways texts are compared: "k", "K" and the Kelvin
/// sign are one name ignoring case; "&nbsp;" and markup meet the status marks.
const QStringList& collidingTexts()
{
    static const QStringList texts{
        QString(),
        QStringLiteral("Home"),
        QStringLiteral("HOME"),
        QStringLiteral("k"),
        QStringLiteral("K"),
        QString(QChar(0x212A)),
        QStringLiteral("https://example.test/a.html"),
        QStringLiteral("HTTPS://EXAMPLE.TEST/A.HTML"),
        QStringLiteral("<b>bold</b> & <i>x</i>"),
        QStringLiteral(R"(<img src="idx:0" align="middle">&nbsp;Shop)"),
        QStringLiteral("  spaced  "),
        QStringLiteral("C:\\shots\\page.png"),
        QStringLiteral("a/b.png"),
        QStringLiteral("Stra\u00DFe"),
        QStringLiteral("STRASSE"),
    };
    return texts;
}

/// Texts a report must write with care: what a spreadsheet evaluates, line
/// breaks and quotes in a record, control characters, noncharacters and
/// halves of surrogate pairs, markup and references.
const QStringList& reportTexts()
{
    static const QStringList texts{
        QStringLiteral("=1+1"),
        QStringLiteral(" +A1"),
        QStringLiteral("-2"),
        QStringLiteral("@SUM(A1:A2)"),
        QStringLiteral("\t=x"),
        QStringLiteral("\rx"),
        QStringLiteral("\u3000=1"),
        QStringLiteral("a,\"b\"\r\nc"),
        QStringLiteral("\x01\x1f\x7f\u0085"),
        QStringLiteral("\uFFFE\uFFFF"),
        QString(QChar(0xD800)) + QStringLiteral("x") + QChar(0xDC00),
        QStringLiteral("</td></tr><script>x</script>"),
        QStringLiteral("&amp;&#0;&"),
        QStringLiteral("'quoted'"),
        QStringLiteral("<!-- a"),
        QStringLiteral("\"><x y=\""),
    };
    return texts;
}

}  // namespace

std::uint8_t ByteScript::byte() { return atEnd() ? 0 : static_cast<std::uint8_t>(m_bytes[m_pos++]); }

int ByteScript::below(int count) { return count <= 0 ? 0 : byte() % count; }

QByteArray ByteScript::take(int length)
{
    const QByteArray piece = m_bytes.mid(m_pos, length);
    m_pos += piece.size();
    return piece;
}

QByteArray ByteScript::rest() { return take(int(m_bytes.size() - m_pos)); }

QString ByteScript::text()
{
    const std::uint8_t choice = byte();
    const QStringList& texts = collidingTexts();
    if (choice < 0xE0)
        return texts[choice % texts.size()];
    if (choice < 0xF0)
        return reportTexts()[choice - 0xE0];
    return QString::fromUtf8(take(choice - 0xF0 + 1 + below(48)));
}

}  // namespace quorvel::fuzz
