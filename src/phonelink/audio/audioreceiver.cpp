#include "phonelink/audio/audioreceiver.h"

#include "phonelink/adb/adbclient.h"
#include "phonelink/audio/audiooutput.h"

#include <QAudioDeviceInfo>
#include <QAudioOutput>
#include <QDebug>
#include <QHostAddress>
#include <QTcpSocket>
#include <QThread>

AudioReceiver::AudioReceiver(const Settings &settings)
    : m_settings(settings)
    , m_retry(this)
    , m_pumpLater(this)
{
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &AudioReceiver::tryConnect);
    // When the output is full, the socket is looked at again once some of it
    // has played: a tenth of its 150 ms.
    m_pumpLater.setSingleShot(true);
    m_pumpLater.setInterval(15);
    connect(&m_pumpLater, &QTimer::timeout, this, &AudioReceiver::pump);
}

AudioReceiver::~AudioReceiver()
{
    if (m_socket)
        m_socket->disconnect(this);
    if (m_audio) {
        m_audio->disconnect(this);
        m_audio->stop();
    }
}

bool AudioReceiver::interrupted() const
{
    return QThread::currentThread()->isInterruptionRequested();
}

void AudioReceiver::startHelper()
{
    if (interrupted())
        return;
    AdbClient client(m_settings.serial, AdbClient::kDefaultPort);
    client.adb_cmd(QStringLiteral("shell:appops set %1 PROJECT_MEDIA allow").arg(m_settings.helperPackage), -1);
    if (interrupted())
        return;
    client.adb_cmd(QStringLiteral("shell:am start -n %1/.AudioConnectActivity").arg(m_settings.helperPackage), -1);
}

void AudioReceiver::startAudioOutput()
{
    if (m_audio || interrupted())
        return;
    const QAudioDeviceInfo info = QAudioDeviceInfo::defaultOutputDevice();
    if (info.isNull() || !info.isFormatSupported(m_settings.format)) {
        qWarning("AudioOutput::audio format not supported, cannot play audio.");
        return;
    }
    m_audio = new QAudioOutput(info, m_settings.format, this);
    connect(m_audio, &QAudioOutput::stateChanged, this,
            [](QAudio::State state) { qInfo() << "AudioOutput::audio state changed:" << state; });
    m_audio->setBufferSize(AudioOutput::kAudioBufferBytes);
    QIODevice *device = m_audio->start();
    // A back end that cannot open the device fails at once, without a state change.
    if (!device || m_audio->error() != QAudio::NoError) {
        qWarning() << "AudioOutput::audio output could not start:" << m_audio->error();
        m_audio->disconnect(this);
        delete m_audio;
        m_audio = nullptr;
        return;
    }
    m_device = device;
}

void AudioReceiver::connectTo(int port)
{
    m_port = port;
    m_connectingFor.start();
    tryConnect();
}

void AudioReceiver::tryConnect()
{
    if (interrupted() || m_ended)
        return;
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater();
    }
    m_socket = new QTcpSocket(this);
    // Bounded, so a phone that runs ahead is held back by TCP rather than by our memory.
    m_socket->setReadBufferSize(AudioOutput::kReadBufferBytes);
    connect(m_socket, &QTcpSocket::readyRead, this, &AudioReceiver::pump);
    connect(m_socket, &QTcpSocket::disconnected, this, &AudioReceiver::onDisconnected);
    connect(m_socket, &QAbstractSocket::stateChanged, this,
            [](QAbstractSocket::SocketState state) { qInfo() << "AudioOutput::audio socket state changed:" << state; });
    connect(m_socket, &QAbstractSocket::errorOccurred, this, [](QAbstractSocket::SocketError error) {
        qInfo() << "AudioOutput::audio socket error occurred:" << error;
    });
    m_socket->connectToHost(QHostAddress(QHostAddress::LocalHost), quint16(m_port), QIODevice::ReadWrite);
    if (!m_socket->waitForConnected(m_settings.connectWaitMs)) {
        qWarning("AudioOutput::audio socket connect failed");
        onDisconnected();
        return;
    }
    qInfo("AudioOutput::audio socket connect success");
    pump();
}

void AudioReceiver::onDisconnected()
{
    if (m_ended)
        return;
    if (m_gotData) {
        // The helper stopped sending (capture ended on the phone).
        m_ended = true;
        emit ended(true);
        return;
    }
    // adb accepts the local connection and drops it while nothing listens on
    // the phone yet: the helper is still starting, or waits for the user to allow
    // the capture. Try again for a while.
    if (m_connectingFor.elapsed() + m_settings.connectRetryMs > m_settings.connectGiveUpMs) {
        qWarning("AudioOutput::audio socket gave up, the helper app does not answer");
        m_ended = true;
        emit ended(false);
        return;
    }
    if (!m_retry.isActive())
        m_retry.start(m_settings.connectRetryMs);
}

void AudioReceiver::pump()
{
    if (!m_socket)
        return;
    qint64 available = m_socket->bytesAvailable();
    if (available <= 0)
        return;
    m_gotData = true;
    if (!m_device) {
        // Nothing can play it: read and forget, so the phone is never stalled
        // and nothing piles up here.
        if (m_buffer.size() < AudioOutput::kReadBufferBytes)
            m_buffer.resize(AudioOutput::kReadBufferBytes);
        while (available > 0) {
            const qint64 n = m_socket->read(m_buffer.data(), qMin<qint64>(available, m_buffer.size()));
            if (n <= 0)
                break;
            m_dropped += n;
            available = m_socket->bytesAvailable();
        }
        return;
    }
    if (available >= AudioOutput::kReadBufferBytes) {
        // The phone is a whole read buffer ahead of the speaker (its clock runs
        // fast, or we stalled): drop the oldest part so the delay stays short.
        qint64 skip = available - AudioOutput::kAudioBufferBytes;
        skip -= skip % AudioOutput::kFrameBytes;
        skip = m_socket->skip(skip);
        if (skip > 0) {
            m_dropped += skip;
            available -= skip;
        }
    }
    qint64 n = qMin<qint64>(available, m_audio->bytesFree());
    n -= n % AudioOutput::kFrameBytes;
    if (n > 0) {
        if (m_buffer.size() < n)
            m_buffer.resize(int(n));
        const qint64 got = m_socket->read(m_buffer.data(), n);
        if (got > 0) {
            const qint64 written = m_device->write(m_buffer.constData(), got);
            if (written > 0)
                m_played += written;
            if (written < got)
                m_dropped += got - qMax<qint64>(written, 0);
        }
    }
    if (m_socket->bytesAvailable() >= AudioOutput::kFrameBytes && !m_pumpLater.isActive())
        m_pumpLater.start();
}
