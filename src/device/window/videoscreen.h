#pragma once

#include "keymapping/engine/heldkeys.h"
#include "keymapping/engine/mappinginfo.h"
#include "phonelink/render/sampledcolor.h"

#include <QColor>
#include <QLabel>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QVector>
#include <QWidget>

class QLabel;
class QPushButton;
class QYUVOpenGLWidget;
class KeepRatioWidget;
class MappingNodeLabel;
class QUIBToolBar;
class QUIBToolBox;
class QVBoxLayout;

namespace Ui {
class VideoScreen;
}

// The window of one connected phone: a frameless, translucent top-level window
// with a tool bar above, the picture in an aspect-ratio container and a tool
// box beside it. It turns the user's keyboard, mouse and wheel into the
// session's input signals, behaves like a framed window (drag by the tool bar,
// resize from the edges keeping the picture's ratio, maximise) and draws key
// markers, the scene label, frame counters and the scene guide over the video.
//
// The session is held as a plain QObject: the window names the session's
// signals and slots (mouseEvent, keyEvent, wheelEvent, devicesManagerClick,
// someDevicesClose) and reaches them through Qt's meta-object system, so that
// it can be built, driven and tested without one.
class VideoScreen : public QWidget
{
    Q_OBJECT
public:
    enum EdgeRegion { Top = 0, Bottom, Left, Right, TopLeft, TopRight, BottomLeft, BottomRight, None };
    Q_ENUM(EdgeRegion)

    explicit VideoScreen(QWidget *parent = nullptr);
    ~VideoScreen() override;

    virtual void initUI();
    // A frame size from the phone; a width or height not above 0 is ignored.
    virtual void updateShowSize(const QSize &frameSize);
    // One decoded frame; the planes are read during the call only.
    virtual void updateRender(int width, int height, uint8_t *dataY, uint8_t *dataU, uint8_t *dataV, int linesizeY,
                              int linesizeU, int linesizeV);
    // The session (a `Device`); it outlives the window. Input is forwarded only
    // while one is set and alive.
    virtual void setDevice(QObject *device);
    virtual void setTitle(QString title);
    // The picture area in global screen pixels, 5 pixels inside its border.
    virtual QRect cursorClipRect();

    virtual void setColorSampleEnabled(bool enabled);
    virtual bool isColorSampleEnabled();
    virtual void addColorPoint(int pointId, QPointF pos);
    virtual void clearColorPoints();
    virtual bool colorResult(int pointId, SampledColor &color);
    virtual SampledColorHash colorResults();
    virtual void addScenePoint(int sceneId, int pointId, QPointF pos);
    virtual void clearScenePoints();
    virtual SampledColorHash sceneResults();
    virtual void exitFullScreen();
    virtual QSize videoAreaSize();

    // For the session, the program and tests.
    QObject *device() const { return m_device; }
    QUIBToolBar *toolBar() const;
    QUIBToolBox *toolBox() const;
    KeepRatioWidget *keepRatioWidget() const;
    QWidget *videoWidget() const { return m_videoWidget; }
    QYUVOpenGLWidget *glWidget() const;
    QLabel *fpsLabel() const { return m_fpsLabel; }
    QLabel *sceneLabel() const { return m_sceneLabel; }
    QLabel *fullScreenTip() const { return m_fullScreenTip; }
    QPushButton *guideButton() const;
    QWidget *keyMapperWindow() const { return m_keyMapperWindow; }
    // An editor left open by an earlier session of this phone becomes this
    // window's editor, unless it has one: its button then raises that one.
    void adoptKeyMapperWindow(QWidget *editor);
    const QList<MappingNodeLabel *> &markers() const { return m_markers; }
    bool isShowKeysPosition() const { return m_showKeysPosition; }
    bool isMappingActive() const { return m_mappingActive; }
    bool isCursorGrabbed() const { return m_cursorGrabbed; }
    QSize showFrameSize() const { return m_frameSize; }
    float widthHeightRatio() const { return m_widthHeightRatio; }
    EdgeRegion edgeRegion() const { return m_edgeRegion; }
    // The running package as the session last reported it.
    QString runningPackage() const { return m_runningPackage; }
    // Whether the key press that is activating a shortcut is a held key's
    // repeat: the window's shortcuts act once per press of their keys.
    bool isShortcutRepeat() const { return m_shortcutRepeat; }

    // Cuts to at most 4 (a text starting with an ideograph) or 6 characters and
    // "..": whole characters, never half of a surrogate pair.
    static QString elideText(QString text);
    // The text of a marker for one engine entry (empty for a red dot).
    static QString markerText(const MappingNodePosInfo &info);

    EdgeRegion edgeRegionAt(int x, int y);
    void decorationSize(int *width, int *height);
    // The picture's size for a frame on a screen's available area, with the
    // window's bars and margins around it: the whole window fits the area.
    static QSize videoSizeFor(const QSize &frameSize, const QRect &available, const QSize &decoration);

signals:
    void colorSimpleFinished();
    void scenseColorSimpleFinished();
    void androidHomeClick();
    void androidReturnClick();
    void androidTaskListClick();
    void androidPwrClick();
    void androidScreenoffClick();
    void androidVolZovo();
    void androidVolMinus();
    void androidExpandNotifyClick();
    void devicesManagerClick();
    void phoneCursorClick();
    void audioClick();
    void scenseChange(int scenseId);
    void moved(QPoint pos);
    // Forwarded input, positions mapped into the video widget. `setDevice`
    // relays them to the session's mouseEvent, wheelEvent and keyEvent.
    void deviceMouseEvent(const QMouseEvent *event, QSize frameSize, QSize showSize);
    void deviceWheelEvent(const QWheelEvent *event, QSize frameSize, QSize showSize);
    void deviceKeyEvent(const QKeyEvent *event, QSize frameSize, QSize showSize);
    // Another window took the keys: the keys held here will be released there.
    void keyFocusLost();
    // The phone's picture changed its size (it turned): whatever was placed
    // on its old place on the screen no longer is on the picture.
    void pictureResized();

public slots:
    virtual void onFPSUpdate(uint rendered);
    virtual void onFPSUpdateAll(uint fps, uint skipped, uint send, uint recv, uint dec, uint render);
    virtual void onScenseUpdate(int id, QString scenseName);
    virtual void onShowMaxSignal();
    virtual void onWidgetColorSimpleFinished();
    virtual void onWidgetScenseColorSimpleFinished();
    virtual void onGrabCursor(bool grab);
    virtual void onFullScreenPlay();
    virtual void onKeyboardSettingClicked();
    virtual void onShowMapppingPos(bool isShow);
    virtual void onToolboxReleaseInputClick(QString key);
    virtual void onMappingPosChange(QVector<MappingNodePosInfo> changeList);
    virtual void onKeyMapingChange(KeyMapChangeInfo info);
    virtual void onInputProcessStatusChange(bool isRelease);
    virtual void onPhoneCursorStatusChange(bool isOn);
    virtual void onAudioStatusChange(bool isOn);
    virtual void onToolboxHideChanged();
    virtual void onRunnningAppChanged(QString packageName);
    virtual void screenShot(QString fileName);

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    virtual void initToolBoxConnections();
    // Sizes the window to the frame on its screen, bars and margins around it.
    void fitToFrame();
    // Markers, guide and tip where the picture now is.
    void placeOverlays();
    virtual QRect availableScreenRect();
    virtual void centerOnScreen();
    virtual void initToolBarConnections();
    virtual void hideBars();
    virtual void showBars();
    virtual void clearLayoutMargins();
    virtual void restoreLayoutMargins();
    virtual void hideMappingMarkers();
    virtual void showMappingMarkers();
    virtual void showRedDotOnly();
    // The picture's widget, hidden until the first frame can be drawn.
    void showVideoWidget(const QSize &frameSize);
    // The first frame on the picture's surface, the widget after it.
    void showPictureFirst();
    // The toolkit's record of where the window is, mended where it lags
    // behind the window manager.
    void syncPositionWithScreen();
    virtual void clearMappingMarkers();
    virtual void showKeymappingGuide(KeyMapChangeInfo info, bool count);

    // Frame behaviour (dragging, edge resizing); true when the event was used.
    bool framePress(QMouseEvent *event);
    bool frameMove(QMouseEvent *event);
    bool frameRelease(QMouseEvent *event);
    bool frameDoubleClick(QMouseEvent *event);
    void forwardMouse(QMouseEvent *event);
    // The size the session maps positions into: the decoded frame's for the
    // picture widget, the widget's own for a stand-in child.
    QSize forwardFrameSize() const;
    bool inKeepRatioArea(const QPoint &windowPos) const;
    bool isMaximizedOrFullScreen() const;

    QSize m_frameSize{-1, -1};
    float m_widthHeightRatio = 0.5f;
    QPointer<QYUVOpenGLWidget> m_yuvOpenGLWidget;
    QPointer<QObject> m_device;
    QPointer<QLabel> m_fpsLabel;
    QPointer<QLabel> m_sceneLabel;
    QPointer<QWidget> m_keyMapperWindow;
    QPointer<QPushButton> m_guideButton;
    KeyMapChangeInfo m_keyMapChangeInfo;
    QPointer<QWidget> m_videoWidget;
    QPoint m_dragAnchor;
    bool m_moving = false;
    bool m_cursorGrabbed = false;
    EdgeRegion m_edgeRegion = None;
    bool m_resizing = false;
    Qt::WindowStates m_savedWindowState = Qt::WindowNoState;
    int m_layoutMargins[4] = {10, 10, 10, 10}; // left, right, top, bottom
    bool m_showKeysPosition = true;
    QList<MappingNodeLabel *> m_markers;
    bool m_mappingActive = true;
    Ui::VideoScreen *ui = nullptr;
    QPointer<QLabel> m_fullScreenTip;
    QColor m_backgroundColor{36, 36, 36};
    QString m_runningPackage;
    // Buttons whose press reached the session: only their releases follow.
    Qt::MouseButtons m_forwardedButtons;
    // The user's choice about the tool box outlives full screen.
    bool m_toolBoxHiddenBeforeFullScreen = false;
    // The keys down, as the shortcuts see them.
    HeldKeys m_shortcutKeys;
    bool m_shortcutRepeat = false;
    // The frame changed size in full screen: the window fits it once full screen ends.
    bool m_fitAfterFullScreen = false;
};
