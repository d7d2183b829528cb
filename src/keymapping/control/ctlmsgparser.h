#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// One message from the phone: a type byte; clipboard and screen messages then
// carry a 32-bit big-endian length and that many bytes; a counter tick is the
// type byte alone. Nothing is parsed before five bytes are queued.
class CtlMsgParser
{
public:
    enum DeviceMsgType {
        DMT_CLIPBOARD = 0,
        DMT_SCREEN = 90,
        DMT_COUNTER_TICK = 99,
    };

    // A phone message longer than this is never buffered: the clipboard is the
    // largest thing the phone sends, and a copied novel is not worth a megabyte
    // more. Its length is still known, so it is skipped and the framing kept.
    static constexpr quint32 kMaxPayloadLength = 1024 * 1024;
    static constexpr int kHeaderLength = 5;

    CtlMsgParser();

    // Bytes consumed (> 0), 0 while the message is incomplete, -1 for an unknown
    // type (its end cannot be known). A message whose length is above the cap
    // consumes only its header and leaves discardLength() bytes for the caller
    // to drop; it carries no text.
    int parse(const QByteArray &bytes);
    int parse(const char *data, qint64 size);

    int type() const { return m_type; }
    quint32 discardLength() const { return m_discard; }
    QString clipboardText() const;
    void getScreen(int &width, int &height, int &rotation) const;

private:
    int m_type = -1;
    quint32 m_discard = 0;
    QByteArray m_text;
};
