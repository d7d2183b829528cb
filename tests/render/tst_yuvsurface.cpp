// The picture on its native surface: the GL view as a window of its own with
// the surface on. What the X server holds in the surface's window is read back
// and set against libswscale's conversion of the same frame, for odd sizes,
// both orientations and a rotation mid-stream; widgets over the picture are
// drawn into the same pass; the widget's own read-back still shows the newest
// frame; and the GUI thread hands frames over while a swap is held.
#include "phonelink/render/yuvsurfacewindow.h"

#include "support/privatexmain.h"
#include "widgetframes.h"

#include <QLabel>
#include <QScreen>
#include <QSemaphore>
#include <QThread>
#include <QWindow>

#include <memory>

namespace {

constexpr int kTimeoutMs = 30000;

std::unique_ptr<QYUVOpenGLWidget> nativeWidget(const QSize &size)
{
    auto widget = std::make_unique<QYUVOpenGLWidget>();
    widget->setNativeSurfaceEnabled(true);
    widget->resize(size);
    widget->show();
    if (!QTest::qWaitForWindowExposed(widget.get(), kTimeoutMs))
        return nullptr;
    return widget;
}

// What the X server shows in the surface's window.
QImage shown(YuvSurfaceWindow *surface)
{
    return QGuiApplication::primaryScreen()->grabWindow(surface->winId()).toImage();
}

QPoint at(const QImage &image, const QPointF &relative)
{
    return QPoint(int(relative.x() * image.width()), int(relative.y() * image.height()));
}

// Empty when every quadrant centre is within 3 of the swscale reference.
QString quadrantError(const QImage &got, const QImage &reference)
{
    if (got.isNull())
        return QStringLiteral("nothing read back");
    for (int i = 0; i < 4; ++i) {
        const QRgb pixel = got.pixel(at(got, kCentres[i]));
        const QRgb ref = reference.pixel(at(reference, kCentres[i]));
        if (colorDistance(pixel, ref) > 3)
            return QStringLiteral("quadrant %1: shown %2, reference %3")
                .arg(i)
                .arg(pixel & 0xffffff, 6, 16)
                .arg(ref & 0xffffff, 6, 16);
    }
    return {};
}

// Waits until the surface itself (shown, and drawn by its thread) shows the
// frame's quadrants; the last error otherwise.
QString waitForPicture(YuvSurfaceWindow *surface, const YuvFrame &frame)
{
    const QImage reference = yuvToRgbReference(frame);
    QString error = QStringLiteral("the surface never showed");
    if (QTest::qWaitFor(
            [&] {
                if (!surface->isExposed() || surface->presentedCount() == 0)
                    return false;
                error = quadrantError(shown(surface), reference);
                return error.isEmpty();
            },
            kTimeoutMs))
        return QString();
    return error;
}

} // namespace

class TestYuvSurface : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!YuvSurfaceWindow::isSupported())
            QSKIP("no GL from a thread of its own on this platform");
    }

    // Odd widths, widths that are no multiple of 4 or 16, padded rows, both
    // orientations: the upload reads each row at its line size.
    void drawsEveryFrameSize_data()
    {
        QTest::addColumn<QSize>("frameSize");
        QTest::addColumn<int>("padding");
        QTest::addColumn<QSize>("widgetSize");
        QTest::newRow("even, padded") << QSize(64, 48) << 32 << QSize(128, 96);
        QTest::newRow("odd both ways") << QSize(63, 47) << 13 << QSize(126, 94);
        QTest::newRow("odd portrait, width 1 over 4k") << QSize(181, 321) << 3 << QSize(181, 321);
        QTest::newRow("landscape, width 2 over 4k") << QSize(322, 178) << 0 << QSize(322, 178);
        QTest::newRow("phone portrait, scaled down") << QSize(1080, 2400) << 64 << QSize(216, 480);
    }
    void drawsEveryFrameSize()
    {
        QFETCH(QSize, frameSize);
        QFETCH(int, padding);
        QFETCH(QSize, widgetSize);
        auto widget = nativeWidget(widgetSize);
        QVERIFY(widget);
        const YuvFrame frame =
            rgbToYuv(quadrantImage(frameSize.width(), frameSize.height(), defaultQuadrants()), padding);
        render(*widget, frame);
        YuvSurfaceWindow *surface = widget->nativeSurface();
        QVERIFY(surface);
        QCOMPARE(surface->geometry(), QRect(QPoint(0, 0), widgetSize));
        const QString error = waitForPicture(surface, frame);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The widget's own read-back (screenshots, tests) draws the same frame.
        const QString grabbed = quadrantError(widget->grabFramebuffer(), yuvToRgbReference(frame));
        QVERIFY2(grabbed.isEmpty(), qPrintable(grabbed));
    }

    // The phone turns: the next frames are wider than high, and the surface
    // follows a widget that takes the new shape.
    void rotationMidStream()
    {
        auto widget = nativeWidget(QSize(180, 400));
        QVERIFY(widget);
        const YuvFrame portrait = rgbToYuv(quadrantImage(1080, 2400, defaultQuadrants()), 32);
        render(*widget, portrait);
        YuvSurfaceWindow *surface = widget->nativeSurface();
        QVERIFY(surface);
        QString error = waitForPicture(surface, portrait);
        QVERIFY2(error.isEmpty(), qPrintable(error));

        widget->resize(400, 180);
        const YuvFrame landscape = rgbToYuv(quadrantImage(2400, 1080, otherQuadrants()), 0);
        render(*widget, landscape);
        QTRY_COMPARE_WITH_TIMEOUT(surface->size(), QSize(400, 180), kTimeoutMs);
        error = waitForPicture(surface, landscape);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    // A child of the widget lies over the picture: drawn in the same pass while
    // shown, gone with it; a translucent one is blended.
    void widgetsOverThePicture()
    {
        auto widget = nativeWidget(QSize(200, 160));
        QVERIFY(widget);
        const YuvFrame frame = rgbToYuv(quadrantImage(200, 160, defaultQuadrants()), 8);
        render(*widget, frame);
        YuvSurfaceWindow *surface = widget->nativeSurface();
        QVERIFY(surface);
        QVERIFY(waitForPicture(surface, frame).isEmpty());

        auto *solid = new QLabel(widget.get());
        solid->setStyleSheet("background: rgb(255, 0, 255);");
        solid->setGeometry(10, 10, 20, 20);
        solid->show();
        // Half black over the bottom right block (230, 230, 230): 115 each.
        auto *dim = new QLabel(widget.get());
        dim->setStyleSheet("background: rgba(0, 0, 0, 128);");
        dim->setGeometry(150, 110, 30, 30);
        dim->show();
        QTRY_VERIFY_WITH_TIMEOUT(colorDistance(shown(surface).pixel(20, 20), qRgb(255, 0, 255)) <= 2, kTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(colorDistance(shown(surface).pixel(165, 125), qRgb(115, 115, 115)) <= 6, kTimeoutMs);
        // Outside them the picture.
        QVERIFY(colorDistance(shown(surface).pixel(50, 20), defaultQuadrants().topLeft.rgb()) <= 8);

        solid->hide();
        QTRY_VERIFY_WITH_TIMEOUT(colorDistance(shown(surface).pixel(20, 20), defaultQuadrants().topLeft.rgb()) <= 8,
                                 kTimeoutMs);
        delete dim;
        QTRY_VERIFY_WITH_TIMEOUT(
            colorDistance(shown(surface).pixel(165, 125), defaultQuadrants().bottomRight.rgb()) <= 8, kTimeoutMs);
    }

    // Made ahead of the first frame, the widget still hidden (as a device
    // window waits for the phone's picture): once the frame comes and the
    // widget shows, the surface draws it at once, without the GUI thread
    // having handled an expose event or anything else.
    void preparedSurfaceDrawsTheFirstFrameAtOnce()
    {
        QWidget top;
        top.resize(240, 200);
        auto *gl = new QYUVOpenGLWidget(&top);
        gl->setGeometry(20, 20, 120, 160);
        gl->setNativeSurfaceEnabled(true);
        gl->hide();
        top.show();
        QVERIFY(QTest::qWaitForWindowExposed(&top, kTimeoutMs));
        gl->prepareSurface();
        YuvSurfaceWindow *surface = gl->nativeSurface();
        QVERIFY(surface);
        QTRY_VERIFY_WITH_TIMEOUT(surface->isReady(), kTimeoutMs);
        const YuvFrame frame = rgbToYuv(quadrantImage(360, 480, defaultQuadrants()), 16);
        gl->prepareSurface(QSize(frame.width, frame.height));
        QVERIFY(!surface->isVisible());
        QCOMPARE(surface->presentedCount(), quint64(0));

        gl->show();
        render(*gl, frame);
        QVERIFY(surface->isVisible());
        QDeadlineTimer deadline(kTimeoutMs);
        while (surface->presentedCount() == 0 && !deadline.hasExpired())
            QThread::msleep(2);
        QVERIFY2(surface->presentedCount() > 0, "the first frame waited for the GUI thread");
        const QString error = waitForPicture(surface, frame);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    // While the drawing thread is held inside a swap, frames keep being handed
    // over without waiting, and the newest is the one drawn once it goes on.
    void framesNeverWaitForADraw()
    {
        auto widget = nativeWidget(QSize(128, 96));
        QVERIFY(widget);
        const YuvFrame first = rgbToYuv(quadrantImage(64, 48, defaultQuadrants()), 8);
        const YuvFrame last = rgbToYuv(quadrantImage(64, 48, otherQuadrants()), 8);
        render(*widget, first);
        YuvSurfaceWindow *surface = widget->nativeSurface();
        QVERIFY(surface);
        QVERIFY(waitForPicture(surface, first).isEmpty());

        QSemaphore entered;
        QSemaphore release;
        surface->setBeforeSwapForTesting([&] {
            entered.release();
            release.tryAcquire(1, 30000);
        });
        render(*widget, first);
        QVERIFY(entered.tryAcquire(1, kTimeoutMs));
        const quint64 held = surface->presentedCount();
        for (int i = 0; i < 20; ++i)
            render(*widget, i % 2 ? last : first);
        // Handed over while the swap is still held.
        QCOMPARE(surface->presentedCount(), held);
        QCOMPARE(release.available(), 0);
        surface->setBeforeSwapForTesting(nullptr);
        release.release();
        const QString error = waitForPicture(surface, last);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }
};

QUIB_PRIVATE_X_TEST_MAIN(TestYuvSurface)
#include "tst_yuvsurface.moc"
