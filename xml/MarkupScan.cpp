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

}  // namespace

MarkupEnd scanMarkup(QStringView s)
{
    int depth = 0;
    char16_t quote = 0;
    const Skipped* skipping = nullptr;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (skipping) {
            if (s.mid(i).startsWith(skipping->close)) {
                i += skipping->close.size() - 1;
                skipping = nullptr;
            }
        } else if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (s.mid(i).startsWith(kComment.open)) {
            skipping = &kComment;
            i += kComment.open.size() - 1;
        } else if (depth > 0 && s.mid(i).startsWith(kProcessingInstruction.open)) {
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

}  // namespace quorvel::xml
