#include "videoscreen.h"

#include "device/window/mappingnodelabel.h"
#include "device/window/usageevents.h"
#include "device/window/videoscreen_ui.h"
#include "foundation/config/config.h"
#include "foundation/mousetap/mousetap.h"
#include "foundation/tracking/analyticsnames.h"
#include "foundation/webapi/quibapiclient.h"
#include "keymapping/keynames/keyname.h"
#include "phonelink/render/qyuvopenglwidget.h"
#include "phonelink/render/yuvsurfacewindow.h"

#include <QDebug>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>

namespace {

// The tool bar and the tool box cannot shrink below these; the picture is never
// made smaller than what they leave for it.
constexpr int kMinVideoWidth = 360;
constexpr int kMinVideoHeight = 400;

constexpr int kEscapeTipMs = 800;

} // namespace

VideoScreen::VideoScreen(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::VideoScreen)
{
    ui->setupUi(this);
    const QMargins margins = ui->videoScreenLayout->contentsMargins();
    m_layoutMargins[0] = margins.left();
    m_layoutMargins[1] = margins.right();
    m_layoutMargins[2] = margins.top();
    m_layoutMargins[3] = margins.bottom();

    setWindowIcon(QIcon(":/assets/images/logo-trim-s-bg-white.png"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);

    initToolBarConnections();
    initToolBoxConnections();

    DeviceUsage::sendEvent(AnalyticsNames::page_device, AnalyticsNames::category_system, AnalyticsNames::wp_show,
                           "device", -1);
    DeviceUsage::sendEvent(AnalyticsNames::page_system, AnalyticsNames::category_system,
                           AnalyticsNames::wp_dev_connected, QUIBApi::kPackageVersion, -1);
    DeviceUsage::sendEvent(AnalyticsNames::page_connected, AnalyticsNames::category_system,
                           AnalyticsNames::wp_dev_connected, QUIBApi::kPackageVersion, -1);
}

VideoScreen::~VideoScreen()
{
    // The markers are children of the video widget and go with it.
    m_markers.clear();
    delete ui;
}

QUIBToolBar *VideoScreen::toolBar() const
{
    return ui->toolBarWidget;
}

QUIBToolBox *VideoScreen::toolBox() const
{
    return ui->toolBoxWidget;
}

KeepRatioWidget *VideoScreen::keepRatioWidget() const
{
    return ui->keepRatioWigdet;
}

QYUVOpenGLWidget *VideoScreen::glWidget() const
{
    return m_yuvOpenGLWidget;
}

QPushButton *VideoScreen::guideButton() const
{
    return m_guideButton;
}

void VideoScreen::initUI()
{
    setAttribute(Qt::WA_DeleteOnClose);
    if (!m_videoWidget) {
        auto *gl = new QYUVOpenGLWidget(this);
        m_yuvOpenGLWidget = gl;
        // The picture and what lies over it in one pass on a GL window of its
        // own, drawn off the GUI thread: keys never wait for a frame.
        gl->setNativeSurfaceEnabled(true);
        gl->hide();
        m_videoWidget = gl;
    }
    ui->keepRatioWigdet->setWidget(m_videoWidget);
    ui->keepRatioWigdet->setWidthHeightRatio(m_widthHeightRatio);

    auto *fps = new QLabel(m_videoWidget);
    fps->setObjectName("fpsLabel");
    fps->setTextFormat(Qt::PlainText);
    fps->move(2, 24);
    fps->setMinimumWidth(500);
    QFont fpsFont = fps->font();
    fpsFont.setPointSize(10);
    fpsFont.setBold(true);
    fps->setFont(fpsFont);
    fps->setStyleSheet("QLabel {color: #00FF00;}");
    // The session connects the statistics when ShowStats is on, whatever
    // ShowFPS says: the label must then be there to show them.
    fps->setVisible(Config::instance()->getShowFPS() || Config::instance()->getShowStats());
    m_fpsLabel = fps;

    const QString a = QString::number(MappingNodeLabel::keysAlpha(), 'g', 6);
    auto *scene = new QLabel(m_videoWidget);
    scene->setObjectName("sceneLabel");
    // Scene names come from key maps: shown as typed, never as markup.
    scene->setTextFormat(Qt::PlainText);
    scene->move(0, 0);
    scene->setStyleSheet(QString("padding:2px; background-color: rgba(36, 36, 36, %2); border-radius: 0px; "
                                 "color: rgba(255, 255, 0, %3); font-size:10pt;")
                             .arg(a, a));
    m_sceneLabel = scene;
    m_showKeysPosition = Config::instance()->getShowKeysPosition();
    // An empty label would show as a bare dark box until the first scene arrives.
    scene->setVisible(m_showKeysPosition && !scene->text().isEmpty());

    auto *tip = new QLabel(m_videoWidget);
    tip->setObjectName("fullScreenTip");
    tip->setText(QStringLiteral("Alt + Enter ") + tr("exit fullscreen"));
    tip->setStyleSheet("padding:6px; border: 2px solid rgb(36, 36, 36); background-color: rgb(0, 0, 0); "
                       "border-radius: 4px; color: rgb(255, 255, 255); font-size:14pt;");
    tip->adjustSize();
    tip->hide();
    m_fullScreenTip = tip;

    for (QWidget *w : {static_cast<QWidget *>(this), ui->mainWidget, ui->contentWidget,
                       static_cast<QWidget *>(ui->toolBarWidget), static_cast<QWidget *>(ui->toolBoxWidget),
                       m_videoWidget.data(), static_cast<QWidget *>(ui->keepRatioWigdet)}) {
        if (w)
            w->setMouseTracking(true);
    }
    ui->keepRatioWigdet->setStyleSheet(
        "KeepRatioWidget { background-image:url(:/assets/images/bg/color_bg_black.png); }");

    if (m_yuvOpenGLWidget) {
        // A frame that came before the surface could draw shows now.
        connect(m_yuvOpenGLWidget, &QYUVOpenGLWidget::readyToShow, this, [this] {
            if (m_yuvOpenGLWidget->frameSize().isValid())
                showPictureFirst();
        });
        connect(m_yuvOpenGLWidget, &QYUVOpenGLWidget::pictureUp, this,
                [this] { showVideoWidget(m_yuvOpenGLWidget->frameSize()); });
        connect(m_yuvOpenGLWidget, &QYUVOpenGLWidget::colorSimpleFinished, this,
                &VideoScreen::onWidgetColorSimpleFinished);
        connect(m_yuvOpenGLWidget, &QYUVOpenGLWidget::scenseColorSimpleFinished, this,
                &VideoScreen::onWidgetScenseColorSimpleFinished);
    }
}

void VideoScreen::setDevice(QObject *device)
{
    // By name: the session's class lives beside the window and is not needed to
    // build or test it.
    const struct
    {
        QObject *sender;
        const char *signal;
        const char *relay;
    } relays[] = {
        {this, SIGNAL(devicesManagerClick()), SIGNAL(devicesManagerClick())},
        {ui->toolBarWidget, SIGNAL(closeWinSignal()), SIGNAL(someDevicesClose())},
        {this, SIGNAL(deviceMouseEvent(const QMouseEvent *, QSize, QSize)),
         SIGNAL(mouseEvent(const QMouseEvent *, QSize, QSize))},
        {this, SIGNAL(deviceWheelEvent(const QWheelEvent *, QSize, QSize)),
         SIGNAL(wheelEvent(const QWheelEvent *, QSize, QSize))},
        {this, SIGNAL(deviceKeyEvent(const QKeyEvent *, QSize, QSize)),
         SIGNAL(keyEvent(const QKeyEvent *, QSize, QSize))},
    };
    // Only the relays: what the session itself wired to the window stays.
    if (m_device) {
        for (const auto &relay : relays)
            disconnect(relay.sender, relay.signal, m_device, relay.relay);
    }
    m_device = device;
    if (!device)
        return;
    for (const auto &relay : relays) {
        // A missing signal is a wiring fault worth a warning.
        if (!connect(relay.sender, relay.signal, device, relay.relay))
            qWarning() << "VideoScreen::setDevice: the session has no signal" << relay.relay + 1;
    }
}

void VideoScreen::setTitle(QString title)
{
    ui->toolBarWidget->setTitle(title);
    setWindowTitle(title);
}

void VideoScreen::initToolBarConnections()
{
    QUIBToolBar *bar = ui->toolBarWidget;
    connect(bar, &QUIBToolBar::closeWinSignal, this, &QWidget::close);
    connect(bar, &QUIBToolBar::showMaxWinSignal, this, &VideoScreen::onShowMaxSignal);
    connect(bar, &QUIBToolBar::showMinWinSignal, this, &QWidget::showMinimized);
    connect(bar, &QUIBToolBar::toolboxClick, this, &VideoScreen::onToolboxHideChanged);
    connect(bar, &QUIBToolBar::devicesClick, this, &VideoScreen::devicesManagerClick);
}

void VideoScreen::initToolBoxConnections()
{
    QUIBToolBox *box = ui->toolBoxWidget;
    connect(box, &QUIBToolBox::androidHomeClick, this, &VideoScreen::androidHomeClick);
    connect(box, &QUIBToolBox::androidReturnClick, this, &VideoScreen::androidReturnClick);
    connect(box, &QUIBToolBox::androidTaskListClick, this, &VideoScreen::androidTaskListClick);
    connect(box, &QUIBToolBox::androidPwrClick, this, &VideoScreen::androidPwrClick);
    connect(box, &QUIBToolBox::androidScreenoffClick, this, &VideoScreen::androidScreenoffClick);
    connect(box, &QUIBToolBox::androidVolMinus, this, &VideoScreen::androidVolMinus);
    connect(box, &QUIBToolBox::androidVolZovo, this, &VideoScreen::androidVolZovo);
    connect(box, &QUIBToolBox::androidExpandNotifyClick, this, &VideoScreen::androidExpandNotifyClick);
    connect(box, &QUIBToolBox::phoneCursorClick, this, &VideoScreen::phoneCursorClick);
    connect(box, &QUIBToolBox::audioClick, this, &VideoScreen::audioClick);
    connect(box, &QUIBToolBox::changeSceneBtnClick, this, &VideoScreen::scenseChange);
    connect(box, &QUIBToolBox::keyboardSettingClick, this, &VideoScreen::onKeyboardSettingClicked);
    connect(box, &QUIBToolBox::fullScreenPlayClick, this, &VideoScreen::onFullScreenPlay);
    connect(box, &QUIBToolBox::showMappingsSignal, this, &VideoScreen::onShowMapppingPos);
    connect(box, &QUIBToolBox::btnHideClick, this, &VideoScreen::onToolboxHideChanged);
    connect(box, &QUIBToolBox::keymappingToggleClick, this, &VideoScreen::onToolboxReleaseInputClick);

    // Held, each acts once: a second full-screen switch or marker toggle per
    // repeat of the keys would flicker the window.
    auto *fullScreen = new QShortcut(QKeySequence("Alt+Return"), this);
    fullScreen->setContext(Qt::WindowShortcut);
    fullScreen->setAutoRepeat(false);
    connect(fullScreen, &QShortcut::activated, box, [this, box]() {
        if (!isShortcutRepeat())
            emit box->fullScreenPlayClick();
    });
    auto *showMappings = new QShortcut(QKeySequence("Alt+H"), this);
    showMappings->setContext(Qt::WindowShortcut);
    showMappings->setAutoRepeat(false);
    // The button may be hidden among the "more" tools: click() works anyway.
    connect(showMappings, &QShortcut::activated, box, [this, box]() {
        if (!isShortcutRepeat())
            box->showMappingsButton()->click();
    });
}

void VideoScreen::onPhoneCursorStatusChange(bool isOn)
{
    ui->toolBoxWidget->on_phone_cursor_state_changed(isOn);
}

void VideoScreen::onAudioStatusChange(bool isOn)
{
    ui->toolBoxWidget->on_audio_state_changed(isOn);
}

void VideoScreen::onToolboxReleaseInputClick(QString key)
{
    // A key map without a switch key (or before the first one) names none: the
    // engine must not see a made-up key.
    const int code = KeyName::qtKeyValue(key);
    if (code < 0) {
        qDebug() << "VideoScreen::onToolboxReleaseInputClick no switch key" << key;
        return;
    }
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, QString(), false, 1);
    QCoreApplication::sendEvent(this, &press);
    QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, QString(), false, 1);
    QCoreApplication::sendEvent(this, &release);
}

void VideoScreen::screenShot(QString fileName)
{
    Q_UNUSED(fileName)
}

QRect VideoScreen::cursorClipRect()
{
    // Where the picture is as the window system shows it: the toolkit's own
    // record of the window's place can lag behind the window manager's, and a
    // capture made from it would hold the pointer where the picture is not.
    QWindow *native = windowHandle();
    QRect area;
    YuvSurfaceWindow *surface = m_yuvOpenGLWidget ? m_yuvOpenGLWidget->nativeSurface() : nullptr;
    if (surface && surface->isVisible()) {
        native = surface;
        area = QRect(QPoint(), surface->size());
    } else {
        const QWidget *picture =
            m_videoWidget && m_videoWidget->isVisible() ? m_videoWidget.data() : ui->keepRatioWigdet;
        area = QRect(picture->mapTo(this, QPoint(0, 0)), picture->size());
    }
    const QRect onScreen = MouseTap::getInstance()->screenRect(native, area);
    return onScreen.isEmpty() ? QRect() : onScreen.adjusted(5, 5, -5, -5);
}

void VideoScreen::syncPositionWithScreen()
{
    // The window's native window is made before it shows (the picture's
    // surface needs it early), and the toolkit may then keep the place it had
    // before the window manager put it elsewhere: whatever is placed by it (a
    // window opened from here, the viewer of extreme mode) would be misplaced.
    // Asking to be where the window is makes the window manager say so.
    QWindow *window = windowHandle();
    if (!window || !window->isVisible() || windowState() != Qt::WindowNoState)
        return;
    const QRect onScreen = MouseTap::getInstance()->screenRect(window, QRect(QPoint(), window->size()));
    if (onScreen.isEmpty() || onScreen.topLeft() == window->position())
        return;
    qInfo() << "device window is at" << onScreen.topLeft() << "on the screen, not at" << window->position();
    window->setPosition(onScreen.topLeft());
}

void VideoScreen::setColorSampleEnabled(bool enabled)
{
    if (m_yuvOpenGLWidget)
        m_yuvOpenGLWidget->setColorSampleEnabled(enabled);
}

bool VideoScreen::isColorSampleEnabled()
{
    return m_yuvOpenGLWidget ? m_yuvOpenGLWidget->isColorSampleEnabled() : true;
}

void VideoScreen::addColorPoint(int pointId, QPointF pos)
{
    if (m_yuvOpenGLWidget)
        m_yuvOpenGLWidget->addColorPoint(pointId, pos);
}

void VideoScreen::clearColorPoints()
{
    if (m_yuvOpenGLWidget)
        m_yuvOpenGLWidget->clearColorPoints();
}

bool VideoScreen::colorResult(int pointId, SampledColor &color)
{
    return m_yuvOpenGLWidget ? m_yuvOpenGLWidget->colorResult(pointId, color) : false;
}

SampledColorHash VideoScreen::colorResults()
{
    return m_yuvOpenGLWidget ? m_yuvOpenGLWidget->colorResults() : SampledColorHash();
}

void VideoScreen::addScenePoint(int sceneId, int pointId, QPointF pos)
{
    if (m_yuvOpenGLWidget)
        m_yuvOpenGLWidget->addScenePoint(sceneId, pointId, pos);
}

void VideoScreen::clearScenePoints()
{
    if (m_yuvOpenGLWidget)
        m_yuvOpenGLWidget->clearScenePoints();
}

SampledColorHash VideoScreen::sceneResults()
{
    return m_yuvOpenGLWidget ? m_yuvOpenGLWidget->sceneResults() : SampledColorHash();
}

QSize VideoScreen::videoAreaSize()
{
    return m_videoWidget ? forwardFrameSize() : QSize(0, 0);
}

QSize VideoScreen::forwardFrameSize() const
{
    // The phone's server takes touches only in the size of the picture it sends:
    // the decoded frame's, or before the first frame the size the phone announced
    // (a key pressed then must not name an empty screen).
    if (m_yuvOpenGLWidget && m_videoWidget == m_yuvOpenGLWidget) {
        const QSize decoded = m_yuvOpenGLWidget->frameSize();
        if (decoded.width() > 0 && decoded.height() > 0)
            return decoded;
        return m_frameSize.width() > 0 && m_frameSize.height() > 0 ? m_frameSize : QSize(0, 0);
    }
    return m_videoWidget ? m_videoWidget->frameSize() : QSize();
}

void VideoScreen::onWidgetColorSimpleFinished()
{
    emit colorSimpleFinished();
}

void VideoScreen::onWidgetScenseColorSimpleFinished()
{
    emit scenseColorSimpleFinished();
}

void VideoScreen::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    emit moved(ui->keepRatioWigdet->mapToGlobal(QPoint(0, 0)));
}

// ---- frames and sizes ----

void VideoScreen::updateRender(int width, int height, uint8_t *dataY, uint8_t *dataU, uint8_t *dataV, int linesizeY,
                               int linesizeU, int linesizeV)
{
    if (width <= 0 || height <= 0 || !dataY || !dataU || !dataV)
        return;
    QYUVOpenGLWidget *gl = m_yuvOpenGLWidget;
    // The widget draws the frames itself once shown; with a picture surface
    // the frame goes to the surface first, and the widget (whose own GL is
    // made on this thread when it first shows) follows the first picture.
    const bool first = gl && gl->isHidden();
    if (first && !gl->nativeSurface())
        showVideoWidget(QSize(width, height));
    updateShowSize(QSize(width, height));
    if (gl) {
        gl->setFrameSize(QSize(width, height));
        gl->updateTextures(dataY, dataU, dataV, linesizeY, linesizeU, linesizeV);
    }
    if (first && gl->isHidden())
        showPictureFirst();
}

void VideoScreen::showPictureFirst()
{
    QYUVOpenGLWidget *gl = m_yuvOpenGLWidget;
    // A surface still making its GL shows the frames once it can (readyToShow).
    if (!gl || !gl->isHidden() || gl->isSurfacePending())
        return;
    if (!gl->showSurfaceAhead())
        showVideoWidget(gl->frameSize());
}

void VideoScreen::showVideoWidget(const QSize &frameSize)
{
    if (!m_yuvOpenGLWidget || !m_yuvOpenGLWidget->isHidden())
        return;
    qInfo() << "try show update video form.";
    m_yuvOpenGLWidget->show();
    qInfo() << QString("frame size in %1 %2").arg(frameSize.width()).arg(frameSize.height());
    // The markers were placed while the widget had no size.
    if (m_showKeysPosition && m_mappingActive)
        showMappingMarkers();
    else
        showRedDotOnly();
}

void VideoScreen::updateShowSize(const QSize &frameSize)
{
    // A phone may announce a width or height of 0: the ratio would be infinite.
    if (frameSize.width() <= 0 || frameSize.height() <= 0) {
        qWarning() << "updateShowSize ignores the frame size" << frameSize;
        return;
    }
    if (frameSize == m_frameSize)
        return;

    const bool resized = m_frameSize.isValid();
    m_frameSize = frameSize;
    m_widthHeightRatio = float(frameSize.width()) / float(frameSize.height());
    ui->keepRatioWigdet->setWidthHeightRatio(m_widthHeightRatio);
    // A phone turned in full screen stays there: the picture fits the screen
    // anew, and the window the frame once full screen ends.
    if (isFullScreen()) {
        qInfo() << "updateShowSize in full screen" << frameSize;
        m_fitAfterFullScreen = true;
        placeOverlays();
    } else {
        fitToFrame();
    }
    if (resized)
        emit pictureResized();
}

void VideoScreen::fitToFrame()
{
    m_fitAfterFullScreen = false;
    const QRect r = availableScreenRect();
    qInfo() << "updateShowSize" << m_frameSize << r;
    if (r.isEmpty()) {
        qCritical() << "video window screen rect is empty";
        return;
    }
    int dw = 0;
    int dh = 0;
    decorationSize(&dw, &dh);
    const QSize target = videoSizeFor(m_frameSize, r, QSize(dw, dh)) + QSize(dw, dh);
    if (target != size()) {
        resize(target);
        centerOnScreen();
    }
}

QSize VideoScreen::videoSizeFor(const QSize &frameSize, const QRect &available, const QSize &decoration)
{
    const float ratio = float(frameSize.width()) / float(frameSize.height());
    int w = 0;
    int h = 0;
    if (ratio < 1.0f) {
        h = std::min(frameSize.height(), available.height() - 160);
        w = int(float(h) * ratio);
    } else {
        w = int(std::min(float(frameSize.width()), float(available.width()) / 1.5f));
        h = int(float(w) / ratio);
    }
    // The bars cannot shrink below these: a small picture is raised to them,
    // keeping its ratio.
    if (h < kMinVideoHeight) {
        h = kMinVideoHeight;
        w = int(float(h) * ratio);
    }
    if (w < kMinVideoWidth) {
        w = kMinVideoWidth;
        h = int(float(w) / ratio);
    }
    // But the window always fits the screen: a raised picture gives way to it
    // (on a small desktop a tall phone would otherwise reach below the panel).
    const int maxW = std::max(1, available.width() - decoration.width());
    const int maxH = std::max(1, available.height() - decoration.height());
    if (h > maxH) {
        h = maxH;
        w = std::max(1, int(float(h) * ratio));
    }
    if (w > maxW) {
        w = maxW;
        h = std::max(1, int(float(w) / ratio));
    }
    return QSize(w, h);
}

void VideoScreen::decorationSize(int *width, int *height)
{
    const QMargins m = ui->videoScreenLayout->contentsMargins();
    // The hidden flag, not isVisible(): the window may not be shown yet.
    *width = m.left() + m.right() + (ui->toolBoxWidget->isHidden() ? 0 : ui->toolBoxWidget->width());
    *height = m.top() + m.bottom() + ui->toolBarWidget->height();
}

QRect VideoScreen::availableScreenRect()
{
    QScreen *screen = nullptr;
    if (windowHandle())
        screen = windowHandle()->screen();
    if (!screen)
        screen = QGuiApplication::screenAt(geometry().center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void VideoScreen::centerOnScreen()
{
    QRect target;
    if (isFullScreen()) {
        if (QScreen *primary = QGuiApplication::primaryScreen())
            target = primary->geometry();
    } else {
        target = availableScreenRect();
    }
    if (target.isEmpty()) {
        qWarning() << "getScreenRect is empty";
        return;
    }
    move(target.center() - QRect(0, 0, width(), height()).center());
}

// ---- full screen and the bars ----

void VideoScreen::onFullScreenPlay()
{
    if (isFullScreen()) {
        exitFullScreen();
        return;
    }
    hideBars();
    clearLayoutMargins();
    m_savedWindowState = windowState();
    showFullScreen();
}

void VideoScreen::exitFullScreen()
{
    showBars();
    if (m_savedWindowState & Qt::WindowMaximized) {
        clearLayoutMargins();
        showMaximized();
    } else {
        restoreLayoutMargins();
        showNormal();
        if (m_fitAfterFullScreen)
            fitToFrame();
    }
}

void VideoScreen::hideBars()
{
    m_toolBoxHiddenBeforeFullScreen = ui->toolBoxWidget->isHidden();
    ui->toolBarWidget->hide();
    ui->toolBoxWidget->hide();
}

void VideoScreen::showBars()
{
    ui->toolBarWidget->show();
    // A tool box the user had hidden stays hidden, with its button on the bar.
    if (!m_toolBoxHiddenBeforeFullScreen)
        ui->toolBoxWidget->show();
    m_toolBoxHiddenBeforeFullScreen = false;
}

void VideoScreen::onToolboxHideChanged()
{
    // The picture's container as laid out now (a state change may have left a
    // layout pending); the picture inside may be a pixel short of it.
    ui->videoScreenLayout->activate();
    const QSize videoSize = ui->keepRatioWigdet->size();
    ui->toolBoxWidget->setVisible(ui->toolBoxWidget->isHidden());
    ui->toolBarWidget->setToolboxShown(!ui->toolBoxWidget->isHidden());
    int dw = 0;
    int dh = 0;
    decorationSize(&dw, &dh);
    resize(videoSize.width() + dw, videoSize.height() + dh);
}

void VideoScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeOverlays();
}

void VideoScreen::placeOverlays()
{
    if (m_showKeysPosition && m_mappingActive)
        showMappingMarkers();
    else
        showRedDotOnly();
    if (m_guideButton)
        showKeymappingGuide(m_keyMapChangeInfo, false);
    if (m_fullScreenTip && m_videoWidget) {
        m_fullScreenTip->move(qRound(m_videoWidget->width() / 2.0) - qRound(m_fullScreenTip->width() / 2.0),
                              qRound(m_videoWidget->height() / 2.0) - qRound(m_fullScreenTip->height() / 2.0));
    }
}

// ---- input ----

bool VideoScreen::inKeepRatioArea(const QPoint &windowPos) const
{
    const QPoint local = ui->keepRatioWigdet->mapFrom(this, windowPos);
    return ui->keepRatioWigdet->isVisible() && ui->keepRatioWigdet->rect().contains(local);
}

void VideoScreen::forwardMouse(QMouseEvent *event)
{
    if (!m_device || !m_videoWidget)
        return;
    const QPointF local = m_videoWidget->mapFrom(this, event->pos()) + (event->localPos() - event->pos());
    QMouseEvent mapped(event->type(), local, event->windowPos(), event->screenPos(), event->button(), event->buttons(),
                       event->modifiers(), event->source());
    mapped.setTimestamp(event->timestamp());
    emit deviceMouseEvent(&mapped, forwardFrameSize(), m_videoWidget->size());
}

void VideoScreen::mousePressEvent(QMouseEvent *event)
{
    if (framePress(event))
        return;
    if (m_device && inKeepRatioArea(event->pos())) {
        m_forwardedButtons |= event->button();
        forwardMouse(event);
    }
}

void VideoScreen::mouseMoveEvent(QMouseEvent *event)
{
    // A window without the keys is only passed over: it does not aim, nor
    // take the pointer for aiming.
    const bool input = isActiveWindow() || event->buttons() != Qt::NoButton;
    if (m_cursorGrabbed) {
        // Aiming: the pointer is held inside the picture and every move is input.
        if (input)
            forwardMouse(event);
        return;
    }
    if (frameMove(event))
        return;
    if (input && m_device && inKeepRatioArea(event->pos()))
        forwardMouse(event);
}

void VideoScreen::mouseReleaseEvent(QMouseEvent *event)
{
    // The drag and resize flags end with the release even without a session.
    if (frameRelease(event))
        return;
    if (!m_device || !m_videoWidget || !(m_forwardedButtons & event->button()))
        return;
    m_forwardedButtons &= ~event->button();
    QPointF local = m_videoWidget->mapFrom(this, event->pos()) + (event->localPos() - event->pos());
    local.setX(qBound(0.0, local.x(), qreal(m_videoWidget->width())));
    local.setY(qBound(0.0, local.y(), qreal(m_videoWidget->height())));
    QMouseEvent clamped(event->type(), local, event->windowPos(), event->screenPos(), event->button(), event->buttons(),
                        event->modifiers(), event->source());
    clamped.setTimestamp(event->timestamp());
    emit deviceMouseEvent(&clamped, forwardFrameSize(), m_videoWidget->size());
}

void VideoScreen::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (frameDoubleClick(event))
        return;
    if (m_videoWidget && m_videoWidget->isVisible() &&
        m_videoWidget->rect().contains(m_videoWidget->mapFrom(this, event->pos()))) {
        qDebug() << "m_yuvOpenGLWidget double click";
        if (m_device) {
            m_forwardedButtons |= event->button();
            forwardMouse(event);
        }
        return;
    }
    if (ui->toolBoxWidget->isVisible() &&
        ui->toolBoxWidget->rect().contains(ui->toolBoxWidget->mapFrom(this, event->pos())))
        qDebug() << "toolBoxWidget double click";
}

void VideoScreen::wheelEvent(QWheelEvent *event)
{
    if (!m_device || !m_videoWidget || !inKeepRatioArea(event->position().toPoint()))
        return;
    qDebug() << "wheelEvent" << event->position();
    const QPointF local = m_videoWidget->mapFrom(this, event->position().toPoint()) +
                          (event->position() - QPointF(event->position().toPoint()));
    // On the stack: one turn of the wheel is many events.
    QWheelEvent mapped(local, event->globalPosition(), event->pixelDelta(), event->angleDelta(), event->buttons(),
                       event->modifiers(), event->phase(), event->inverted());
    emit deviceWheelEvent(&mapped, forwardFrameSize(), m_videoWidget->size());
}

bool VideoScreen::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // Every press comes here before the shortcuts are matched. A held key
        // repeats as presses alone where the server tells repeats apart, else
        // as a release and a press at one server time.
        const auto *key = static_cast<const QKeyEvent *>(event);
        const bool paired = m_shortcutKeys.releasedAtTimeOf(*key);
        m_shortcutRepeat = m_shortcutKeys.press(*key) || paired || key->isAutoRepeat();
        break;
    }
    case QEvent::KeyRelease:
        m_shortcutKeys.release(*static_cast<const QKeyEvent *>(event));
        break;
    case QEvent::WindowActivate:
        qDebug("device window active");
        syncPositionWithScreen();
        break;
    case QEvent::WindowDeactivate:
        qDebug("device window no longer active");
        // The releases of what is held now go to the window that has the keys.
        m_shortcutKeys.clear();
        emit keyFocusLost();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void VideoScreen::keyPressEvent(QKeyEvent *event)
{
    if (isFullScreen() && event->key() == Qt::Key_F11)
        return;
    if (!m_device || !m_videoWidget)
        return;
    if (isFullScreen() && event->key() == Qt::Key_Escape && m_fullScreenTip && m_fullScreenTip->isHidden()) {
        // Centred now: the window's resize ran before the layout sized the picture.
        m_fullScreenTip->move(qRound(m_videoWidget->width() / 2.0) - qRound(m_fullScreenTip->width() / 2.0),
                              qRound(m_videoWidget->height() / 2.0) - qRound(m_fullScreenTip->height() / 2.0));
        m_fullScreenTip->show();
        m_fullScreenTip->raise();
        // The tip is the timer's context: it dies with the window.
        QTimer::singleShot(kEscapeTipMs, m_fullScreenTip.data(), &QWidget::hide);
    }
    emit deviceKeyEvent(event, forwardFrameSize(), m_videoWidget->size());
}

void VideoScreen::keyReleaseEvent(QKeyEvent *event)
{
    if (isFullScreen() && event->key() == Qt::Key_F11) {
        if (!event->isAutoRepeat())
            exitFullScreen();
        return;
    }
    if (!m_device || !m_videoWidget)
        return;
    emit deviceKeyEvent(event, forwardFrameSize(), m_videoWidget->size());
}
