#include "xml/ByteSink.h"

#include <algorithm>
#include <utility>

namespace quorvel::xml {

ByteSink::ByteSink(CountOnly) : ByteSink(kLeastCapacity, [](const char*, qsizetype) {}) { m_countOnly = true; }

ByteSink ByteSink::counter() { return ByteSink(CountOnly{}); }

/// With a drain, a full piece goes out before the sink grows: it grows only
/// for a single piece of more than its size.
void ByteSink::grow(qsizetype count)
{
    if (m_drain && m_pos) {
        drainPiece();
        if (m_end - m_pos >= count)
            return;
    }
    const qsizetype used = m_pos ? m_pos - m_bytes.constData() : 0;
    m_bytes.resize(std::max(used + count, 2 * m_bytes.size()));
    m_pos = m_bytes.data() + used;
    m_end = m_bytes.data() + m_bytes.size();
}

void ByteSink::drainPiece()
{
    const qsizetype used = m_pos - m_bytes.constData();
    if (used != 0)
        m_drain(m_bytes.constData(), used);
    m_drained += used;
    m_pos = m_bytes.data();
}

QByteArray ByteSink::finish()
{
    if (!m_pos)
        return {};
    if (m_drain) {
        drainPiece();
        m_bytes.clear();
        m_pos = m_end = nullptr;
        return {};
    }
    m_bytes.resize(m_pos - m_bytes.constData());
    m_pos = m_end = nullptr;
    return std::move(m_bytes);
}

}  // namespace quorvel::xml
