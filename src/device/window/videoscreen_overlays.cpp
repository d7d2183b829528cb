// What the device window draws over the picture: key markers, the red dot,
// the scene label, frame counters, the scene guide; and the editor's launch.
#include "videoscreen.h"

#include "device/window/deviceopeners.h"
#include "device/window/mappingnodelabel.h"
#include "device/window/overlaytext.h"
#include "device/window/scenesguidewidget.h"
#include "device/window/usageevents.h"
#include "device/window/videoscreen_ui.h"
#include "foundation/config/config.h"
#include "foundation/tracking/analyticsnames.h"
#include "foundation/widgets/screenplacement.h"
#include "keymapping/keynames/keyname.h"
#include "phonelink/render/qyuvopenglwidget.h"

#include <QApplication>
#include <QBitmap>
#include <QDebug>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegion>
#include <QWindow>

#include <algorithm>

namespace {

QString keyLabel(int modifiers, int key)
{
    return keyDisplayNameToLabel(keyCodeToDisplayName(modifiers, key));
}

QString withoutSpaces(QString text)
{
    return text.remove(QLatin1Char(' '));
}

} // namespace

void VideoScreen::onFPSUpdate(uint rendered)
{
    if (m_fpsLabel)
        m_fpsLabel->setText(QString("FPS %1").arg(rendered));
}

void VideoScreen::onFPSUpdateAll(uint fps, uint skipped, uint send, uint recv, uint dec, uint render)
{
    Q_UNUSED(skipped)
    if (m_fpsLabel)
        m_fpsLabel->setText(
            QString("FPS %1 SC %2 RC %3 DC %4 RD %5").arg(fps).arg(send).arg(recv).arg(dec).arg(render));
}

// Scene id -1 means no scene is active: the label is hidden and emptied and no usage event is
// sent, but the picture widget and the tool box are still told about it.
void VideoScreen::onScenseUpdate(int id, QString scenseName)
{
    if (m_yuvOpenGLWidget)
        m_yuvOpenGLWidget->setCurrentScene(id);
    if (m_sceneLabel) {
        if (id != -1) {
            //: Short for "scene", shown over the picture in front of the current scene's name.
            m_sceneLabel->setText(tr("SC") + QString(": %1").arg(scenseName));
            m_sceneLabel->adjustSize();
            m_sceneLabel->show();
            m_sceneLabel->raise();
        } else {
            // The text must go along with the visibility. onShowMapppingPos and
            // onInputProcessStatusChange show the label again whenever its text is not empty, so
            // leftover text would bring back a scene that has ended.
            m_sceneLabel->hide();
            m_sceneLabel->clear();
            m_sceneLabel->adjustSize();
        }
    }
    if (id != -1)
        DeviceUsage::sendEvent(AnalyticsNames::page_device, AnalyticsNames::category_system,
                               AnalyticsNames::wp_scene_change, m_runningPackage, -1);
    ui->toolBoxWidget->on_scene_changed(QString::number(id));
    qDebug() << QString("VideoScreen::onScenseUpdate scense update %1 %2").arg(id).arg(scenseName);
}

// Shortens a memo for a marker. The first character alone picks the limit: five ideographs become
// four plus "..", while other text is cut only from seven characters on, so "reload" stays whole
// and "reloads" becomes "reload..".
QString VideoScreen::elideText(QString text)
{
    if (text.isEmpty())
        return text;
    const int count = OverlayText::charCount(text);
    if (OverlayText::startsWithIdeograph(text) && count > 4)
        return OverlayText::leftChars(text, 4) + "..";
    if (count > 6)
        return OverlayText::leftChars(text, 6) + "..";
    return text;
}

// Builds a marker's text from the pair of kind and type. Kind 2, the red dot, has no text, and
// pairs not handled here also give an empty string. Only the shooting-mode hint keeps its spaces,
// because it is a sentence.
QString VideoScreen::markerText(const MappingNodePosInfo &info)
{
    if (info.kind == 2)
        return QString();
    if (info.kind == 1 && info.type == 0)
        return tr("Press [ %1 ] on/off shooting mode").arg(keyLabel(info.modifier, info.key));
    if ((info.kind == 1 && info.type == 1) || (info.kind == 0 && info.type >= 1 && info.type <= 4)) {
        QString text = keyLabel(info.modifier, info.key);
        // The two-argument arg fills both places in one pass, so a "%2" inside the key's own label
        // is not taken for the memo's place.
        if (!info.memo.isEmpty())
            text = QString("%1-%2").arg(text, elideText(info.memo));
        // Spaces go after the memo was cut, so they count towards its limit: key Q with the memo
        // "open the door" gives "Q-open t.." and then "Q-opent..".
        return withoutSpaces(text);
    }
    if (info.kind == 0 && info.type == 0) {
        // Up, left, down, right: "WASD" for the usual keys.
        return withoutSpaces(keyLabel(0, info.up) + keyLabel(0, info.left) + keyLabel(0, info.down) +
                             keyLabel(0, info.right));
    }
    return QString();
}

// Replaces the whole marker set. The old markers go before the check for the picture widget, so
// without a picture the list ends up empty. Positions are kept as fractions of the picture and
// become pixels only in placeMarker.
void VideoScreen::onMappingPosChange(QVector<MappingNodePosInfo> changeList)
{
    hideMappingMarkers();
    clearMappingMarkers();
    if (!m_videoWidget)
        return;
    for (const MappingNodePosInfo &info : qAsConst(changeList)) {
        auto *marker = new MappingNodeLabel(m_videoWidget);
        marker->m_pos = QPointF(info.x, info.y);
        if (info.kind == 2) {
            qDebug() << "VideoScreen::onMappingPosChange"
                     << "MAPPING_RED_DOT";
            marker->setRedDot();
        } else {
            const QString text = markerText(info);
            // The hint belongs to no single spot, so its own coordinates give way to the middle of
            // the top edge. On a picture 1000 pixels high its centre would be at 20, and the clamp
            // in placeMarker moves it down if it is taller than 40.
            if (info.kind == 1 && info.type == 0)
                marker->m_pos = QPointF(0.5, 0.02);
            marker->setKeyText(text);
        }
        // Markers start hidden; the choice below decides which of them appear, once all are in the
        // list.
        marker->hide();
        m_markers.append(marker);
    }
    if (m_showKeysPosition && m_mappingActive)
        showMappingMarkers();
    else
        showRedDotOnly();
}

namespace {

void placeMarker(MappingNodeLabel *marker, const QSize &video)
{
    // The marker's current size is used here, so its text or dot must be set before it is placed.
    const double x = marker->m_pos.x() * video.width() - marker->width() * 0.5;
    const double y = marker->m_pos.y() * video.height() - marker->height() * 0.5;
    // Centred on its key, but a marker at the picture's edge stays whole.
    const int left = std::max(0, std::min(int(x), video.width() - marker->width()));
    // The outer max wins when the two limits conflict. With a picture 400 high and a marker 30
    // high, a wanted top of 390 becomes 370 and -10 becomes 0; a marker taller than the picture
    // also starts at 0.
    const int top = std::max(0, std::min(int(y), video.height() - marker->height()));
    marker->move(left, top);
    marker->show();
    marker->raise();
}

} // namespace

void VideoScreen::showMappingMarkers()
{
    if (!m_videoWidget)
        return;
    for (MappingNodeLabel *marker : qAsConst(m_markers))
        placeMarker(marker, m_videoWidget->size());
    // Each placed marker raised itself, so the scene label has to be raised last to stay on top.
    if (m_sceneLabel)
        m_sceneLabel->raise();
}

// Places the first red dot in the list and stops there. It hides nothing, so callers that switch
// the key markers off call hideMappingMarkers first.
void VideoScreen::showRedDotOnly()
{
    if (!m_videoWidget)
        return;
    for (MappingNodeLabel *marker : qAsConst(m_markers)) {
        if (marker->isRedDot()) {
            placeMarker(marker, m_videoWidget->size());
            return;
        }
    }
}

// Leaves the red dot alone, because it stays visible when key positions are switched off or the
// mapping is inactive.
void VideoScreen::hideMappingMarkers()
{
    for (MappingNodeLabel *marker : qAsConst(m_markers)) {
        if (!marker->isRedDot())
            marker->hide();
    }
}

void VideoScreen::clearMappingMarkers()
{
    qDeleteAll(m_markers);
    // qDeleteAll frees the labels but leaves their pointers in the list, so it must be emptied
    // before anything walks it again.
    m_markers.clear();
}

// Key markers need both the user's wish and an active mapping. Asking for them while the mapping
// is inactive shows only the red dot, but the wish is stored, and onInputProcessStatusChange shows
// the markers once the mapping becomes active.
void VideoScreen::onShowMapppingPos(bool isShow)
{
    qDebug() << "onShowMapppingPos" << isShow;
    if (isShow && m_mappingActive) {
        if (m_sceneLabel && !m_sceneLabel->text().isEmpty())
            m_sceneLabel->show();
        showMappingMarkers();
    } else {
        if (m_sceneLabel)
            m_sceneLabel->hide();
        hideMappingMarkers();
        showRedDotOnly();
    }
    m_showKeysPosition = isShow;
}

// The argument is inverted: released input means the mapping is inactive. m_mappingActive is the
// second half of the condition that onShowMapppingPos checks, and both methods must leave the same
// things visible.
void VideoScreen::onInputProcessStatusChange(bool isRelease)
{
    qDebug() << "input process status is release ?" << isRelease;
    const bool active = !isRelease;
    ui->toolBoxWidget->on_keymapping_toggle_changed(active);
    m_mappingActive = active;
    if (m_showKeysPosition && active) {
        if (m_sceneLabel && !m_sceneLabel->text().isEmpty())
            m_sceneLabel->show();
        showMappingMarkers();
    } else {
        if (m_sceneLabel)
            m_sceneLabel->hide();
        hideMappingMarkers();
        showRedDotOnly();
    }
}

void VideoScreen::onRunnningAppChanged(QString packageName)
{
    qDebug() << "VideoScreen::onRunnningAppChanged" << packageName;
    m_runningPackage = packageName;
    // A new app starts with its mapping taken as active. No marker is redrawn here; the flag
    // counts from the next call that chooses between key markers and red dot.
    m_mappingActive = true;
    ui->toolBoxWidget->on_keymapping_toggle_changed(true);
}

void VideoScreen::onKeyMapingChange(KeyMapChangeInfo info)
{
    if (info.isEmpty) {
        qDebug() << "config is empty";
    } else {
        qDebug() << "maping switch key" << info.switchKey;
        if (info.scenses.isEmpty())
            qDebug() << "hot key debug | no hot keys detect";
        for (const KeyMapChangeInfo::ScenseEntry &entry : qAsConst(info.scenses))
            qDebug() << "hot key debug | scense " << entry.name << "hot key" << entry.hotKey;
    }
    qDebug() << "VideoScreen::onKeyMapingChange";
    // The tool box gets the scenes first, because the guide reads the positions of its scene
    // buttons.
    ui->toolBoxWidget->on_keyMappingSceneLoaded(info);
    showKeymappingGuide(info, true);
}

// Builds the guide as one transparent button over the whole window, with a dimming layer and the
// text as its children, so deleting the button removes everything. Any earlier guide goes first,
// even when no new one follows.
void VideoScreen::showKeymappingGuide(KeyMapChangeInfo info, bool count)
{
    m_keyMapChangeInfo = info;
    // Deleted at once rather than later: its destroyed handler removes the event filter, and that
    // has to happen before the new guide installs it.
    if (m_guideButton)
        delete m_guideButton.data();
    if (info.scenses.size() < 2)
        return;
    // The limit counts showings; a redraw of the guide on screen (count false)
    // is not one, or the fourth guide would vanish at the first resize.
    if (count) {
        Config *config = Config::instance();
        const int shown = config->getShowScenesGuideCount();
        // A stored count of 3 still shows the guide and becomes 4; from then on counted calls stop
        // here.
        if (shown > 3)
            return;
        config->setShowScenesGuideCount(shown + 1);
    }

    const int m = isMaximizedOrFullScreen() ? 0 : 10;
    auto *button = new QPushButton(this);
    button->setObjectName("scenesGuideButton");
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(0, 0, width(), height());
    button->setStyleSheet("background: rgba(0, 0, 0, 0); border: none;");
    // A press anywhere takes the guide away (eventFilter) and still reaches the
    // bar or box button under it: the guide must not eat the first click.
    button->setAttribute(Qt::WA_TransparentForMouseEvents);
    button->raise();
    button->show();
    m_guideButton = button;
    connect(button, &QPushButton::clicked, button, &QObject::deleteLater);
    // The filter sits on the application because a press reaches the native window object before
    // any widget, and eventFilter has to see it there.
    qApp->installEventFilter(this);
    // A guide that replaces this one installs the filter again after this goes.
    connect(button, &QObject::destroyed, qApp, [this] { qApp->removeEventFilter(this); });
    // Over the picture it is drawn in the picture's own pass.
    if (m_yuvOpenGLWidget)
        m_yuvOpenGLWidget->addOverlayWidget(button);
    if (count)
        DeviceUsage::sendEvent(AnalyticsNames::page_device, AnalyticsNames::category_system,
                               AnalyticsNames::wp_guide_show, "0", -1);

    // In a normal window the guide keeps clear of the shadow margin: 420 by 820 gives a 400 by 800
    // area starting at (10, 10).
    const QRect inner(m, m, width() - 2 * m, height() - 2 * m);
    auto *layer = new QWidget(button);
    layer->setObjectName("scenesGuideLayer");
    layer->setAttribute(Qt::WA_StyledBackground);
    layer->setGeometry(inner);
    layer->setStyleSheet("background: rgba(0, 0, 0, 188); border: none;");
    layer->show();

    const KeyMapChangeInfo::ScenseEntry &first = info.scenses.at(0);
    const KeyMapChangeInfo::ScenseEntry &second = info.scenses.at(1);
    auto *guide = new ScenesGuideWidget(button);
    guide->setGeometry(inner);
    guide->setScenes(first.memo.isEmpty() ? first.name : first.memo, first.hotKey,
                     second.memo.isEmpty() ? second.name : second.memo, second.hotKey);
    guide->raise();
    guide->show();

    // The cut-out and the connectors point at the tool box. In full screen, or with the box
    // hidden, the guide stays without them.
    if (isFullScreen())
        return;
    QUIBToolBox *box = ui->toolBoxWidget;
    if (box->isHidden())
        return;
    // Lay the guide out now: its scene area and the tool box's buttons are read.
    guide->ensurePolished();
    if (guide->layout())
        guide->layout()->activate();
    // Goes from the box's coordinates to the window's, then by -m to the layer's, whose origin is
    // the inner corner.
    const QRect frameRect = box->keyMappingFrameRect().translated(box->mapTo(this, QPoint(0, 0)));
    const QRect hole = frameRect.adjusted(-4, -4, 4, 4).translated(-m, -m);
    qDebug() << "VideoScreen::showKeymappingGuide" << hole << inner.size();
    // The ellipse is about a third larger than the hole each way: a hole 48 wide gives a radius of
    // 32 and a width of 64.
    const int rx = (hole.width() / 3) * 2;
    const int ry = (hole.height() / 3) * 2;
    const QRect ellipse(hole.center().x() - rx, hole.center().y() - ry, 2 * rx, 2 * ry);
    // The exclusive or removes the ellipse from the shade. The text is in a sibling widget, so the
    // mask does not cut it.
    layer->setMask(QRegion(layer->rect()).xored(QRegion(ellipse, QRegion::Ellipse)));

    // Connectors from each scene's column to the tool box's scene buttons, in
    // the guide's coordinates.
    QPixmap lines(guide->size());
    lines.fill(Qt::transparent);
    QPainter painter(&lines);
    painter.setPen(QPen(QColor("#0cc6e9"), 1));
    const int g = guide->width();
    const int s = guide->scenesRect().top();
    const QRect btn = box->defaultSceneBtnRect().translated(box->mapTo(this, QPoint(0, 0))).translated(-m, -m);
    const int bx = btn.left();
    const int by = btn.top();
    const int h = btn.height();
    // The lines end at the middle of the first button and one button height lower: with a top of
    // 100 and a height of 20, at 110 and 130. This relies on the second button following directly
    // below the first.
    const int firstY = by + h / 2;
    painter.drawLine(g / 4, s - 16, g / 4, firstY);
    painter.drawLine(g / 4, firstY, bx - 16, firstY);
    const int secondY = int(by + 1.5 * h);
    painter.drawLine(3 * (g / 4), s - 16, 3 * (g / 4), secondY);
    painter.drawLine(3 * (g / 4), secondY, bx - 16, secondY);
    // Painting must end before the pixmap is handed to the guide.
    painter.end();
    guide->setPixmap(lines);
}

// An editor already held is kept; the new one is taken only when there is none.
void VideoScreen::adoptKeyMapperWindow(QWidget *editor)
{
    if (!m_keyMapperWindow)
        m_keyMapperWindow = editor;
}

bool VideoScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && m_guideButton &&
        watched == static_cast<QObject *>(windowHandle())) {
        // Hidden right away, since deleteLater waits for the event loop.
        m_guideButton->hide();
        m_guideButton->deleteLater();
        // On the picture the press only dismisses: a touch the player did not
        // aim at the game must not reach it.
        return inKeepRatioArea(static_cast<QMouseEvent *>(event)->pos());
    }
    return QWidget::eventFilter(watched, event);
}

void VideoScreen::onKeyboardSettingClicked()
{
    qDebug() << "VideoScreen::onKeyboardSettingClicked" << m_keyMapperWindow.data();
    if (!m_keyMapperWindow) {
        qDebug() << "VideoScreen::Q_NULLPTR";
        // The editor works on the session's model, package and serial.
        if (!m_device) {
            qWarning() << "VideoScreen::onKeyboardSettingClicked without a session";
            return;
        }
        // Null is an expected answer, for instance while the running game is unknown; the opener
        // has then shown a toast itself.
        QWidget *editor = DeviceOpeners::openKeyMapEditor(m_device);
        if (!editor)
            return;
        m_keyMapperWindow = editor;
        // 1280 x 800 is more than some desktops have: on this window's screen, whole.
        ScreenPlacement::place(editor, this);
        editor->show();
    }
    // Raising alone does not bring back a minimized window.
    if (m_keyMapperWindow->isMinimized())
        m_keyMapperWindow->showNormal();
    m_keyMapperWindow->raise();
    m_keyMapperWindow->activateWindow();
}
