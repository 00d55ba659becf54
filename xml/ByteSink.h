#pragma once

#include <QByteArray>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace quorvel::xml {

/// The output of one save. A save writes millions of short pieces, so each
/// goes through a plain pointer into a byte array sized once up front (and
/// doubled should that fall short): a QByteArray::append for every piece
/// cost more than encoding the text.
class ByteSink {
public:
    /// \a expectedSize: a guess at the whole output, allocated at once.
    explicit ByteSink(qsizetype expectedSize) { grow(std::max(expectedSize, kLeastCapacity)); }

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
        std::memcpy(room(size), data, std::size_t(size));
        m_pos += size;
    }
    template <std::size_t N>
    void append(const char (&literal)[N])
    {
        append(literal, qsizetype(N - 1));
    }

    /// Everything written; the sink is spent afterwards.
    QByteArray finish();

private:
    static constexpr qsizetype kLeastCapacity = 4096;

    void grow(qsizetype count);

    QByteArray m_bytes;
    char* m_pos = nullptr;
    char* m_end = nullptr;
};

}  // namespace quorvel::xml
