#include "TextPosition.h"

namespace quorvel::xml {

namespace {

/// Where the line holding \a offset starts; \a line gets its number.
template <typename View>
qsizetype lineStart(View text, qsizetype offset, qsizetype& line)
{
    const auto* data = viewData(text);
    line = 1;
    qsizetype start = 0;
    for (qsizetype i = 0; i < offset; ++i) {
        const char16_t c = unitAt(data, i);
        if (c != u'\r' && c != u'\n')
            continue;
        if (c == u'\r' && i + 1 < offset && unitAt(data, i + 1) == u'\n')
            ++i;  // CR LF is one line end
        ++line;
        start = i + 1;
    }
    return start;
}

/// Characters rather than code units: a surrogate pair is one character.
qsizetype characterCount(QStringView text)
{
    qsizetype count = text.size();
    for (qsizetype i = 1; i < text.size(); ++i)
        if (text[i].isLowSurrogate() && text[i - 1].isHighSurrogate())
            --count;
    return count;
}

}  // namespace

TextPosition positionIn(QStringView text, qsizetype offset)
{
    TextPosition position{};
    const qsizetype start = lineStart(text, offset, position.line);
    position.column = characterCount(text.sliced(start, offset - start)) + 1;
    return position;
}

TextPosition positionIn(Utf8View text, qsizetype offset)
{
    TextPosition position{};
    const qsizetype start = lineStart(text, offset, position.line);
    // Decoded as the reader decodes the file, so that a byte outside a valid
    // sequence is one character, as it is in the text read.
    position.column = characterCount(decodeUtf8Lenient(text.data() + start, offset - start)) + 1;
    return position;
}

}  // namespace quorvel::xml
