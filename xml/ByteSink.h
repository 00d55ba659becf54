#pragma once

#include <QByteArray>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>

namespace quorvel::xml {

/// The output of one save or report. It writes millions of short pieces, so
/// each goes through a plain pointer into a byte array sized once up front (and
/// doubled should that fall short): a QByteArray::append for every piece
/// cost more than encoding the text.
///
/// A sink with a drain holds one piece at a time instead of the whole output:
/// whenever the piece is full, it is handed to the drain and filled anew, so
/// an output of any size costs the size of a piece.
class ByteSink {
public:
    /// Receives the bytes of a drained sink in order; throws to stop the writing.
    using Drain = std::function<void(const char* data, qsizetype size)>;

    /// \a expectedSize: a guess at the whole output, allocated at once.
    explicit ByteSink(qsizetype expectedSize) { grow(std::max(expectedSize, kLeastCapacity)); }
    /// A sink that hands its bytes to \a drain in pieces of about \a pieceSize.
    ByteSink(qsizetype pieceSize, Drain drain) : m_drain(std::move(drain))
    {
        grow(std::max(pieceSize, kLeastCapacity));
    }

    /// A sink that keeps none of its bytes and only counts them: the size of
    /// an output, known before it is written. A piece appended whole costs
    /// nothing however long it is, so counting an output that repeats a long
    /// text takes time for the pieces, not for their bytes.
    static ByteSink counter();

    /// Makes room for \a count more bytes and returns where they go; hand the
    /// end of what was written there to advanceTo().
    char* room(qsizetype count)
    {
        if (m_end - m_pos < count)
            grow(count);
        return m_pos;
    }
    void advanceTo(char* end) { m_pos = end; }

    void append(char c)
    {
        *room(1) = c;
        ++m_pos;
    }
    void append(const char* data, qsizetype size)
    {
        if (m_countOnly) [[unlikely]] {
            m_drained += size;
            return;
        }
        std::memcpy(room(size), data, std::size_t(size));
        m_pos += size;
    }
    template <std::size_t N>
    void append(const char (&literal)[N])
    {
        append(literal, qsizetype(N - 1));
    }

    /// Everything written, or, for a sink with a drain, nothing: what is left
    /// goes to the drain first. The sink is spent afterwards.
    QByteArray finish();

    /// The bytes written so far, those drained included.
    qint64 written() const { return m_drained + (m_pos - m_bytes.constData()); }

private:
    static constexpr qsizetype kLeastCapacity = 4096;
    struct CountOnly {};

    explicit ByteSink(CountOnly);

    void grow(qsizetype count);
    void drainPiece();

    QByteArray m_bytes;
    char* m_pos = nullptr;
    char* m_end = nullptr;
    Drain m_drain;
    qint64 m_drained = 0;
    bool m_countOnly = false;
};

}  // namespace quorvel::xml
