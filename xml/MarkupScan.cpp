#include "xml/MarkupScan.h"

namespace quorvel::xml {

namespace {

/// A construct inside the markup whose content is skipped as a whole:
/// quotes, brackets and ">" in it mean nothing.
struct Skipped {
    QStringView open;
    QStringView close;
};

constexpr Skipped kComment{u"<!--", u"-->"};
constexpr Skipped kProcessingInstruction{u"<?", u"?>"};

char16_t charAt(QStringView s, qsizetype i) { return s[i].unicode(); }
char16_t charAt(std::string_view s, qsizetype i) { return static_cast<unsigned char>(s[std::size_t(i)]); }

/// True when \a s holds \a ascii from \a i on.
template <typename View>
bool startsWithAt(View s, qsizetype i, QStringView ascii)
{
    if (qsizetype(s.size()) - i < ascii.size())
        return false;
    for (qsizetype k = 0; k < ascii.size(); ++k)
        if (charAt(s, i + k) != ascii[k].unicode())
            return false;
    return true;
}

/// Over decoded text or UTF-8 bytes: every character looked for is ASCII.
template <typename View>
MarkupEnd scanMarkupIn(View s)
{
    int depth = 0;
    char16_t quote = 0;
    const Skipped* skipping = nullptr;
    for (qsizetype i = 0; i < qsizetype(s.size()); ++i) {
        const char16_t c = charAt(s, i);
        if (skipping) {
            if (startsWithAt(s, i, skipping->close)) {
                i += skipping->close.size() - 1;
                skipping = nullptr;
            }
        } else if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (startsWithAt(s, i, kComment.open)) {
            skipping = &kComment;
            i += kComment.open.size() - 1;
        } else if (depth > 0 && startsWithAt(s, i, kProcessingInstruction.open)) {
            skipping = &kProcessingInstruction;
            i += kProcessingInstruction.open.size() - 1;
        } else if (c == u'[') {
            ++depth;
        } else if (c == u']') {
            if (depth > 0)
                --depth;
        } else if (c == u'>' && depth == 0) {
            return {i, {}};
        }
    }
    QString closers = skipping ? skipping->close.toString() : QString();
    if (quote)
        closers += QChar(quote);
    closers += QString(depth, u']');
    return {-1, closers};
}

}  // namespace

MarkupEnd scanMarkup(QStringView content) { return scanMarkupIn(content); }
MarkupEnd scanMarkup(std::string_view content) { return scanMarkupIn(content); }

}  // namespace quorvel::xml
