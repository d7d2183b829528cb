#pragma once

#include <QAudio>
#include <QAudioFormat>
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QAudioOutput;
class QIODevice;
class QTcpSocket;

// The socket side of the phone's sound, living on its own thread: it asks the
// helper app to start capturing, owns the audio output and the socket, and
// moves bytes from one to the other. It never reads more than the output takes,
// so a phone that runs ahead is held back by TCP; without a usable output it
// reads and discards, so nothing piles up.
class AudioReceiver : public QObject
{
    Q_OBJECT
public:
    struct Settings
    {
        QString serial;
        QString helperPackage;
        QAudioFormat format;
        int connectWaitMs = 500;
        int connectRetryMs = 500;
        int connectGiveUpMs = 20000;
    };

    explicit AudioReceiver(const Settings &settings);
    ~AudioReceiver() override;

    // What the receiver did, for logs and tests; read on the receiver's thread.
    bool hasOutput() const { return m_device != nullptr; }
    qint64 bytesPlayed() const { return m_played; }
    qint64 bytesDropped() const { return m_dropped; }

public slots:
    // Grants the helper its capture permission and starts its audio activity.
    void startHelper();
    void startAudioOutput();
    void connectTo(int port);

signals:
    // The stream is over: the helper never answered, or it stopped sending.
    void ended(bool gotData);

private:
    void tryConnect();
    void onConnected();
    void onDisconnected();
    void pump();
    bool interrupted() const;

    Settings m_settings;
    QAudioOutput *m_audio = nullptr;
    QPointer<QIODevice> m_device;
    QTcpSocket *m_socket = nullptr;
    QByteArray m_buffer;
    QTimer m_retry;
    QTimer m_pumpLater;
    QElapsedTimer m_connectingFor;
    int m_port = 0;
    bool m_gotData = false;
    bool m_ended = false;
    qint64 m_played = 0;
    qint64 m_dropped = 0;
};
