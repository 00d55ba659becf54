#include "Document.h"

#include "Arena.h"
#include "Reader.h"
#include "Strings.h"
#include "Writer.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/file.h>

namespace quorvel::xml {

/// The nodes of a document and the arena they live in. The top node goes
/// first, while the arena its descendants occupy is still there.
struct Document::Tree {
    Arena arena;
    Node top{&arena, NodeKind::Element};
};

Document::Document() : m_tree(std::make_unique<Tree>()) {}
Document::~Document() = default;
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;

Node& Document::top()
{
    return m_tree->top;
}

const Node& Document::top() const
{
    return m_tree->top;
}

Node* Document::rootElement() const
{
    for (Node* child : m_tree->top.children())
        if (child->isElement())
            return child;
    return nullptr;
}

void Document::parse(const QByteArray& bytes)
{
    m_tree = std::make_unique<Tree>();
    try {
        readDocument(bytes, m_tree->top);
    } catch (...) {
        m_tree = std::make_unique<Tree>();
        throw;
    }
}

QByteArray Document::serialize() const
{
    return writeDocument(m_tree->top);
}

namespace {

/// Reads the whole file while holding a shared lock on it: other readers
/// are welcome, a writer that takes its lock must wait until we are done.
QByteArray readWholeFile(const QString& path)
{
    if (QFileInfo(path).isDir())
        throw XmlError(text(Str::FileIsFolder).arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw XmlError(text(Str::CannotOpenFile).arg(path, file.errorString()));
    if (::flock(file.handle(), LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        throw XmlError(text(Str::FileLockedByOther).arg(path));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw XmlError(text(Str::CannotReadFile).arg(path, file.errorString()));
    return bytes;  // the lock goes with the descriptor when the file closes
}

}  // namespace

void Document::load(const QString& path)
{
    m_tree = std::make_unique<Tree>();  // a file that cannot be read leaves nothing behind
    parse(readWholeFile(path));
}

namespace {

/// Writes until every byte is out or the file reports an error. A write that
/// stops short (a full disk, a file-size limit) is reported only as a smaller
/// count, and only the next attempt yields the system's reason.
bool writeAll(QSaveFile& file, const QByteArray& bytes)
{
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 count = file.write(bytes.constData() + written, bytes.size() - written);
        if (count <= 0)
            return false;
        written += count;
    }
    return true;
}

[[noreturn]] void throwCannotWrite(const QString& path, const QString& reason)
{
    throw XmlError(text(Str::CannotWriteFile).arg(path, reason));
}

}  // namespace

void Document::save(const QString& path) const
{
    const QByteArray bytes = serialize();
    QSaveFile file(path);
    // Where the folder admits no temporary file but the file itself may be
    // written, writing in place beats refusing to save at all.
    file.setDirectWriteFallback(true);
    // Unbuffered, so that a short write shows at once: a buffered one is
    // flushed by commit(), which then renames a truncated file into place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throwCannotWrite(path, file.errorString());
    if (!writeAll(file, bytes)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throwCannotWrite(path, reason);
    }
    if (!file.commit())
        throwCannotWrite(path, file.errorString());
}

}  // namespace quorvel::xml
