#include "xml/ByteSink.h"

#include <algorithm>
#include <utility>

namespace quorvel::xml {

void ByteSink::grow(qsizetype count)
{
    const qsizetype used = m_pos ? m_pos - m_bytes.constData() : 0;
    m_bytes.resize(std::max(used + count, 2 * m_bytes.size()));
    m_pos = m_bytes.data() + used;
    m_end = m_bytes.data() + m_bytes.size();
}

QByteArray ByteSink::finish()
{
    m_bytes.resize(m_pos - m_bytes.constData());
    m_pos = m_end = nullptr;
    return std::move(m_bytes);
}

}  // namespace quorvel::xml
