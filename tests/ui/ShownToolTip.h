#pragma once

#include <QTextBlock>
#include <QTextDocument>
#include <QToolTip>

#include <utility>

namespace quorvel::ui::testing {

/// What the tool tip on screen shows: its text, and whether it holds an image.
inline std::pair<QString, bool> shownToolTip()
{
    QTextDocument document;
    document.setHtml(QToolTip::text());  // parsing alone loads nothing
    bool image = false;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            image = image || fragment.fragment().charFormat().isImageFormat();
    }
    return {document.toPlainText(), image};
}

}  // namespace quorvel::ui::testing
