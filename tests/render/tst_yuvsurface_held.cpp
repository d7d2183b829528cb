// The picture's drawing thread held in its GL, as a busy software GL or a
// driver or compositor that keeps a swap holds it, through the tests' own hold
// of one GL step (tests/support/glhold, linked into this test so that Qt's GL
// and the surface's own calls reach it). While the thread is held the window
// goes, its native window is made again, or the widget takes the drawing back:
// nothing waits for the thread, nothing it uses is freed under it (the
// sanitizer build runs this too), a new thread draws meanwhile, and the held
// one ends by itself once let go.
#include "foundation/util/lingeringthreads.h"
#include "phonelink/render/yuvsurfacewindow.h"

#include "support/glhold/glholdfile.h"
#include "support/privatexmain.h"
#include "widgetframes.h"

#include <QMutex>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <memory>

namespace {

constexpr int kTimeoutMs = 30000;
const char *const kLeft = "it is left to end by itself";
const char *const kEnded = "a picture thread left to end by itself has ended";

// What the program logged, from any thread.
QMutex g_logMutex;
QStringList g_log;
QtMessageHandler g_previousHandler = nullptr;

void recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    {
        QMutexLocker locker(&g_logMutex);
        g_log << text;
    }
    g_previousHandler(type, context, text);
}

int logged(const QString &part)
{
    QMutexLocker locker(&g_logMutex);
    int n = 0;
    for (const QString &line : qAsConst(g_log))
        n += line.contains(part) ? 1 : 0;
    return n;
}

// What the X server shows in a window.
QImage shown(WId window)
{
    return QGuiApplication::primaryScreen()->grabWindow(window).toImage();
}

QString quadrantError(const QImage &got, const YuvFrame &frame)
{
    const QImage reference = yuvToRgbReference(frame);
    if (got.isNull())
        return QStringLiteral("nothing read back");
    for (int i = 0; i < 4; ++i) {
        const QPoint at(int(kCentres[i].x() * got.width()), int(kCentres[i].y() * got.height()));
        const QPoint ref(int(kCentres[i].x() * reference.width()), int(kCentres[i].y() * reference.height()));
        if (colorDistance(got.pixel(at), reference.pixel(ref)) > 3)
            return QStringLiteral("quadrant %1: shown %2").arg(i).arg(got.pixel(at) & 0xffffff, 6, 16);
    }
    return {};
}

// The picture as the player sees it in the widget's window: drawn by a ready
// surface's thread, or by the widget itself.
QString waitForPicture(QYUVOpenGLWidget &widget, const YuvFrame &frame)
{
    QString error = QStringLiteral("no picture");
    const bool shows = QTest::qWaitFor(
        [&] {
            render(widget, frame);
            YuvSurfaceWindow *surface = widget.nativeSurface();
            if (surface && (!surface->isReady() || !surface->isExposed() || surface->presentedCount() == 0))
                return false;
            error = quadrantError(shown(surface ? surface->winId() : widget.winId()), frame);
            return error.isEmpty();
        },
        kTimeoutMs);
    return shows ? QString() : error;
}

// A device window's picture: the GL view inside a top-level window, drawing
// on its surface.
struct Picture
{
    Picture()
    {
        top.resize(200, 160);
        gl = new QYUVOpenGLWidget(&top);
        gl->setGeometry(0, 0, 200, 160);
        gl->setNativeSurfaceEnabled(true);
        top.show();
    }
    QWidget top;
    QYUVOpenGLWidget *gl;
};

} // namespace

class TestYuvSurfaceHeld : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    std::unique_ptr<QuibTest::GlHold> m_hold;
    YuvFrame m_frame;

    // The window shown and frames coming, as from a phone, until the armed
    // step holds the drawing thread.
    bool showUntilHeld(Picture &picture)
    {
        if (!QTest::qWaitForWindowExposed(&picture.top, kTimeoutMs))
            return false;
        return QTest::qWaitFor(
            [&] {
                render(*picture.gl, m_frame);
                return m_hold->isHeld();
            },
            kTimeoutMs);
    }

private slots:
    void initTestCase()
    {
        if (!YuvSurfaceWindow::isSupported())
            QSKIP("no GL from a thread of its own on this platform");
        m_hold = std::make_unique<QuibTest::GlHold>(m_dir.filePath("hold"));
        // Read by the hold at the first GL call of a drawing thread, after this.
        qputenv("QUIB_TEST_GL_HOLD_FILE", m_hold->file().toLocal8Bit());
        g_previousHandler = qInstallMessageHandler(recordMessage);
        m_frame = rgbToYuv(quadrantImage(100, 80, defaultQuadrants()), 12);
    }

    // A failed row never leaves a thread held for the next, nor its release
    // marker for the next to take for its own.
    void cleanup()
    {
        const bool held = m_hold->isHeld();
        m_hold->release();
        if (held)
            QTRY_VERIFY_WITH_TIMEOUT(m_hold->isReleased(), kTimeoutMs);
    }

    // Each step a GL can stall in, from the first (the shaders' link) to a
    // swap in mid-stream, against each way the surface can go under it.
    void surfaceGoesWhileItsThreadIsHeld_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("nth");
        QTest::addColumn<QString>("act");
        const struct
        {
            const char *name;
            const char *step;
            int nth;
        } steps[] = {{"first GL step", "glLinkProgram", 1},
                     {"binding the window", "glXMakeCurrent", 1},
                     {"first swap", "glXSwapBuffers", 1},
                     {"a swap mid-stream", "glXSwapBuffers", 4}};
        for (const auto &s : steps) {
            for (const char *act : {"window closed", "native window made again", "drawing taken back"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(s.name, act))) << s.step << s.nth << act;
        }
    }
    void surfaceGoesWhileItsThreadIsHeld()
    {
        QFETCH(QString, step);
        QFETCH(int, nth);
        QFETCH(QString, act);
        const int leftBefore = logged(kLeft);
        QVERIFY(m_hold->arm(step, nth));
        auto picture = std::make_unique<Picture>();
        QVERIFY(showUntilHeld(*picture));

        if (act == "window closed") {
            picture.reset();
            // The next window draws while the first one's thread is still held.
            Picture next;
            QVERIFY(QTest::qWaitForWindowExposed(&next.top, kTimeoutMs));
            const QString error = waitForPicture(*next.gl, m_frame);
            QVERIFY2(error.isEmpty(), qPrintable(error));
        } else if (act == "native window made again") {
            QWindow *native = picture->top.windowHandle();
            picture->top.hide();
            native->destroy();
            picture->top.show();
            QVERIFY(QTest::qWaitForWindowExposed(&picture->top, kTimeoutMs));
            // A new thread draws on the new native window.
            const QString error = waitForPicture(*picture->gl, m_frame);
            QVERIFY2(error.isEmpty(), qPrintable(error));
        } else {
            picture->gl->setNativeSurfaceEnabled(false);
            QVERIFY(!picture->gl->nativeSurface());
            const QString error = waitForPicture(*picture->gl, m_frame);
            QVERIFY2(error.isEmpty(), qPrintable(error));
        }
        // None of that waited for the held thread.
        QVERIFY(!m_hold->isReleased());
        QVERIFY(logged(kLeft) > leftBefore);

        // Every thread left behind (on a loaded machine not only the held one)
        // ends by itself.
        m_hold->release();
        QTRY_VERIFY_WITH_TIMEOUT(m_hold->isReleased(), kTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(logged(kEnded), logged(kLeft), kTimeoutMs);
        // And the window that is left still draws.
        if (picture) {
            const QString error = waitForPicture(*picture->gl, m_frame);
            QVERIFY2(error.isEmpty(), qPrintable(error));
        }
    }

    // A thread held before it could ever draw: the widget gives up waiting for
    // it and draws the frames itself, rather than leave the player no picture.
    void aThreadThatNeverGetsReadyGivesThePictureBack()
    {
        QVERIFY(m_hold->arm("glLinkProgram"));
        Picture picture;
        QVERIFY(showUntilHeld(picture));
        // Only now: a busy machine may take longer than that to come to the step.
        picture.gl->setSurfaceReadyBoundForTesting(300);
        QTRY_VERIFY_WITH_TIMEOUT(!picture.gl->nativeSurface(), kTimeoutMs);
        const QString error = waitForPicture(*picture.gl, m_frame);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(!m_hold->isReleased());
    }

    // The program's end with a thread held: it waits no longer than its bound,
    // and says so; once let go, every thread ends.
    void endOfProgramWaitsOnlyItsBound()
    {
        QVERIFY(m_hold->arm("glXSwapBuffers"));
        Picture picture;
        QVERIFY(showUntilHeld(picture));
        YuvSurfaceWindow::endAllThreads();
        QVERIFY(!LingeringThreads::waitForAll(100));
        QCOMPARE(LingeringThreads::stillRunning(), QStringList{"a picture's drawing thread still runs"});
        QVERIFY(!m_hold->isReleased());
        m_hold->release();
        QVERIFY(LingeringThreads::waitForAll(kTimeoutMs));
    }
};

QUIB_PRIVATE_X_TEST_MAIN(TestYuvSurfaceHeld)
#include "tst_yuvsurface_held.moc"
