#include "xml/Document.h"

#include "resources/Strings.h"
#include "xml/Arena.h"
#include "xml/FileName.h"
#include "xml/FileWrite.h"
#include "xml/Reader.h"
#include "xml/TreeBudget.h"
#include "xml/Writer.h"

#include <QRandomGenerator>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace quorvel::xml {

/// The nodes of a document, the arena they live in and the file they were
/// read from, whose runs of text they refer to. The top node goes first,
/// while the arena its descendants occupy is still there; its descendants
/// are not destroyed one by one but go with the arena, once the strings they
/// own have been freed.
struct Document::Tree {
    ~Tree() { top.releaseDescendants(); }

    QByteArray source;
    Arena arena;
    Node top{arena, NodeKind::Element};
};

namespace {

/// \a bytes with characters of their own: an array made from raw data
/// refers to memory its maker may free at any time.
QByteArray ownedCopy(const QByteArray& bytes)
{
    if (const_cast<QByteArray&>(bytes).data_ptr().d_ptr() != nullptr)
        return bytes;  // shares the characters and keeps them alive
    return QByteArray(bytes.constData(), bytes.size());
}

}  // namespace

Document::Document() : m_tree(std::make_unique<Tree>()) {}
Document::~Document() = default;
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;

Node& Document::top() { return m_tree->top; }

const Node& Document::top() const { return m_tree->top; }

Node* Document::rootElement() const
{
    for (Node* child : m_tree->top.children())
        if (child->isElement())
            return child;
    return nullptr;
}

void Document::parse(const QByteArray& bytes)
{
    static const std::size_t physicalMemory = physicalMemoryBytes();
    TreeBudget budget = TreeBudget::forFile(bytes.size(), physicalMemory);
    read(bytes, budget);
}

void Document::parse(const QByteArray& bytes, std::size_t treeLimit)
{
    TreeBudget budget(bytes.size(), treeLimit);
    read(bytes, budget);
}

/// \a budget outlives the tree of a failed reading, which the arena charged to it.
void Document::read(const QByteArray& bytes, TreeBudget& budget)
{
    m_tree = std::make_unique<Tree>();
    try {
        m_tree->source = ownedCopy(bytes);
        m_tree->arena.setBudget(&budget);
        readDocument(m_tree->source, m_tree->top, budget);
    } catch (...) {
        m_tree = std::make_unique<Tree>();
        throw;
    }
    m_tree->arena.setBudget(nullptr);  // what is added later is the user's doing
}

QByteArray Document::serialize() const { return writeDocument(m_tree->top, m_tree->source.size()); }

namespace {

QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

/// Refuses anything but a regular file of at most kMaxFileSize bytes.
void checkReadable(const QString& path, const struct stat& status)
{
    if (S_ISDIR(status.st_mode))
        throw XmlError(text(Str::FileIsFolder).arg(path));
    if (!S_ISREG(status.st_mode))
        throw XmlError(text(Str::FileNotRegular).arg(path));
    if (status.st_size > Document::kMaxFileSize)
        throw XmlError(text(Str::FileTooLarge).arg(path));
}

/// Reads the whole file while holding a shared lock on it: other readers are
/// welcome, a writer that takes its lock must wait until we are done.
///
/// The path is looked at before it is opened, so that a FIFO or a device is
/// refused before opening could block on it; the open itself never blocks
/// (O_NONBLOCK), and the descriptor is looked at again, so that a path swapped
/// in between is refused all the same. Reading stops at the size the file had
/// then: a file that keeps growing costs no more than it did when opened.
QByteArray readWholeFile(const QString& path)
{
    const QByteArray name = fileNameBytes(path);
    struct stat status {};
    if (::stat(name.constData(), &status) != 0)
        throw XmlError(text(Str::CannotOpenFile).arg(path, systemReason(errno)));
    checkReadable(path, status);

    // Closed however reading ends, which also releases the shared lock taken on it.
    const Descriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.fd < 0)
        throw XmlError(text(Str::CannotOpenFile).arg(path, systemReason(errno)));
    if (::fstat(file.fd, &status) != 0)
        throw XmlError(text(Str::CannotReadFile).arg(path, systemReason(errno)));
    checkReadable(path, status);
    if (::flock(file.fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        throw XmlError(text(Str::FileLockedByOther).arg(path));

    QByteArray bytes(static_cast<qsizetype>(status.st_size), Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        const ssize_t count =
            ::read(file.fd, bytes.data() + filled, static_cast<size_t>(bytes.size() - filled));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            throw XmlError(text(Str::CannotReadFile).arg(path, systemReason(errno)));
        if (count == 0)
            break;  // the file shrank since it was looked at
        filled += count;
    }
    bytes.truncate(filled);
    return bytes;
}

}  // namespace

namespace {

Document::FaultInjection g_faultInjection = nullptr;

void injectFault(const QString& path)
{
    if (g_faultInjection)
        g_faultInjection(path);
}

}  // namespace

void Document::setFaultInjection(FaultInjection injection) { g_faultInjection = injection; }

void Document::load(const QString& path)
{
    injectFault(path);
    m_tree = std::make_unique<Tree>();  // a file that cannot be read leaves nothing behind
    const QByteArray bytes = readWholeFile(path);
    try {
        parse(bytes);
    } catch (XmlError& error) {
        if (error.hasPosition())
            error.setPath(path);  // so that the place can be shown with its file
        throw;
    }
}

namespace {

[[noreturn]] void throwCannotWrite(const QString& path, int error)
{
    throw XmlError(text(Str::CannotWriteFile).arg(path, systemReason(error)));
}

/// The file a new content replaces: what a symbolic link points to, so that
/// the link keeps its place, or else the name itself (a new one, or a link
/// that leads nowhere).
QByteArray replacedName(const QByteArray& name)
{
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0 || !S_ISLNK(status.st_mode))
        return name;
    char* resolved = ::realpath(name.constData(), nullptr);
    if (!resolved)
        return name;
    QByteArray target(resolved);
    std::free(resolved);
    return target;
}

/// A new file beside the one it is to replace, removed again unless it was
/// renamed into place. It is made with the permissions of the file it
/// replaces, or for a new name as the process's umask lets any new file be.
class TemporaryFile {
public:
    TemporaryFile(const QByteArray& target, const std::optional<mode_t>& mode)
    {
        constexpr int kAttempts = 64;
        for (int attempt = 0; attempt < kAttempts && fd < 0; ++attempt) {
            name = target + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
            fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
            if (fd < 0 && errno != EEXIST)
                break;
        }
        if (fd >= 0 && mode)
            ::fchmod(fd, *mode);
    }
    ~TemporaryFile()
    {
        if (fd >= 0)
            ::close(fd);
        if (!name.isEmpty())
            ::unlink(name.constData());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    /// Closes the file and renames it over \a target; errno on failure.
    bool replace(const QByteArray& target)
    {
        const int closed = ::close(std::exchange(fd, -1));
        if (closed != 0 || ::rename(name.constData(), target.constData()) != 0)
            return false;
        name.clear();
        return true;
    }

    int fd = -1;
    QByteArray name;
};

/// What a file written in pieces holds in memory at a time.
constexpr qsizetype kWritePieceSize = 1024 * 1024;

/// Data on the disk before the rename makes it the file: a crash cannot
/// leave an empty file in the old one's place. A file system that cannot
/// sync (EINVAL) is no failure.
bool syncToDisk(int fd) { return ::fsync(fd) == 0 || errno == EINVAL; }

}  // namespace

void writeFileReplacing(const QString& path, const std::function<void(ByteSink& sink)>& write)
{
    // The new content always goes to a temporary file beside the target (the
    // target of a symbolic link), renamed over it once complete: the old file
    // is never written in place. Where the folder admits no new file, saving
    // fails and says so, rather than risk a half-written survey. Only a
    // regular file is replaced: a FIFO, device, socket or folder would be
    // swapped for a regular file that nobody reads.
    const QByteArray target = replacedName(fileNameBytes(path));
    struct stat status {};
    const bool exists = ::stat(target.constData(), &status) == 0;
    if (exists && !S_ISREG(status.st_mode))
        throw XmlError(text(Str::FileNotReplaceable).arg(path));

    TemporaryFile file(target, exists ? std::optional<mode_t>(status.st_mode & 07777) : std::nullopt);
    if (file.fd < 0) {
        if (exists)
            throw XmlError(text(Str::CannotSaveBesideFile).arg(path, systemReason(errno)));
        throwCannotWrite(path, errno);
    }
    // Whatever stops the writing leaves the temporary file to TemporaryFile,
    // which removes it: the old file stays as it was.
    ByteSink sink(kWritePieceSize, [&](const char* data, qsizetype size) {
        if (!writeAll(file.fd, data, size))
            throwCannotWrite(path, errno);
    });
    write(sink);
    sink.finish();
    if (!syncToDisk(file.fd) || !file.replace(target))
        throwCannotWrite(path, errno);
}

std::optional<qint64> freeSpaceFor(const QString& path)
{
    const QByteArray target = replacedName(fileNameBytes(path));
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : target.left(slash);
    struct statvfs system {};
    if (::statvfs(folder.constData(), &system) != 0)
        return std::nullopt;
    qint64 bytes = 0;
    if (__builtin_mul_overflow(system.f_bavail, system.f_frsize, &bytes))
        return std::numeric_limits<qint64>::max();
    return bytes;
}

bool namesSameFile(const QString& first, const QString& second)
{
    struct stat one {};
    struct stat other {};
    return ::stat(fileNameBytes(first).constData(), &one) == 0
           && ::stat(fileNameBytes(second).constData(), &other) == 0 && one.st_dev == other.st_dev
           && one.st_ino == other.st_ino;
}

void writeFileReplacing(const QString& path, const QByteArray& bytes)
{
    writeFileReplacing(path, [&bytes](ByteSink& sink) { sink.append(bytes.constData(), bytes.size()); });
}

void Document::save(const QString& path) const
{
    injectFault(path);
    writeFileReplacing(path, serialize());
}

}  // namespace quorvel::xml
