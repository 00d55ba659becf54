#pragma once

#include <QString>
#include <QStringView>

#include <string_view>

namespace quorvel::xml {

/// Where a "<!" markup declaration ends. The content (after "<!") ends at
/// the first ">" that stands outside quotes, outside an internal subset in
/// square brackets and outside comments and, within the subset, processing
/// instructions.
struct MarkupEnd {
    qsizetype end = -1;  ///< index of the closing ">" in the content, or -1
    QString closers;     ///< when there is none: what closes the open quote, comment and brackets
};

MarkupEnd scanMarkup(QStringView content);
/// The same over UTF-8 bytes: every character it looks for is ASCII, which
/// stands for itself in UTF-8.
MarkupEnd scanMarkup(std::string_view content);

}  // namespace quorvel::xml
