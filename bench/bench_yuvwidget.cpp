// Upload plus draw of phone-sized YUV frames through QYUVOpenGLWidget, side by
// side with a bare GL loop doing the same three uploads and one draw; then the
// whole road of a frame to the screen (upload, paint in the event loop,
// composition into the window, swap to X) against a bare GL window doing the
// same upload, draw and swap; and the cost of one colour-sampling pass over
// 100 points. Each figure prints min / median / max over interleaved rounds.
//
// Needs an X display: run it under `xvfb-run -a build/bench/bench_yuvwidget` (or
// with the DISPLAY that scripts/test.sh starts).
#include "benchstats.h"
#include "phonelink/render/qyuvopenglwidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLWindow>
#include <QTest>
#include <QTimer>
#include <QVector>

#include <algorithm>
#include <cstdio>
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

// The baseline: one context, one framebuffer of the view's size, three textures.
class BareGl
{
public:
    bool init(const QSize &viewSize)
    {
        m_surface.create();
        if (!m_context.create() || !m_context.makeCurrent(&m_surface))
            return false;
        m_gl = m_context.functions();
        m_fbo = new QOpenGLFramebufferObject(viewSize);
        if (!m_program.addShaderFromSourceCode(QOpenGLShader::Vertex, kVertex) ||
            !m_program.addShaderFromSourceCode(QOpenGLShader::Fragment, kFragment) || !m_program.link())
            return false;
        static const GLfloat quad[] = {-1, -1, 0, 1, -1, 0, -1, 1, 0, 1, 1, 0, 0, 1, 1, 1, 0, 0, 1, 0};
        m_gl->glGenBuffers(1, &m_vbo);
        m_gl->glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
        m_gl->glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
        m_viewSize = viewSize;
        return true;
    }
    void setFrameSize(int width, int height)
    {
        m_context.makeCurrent(&m_surface);
        if (m_textures[0])
            m_gl->glDeleteTextures(3, m_textures);
        m_gl->glGenTextures(3, m_textures);
        for (int i = 0; i < 3; ++i) {
            m_gl->glBindTexture(GL_TEXTURE_2D, m_textures[i]);
            m_gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            m_gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            m_gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            m_gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            const int w = i == 0 ? width : (width + 1) / 2;
            const int h = i == 0 ? height : (height + 1) / 2;
            m_gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, w, h, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, nullptr);
        }
    }
    void frame(const Frame &f)
    {
        m_context.makeCurrent(&m_surface);
        m_gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (int i = 0; i < 3; ++i) {
            const int w = i == 0 ? f.width : (f.width + 1) / 2;
            const int h = i == 0 ? f.height : (f.height + 1) / 2;
            m_gl->glBindTexture(GL_TEXTURE_2D, m_textures[i]);
            m_gl->glPixelStorei(GL_UNPACK_ROW_LENGTH, f.linesize[i]);
            m_gl->glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_LUMINANCE, GL_UNSIGNED_BYTE, f.data(i));
        }
        m_gl->glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        m_fbo->bind();
        m_gl->glViewport(0, 0, m_viewSize.width(), m_viewSize.height());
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
        m_gl->glFinish();
    }

private:
    QOffscreenSurface m_surface;
    QOpenGLContext m_context;
    QOpenGLFunctions *m_gl = nullptr;
    QOpenGLFramebufferObject *m_fbo = nullptr;
    QOpenGLShaderProgram m_program;
    GLuint m_vbo = 0;
    GLuint m_textures[3] = {0, 0, 0};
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
        m_gl = m_context.functions();
        if (!m_program.addShaderFromSourceCode(QOpenGLShader::Vertex, kVertex) ||
            !m_program.addShaderFromSourceCode(QOpenGLShader::Fragment, kFragment) || !m_program.link())
            return false;
        static const GLfloat quad[] = {-1, -1, 0, 1, -1, 0, -1, 1, 0, 1, 1, 0, 0, 1, 1, 1, 0, 0, 1, 0};
        m_gl->glGenBuffers(1, &m_vbo);
        m_gl->glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
        m_gl->glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
        m_size = size * m_window.devicePixelRatio();
        return true;
    }
    void setFrameSize(int width, int height)
    {
        m_context.makeCurrent(&m_window);
        if (m_textures[0])
            m_gl->glDeleteTextures(3, m_textures);
        m_gl->glGenTextures(3, m_textures);
        for (int i = 0; i < 3; ++i) {
            m_gl->glBindTexture(GL_TEXTURE_2D, m_textures[i]);
            m_gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            m_gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            m_gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            m_gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            const int w = i == 0 ? width : (width + 1) / 2;
            const int h = i == 0 ? height : (height + 1) / 2;
            m_gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, w, h, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, nullptr);
        }
    }
    void frame(const Frame &f)
    {
        m_context.makeCurrent(&m_window);
        m_gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (int i = 0; i < 3; ++i) {
            const int w = i == 0 ? f.width : (f.width + 1) / 2;
            const int h = i == 0 ? f.height : (f.height + 1) / 2;
            m_gl->glBindTexture(GL_TEXTURE_2D, m_textures[i]);
            m_gl->glPixelStorei(GL_UNPACK_ROW_LENGTH, f.linesize[i]);
            m_gl->glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_LUMINANCE, GL_UNSIGNED_BYTE, f.data(i));
        }
        m_gl->glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        m_gl->glViewport(0, 0, m_size.width(), m_size.height());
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
        m_context.swapBuffers(&m_window);
        m_gl->glFinish();
    }

private:
    QWindow m_window;
    QOpenGLContext m_context;
    QOpenGLFunctions *m_gl = nullptr;
    QOpenGLShaderProgram m_program;
    GLuint m_vbo = 0;
    GLuint m_textures[3] = {0, 0, 0};
    QSize m_size;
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
    QApplication app(argc, argv);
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

    // The whole road to the screen. The widget's frame ends when the toolkit has
    // composed it into the window and swapped (frameSwapped), as the event loop
    // does it for a frame that the decoder hands over.
    constexpr int kRounds = 5;
    std::printf("\nwhole road to the screen (upload, paint in the event loop, composition, swap to X), "
                "%d rounds of %d frames, median per round; us min / median / max\n",
                kRounds, kFrames / 2);
    std::printf("%-10s %26s %26s %20s\n", "frame", "widget", "bare GL window", "ratio");
    BareWindow bareWindow;
    if (!bareWindow.init(viewSize)) {
        std::fprintf(stderr, "bare GL window set-up failed\n");
        return 1;
    }
    for (const QSize &size : sizes) {
        const Frame frames[2] = {makeFrame(size.width(), size.height(), 1), makeFrame(size.width(), size.height(), 2)};
        QEventLoop loop;
        QObject::connect(&widget, &QOpenGLWidget::frameSwapped, &loop, &QEventLoop::quit);
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
        auto widgetFrame = [&](int i) {
            const Frame &f = frames[i & 1];
            widget.renderFrame(f.width, f.height, f.data(0), f.data(1), f.data(2), f.linesize[0], f.linesize[1],
                               f.linesize[2]);
            guard.start(2000);
            loop.exec();
        };
        bareWindow.setFrameSize(size.width(), size.height());
        auto bareFrame = [&](int i) { bareWindow.frame(frames[i & 1]); };
        medianUs(kWarmup, widgetFrame);
        medianUs(kWarmup, bareFrame);
        std::vector<double> w, b, ratio;
        for (int r = 0; r < kRounds; ++r) {
            w.push_back(medianUs(kFrames / 2, widgetFrame));
            b.push_back(medianUs(kFrames / 2, bareFrame));
            ratio.push_back(w.back() / b.back());
        }
        const Spread ws = spread(w), bs = spread(b), rs = spread(ratio);
        std::printf("%-10s %8.0f %8.0f %8.0f %8.0f %8.0f %8.0f %6.2f %6.2f %6.2f\n",
                    qPrintable(QString("%1x%2").arg(size.width()).arg(size.height())), ws.min, ws.median, ws.max,
                    bs.min, bs.median, bs.max, rs.min, rs.median, rs.max);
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
