#include "MiniHtml.h"

#include "Strings.h"

#include <array>
#include <optional>

namespace quorvel::editing {

namespace {

constexpr QChar kNoBreakSpace(0x00A0);

struct Tag {
    QString name;  // lower case
    bool closing = false;
    QStringView attributes;
};

/// Nesting depth of the two styles; a stray closing tag never drives it negative.
struct StyleDepth {
    int bold = 0;
    int italic = 0;
};

bool startsTag(QStringView html, qsizetype pos)
{
    if (pos + 1 >= html.size())
        return false;
    const QChar next = html[pos + 1];
    return next.isLetter() || next == u'/' || next == u'!';
}

/// The position of the ">" that ends the tag opened at \a open, skipping
/// quoted attribute values; -1 when the tag is never closed.
qsizetype findTagEnd(QStringView html, qsizetype open)
{
    QChar quote;
    for (qsizetype pos = open + 1; pos < html.size(); ++pos) {
        const QChar c = html[pos];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'>') {
            return pos;
        }
    }
    return -1;
}

Tag splitTag(QStringView inner)
{
    Tag tag;
    if (inner.startsWith(u'/')) {
        tag.closing = true;
        inner = inner.mid(1);
    }
    qsizetype nameEnd = 0;
    while (nameEnd < inner.size() && !inner[nameEnd].isSpace() && inner[nameEnd] != u'/')
        ++nameEnd;
    tag.name = inner.left(nameEnd).toString().toLower();
    tag.attributes = inner.mid(nameEnd);
    return tag;
}

void skipSpaces(QStringView text, qsizetype& pos)
{
    while (pos < text.size() && text[pos].isSpace())
        ++pos;
}

/// The value of the attribute \a wanted (name compared ignoring letter case),
/// quoted with " or ' or not quoted at all.
std::optional<QString> attributeValue(QStringView attributes, QStringView wanted)
{
    qsizetype pos = 0;
    while (pos < attributes.size()) {
        skipSpaces(attributes, pos);
        const qsizetype nameStart = pos;
        while (pos < attributes.size() && !attributes[pos].isSpace() && attributes[pos] != u'=')
            ++pos;
        const QStringView name = attributes.mid(nameStart, pos - nameStart);
        if (name.isEmpty()) {
            ++pos;  // a lone "=" or "/": step over it
            continue;
        }
        skipSpaces(attributes, pos);
        QStringView value;
        if (pos < attributes.size() && attributes[pos] == u'=') {
            ++pos;
            skipSpaces(attributes, pos);
            const bool quoted =
                pos < attributes.size() && (attributes[pos] == u'"' || attributes[pos] == u'\'');
            const QChar quote = quoted ? attributes[pos++] : QChar();
            const qsizetype valueStart = pos;
            while (pos < attributes.size()
                   && (quoted ? attributes[pos] != quote : !attributes[pos].isSpace()))
                ++pos;
            value = attributes.mid(valueStart, pos - valueStart);
            if (quoted)
                ++pos;
        }
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return value.toString();
    }
    return std::nullopt;
}

/// N of an "idx:N" image source; nothing for every other source.
std::optional<int> imageListIndex(const QString& source)
{
    static const QString prefix = QStringLiteral("idx:");
    if (!source.startsWith(prefix, Qt::CaseInsensitive))
        return std::nullopt;
    const QStringView digits = QStringView(source).mid(prefix.size());
    if (digits.isEmpty())
        return std::nullopt;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const int index = digits.toInt(&ok);
    return ok ? std::optional<int>(index) : std::nullopt;
}

/// The character of the entity that starts at \a pos ("&" included) and its
/// length; nothing when it is not one of the entities rows may use.
std::optional<std::pair<QChar, qsizetype>> readEntity(QStringView html, qsizetype pos)
{
    struct Entity {
        QStringView name;
        QChar character;
    };
    static constexpr std::array<Entity, 5> kEntities{{
        {u"&nbsp;", kNoBreakSpace},
        {u"&amp;", QChar(u'&')},
        {u"&lt;", QChar(u'<')},
        {u"&gt;", QChar(u'>')},
        {u"&quot;", QChar(u'"')},
    }};
    const QStringView rest = html.mid(pos);
    for (const Entity& entity : kEntities) {
        if (rest.startsWith(entity.name))
            return std::pair{entity.character, entity.name.size()};
    }
    return std::nullopt;
}

class RunCollector {
public:
    void addText(QStringView text, const StyleDepth& style)
    {
        const bool bold = style.bold > 0;
        const bool italic = style.italic > 0;
        if (!m_runs.empty()) {
            MiniHtmlRun& last = m_runs.back();
            if (last.imageIndex < 0 && last.bold == bold && last.italic == italic) {
                last.text += text;
                return;
            }
        }
        m_runs.push_back(MiniHtmlRun{text.toString(), bold, italic, -1});
    }

    void addImage(int index, const StyleDepth& style)
    {
        m_runs.push_back(MiniHtmlRun{QString(), style.bold > 0, style.italic > 0, index});
    }

    std::vector<MiniHtmlRun> take() { return std::move(m_runs); }

private:
    std::vector<MiniHtmlRun> m_runs;
};

void applyTag(const Tag& tag, StyleDepth& style, RunCollector& runs)
{
    const int step = tag.closing ? -1 : 1;
    if (tag.name == u"b") {
        style.bold = std::max(0, style.bold + step);
    } else if (tag.name == u"i") {
        style.italic = std::max(0, style.italic + step);
    } else if (tag.name == u"img" && !tag.closing) {
        const std::optional<QString> source = attributeValue(tag.attributes, u"src");
        if (const std::optional<int> index = source ? imageListIndex(*source) : std::nullopt)
            runs.addImage(*index, style);
    }
}

}  // namespace

std::vector<MiniHtmlRun> parseMiniHtml(const QString& html)
{
    RunCollector runs;
    StyleDepth style;
    const QStringView view(html);
    qsizetype textStart = 0;
    qsizetype pos = 0;
    bool tagsClosed = true;  // false once a "<" was found that no ">" follows
    auto flushText = [&](qsizetype end) {
        if (end > textStart)
            runs.addText(view.mid(textStart, end - textStart), style);
    };
    while (pos < view.size()) {
        if (tagsClosed && view[pos] == u'<' && startsTag(view, pos)) {
            const qsizetype end = findTagEnd(view, pos);
            if (end < 0) {
                tagsClosed = false;  // kept as text, and so is every later "<"
                continue;
            }
            flushText(pos);
            applyTag(splitTag(view.mid(pos + 1, end - pos - 1)), style, runs);
            pos = textStart = end + 1;
        } else if (view[pos] == u'&') {
            const auto entity = readEntity(view, pos);
            if (!entity) {
                ++pos;
                continue;
            }
            flushText(pos);
            runs.addText(QStringView(&entity->first, 1), style);
            pos = textStart = pos + entity->second;
        } else {
            ++pos;
        }
    }
    flushText(view.size());
    return runs.take();
}

QStringList statusMarkNames()
{
    return {text(Str::MarkComplete), text(Str::MarkIncomplete)};
}

QString plainTextForAssistiveTech(const QString& html, const QStringList& imageNames)
{
    QString plain;
    for (const MiniHtmlRun& run : parseMiniHtml(html)) {
        if (run.imageIndex < 0)
            plain += run.text;
        else if (run.imageIndex < imageNames.size())
            plain += u' ' + imageNames[run.imageIndex] + u' ';
    }
    // The blanks around an image keep its name apart from neighbouring text;
    // QString::simplified() folds them, U+00A0 included, into one.
    return plain.simplified();
}

}  // namespace quorvel::editing
