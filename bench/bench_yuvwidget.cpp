// Upload plus draw of phone-sized YUV frames through QYUVOpenGLWidget, side by
// side with a bare GL loop doing the same three uploads and one draw; then the
// whole road of a frame to the screen (upload, paint in the event loop,
// composition into the window, swap to X) through the widget alone and through
// the device window (tool bar, tool box, labels over the picture), against a
// bare GL window doing the same upload, draw and swap: wall time, CPU time of
// the process (the GL rasteriser's threads included) and minor page faults per
// frame. The device window draws its picture on a native surface of its own
// (a GL window inside it, drawn and swapped by a thread of its own, the
// overlays in the same pass); a frame there ends with the surface's swap.
// Variants show what each step costs: the device window without its
// translucent background (the shadow), the device window drawing through its GL
// widget and the toolkit's composition of the whole window (its road where no
// native surface can be made), and a bare native GL child window inside a frame
// of bars. It also counts the paint events of the device window's other widgets
// while frames come (none should). Last, the cost of one colour-sampling pass
// over 100 points. Each figure prints min / median / max over interleaved rounds.
//
// Needs an X display: run it under `xvfb-run -a build/bench/bench_yuvwidget` (or
// with the DISPLAY that scripts/test.sh starts).
#include "benchstats.h"
#include "device/window/videoscreen.h"
#include "foundation/config/config.h"
#include "phonelink/render/qyuvopenglwidget.h"
#include "phonelink/render/yuvsurfacewindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QVector>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <time.h>
#include <vector>

namespace {

using BenchStats::percentile;
using BenchStats::spread;
using BenchStats::Spread;

constexpr int kWarmup = 10;
constexpr int kFrames = 120;

struct Frame
{
    int width;
    int height;
    int linesize[3];
    std::vector<quint8> planes[3];
    const quint8 *data(int i) const { return planes[i].data(); }
};

// Rows padded to 64 bytes plus a margin, as libavcodec gives them.
Frame makeFrame(int width, int height, int seed)
{
    Frame f{width, height, {}, {}};
    const int cw = (width + 1) / 2;
    const int ch = (height + 1) / 2;
    const int sizes[3][2] = {{width, height}, {cw, ch}, {cw, ch}};
    for (int i = 0; i < 3; ++i) {
        f.linesize[i] = (sizes[i][0] + 63) / 64 * 64 + 64;
        f.planes[i].resize(size_t(f.linesize[i]) * sizes[i][1]);
        for (size_t k = 0; k < f.planes[i].size(); ++k)
            f.planes[i][k] = quint8((k * 7 + seed * 13 + i * 50) & 0xff);
    }
    return f;
}

class BenchWidget : public QYUVOpenGLWidget
{
public:
    // Draws into the widget's framebuffer now and waits for the GL to finish,
    // so the figure is upload plus draw, not the toolkit's composition.
    void drawNow()
    {
        makeCurrent();
        paintGL();
        context()->functions()->glFinish();
        doneCurrent();
    }
};

const char *const kVertex = "attribute vec3 vertexIn; attribute vec2 textureIn; varying vec2 textureOut;"
                            "void main(void) { gl_Position = vec4(vertexIn, 1.0); textureOut = textureIn; }";
const char *const kFragment =
    "varying vec2 textureOut; uniform sampler2D textureY; uniform sampler2D textureU; uniform sampler2D textureV;"
    "void main(void) {"
    " float y = 1.164383 * (texture2D(textureY, textureOut).r - 0.062745);"
    " float u = 1.138393 * (texture2D(textureU, textureOut).r - 0.501961);"
    " float v = 1.138393 * (texture2D(textureV, textureOut).r - 0.501961);"
    " gl_FragColor = vec4(y + 1.402 * v, y - 0.344136 * u - 0.714136 * v, y + 1.772 * u, 1.0); }";

// What the bare drawers share: the program, the quad and three textures, made
// and used in whatever context is current.
class YuvQuad
{
public:
    bool init(QOpenGLFunctions *gl)
    {
        m_gl = gl;
        if (!m_program.addShaderFromSourceCode(QOpenGLShader::Vertex, kVertex) ||
            !m_program.addShaderFromSourceCode(QOpenGLShader::Fragment, kFragment) || !m_program.link())
            return false;
        static const GLfloat quad[] = {-1, -1, 0, 1, -1, 0, -1, 1, 0, 1, 1, 0, 0, 1, 1, 1, 0, 0, 1, 0};
        m_gl->glGenBuffers(1, &m_vbo);
        m_gl->glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
        m_gl->glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
        return true;
    }

    // Textures for frames of this size, made again when it changes.
    void setFrameSize(int width, int height)
    {
        if (m_frameSize == QSize(width, height))
            return;
        if (m_textures[0])
            m_gl->glDeleteTextures(3, m_textures);
        m_gl->glGenTextures(3, m_textures);
        for (int i = 0; i < 3; ++i) {
            m_gl->glBindTexture(GL_TEXTURE_2D, m_textures[i]);
            m_gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            m_gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            m_gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            m_gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            const QSize plane = planeSize(width, height, i);
            m_gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, plane.width(), plane.height(), 0, GL_LUMINANCE,
                               GL_UNSIGNED_BYTE, nullptr);
        }
        m_frameSize = QSize(width, height);
    }

    // Three uploads and one draw over the whole viewport (in device pixels).
    void draw(const Frame &f, const QSize &viewport)
    {
        m_gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (int i = 0; i < 3; ++i) {
            const QSize plane = planeSize(f.width, f.height, i);
            m_gl->glBindTexture(GL_TEXTURE_2D, m_textures[i]);
            m_gl->glPixelStorei(GL_UNPACK_ROW_LENGTH, f.linesize[i]);
            m_gl->glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, plane.width(), plane.height(), GL_LUMINANCE, GL_UNSIGNED_BYTE,
                                  f.data(i));
        }
        m_gl->glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        m_gl->glViewport(0, 0, viewport.width(), viewport.height());
        m_gl->glClear(GL_COLOR_BUFFER_BIT);
        m_program.bind();
        m_gl->glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
        m_program.setAttributeBuffer("vertexIn", GL_FLOAT, 0, 3, 12);
        m_program.enableAttributeArray("vertexIn");
        m_program.setAttributeBuffer("textureIn", GL_FLOAT, 48, 2, 8);
        m_program.enableAttributeArray("textureIn");
        m_program.setUniformValue("textureY", 0);
        m_program.setUniformValue("textureU", 1);
        m_program.setUniformValue("textureV", 2);
        for (int i = 0; i < 3; ++i) {
            m_gl->glActiveTexture(GL_TEXTURE0 + i);
            m_gl->glBindTexture(GL_TEXTURE_2D, m_textures[i]);
        }
        m_gl->glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        m_gl->glActiveTexture(GL_TEXTURE0);
    }

private:
    // Luma at full size, each chroma plane at half, rounded up.
    static QSize planeSize(int width, int height, int plane)
    {
        return plane == 0 ? QSize(width, height) : QSize((width + 1) / 2, (height + 1) / 2);
    }

    QOpenGLFunctions *m_gl = nullptr;
    QOpenGLShaderProgram m_program;
    GLuint m_vbo = 0;
    GLuint m_textures[3] = {0, 0, 0};
    QSize m_frameSize;
};

// The baseline: one context, one framebuffer of the view's size, three textures.
class BareGl
{
public:
    bool init(const QSize &viewSize)
    {
        m_surface.create();
        if (!m_context.create() || !m_context.makeCurrent(&m_surface))
            return false;
        m_fbo = new QOpenGLFramebufferObject(viewSize);
        m_viewSize = viewSize;
        return m_quad.init(m_context.functions());
    }
    void setFrameSize(int width, int height)
    {
        m_context.makeCurrent(&m_surface);
        m_quad.setFrameSize(width, height);
    }
    void frame(const Frame &f)
    {
        m_context.makeCurrent(&m_surface);
        m_fbo->bind();
        m_quad.draw(f, m_viewSize);
        m_context.functions()->glFinish();
    }

private:
    QOffscreenSurface m_surface;
    QOpenGLContext m_context;
    QOpenGLFramebufferObject *m_fbo = nullptr;
    YuvQuad m_quad;
    QSize m_viewSize;
};

// The bare road to the screen: a GL window whose frame is three uploads, one
// draw into its own back buffer and a swap.
class BareWindow
{
public:
    bool init(const QSize &size)
    {
        m_window.setSurfaceType(QSurface::OpenGLSurface);
        m_window.resize(size);
        m_window.show();
        if (!QTest::qWaitForWindowExposed(&m_window, 10000))
            return false;
        if (!m_context.create() || !m_context.makeCurrent(&m_window))
            return false;
        m_size = size * m_window.devicePixelRatio();
        return m_quad.init(m_context.functions());
    }
    void setFrameSize(int width, int height)
    {
        m_context.makeCurrent(&m_window);
        m_quad.setFrameSize(width, height);
    }
    void frame(const Frame &f)
    {
        m_context.makeCurrent(&m_window);
        m_quad.draw(f, m_size);
        m_context.swapBuffers(&m_window);
        m_context.functions()->glFinish();
    }

private:
    QWindow m_window;
    QOpenGLContext m_context;
    YuvQuad m_quad;
    QSize m_size;
};

// What a native child would cost: a GL window of its own inside a widget frame
// with bars beside it (no labels could lie over the picture there), drawing
// straight into its back buffer, with no composition by the toolkit.
class ChildGlWindow : public QOpenGLWindow
{
public:
    ChildGlWindow()
        : QOpenGLWindow(QOpenGLWindow::NoPartialUpdate)
    {}
    void setFrame(const Frame *f) { m_frame = f; }

protected:
    void initializeGL() override { m_quad.init(context()->functions()); }
    void paintGL() override
    {
        if (!m_frame)
            return;
        m_quad.setFrameSize(m_frame->width, m_frame->height);
        m_quad.draw(*m_frame, size() * devicePixelRatio());
    }

private:
    const Frame *m_frame = nullptr;
    YuvQuad m_quad;
};

template <typename F>
double medianUs(int runs, F &&f)
{
    std::vector<double> times;
    QElapsedTimer timer;
    for (int i = 0; i < runs; ++i) {
        timer.start();
        f(i);
        times.push_back(timer.nsecsElapsed() / 1000.0);
    }
    return BenchStats::median(times);
}

// Paint events of widgets other than the picture: none should come per frame.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    QWidget *picture = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched != picture)
            ++paints;
        return false;
    }
};

struct Cost
{
    double wallUs = 0; // median per frame
    double cpuUs = 0;  // process CPU time per frame, all threads
    double faults = 0; // minor page faults per frame
};

template <typename F>
Cost frameCost(int runs, F &&f)
{
    timespec c0, c1;
    rusage r0, r1;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c0);
    getrusage(RUSAGE_SELF, &r0);
    Cost cost;
    cost.wallUs = medianUs(runs, f);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c1);
    getrusage(RUSAGE_SELF, &r1);
    cost.cpuUs = ((c1.tv_sec - c0.tv_sec) * 1e6 + (c1.tv_nsec - c0.tv_nsec) / 1e3) / runs;
    cost.faults = double(r1.ru_minflt - r0.ru_minflt) / runs;
    return cost;
}

// The same 100 lookups and conversions written out plainly, with the colour
// formula inline, into a flat array.
void bareSample(const QVector<QPointF> &points, const Frame &f, quint32 *out)
{
    for (int i = 0; i < points.size(); ++i) {
        const int px = int(qBound(0.0, points[i].x() * (f.width - 1), double(f.width - 1)) + 0.5);
        const int py = int(qBound(0.0, points[i].y() * (f.height - 1), double(f.height - 1)) + 0.5);
        const int y = f.planes[0][size_t(py) * f.linesize[0] + px];
        const int u = f.planes[1][size_t(py / 2) * f.linesize[1] + px / 2] - 128;
        const int v = f.planes[2][size_t(py / 2) * f.linesize[2] + px / 2] - 128;
        const double c = 1.164 * (y - 16);
        const int r = qBound(0, int(c + 1.596 * v), 255);
        const int g = qBound(0, int(c - 0.813 * v - 0.392 * u), 255);
        const int b = qBound(0, int(c + 2.017 * u), 255);
        out[i] = quint32(r) | quint32(g) << 8 | quint32(b) << 16;
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toLocal8Bit());
    QApplication app(argc, argv);
    Config::instance()->init();
    const QSize viewSize(405, 720);

    BenchWidget widget;
    widget.resize(viewSize);
    widget.show();
    if (!QTest::qWaitForWindowExposed(&widget, 10000)) {
        std::fprintf(stderr, "no exposed window: run under an X server (xvfb-run -a)\n");
        return 1;
    }
    BareGl bare;
    if (!bare.init(viewSize)) {
        std::fprintf(stderr, "bare GL set-up failed\n");
        return 1;
    }
    widget.makeCurrent();
    std::printf("GL: %s | %s\n", reinterpret_cast<const char *>(widget.context()->functions()->glGetString(GL_VERSION)),
                reinterpret_cast<const char *>(widget.context()->functions()->glGetString(GL_RENDERER)));
    widget.doneCurrent();
    std::printf("view %dx%d, %d frames per figure (median), frames alternate between two contents\n\n",
                viewSize.width(), viewSize.height(), kFrames);
    std::printf("%-10s %14s %14s %8s\n", "frame", "widget us", "bare GL us", "ratio");

    const QSize sizes[] = {QSize(720, 1280), QSize(1080, 2400)};
    for (const QSize &size : sizes) {
        const Frame frames[2] = {makeFrame(size.width(), size.height(), 1), makeFrame(size.width(), size.height(), 2)};
        auto widgetFrame = [&](int i) {
            const Frame &f = frames[i & 1];
            widget.renderFrame(f.width, f.height, f.data(0), f.data(1), f.data(2), f.linesize[0], f.linesize[1],
                               f.linesize[2]);
            widget.drawNow();
        };
        bare.setFrameSize(size.width(), size.height());
        auto bareFrame = [&](int i) { bare.frame(frames[i & 1]); };

        medianUs(kWarmup, widgetFrame);
        medianUs(kWarmup, bareFrame);
        // Interleaved halves so drift on a shared machine hits both alike.
        QVector<double> w;
        QVector<double> b;
        for (int half = 0; half < 2; ++half) {
            w.append(medianUs(kFrames / 2, widgetFrame));
            b.append(medianUs(kFrames / 2, bareFrame));
        }
        const double widgetUs = (w[0] + w[1]) / 2;
        const double bareUs = (b[0] + b[1]) / 2;
        std::printf("%-10s %14.1f %14.1f %8.2f\n", qPrintable(QString("%1x%2").arg(size.width()).arg(size.height())),
                    widgetUs, bareUs, widgetUs / bareUs);
        QCoreApplication::processEvents();
    }

    // The whole road to the screen. A frame of the widget or of the device window
    // ends when the toolkit has composed it into the window and swapped
    // (frameSwapped), as the event loop does it for a frame the decoder hands over.
    constexpr int kRounds = 5;
    std::printf("\nwhole road to the screen (upload, paint in the event loop, composition, swap to X), "
                "%d rounds of %d frames; min / median / max of the rounds\n",
                kRounds, kFrames / 2);
    BareWindow bareWindow;
    if (!bareWindow.init(viewSize)) {
        std::fprintf(stderr, "bare GL window set-up failed\n");
        return 1;
    }
    VideoScreen screen;
    screen.initUI();
    screen.show();
    VideoScreen opaque;
    opaque.setAttribute(Qt::WA_TranslucentBackground, false);
    opaque.initUI();
    opaque.show();
    // The device window where no native surface can be made: the picture
    // through the GL widget and the toolkit's composition of the whole window.
    VideoScreen widgetScreen;
    widgetScreen.initUI();
    widgetScreen.glWidget()->setNativeSurfaceEnabled(false);
    widgetScreen.show();
    QWidget childFrame;
    auto *childGl = new ChildGlWindow;
    {
        auto *column = new QVBoxLayout(&childFrame);
        column->setContentsMargins(10, 10, 10, 10);
        column->setSpacing(0);
        auto *bar = new QWidget;
        bar->setFixedHeight(32);
        bar->setStyleSheet("background: #242424;");
        column->addWidget(bar);
        auto *row = new QHBoxLayout;
        row->setSpacing(0);
        QWidget *container = QWidget::createWindowContainer(childGl);
        container->setFixedSize(viewSize);
        row->addWidget(container);
        auto *box = new QWidget;
        box->setFixedWidth(32);
        box->setStyleSheet("background: #242424;");
        row->addWidget(box);
        column->addLayout(row);
    }
    childFrame.show();
    if (!QTest::qWaitForWindowExposed(&screen, 10000) || !QTest::qWaitForWindowExposed(&opaque, 10000) ||
        !QTest::qWaitForWindowExposed(&widgetScreen, 10000) || !QTest::qWaitForWindowExposed(&childFrame, 10000)) {
        std::fprintf(stderr, "the device window did not show\n");
        return 1;
    }
    for (const QSize &size : sizes) {
        const Frame frames[2] = {makeFrame(size.width(), size.height(), 1), makeFrame(size.width(), size.height(), 2)};
        QEventLoop loop;
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(&widget, &QOpenGLWidget::frameSwapped, &loop, &QEventLoop::quit);
        auto widgetFrame = [&](int i) {
            const Frame &f = frames[i & 1];
            widget.renderFrame(f.width, f.height, f.data(0), f.data(1), f.data(2), f.linesize[0], f.linesize[1],
                               f.linesize[2]);
            guard.start(2000);
            loop.exec();
        };
        auto windowFrame = [&](VideoScreen &window, int i) {
            const Frame &f = frames[i & 1];
            // On the native surface a frame ends with its swap on the drawing
            // thread; through the GL widget with the toolkit's composition.
            QMetaObject::Connection done =
                window.glWidget()->nativeSurface()
                    ? QObject::connect(window.glWidget()->nativeSurface(), &YuvSurfaceWindow::framePresented, &loop,
                                       &QEventLoop::quit)
                    : QObject::connect(window.glWidget(), &QOpenGLWidget::frameSwapped, &loop, &QEventLoop::quit);
            window.updateRender(f.width, f.height, const_cast<quint8 *>(f.data(0)), const_cast<quint8 *>(f.data(1)),
                                const_cast<quint8 *>(f.data(2)), f.linesize[0], f.linesize[1], f.linesize[2]);
            guard.start(2000);
            loop.exec();
            QObject::disconnect(done);
        };
        auto screenFrame = [&](int i) { windowFrame(screen, i); };
        auto opaqueFrame = [&](int i) { windowFrame(opaque, i); };
        auto widgetScreenFrame = [&](int i) { windowFrame(widgetScreen, i); };
        auto childFrameDraw = [&](int i) {
            childGl->setFrame(&frames[i & 1]);
            QMetaObject::Connection done =
                QObject::connect(childGl, &QOpenGLWindow::frameSwapped, &loop, &QEventLoop::quit);
            childGl->update();
            guard.start(2000);
            loop.exec();
            QObject::disconnect(done);
        };
        bareWindow.setFrameSize(size.width(), size.height());
        auto bareFrame = [&](int i) { bareWindow.frame(frames[i & 1]); };
        // The device window sizes itself to the first frame; then its picture is
        // made the size of the others'.
        medianUs(kWarmup, screenFrame);
        medianUs(kWarmup, opaqueFrame);
        medianUs(kWarmup, widgetScreenFrame);
        QTest::qWait(300);
        for (VideoScreen *w : {&screen, &opaque, &widgetScreen}) {
            int dw = 0, dh = 0;
            w->decorationSize(&dw, &dh);
            w->resize(viewSize.width() + dw, viewSize.height() + dh);
        }
        QTest::qWait(300);
        medianUs(kWarmup, childFrameDraw);
        medianUs(kWarmup, widgetFrame);
        medianUs(kWarmup, screenFrame);
        medianUs(kWarmup, bareFrame);
        struct Road
        {
            const char *name;
            std::function<void(int)> frame;
            std::vector<double> wall, cpu, faults, wallRatio, cpuRatio;
        };
        Road roads[] = {{"bare GL window", bareFrame, {}, {}, {}, {}, {}},
                        {"widget alone", widgetFrame, {}, {}, {}, {}, {}},
                        {"device window", screenFrame, {}, {}, {}, {}, {}},
                        {"  opaque", opaqueFrame, {}, {}, {}, {}, {}},
                        {"  via GL widget", widgetScreenFrame, {}, {}, {}, {}, {}},
                        {"native GL child", childFrameDraw, {}, {}, {}, {}, {}}};
        for (int r = 0; r < kRounds; ++r) {
            Cost bare;
            for (Road &road : roads) {
                const Cost c = frameCost(kFrames / 2, road.frame);
                if (&road == &roads[0])
                    bare = c;
                road.wall.push_back(c.wallUs);
                road.cpu.push_back(c.cpuUs);
                road.faults.push_back(c.faults);
                road.wallRatio.push_back(c.wallUs / bare.wallUs);
                road.cpuRatio.push_back(c.cpuUs / bare.cpuUs);
            }
        }
        PaintCounter counter;
        counter.picture = screen.glWidget();
        const QList<QWidget *> children = screen.findChildren<QWidget *>();
        for (QWidget *child : children)
            child->installEventFilter(&counter);
        screen.installEventFilter(&counter);
        medianUs(kFrames, screenFrame);
        const int otherPaints = counter.paints;
        for (QWidget *child : children)
            child->removeEventFilter(&counter);
        screen.removeEventFilter(&counter);
        std::printf("%dx%d frames, view %dx%d (device window %dx%d, picture %dx%d)\n", size.width(), size.height(),
                    viewSize.width(), viewSize.height(), screen.width(), screen.height(), screen.glWidget()->width(),
                    screen.glWidget()->height());
        std::printf("  %-16s %22s %22s %18s %18s %14s\n", "", "wall us", "CPU us", "wall / bare", "CPU / bare",
                    "faults");
        for (const Road &road : roads) {
            const Spread w = spread(road.wall), c = spread(road.cpu), wr = spread(road.wallRatio),
                         cr = spread(road.cpuRatio), f = spread(road.faults);
            std::printf("  %-16s %6.0f %6.0f %6.0f   %6.0f %6.0f %6.0f   %5.2f %5.2f %5.2f  %5.2f %5.2f %5.2f  %5.1f\n",
                        road.name, w.min, w.median, w.max, c.min, c.median, c.max, wr.min, wr.median, wr.max, cr.min,
                        cr.median, cr.max, f.median);
        }
        std::printf("  paint events of the device window's other widgets in %d frames: %d\n", kFrames, otherPaints);
    }

    // One sampling pass over 100 points spread over a 1080x2400 frame.
    const Frame frame = makeFrame(1080, 2400, 3);
    QHash<int, QPointF> points;
    QVector<QPointF> plain;
    for (int i = 0; i < 100; ++i) {
        const QPointF p((i % 10) / 9.0, (i / 10) / 9.0 * 0.98 + 0.01 * (i % 3));
        points.insert(1000 + i, p);
        plain.append(p);
    }
    const quint8 *const data[3] = {frame.data(0), frame.data(1), frame.data(2)};
    constexpr int kPasses = 2000;
    quint64 sink = 0;
    std::vector<quint32> out(100);
    auto widgetPass = [&](int) {
        const SampledColorHash r = QYUVOpenGLWidget::samplePoints(points, QSize(1080, 2400), data, frame.linesize);
        sink += r.value(1000);
    };
    auto barePass = [&](int) {
        bareSample(plain, frame, out.data());
        sink += out[0];
    };
    medianUs(200, widgetPass);
    medianUs(200, barePass);
    const double sampleUs = medianUs(kPasses, widgetPass);
    const double bareSampleUs = medianUs(kPasses, barePass);
    std::printf("\nsampling pass, 100 points, 1080x2400: widget %.2f us, bare loop %.2f us, ratio %.2f "
                "(at most one pass per 66 ms for each kind)\n",
                sampleUs, bareSampleUs, sampleUs / bareSampleUs);
    return sink == 42 ? 2 : 0;
}
