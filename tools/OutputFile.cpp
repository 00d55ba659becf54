#include "OutputFile.h"

#include "resources/Strings.h"
#include "xml/Document.h"
#include "xml/FileName.h"
#include "xml/FileWrite.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace quorvel::tools {

namespace {

QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

bool isNullDevice(const struct stat& status)
{
    return S_ISCHR(status.st_mode) && major(status.st_rdev) == 1 && minor(status.st_rdev) == 3;
}

/// Virtual consoles and serial lines (4), the controlling terminal and the
/// console (5, 0 and 1) and pseudo-terminals (136 to 143). Other devices are
/// not even opened: opening one may itself do something (a tape rewinds).
bool isTerminalDevice(const struct stat& status)
{
    if (!S_ISCHR(status.st_mode))
        return false;
    const unsigned number = major(status.st_rdev);
    return number == 4 || (number == 5 && minor(status.st_rdev) <= 1) || (number >= 136 && number <= 143);
}

bool isWrittenInto(const struct stat& status)
{
    return S_ISFIFO(status.st_mode) || isNullDevice(status) || isTerminalDevice(status);
}

/// What the tool holds of an output at a time.
constexpr qsizetype kPieceSize = 1024 * 1024;

[[noreturn]] void throwCannotWrite(const QString& path, int error)
{
    throw xml::XmlError(text(Str::CannotWriteFile).arg(path, systemReason(error)));
}

/// Opens \a name (a FIFO waits here for its reader) and writes into it. What
/// was opened is looked at again: a name swapped for anything else meanwhile
/// is refused, so that a regular file is never written in place.
void writeInto(const QString& path, const QByteArray& name, const std::function<void(xml::ByteSink& sink)>& write)
{
    const xml::Descriptor file(::open(name.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    if (file.fd < 0)
        throwCannotWrite(path, errno);
    struct stat status {};
    if (::fstat(file.fd, &status) != 0)
        throwCannotWrite(path, errno);
    if (!isWrittenInto(status) || (isTerminalDevice(status) && !::isatty(file.fd)))
        throw xml::XmlError(text(Str::FileNotReplaceable).arg(path));
    xml::ByteSink sink(kPieceSize, [&](const char* data, qsizetype size) {
        if (!xml::writeAll(file.fd, data, size))
            throwCannotWrite(path, errno);
    });
    write(sink);
    sink.finish();
}

[[noreturn]] void throwCannotWriteStandardOutput(int error)
{
    throw xml::XmlError(text(Str::CannotWriteStandardOutput).arg(systemReason(error)));
}

}  // namespace

void writeOutputFile(const QString& path, const std::function<void(xml::ByteSink& sink)>& write,
                     const std::function<void()>& beforeReplacing)
{
    const QByteArray name = xml::fileNameBytes(path);
    struct stat status {};
    if (::stat(name.constData(), &status) == 0 && isWrittenInto(status)) {
        writeInto(path, name, write);
        return;
    }
    if (beforeReplacing)
        beforeReplacing();
    xml::writeFileReplacing(path, write);
}

void writeOutputFile(const QString& path, const QByteArray& bytes)
{
    writeOutputFile(path, [&bytes](xml::ByteSink& sink) { sink.append(bytes.constData(), bytes.size()); });
}

void writeStandardOutput(const std::function<void(xml::ByteSink& sink)>& write)
{
    xml::ByteSink sink(kPieceSize, [](const char* data, qsizetype size) {
        if (std::fwrite(data, 1, static_cast<std::size_t>(size), stdout) != static_cast<std::size_t>(size))
            throwCannotWriteStandardOutput(errno);
    });
    write(sink);
    sink.finish();
    if (std::fflush(stdout) != 0)
        throwCannotWriteStandardOutput(errno);
}

void writeStandardOutput(const QByteArray& bytes)
{
    writeStandardOutput([&bytes](xml::ByteSink& sink) { sink.append(bytes.constData(), bytes.size()); });
}

void reserveStandardDescriptors()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free descriptor is the one just found closed.
        const int opened = ::open("/dev/null", O_RDONLY);
        if (opened >= 0 && opened != fd)
            ::close(opened);
    }
}

}  // namespace quorvel::tools
