#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace quorvel::xml {

/// The system gives file names as bytes, usually but not always UTF-8 (older
/// file systems hold Latin-1 names such as "caf\xE9.xml"). Qt decodes them
/// lossily: every invalid byte becomes U+FFFD, so such a name can no longer
/// be opened. These two keep names exact instead: decoding turns each byte
/// that belongs to no valid UTF-8 sequence into the lone surrogate U+DC80 +
/// byte, and encoding turns such a surrogate back into its byte, so that a
/// name read from the system reaches open(2) unchanged.

/// \a bytes as text, with each invalid byte kept as U+DC80 + byte.
QString fileNameFromBytes(QByteArrayView bytes);

/// The bytes \a name stands for: UTF-8, with each lone surrogate from
/// U+DC80 to U+DCFF as the byte it keeps. Any other lone surrogate, which
/// no decoded name holds, is written as U+FFFD.
QByteArray fileNameBytes(QStringView name);

/// The byte a lone surrogate of fileNameFromBytes() keeps, or -1 when \a unit
/// is no such surrogate.
constexpr int escapedByte(char16_t unit)
{
    return unit >= 0xDC80 && unit <= 0xDCFF ? int(unit - 0xDC00) : -1;
}

}  // namespace quorvel::xml
