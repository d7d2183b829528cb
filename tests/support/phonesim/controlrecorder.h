#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QTcpSocket;

namespace PhoneSim {

// One client-to-phone control message as the device-side server reads it.
struct ControlRecord
{
    int type = -1;
    QByteArray raw; // the whole message, type byte included

    // Fields, filled as the type carries them.
    int action = 0;
    quint64 pointerId = 0;
    qint32 x = 0;
    qint32 y = 0;
    quint16 width = 0;
    quint16 height = 0;
    quint16 pressure = 0;
    quint32 buttons = 0;
    quint32 keycode = 0;
    quint32 repeat = 0;
    quint32 metaState = 0;
    qint32 hScroll = 0;
    qint32 vScroll = 0;
    quint64 sequence = 0;
    bool paste = false;
    quint8 value = 0;
    QByteArray text;

    // A line for assertions, for example
    // "touch down id=-1 at 100,200 of 1080x2400 pressure=65535 buttons=1".
    QString describe() const;
};

// The phone's end of the control socket: frames and records what the client
// writes, and sends what the phone would (clipboard, screen size, counter
// ticks). Works on any connected socket; it does not own it.
class ControlRecorder : public QObject
{
    Q_OBJECT
public:
    explicit ControlRecorder(QTcpSocket *socket, QObject *parent = nullptr);

    const QList<ControlRecord> &records() const { return m_records; }
    QStringList descriptions() const;
    void clear() { m_records.clear(); }
    // A message type the server does not know: reading stops there.
    QString error() const { return m_error; }
    int pendingBytes() const { return m_pending.size(); }

    void sendClipboard(const QByteArray &utf8);
    void sendScreen(int width, int height, int rotation);
    void sendScreenText(const QByteArray &text);
    void sendCounterTick();
    void sendRaw(const QByteArray &bytes);

signals:
    void recorded();

private:
    void onReadyRead();
    // Length of the message at the front of m_pending, 0 while incomplete, -1 unknown type.
    qint64 frameLength() const;
    void sendWithLength(char type, const QByteArray &payload);

    QPointer<QTcpSocket> m_socket;
    QByteArray m_pending;
    QList<ControlRecord> m_records;
    QString m_error;
};

} // namespace PhoneSim
