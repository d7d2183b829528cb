#pragma once

// The device-side server as the program sees it, plugged into the phone
// simulator: started by the app_process launch through adb shell, it connects
// out through a reverse tunnel or answers on a forward tunnel, sends the 68-byte
// device block and then the video stream, and keeps the control socket. Written
// apart from the program's own server code.

#include "support/phonesim/controlrecorder.h"
#include "support/phonesim/videostreamfixture.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace PhoneSim {

class PhoneSimulator;
struct DeviceServerShared;

struct DeviceServerLaunch
{
    QString serial;
    QString command;   // the whole shell command
    QString classPath; // the value of CLASSPATH=
    QStringList args;  // the words after the main class
    bool started = false;
    // When the launch reached the phone (DeviceServerSim::clockMs): the
    // connect delay runs from here.
    qint64 atMs = 0;
};

class DeviceServerSim : public QObject
{
    Q_OBJECT
public:
    enum class BlockMoment {
        AfterConnect, // as soon as the connections it belongs after are made
        OnRequest,    // when the test calls sendDeviceBlock()
        Never,
    };

    // Registers the launch command with the simulator's shell. The servers it
    // starts live in the simulator's thread; everything here may be called from
    // the test's thread at any time.
    explicit DeviceServerSim(PhoneSimulator *simulator, QObject *parent = nullptr);
    ~DeviceServerSim() override;

    // Extreme mode: socket "scrcpyEx", one control connection, the block on it
    // only through the reverse tunnel, no dummy byte and no video.
    void setExtreme(bool extreme);
    void setDeviceInfo(const QByteArray &name, quint16 width, quint16 height);
    // Exact bytes sent in place of the block made from the device info.
    void setRawDeviceBlock(const QByteArray &bytes);
    // How long after the launch it connects out (reverse tunnel) or starts
    // listening (forward tunnel), as app_process takes its time on a phone; -1 never.
    void setConnectDelay(int ms);
    void setBlockMoment(BlockMoment moment);
    // Forward tunnel: accept every connection and send nothing at all.
    void setForwardSilent(bool silent);
    // Only the next n servers started are silent; the later ones answer.
    void setForwardSilentRuns(int n);
    // Forward tunnel: the next n servers started (-1: all) send the first
    // byte, then close each connection, as a server that fails right after
    // it took them.
    void setForwardBrokenRuns(int n);
    // The block goes out in two writes: the first bytes, then the rest delayMs later.
    void setBlockSplit(int firstBytes, int delayMs);
    // Every server started prints this (on its standard output, then its error
    // output) and ends at once with the code, as one that refuses to run does.
    void setExitAtLaunch(const QByteArray &out, const QByteArray &err, int exitCode = 1);
    // A paced stream starts the clip again after its last frame, for ever.
    void setVideoLoop(bool loop);
    // When the adb shell that started a server ends, the server keeps running
    // with its sockets open (a phone whose process is not killed with the shell).
    void setKeepSocketsAfterShell(bool keep);
    // The stream that follows the block on the video socket; none by default.
    void setVideo(const H264Clip &clip, VideoFault fault = VideoFault::None, int atFrame = 0, bool realTime = false);
    // Every running server's stream goes on with this clip from its next packet
    // (new parameter sets, then a key frame), as a phone's does when its picture
    // changes size, turned on its side; servers started later stream it too.
    void switchVideo(const H264Clip &clip);
    // Instead of the clip, hands the video socket to the caller right after the
    // device block: a duplicate of its descriptor (non-blocking, owned by the
    // caller), on the simulator's thread. Benchmarks write their own paced stream.
    void setVideoWriter(std::function<void(int fd)> writer);
    // Called on the simulator's thread with each control message as soon as it
    // is read, so a benchmark can time its arrival.
    void setControlObserver(std::function<void(const ControlRecord &record)> observer);

    // On every running server.
    void sendDeviceBlock();
    // The server dies: its sockets close and the shell stream ends with the code.
    void crash(int exitCode = 1);

    // The adb shell of every running server ends with the code; the servers
    // stop with it unless they keep their sockets (setKeepSocketsAfterShell).
    void endShell(int exitCode = 0);

    QList<DeviceServerLaunch> launches() const;
    int running() const;
    // Connections the running servers made (reverse) or accepted (forward), in all.
    int connections() const;
    int blocksSent() const;
    // What the client wrote on control sockets, message by message, in order.
    QList<ControlRecord> controlRecords() const;
    QByteArray controlBytes() const;

    // The phone's messages, on the control socket of every running server.
    void sendClipboard(const QByteArray &utf8);
    void sendScreen(int width, int height, int rotation);
    void sendCounterTick();

    static QString socketName(bool extreme);
    // The monotonic clock of the launch times, in milliseconds.
    static qint64 clockMs();

private:
    std::shared_ptr<DeviceServerShared> m_shared;
};

} // namespace PhoneSim
