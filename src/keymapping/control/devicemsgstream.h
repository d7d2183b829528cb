#pragma once

#include "keymapping/control/ctlmsgparser.h"

#include <QByteArray>

// The bytes the phone has sent and not yet parsed. Parsing walks an offset
// through one buffer, so a burst of messages costs one pass, not one re-read of
// everything queued per message.
class DeviceMsgStream
{
public:
    // Room for the largest message plus one read's worth behind it.
    static constexpr int kReadChunk = 64 * 1024;

    // Unparsed bytes are kept; the buffer never grows past one message at the
    // cap plus one chunk, because callers append at most kReadChunk per call
    // and parse in between. Bytes of a message being skipped are dropped as
    // they come, and after an unreadable message everything is.
    void append(const char *data, qint64 size);

    // Parses the next message into parser: bytes consumed (> 0), 0 when more
    // bytes are needed, -1 once the stream cannot be read further. A message
    // over the length cap is skipped whole, never handed out. After a message
    // of unknown type its end is unknown, so no later byte can be framed: the
    // stream stays unreadable (every call gives -1) until clear().
    int next(CtlMsgParser *parser);

    qint64 buffered() const { return m_buffer.size() - m_offset; }
    // Bytes of a refused message still to come and be dropped.
    quint64 skipping() const { return m_skip; }
    bool isUnreadable() const { return m_unreadable; }
    // A new connection: nothing of the old one is kept.
    void clear();

private:
    void compact();
    void dropBuffer();
    void skipBuffered();

    QByteArray m_buffer;
    int m_offset = 0;
    quint64 m_skip = 0;
    bool m_unreadable = false;
};
