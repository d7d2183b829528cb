/*
 * Bytes are appended behind a read offset and parsed from it. Finished messages only advance the
 * offset; the leftover is moved to the front at the next append. A refused message becomes a skip
 * count, which first eats what is buffered and then what later appends bring.
 */
#include "devicemsgstream.h"

void DeviceMsgStream::append(const char *data, qint64 size)
{
    if (!data || size <= 0 || m_unreadable)
        return;
    if (m_skip > 0) {
        // With 10 bytes left to skip and 30 arriving, 10 are dropped and the other 20 are buffered
        // as the start of the next message.
        const qint64 dropped = qint64(qMin<quint64>(m_skip, quint64(size)));
        m_skip -= quint64(dropped);
        data += dropped;
        size -= dropped;
        if (size == 0)
            return;
    }
    compact();
    if (m_buffer.capacity() < kReadChunk)
        m_buffer.reserve(kReadChunk); // kept across clears: no allocation per burst
    m_buffer.append(data, static_cast<int>(size));
}

int DeviceMsgStream::next(CtlMsgParser *parser)
{
    for (;;) {
        if (m_unreadable)
            return -1;
        const int result = parser->parse(m_buffer.constData() + m_offset, m_buffer.size() - m_offset);
        if (result < 0) {
            m_unreadable = true;
            dropBuffer();
            return -1;
        }
        if (result == 0)
            return 0;
        m_offset += result;
        if (parser->discardLength() == 0) {
            if (m_offset == m_buffer.size())
                dropBuffer();
            return result;
        }
        // Too long to keep: its bytes go as they come, and what follows it is
        // read at its true start.
        m_skip = parser->discardLength();
        // If the skip outlasts the buffer, the buffer ends up empty, so the next turn parses zero
        // bytes and returns 0.
        skipBuffered();
    }
}

void DeviceMsgStream::skipBuffered()
{
    const quint64 dropped = qMin<quint64>(m_skip, quint64(buffered()));
    m_offset += int(dropped);
    m_skip -= dropped;
    if (m_offset == m_buffer.size())
        dropBuffer();
}

void DeviceMsgStream::clear()
{
    dropBuffer();
    m_skip = 0;
    m_unreadable = false;
}

void DeviceMsgStream::dropBuffer()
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
