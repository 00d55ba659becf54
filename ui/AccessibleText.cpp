#include "ui/AccessibleText.h"

namespace quorvel::ui {

QString withoutAccessKeys(const QString& caption)
{
    QString spoken;
    spoken.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] != u'&') {
            spoken += caption[i];
            continue;
        }
        // An escaped "&&" stands for one visible "&"; a single "&" is only a mark.
        if (i + 1 < caption.size() && caption[i + 1] == u'&') {
            spoken += u'&';
            ++i;
        }
    }
    return spoken;
}

}  // namespace quorvel::ui
