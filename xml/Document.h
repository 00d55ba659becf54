#pragma once

#include "xml/ByteSink.h"
#include "xml/Node.h"

#include <QByteArray>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace quorvel::xml {

class TreeBudget;

/// A failure of the reader, the writer or the file layer, carrying the text
/// to show the user. A failure of the reader also names the place in the
/// file where reading stopped: a 1-based line, where LF, CR LF and a lone CR
/// each end a line, and a 1-based column in characters (code points of the
/// decoded text; a byte-order mark is not one). Failures of the file layer
/// have no place: line() and column() are then 0.
class XmlError : public std::runtime_error {
public:
    explicit XmlError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    XmlError(const QString& message, qsizetype line, qsizetype column) : XmlError(message)
    {
        m_line = line;
        m_column = column;
    }

    /// The text alone, without the place.
    const QString& message() const { return m_message; }

    bool hasPosition() const { return m_line > 0; }
    qsizetype line() const { return m_line; }
    qsizetype column() const { return m_column; }

    /// The file the place is in, as Document::load() was given it; empty
    /// for failures without a place and for bytes read by Document::parse().
    const QString& path() const { return m_path; }
    void setPath(const QString& path) { m_path = path; }

private:
    QString m_message;
    QString m_path;
    qsizetype m_line = 0;
    qsizetype m_column = 0;
};

/// An XML document: its top-level nodes, in file order. The root element is
/// the first element among them.
class Document {
public:
    Document();
    ~Document();
    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;

    /// The holder of the top-level nodes (an element without a name that is
    /// never written itself).
    Node& top();
    const Node& top() const;

    /// The first element at the top level, or nullptr.
    Node* rootElement() const;

    /// Replaces the whole content by the document read from \a bytes by the
    /// reading rules. Throws XmlError with the reader's message; on failure
    /// the document is left empty. The tree may take what TreeBudget::forFile()
    /// allows for \a bytes (xml/TreeBudget.h); a tree that takes more is
    /// refused as soon as it does, as a failure of the reader.
    void parse(const QByteArray& bytes);
    /// The same with a tree allowed \a treeLimit bytes in all, however they
    /// spread over \a bytes: for bytes whose cost the caller has weighed.
    void parse(const QByteArray& bytes, std::size_t treeLimit);

    /// The document in the readable layout: UTF-8 with byte-order mark, CR LF
    /// line ends, two blanks of indentation per level.
    QByteArray serialize() const;

    /// The largest file load() reads: 1 GiB. A larger one is refused before
    /// anything is allocated for it. What the tree of a file may take is
    /// bounded too, as parse() says.
    static constexpr qint64 kMaxFileSize = qint64(1) << 30;

    /// Reads the file at \a path; file-layer failures carry their own message,
    /// failures of the reader their place in the file and \a path.
    /// Only a regular file (or a symbolic link to one) of at most kMaxFileSize
    /// bytes is read, and only as far as the size it had when opened: folders,
    /// FIFOs and devices are refused without waiting on them.
    void load(const QString& path);

    /// Writes serialize() to a new file beside \a path and renames it over
    /// \a path once every byte has been written; a symbolic link keeps its
    /// place and its target is replaced. The old file is never written in
    /// place, and only a regular file or a new name is replaced: a folder,
    /// FIFO, device or socket is refused. Throws XmlError naming the path and
    /// the system's reason (saying so when no new file can be made beside an
    /// existing one); the file that was there before is then left as it was.
    /// Paths are taken as fileNameFromBytes() gives names (xml/FileName.h).
    void save(const QString& path) const;

    /// A function run at the start of every load() and save() with the path,
    /// or null (the default). It lets tests make the file layer fail in ways
    /// a real file cannot be made to (an exhausted heap, say) by throwing.
    using FaultInjection = void (*)(const QString& path);
    static void setFaultInjection(FaultInjection injection);

private:
    void read(const QByteArray& bytes, TreeBudget& budget);

    struct Tree;
    std::unique_ptr<Tree> m_tree;
};

/// Writes \a bytes to \a path the way Document::save() writes a document: to
/// a new file beside it, renamed over it once complete, throwing XmlError
/// with the same messages; the old file is left as it was on failure. Refuses
/// anything but a regular file or a new name.
void writeFileReplacing(const QString& path, const QByteArray& bytes);

/// The same for content made as it is written: \a write writes it into the
/// sink it is given, which passes it on to the file in pieces, so that the
/// content is never held whole. When \a write throws, its exception goes on
/// and the old file is left as it was.
void writeFileReplacing(const QString& path, const std::function<void(ByteSink& sink)>& write);

/// The bytes free for an unprivileged writer on the file system a file at
/// \a path would be written to (beside what a symbolic link there leads to);
/// nothing when the system cannot tell.
std::optional<qint64> freeSpaceFor(const QString& path);

/// Whether \a first and \a second both name one existing file, whichever
/// links lead to it (the same device and inode, symbolic links followed).
bool namesSameFile(const QString& first, const QString& second);

}  // namespace quorvel::xml
