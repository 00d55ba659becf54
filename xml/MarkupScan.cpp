#include "MarkupScan.h"

namespace quorvel::xml {

MarkupEnd scanMarkup(QStringView s)
{
    int depth = 0;
    char16_t quote = 0;
    bool inComment = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (inComment) {
            if (s.mid(i).startsWith(u"-->")) {
                inComment = false;
                i += 2;
            }
        } else if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (s.mid(i).startsWith(u"<!--")) {
            inComment = true;
            i += 3;
        } else if (c == u'[') {
            ++depth;
        } else if (c == u']') {
            if (depth > 0)
                --depth;
        } else if (c == u'>' && depth == 0) {
            return {i, {}};
        }
    }
    QString closers = inComment ? QStringLiteral("-->") : QString();
    if (quote)
        closers += QChar(quote);
    closers += QString(depth, u']');
    return {-1, closers};
}

}  // namespace quorvel::xml
