#pragma once

#include "device/extreme/viewerwindows.h"
#include "device/session/deviceparams.h"
#include "foundation/util/childprocess.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <QTimer>

// Runs the external viewer for one phone and finds its window. Each starter
// searches for its own process only, so two sessions never take the same
// viewer. GUI thread.
class ScrcpyStarter : public QObject
{
    Q_OBJECT
public:
    explicit ScrcpyStarter(QObject *parent = nullptr);
    ~ScrcpyStarter() override;

    void start(DeviceParams params);
    // The viewer's shown window; 0 until found and after the viewer has ended.
    ViewerWindows::Handle hwnd() const { return m_hwnd; }
    ChildProcess *process() const { return m_process; }

    // The viewer's command line for a session's parameters and the settings.
    static QStringList arguments(const DeviceParams &params);

    static constexpr int kSearchIntervalMs = 100;

signals:
    void scrcpyReady();
    // The viewer process has ended; its window is gone with it.
    void scrcpyFinished();
    // The viewer could not be started: the program that was tried and why.
    void startFailed(QString program, QString reason);

private:
    void onStateChanged(ChildProcess::ProcessState state);
    void onSearchTick();
    void drainOutput();

    ChildProcess *m_process = nullptr;
    QTimer m_searchTimer;
    ViewerWindows::Handle m_hwnd = 0;
    // The end of the viewer's output, logged with its state changes.
    QByteArray m_outputTail;
};
