/*
 * Takes one message at a time off the front of a byte buffer. parse() returns the bytes consumed,
 * 0 when more must arrive first, or -1 for an unknown type; the accessors then read the text it
 * kept, which the next parse() clears.
 */
#include "ctlmsgparser.h"

#include "phonelink/stream/fpscounter.h"

#include <QDebug>
#include <QStringList>

CtlMsgParser::CtlMsgParser() = default;

int CtlMsgParser::parse(const QByteArray &bytes)
{
    return parse(bytes.constData(), bytes.size());
}

int CtlMsgParser::parse(const char *data, qint64 size)
{
    m_type = -1;
    m_discard = 0;
    m_text.clear();
    if (!data || size <= 0)
        return 0;

    // Nothing is looked at before a whole header could be there, whatever the type.
    if (size < kHeaderLength)
        return 0;

    const int type = static_cast<qint8>(data[0]);
    // A tick is its type byte alone: consumed here, so it is counted once and
    // the messages behind it are read.
    if (type == DMT_COUNTER_TICK) {
        m_type = type;
        FpsCounter::instance()->addSnd();
        return 1;
    }
    if (type != DMT_CLIPBOARD && type != DMT_SCREEN) {
        qWarning("ctl msg parser. unknow msg type: %d", type);
        return -1;
    }
    if (type == DMT_SCREEN)
        qDebug("DMT_SCREEN");
    const auto *p = reinterpret_cast<const uchar *>(data + 1);
    // Big-endian: the bytes 00 00 01 02 give 258.
    const quint32 length = (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
    if (length > kMaxPayloadLength) {
        qWarning("ctl msg parser. msg too long: %u, skipped", length);
        m_type = type;
        // Only the header counts as consumed; the payload's size is left in m_discard, so an
        // oversized message is not waited for in full.
        m_discard = length;
        return kHeaderLength;
    }
    if (qint64(length) > size - kHeaderLength)
        return 0;
    m_type = type;
    // A deep copy, so the text outlives the caller's buffer.
    m_text = QByteArray(data + kHeaderLength, static_cast<int>(length));
    return kHeaderLength + static_cast<int>(length);
}

QString CtlMsgParser::clipboardText() const
{
    return QString::fromUtf8(m_text);
}

void CtlMsgParser::getScreen(int &width, int &height, int &rotation) const
{
    const QString text = QString::fromUtf8(m_text);
    qDebug() << "CtlMsgParser::getScreen" << text;
    const QStringList parts = text.split(':');
    // "1080:2400:1" gives 1080, 2400 and 1; a part that is not a number reads as 0.
    if (parts.size() != 3) {
        width = height = rotation = 0;
        return;
    }
    width = parts.at(0).toInt();
    height = parts.at(1).toInt();
    rotation = parts.at(2).toInt();
}
