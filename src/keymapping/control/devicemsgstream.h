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
    // and parse in between.
    void append(const char *data, qint64 size);

    // Parses the next message into parser: bytes consumed (> 0), 0 when more
    // bytes are needed, -1 when the stream cannot be read further. After -1 the
    // buffer is empty: the message's end is unknown, so what was queued behind
    // it cannot be trusted either.
    int next(CtlMsgParser *parser);

    qint64 buffered() const { return m_buffer.size() - m_offset; }
    void clear();

private:
    void compact();

    QByteArray m_buffer;
    int m_offset = 0;
};
