#pragma once

#include "phonelink/adb/adbprocess.h"

#include <QAudioFormat>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

class AudioReceiver;
class QThread;

// Plays the phone's sound on the PC. The helper app on the phone serves raw PCM
// on the abstract socket "sndcpy"; this object forwards a local port to it,
// asks the helper to start capturing, and plays what arrives.
//
// Everything that can block runs off the GUI thread: the forward is an adb child
// reported by signal, and the helper's shell commands, the audio output and the
// socket live on a thread of their own. The output is made on that thread
// because the audio back end may only be driven from the thread that owns it.
class AudioOutput : public QObject
{
    Q_OBJECT
public:
    // 48 kHz stereo signed 16-bit little endian: 4 bytes a frame.
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;
    static constexpr int kFrameBytes = 4;
    // 150 ms of the stream.
    static constexpr int kAudioBufferBytes = 28800;
    // What waits in the socket before the phone is made to wait: 600 ms.
    static constexpr int kReadBufferBytes = 4 * kAudioBufferBytes;
    static constexpr quint16 kDefaultPort = 28200;

    // The bounds of the waits; tests shorten them.
    struct Timings
    {
        int processStartMs = 3000;   // the adb child to start
        int processKillMs = 3000;    // a killed adb child to end
        int threadStopMs = 3000;     // the socket thread to end
        int connectWaitMs = 500;     // one connect to the forwarded port
        int connectRetryMs = 500;    // pause between connects while the helper starts
        int connectGiveUpMs = 20000; // no sound after this long: give up
    };
    static Timings timings();
    static void setTimings(const Timings &timings);

    explicit AudioOutput(QObject *parent = nullptr);
    ~AudioOutput() override;

    // Starts the forward and, once adb has made it, the helper's capture and
    // playback. False when the adb child could not be started; the result of the
    // forward itself comes later (a failure stops again and says so).
    bool run(const QString &serial, quint16 port);
    void stop();
    bool isRunning() const { return m_running; }
    QString serial() const { return m_serial; }
    quint16 port() const { return m_port; }

    // The stream's format, as the audio output is opened with it.
    static QAudioFormat streamFormat();

    // A port for the next run, so that two phones never take each other's
    // forward: `previous` (the port this session used last, which its own old
    // forward may still hold) when no other running output forwards it, else the
    // first port from `base` upwards that no running output forwards and nothing
    // on this host listens on.
    static quint16 freePort(quint16 base = kDefaultPort, quint16 previous = 0);

signals:
    // Carries the connect request into the socket thread.
    void connectTo(int port);
    // True after a successful run; false when playback ends, also by itself (the
    // forward failed, the helper never answered, the phone stopped sending).
    void runningChanged(bool running);

private:
    bool runSndcpyProcess(const QString &serial, quint16 port);
    void onForwardResult(AdbProcess::ADB_EXEC_RESULT result);
    void startRecvData(quint16 port);
    void stopRecvData();
    void onReceiverEnded(bool gotData);
    void endRun(bool notify);
    void releasePort();
    void showFailure(int code);

    QThread *m_socketThread = nullptr;
    QPointer<AudioReceiver> m_receiver;
    bool m_running = false;
    AdbProcess m_sndcpyProcess;
    QMetaObject::Connection m_resultConnection;
    QString m_serial;
    quint16 m_port = 0;
    bool m_holdsPort = false;
    bool m_failureShown = false;
};
