#include "devicemsgstream.h"

void DeviceMsgStream::append(const char *data, qint64 size)
{
    if (!data || size <= 0)
        return;
    compact();
    if (m_buffer.capacity() < kReadChunk)
        m_buffer.reserve(kReadChunk); // kept across clear(): no allocation per burst
    m_buffer.append(data, static_cast<int>(size));
}

int DeviceMsgStream::next(CtlMsgParser *parser)
{
    const int result = parser->parse(m_buffer.constData() + m_offset, m_buffer.size() - m_offset);
    if (result > 0) {
        m_offset += result;
        if (m_offset == m_buffer.size())
            clear();
    } else if (result < 0) {
        clear();
    }
    return result;
}

void DeviceMsgStream::clear()
{
    m_buffer.resize(0);
    m_offset = 0;
}

void DeviceMsgStream::compact()
{
    if (m_offset > 0) {
        m_buffer.remove(0, m_offset);
        m_offset = 0;
    }
}
