#include "device/window/extremevideoscreen.h"

#include "device/extreme/scrcpywindow.h"
#include "device/session/device.h"
#include "device/window/videoscreen_ui.h"
#include "foundation/util/fileoputils.h"

#include <QCloseEvent>
#include <QDebug>
#include <QFileInfo>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kMaxReturns = 3;

} // namespace

ExtremeVideoScreen::ExtremeVideoScreen(QWidget *parent)
    : VideoScreen(parent)
    , m_scrcpyWindow(new ScrcpyWindow(nullptr))
{
    m_scrcpyWindow->hide();
    m_scrcpyWindow->installEventFilter(this);
    // Closed, not just deleted: whoever watches the device window for its close
    // (the launcher, which comes back then) sees this one too.
    connect(m_scrcpyWindow, &ScrcpyWindow::close, this, [this] { QWidget::close(); });
    connect(m_scrcpyWindow, &ScrcpyWindow::viewerStartFailed, this, &ExtremeVideoScreen::onViewerStartFailed);
    connect(m_scrcpyWindow, &ScrcpyWindow::scrcpyReady, this, &ExtremeVideoScreen::bringToFront);
    installEventFilter(this);
    connect(this, &VideoScreen::moved, this, [this](QPoint pos) {
        if (m_scrcpyWindow)
            m_scrcpyWindow->move(pos);
    });
    connect(ui->keepRatioWigdet, &KeepRatioWidget::resized, this, &ExtremeVideoScreen::followContainer);
    // The container also moves within the window (a bar shown above it), and the
    // picture inside it changes size with the phone's ratio: the viewer follows
    // both, or it stays where the picture was.
    ui->keepRatioWigdet->installEventFilter(this);
    connect(m_scrcpyWindow, &ScrcpyWindow::colorSimpleFinished, this, &VideoScreen::onWidgetColorSimpleFinished);
    connect(m_scrcpyWindow, &ScrcpyWindow::scenseColorSimpleFinished, this,
            &VideoScreen::onWidgetScenseColorSimpleFinished);

    // A plain stand-in takes the picture widget's place: no OpenGL here.
    auto *placeholder = new QWidget(this);
    placeholder->setFocusPolicy(Qt::NoFocus);
    placeholder->show();
    m_videoWidget = placeholder;
    placeholder->installEventFilter(this);
    // Said in the picture area, which would otherwise stay an empty dark box.
    m_viewerMessage = new QLabel(placeholder);
    m_viewerMessage->setObjectName("viewerMessage");
    m_viewerMessage->setTextFormat(Qt::PlainText);
    m_viewerMessage->setWordWrap(true);
    m_viewerMessage->setAlignment(Qt::AlignCenter);
    m_viewerMessage->setStyleSheet("QLabel { padding: 14px; border-radius: 6px; background-color: rgba(0, 0, 0, 210);"
                                   " color: rgb(255, 255, 255); font-size: 11pt; }");
    m_viewerMessage->hide();
    auto *messageLayout = new QVBoxLayout(placeholder);
    messageLayout->setContentsMargins(16, 16, 16, 16);
    messageLayout->addWidget(m_viewerMessage, 0, Qt::AlignCenter);
    // Alpha 1, not 0: a fully transparent pixel would let the mouse through to
    // the viewer below, and the key mapping would lose the picture area.
    m_backgroundColor = QColor(0, 0, 0, 1);
}

ExtremeVideoScreen::~ExtremeVideoScreen()
{
    // Their own destructors still send events (a dialog hides itself), and a
    // half-destroyed viewer must not reach our filter as one.
    if (m_videoWidget) {
        m_videoWidget->removeEventFilter(this);
        delete m_videoWidget.data();
    }
    if (m_scrcpyWindow) {
        m_scrcpyWindow->removeEventFilter(this);
        delete m_scrcpyWindow.data();
    }
}

void ExtremeVideoScreen::initUI()
{
    VideoScreen::initUI();
    // The container's black picture would hide the viewer.
    ui->keepRatioWigdet->setStyleSheet(QString());
}

void ExtremeVideoScreen::startScrcpy()
{
    auto *device = qobject_cast<Device *>(m_device.data());
    if (!device || !m_scrcpyWindow)
        return;
    m_scrcpyWindow->start(device->getDeviceParams());
}

void ExtremeVideoScreen::followContainer(QSize size)
{
    if (!m_scrcpyWindow)
        return;
    m_scrcpyWindow->resize(size);
    if (m_videoWidget)
        m_scrcpyWindow->setGcrcpyGeo(m_videoWidget->size());
    const QPoint topLeft = ui->keepRatioWigdet->mapToGlobal(QPoint(0, 0));
    if (m_scrcpyWindow->pos() != topLeft)
        m_scrcpyWindow->move(topLeft);
    if (m_scrcpyWindow->isHidden())
        m_scrcpyWindow->show();
}

void ExtremeVideoScreen::onViewerStartFailed(const QString &program, const QString &reason)
{
    if (!m_viewerMessage)
        return;
    const QString path = FileOpUtils::shownPath(program);
    QString text;
    if (QFileInfo(program).isFile()) {
        //: %1: the viewer program's path; %2: the system's reason, in its own words.
        text = tr("The external viewer at %1 could not be started (%2).").arg(path, reason);
    } else {
        text = tr("The external viewer was not found.") + QLatin1Char('\n');
        //: %1: the path where the viewer program was looked for.
        text += tr("Extreme mode looks for it at:\n%1").arg(path);
    }
    m_viewerMessage->setText(text + QStringLiteral("\n\n") +
                             tr("Put the viewer there, or turn Extreme mode off in the settings to see the "
                                "picture without it."));
    m_viewerMessage->setMaximumWidth(qMax(200, m_videoWidget ? m_videoWidget->width() - 32 : 200));
    m_viewerMessage->show();
}

void ExtremeVideoScreen::bringToFront()
{
    if (!m_scrcpyWindow)
        return;
    // The host first, then this window: this one ends above it.
    m_scrcpyWindow->raise();
    raise();
}

bool ExtremeVideoScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::WindowActivate) {
        bringToFront();
        emit windowActivate();
    }
    if ((watched == ui->keepRatioWigdet && event->type() == QEvent::Move) ||
        (watched == m_videoWidget && event->type() == QEvent::Resize))
        followContainer(ui->keepRatioWigdet->size());
    // A window manager places a window it maps where it likes; the viewer
    // belongs over the picture. Sent back from the event loop, not from within
    // the move being delivered.
    if (m_scrcpyWindow && watched == m_scrcpyWindow && event->type() == QEvent::Move && m_scrcpyWindow->isVisible()) {
        const QPoint target = ui->keepRatioWigdet->mapToGlobal(QPoint(0, 0));
        if (m_scrcpyWindow->pos() != target) {
            if (target != m_returnTarget) {
                m_returnTarget = target;
                m_returns = 0;
            }
            if (m_returns < kMaxReturns) {
                ++m_returns;
                QTimer::singleShot(0, this, [this] {
                    if (m_scrcpyWindow && m_scrcpyWindow->pos() != ui->keepRatioWigdet->mapToGlobal(QPoint(0, 0)))
                        m_scrcpyWindow->move(ui->keepRatioWigdet->mapToGlobal(QPoint(0, 0)));
                });
            }
        }
    }
    return VideoScreen::eventFilter(watched, event);
}

void ExtremeVideoScreen::closeEvent(QCloseEvent *event)
{
    VideoScreen::closeEvent(event);
    deleteLater();
}

bool ExtremeVideoScreen::saveScreenShot(const QString &fileName)
{
    return m_scrcpyWindow && m_scrcpyWindow->screenShot(fileName);
}

void ExtremeVideoScreen::screenShot(QString fileName)
{
    saveScreenShot(fileName);
}

void ExtremeVideoScreen::onScenseUpdate(int id, QString scenseName)
{
    // The scene sampling follows the active scene, as the picture widget's does.
    if (m_scrcpyWindow)
        m_scrcpyWindow->setCurrentScene(id);
    VideoScreen::onScenseUpdate(id, scenseName);
}

void ExtremeVideoScreen::setColorSampleEnabled(bool enabled)
{
    if (m_scrcpyWindow)
        m_scrcpyWindow->setColorSampleEnabled(enabled);
}

bool ExtremeVideoScreen::isColorSampleEnabled()
{
    return m_scrcpyWindow && m_scrcpyWindow->isColorSampleEnabled();
}

void ExtremeVideoScreen::addColorPoint(int pointId, QPointF pos)
{
    if (m_scrcpyWindow)
        m_scrcpyWindow->addColorPoint(pointId, pos);
}

void ExtremeVideoScreen::clearColorPoints()
{
    if (m_scrcpyWindow)
        m_scrcpyWindow->clearColorPoints();
}

bool ExtremeVideoScreen::colorResult(int pointId, SampledColor &color)
{
    return m_scrcpyWindow && m_scrcpyWindow->colorResult(pointId, color);
}

SampledColorHash ExtremeVideoScreen::colorResults()
{
    return m_scrcpyWindow ? m_scrcpyWindow->colorResults() : SampledColorHash();
}

void ExtremeVideoScreen::addScenePoint(int sceneId, int pointId, QPointF pos)
{
    if (m_scrcpyWindow)
        m_scrcpyWindow->addScenePoint(sceneId, pointId, pos);
}

void ExtremeVideoScreen::clearScenePoints()
{
    if (m_scrcpyWindow)
        m_scrcpyWindow->clearScenePoints();
}

SampledColorHash ExtremeVideoScreen::sceneResults()
{
    return m_scrcpyWindow ? m_scrcpyWindow->sceneResults() : SampledColorHash();
}
