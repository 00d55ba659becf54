#include "Document.h"

#include "Reader.h"
#include "Strings.h"
#include "Writer.h"

#include <QFile>
#include <QFileInfo>

#include <sys/file.h>

namespace quorvel::xml {

Document::Document() : m_top(std::make_unique<Node>(NodeKind::Element)) {}
Document::~Document() = default;
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;

Node* Document::rootElement() const
{
    for (const auto& child : m_top->children())
        if (child->isElement())
            return child.get();
    return nullptr;
}

void Document::parse(const QByteArray& bytes)
{
    m_top = std::make_unique<Node>(NodeKind::Element);
    try {
        readDocument(bytes, *m_top);
    } catch (...) {
        m_top = std::make_unique<Node>(NodeKind::Element);
        throw;
    }
}

QByteArray Document::serialize() const
{
    return writeDocument(*m_top);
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
    parse(readWholeFile(path));
}

}  // namespace quorvel::xml
