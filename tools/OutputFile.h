#pragma once

#include "xml/ByteSink.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace quorvel::tools {

/// Writes \a bytes to the output file \a path named on the command line. A
/// FIFO, a terminal or the null device (any character device numbered as
/// /dev/null is) is written straight into, as a person naming one means;
/// anything else goes through xml::writeFileReplacing(), which replaces only
/// a regular file or a new name. Throws xml::XmlError naming the path.
void writeOutputFile(const QString& path, const QByteArray& bytes);
/// The same for content made as it is written: \a write writes it into the
/// sink it is given, which passes it on in pieces. \a beforeReplacing, when
/// given, runs before a file is made on disk (not for a FIFO, terminal or
/// null device) and may throw to refuse it.
void writeOutputFile(const QString& path, const std::function<void(xml::ByteSink& sink)>& write,
                     const std::function<void()>& beforeReplacing = {});

/// Writes \a bytes to standard output and flushes it; throws xml::XmlError
/// with the system's reason when any of it cannot be written (standard
/// output closed, or a full disk behind it).
void writeStandardOutput(const QByteArray& bytes);
/// The same for content made as it is written, passed on in pieces.
void writeStandardOutput(const std::function<void(xml::ByteSink& sink)>& write);

/// Makes sure descriptors 0, 1 and 2 are open, opening the null device for
/// reading on any that is not. Otherwise the first file the tool opens would
/// take a closed descriptor's place, and what it meant for standard output
/// would go into that file; opened for reading, a write fails as it should.
void reserveStandardDescriptors();

}  // namespace quorvel::tools
