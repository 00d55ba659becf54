#pragma once

#include "SourceText.h"

#include <QStringView>

namespace quorvel::xml {

/// A place in a text: 1-based line and column, the column in characters.
struct TextPosition {
    qsizetype line;
    qsizetype column;
};

/// The place of the code unit at \a offset in \a text, which is decoded text
/// or UTF-8 read in place. LF, CR LF and a lone CR each end a line. Walks the
/// text from its start: meant for reporting a failure, not for reading.
TextPosition positionIn(QStringView text, qsizetype offset);
TextPosition positionIn(Utf8View text, qsizetype offset);

}  // namespace quorvel::xml
