#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace quorvel::fuzz {

/// Reads a fuzz input as a script of small decisions. Past the end every
/// read gives zero, an empty text or false, so any input is a whole script.
class ByteScript {
public:
    explicit ByteScript(const QByteArray& bytes) : m_bytes(bytes) {}

    bool atEnd() const { return m_pos >= m_bytes.size(); }
    std::uint8_t byte();
    bool flag() { return byte() & 1; }
    /// A number from 0 to \a count - 1 (0 for a count of 0).
    int below(int count);
    /// \a length bytes, fewer at the end.
    QByteArray take(int length);
    /// The bytes not read yet.
    QByteArray rest();

    /// A text that edits a survey: mostly one of a few names that collide
    /// with each other (letter case, Unicode case folding, marks, markup,
    /// path separators), sometimes one a report must write with care
    /// (formulas, control characters, quotes), sometimes raw bytes read as
    /// UTF-8.
    QString text();

private:
    QByteArray m_bytes;
    qsizetype m_pos = 0;
};

}  // namespace quorvel::fuzz
