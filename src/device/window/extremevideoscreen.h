#pragma once

#include "device/window/videoscreen.h"

#include <QLabel>
#include <QPointer>

#include "device/extreme/scrcpywindow.h"

// The device window of extreme mode: the external viewer's window lies in a host
// window under it, and its picture area is all but transparent, so the viewer's
// picture shows through while keyboard and mouse still reach this window. The
// see-through needs a compositing manager. Sampling and screenshots are served
// by the host window.
class ExtremeVideoScreen : public VideoScreen
{
    Q_OBJECT
public:
    explicit ExtremeVideoScreen(QWidget *parent = nullptr);
    ~ExtremeVideoScreen() override;

    void initUI() override;
    // Starts the viewer with the session's parameters.
    void startScrcpy();
    ScrcpyWindow *scrcpyWindow() const { return m_scrcpyWindow; }
    // A picture of the viewer's window; false, and no file, without one.
    bool saveScreenShot(const QString &fileName);
    // What the picture area says when the viewer could not be started; hidden otherwise.
    QLabel *viewerMessage() const { return m_viewerMessage; }

    bool eventFilter(QObject *watched, QEvent *event) override;

    void setColorSampleEnabled(bool enabled) override;
    bool isColorSampleEnabled() override;
    void addColorPoint(int pointId, QPointF pos) override;
    void clearColorPoints() override;
    bool colorResult(int pointId, SampledColor &color) override;
    SampledColorHash colorResults() override;
    void addScenePoint(int sceneId, int pointId, QPointF pos) override;
    void clearScenePoints() override;
    SampledColorHash sceneResults() override;

signals:
    void windowActivate();

public slots:
    void screenShot(QString fileName) override;
    void onScenseUpdate(int id, QString scenseName) override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void followContainer(QSize size);
    void bringToFront();
    void onViewerStartFailed(const QString &program, const QString &reason);

    // The host deletes itself when the user closes it: guarded.
    QPointer<ScrcpyWindow> m_scrcpyWindow;
    QPointer<QLabel> m_viewerMessage;
    // Where the viewer was last sent back to after the window manager put it
    // elsewhere, and how often: a manager that insists wins after a few tries.
    QPoint m_returnTarget;
    int m_returns = 0;
};
