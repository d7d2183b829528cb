#include "qyuvopenglwidget.h"

#include <QDebug>
#include <QMetaObject>
#include <QMutexLocker>
#include <QOpenGLContext>
#include <QOpenGLDebugLogger>

#include <chrono>
#include <cmath>

#ifndef GL_UNPACK_ROW_LENGTH
#define GL_UNPACK_ROW_LENGTH 0x0CF2
#endif

namespace {

constexpr qint64 kSampleIntervalMs = 66;

// A full-window quad as a triangle strip; texture v runs downwards so the first
// uploaded row of each plane is at the top.
const GLfloat kQuad[] = {
    -1.0f, -1.0f, 0.0f, 1.0f, -1.0f, 0.0f, -1.0f, 1.0f, 0.0f, 1.0f,
    1.0f,  0.0f,  0.0f, 1.0f, 1.0f,  1.0f, 0.0f,  0.0f, 1.0f, 0.0f,
};

const char *const vertexShaderSource = R"(attribute vec3 vertexIn;
attribute vec2 textureIn;
varying vec2 textureOut;
void main(void)
{
    gl_Position = vec4(vertexIn, 1.0);
    textureOut = textureIn;
}
)";

// BT.601. In limited range luma 16..235 and chroma 16..240 are both expanded
// (255/219 and 255/224) before the matrix; full-range frames (the phone's
// encoder may flag its stream so) are taken as they are.
const char *const fragmentShaderSource = R"(varying vec2 textureOut;
uniform sampler2D textureY;
uniform sampler2D textureU;
uniform sampler2D textureV;
uniform float lumaScale;
uniform float lumaOffset;
uniform float chromaScale;
void main(void)
{
    float y = lumaScale * (texture2D(textureY, textureOut).r - lumaOffset);
    float u = chromaScale * (texture2D(textureU, textureOut).r - 0.501961);
    float v = chromaScale * (texture2D(textureV, textureOut).r - 0.501961);
    vec3 rgb;
    rgb.r = y + 1.402 * v;
    rgb.g = y - 0.344136 * u - 0.714136 * v;
    rgb.b = y + 1.772 * u;
    gl_FragColor = vec4(rgb, 1.0);
}
)";

qint64 monotonicMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Texel index of a relative coordinate; positions from key maps may be out of
// range or not numbers at all.
int texelIndex(double relative, int size)
{
    if (!std::isfinite(relative))
        relative = 0.0;
    const double pos = qBound(0.0, relative * (size - 1), double(size - 1));
    return int(std::floor(pos + 0.5));
}

int clampByte(double value)
{
    return qBound(0, int(value), 255);
}

} // namespace

QYUVOpenGLWidget::QYUVOpenGLWidget(QWidget *parent)
    : QOpenGLWidget(parent)
    , m_vbo(QOpenGLBuffer::VertexBuffer)
    , m_clock(&monotonicMs)
{}

QYUVOpenGLWidget::~QYUVOpenGLWidget()
{
    makeCurrent();
    m_vbo.destroy();
    deleteTextures();
    doneCurrent();
}

QSize QYUVOpenGLWidget::minimumSizeHint() const
{
    return QSize(50, 50);
}

QSize QYUVOpenGLWidget::sizeHint() const
{
    return size();
}

void QYUVOpenGLWidget::setFrameSize(const QSize &frameSize)
{
    if (m_frameSize == frameSize)
        return;
    m_frameSize = frameSize;
    m_needUpdate = true;
    // Re-create the textures now when the context exists, so the frame that
    // brought the new size is uploaded rather than lost; otherwise at the
    // first paint. (A repaint of a GL widget is not synchronous on every platform.)
    if (m_glInitialized && context()) {
        makeCurrent();
        deleteTextures();
        initTextures();
        m_needUpdate = false;
        doneCurrent();
    }
    update();
}

void QYUVOpenGLWidget::renderFrame(int width, int height, const quint8 *dataY, const quint8 *dataU, const quint8 *dataV,
                                   int linesizeY, int linesizeU, int linesizeV)
{
    setFrameSize(QSize(width, height));
    updateTextures(dataY, dataU, dataV, linesizeY, linesizeU, linesizeV);
}

void QYUVOpenGLWidget::updateTextures(const quint8 *dataY, const quint8 *dataU, const quint8 *dataV, int linesizeY,
                                      int linesizeU, int linesizeV)
{
    // Until the first paint after a size change the textures do not match the frame.
    if (!m_texturesReady || m_needUpdate || !m_glInitialized)
        return;

    const int width = m_frameSize.width();
    const int height = m_frameSize.height();
    const int chromaWidth = (width + 1) / 2;
    const int chromaHeight = (height + 1) / 2;
    const Planes planes{{dataY, dataU, dataV}, {linesizeY, linesizeU, linesizeV}};
    const int planeWidth[3] = {width, chromaWidth, chromaWidth};
    const int planeHeight[3] = {height, chromaHeight, chromaHeight};

    // A line size shorter than a row (or negative, as for bottom-up images) would
    // make both the upload and the sampler read outside the plane.
    for (int i = 0; i < 3; ++i) {
        if (planes.data[i] && planes.linesize[i] < planeWidth[i]) {
            qWarning() << "QYUVOpenGLWidget::updateTextures bad line size" << planes.linesize[i] << "for width"
                       << planeWidth[i];
            return;
        }
    }

    makeCurrent();
    GLint oldRowLength = 0;
    GLint oldAlignment = 4;
    const bool rowLength = m_hasUnpackRowLength && !m_rowByRowForTesting;
    if (rowLength)
        glGetIntegerv(GL_UNPACK_ROW_LENGTH, &oldRowLength);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &oldAlignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int i = 0; i < 3; ++i) {
        if (planes.data[i])
            uploadPlane(i, planes.data[i], planes.linesize[i], planeWidth[i], planeHeight[i]);
    }
    // Row length and alignment are context state that other GL users of this
    // context (Qt's own compositing among them) expect at their values.
    if (rowLength)
        glPixelStorei(GL_UNPACK_ROW_LENGTH, oldRowLength);
    glPixelStorei(GL_UNPACK_ALIGNMENT, oldAlignment);
    doneCurrent();

    update();

    if (dataY && dataU && dataV) {
        sampleColorPoints(planes);
        sampleScenePoints(planes);
    }
}

void QYUVOpenGLWidget::uploadPlane(int plane, const quint8 *data, int linesize, int width, int height)
{
    glBindTexture(GL_TEXTURE_2D, m_textures[plane]);
    if (m_hasUnpackRowLength && !m_rowByRowForTesting) {
        glPixelStorei(GL_UNPACK_ROW_LENGTH, linesize);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_LUMINANCE, GL_UNSIGNED_BYTE, data);
    } else if (linesize == width) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_LUMINANCE, GL_UNSIGNED_BYTE, data);
    } else {
        // Without a row length the padded rows go one at a time rather than
        // through a repacking copy.
        for (int row = 0; row < height; ++row) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, row, width, 1, GL_LUMINANCE, GL_UNSIGNED_BYTE,
                            data + qptrdiff(row) * linesize);
        }
    }
}

void QYUVOpenGLWidget::initializeGL()
{
    initializeOpenGLFunctions();
    m_glInitialized = true;
    glDisable(GL_DEPTH_TEST);

    QOpenGLContext *ctx = context();
    if (ctx->format().testOption(QSurfaceFormat::DebugContext)) {
        auto *logger = new QOpenGLDebugLogger(this);
        if (logger->initialize()) {
            connect(logger, &QOpenGLDebugLogger::messageLogged, this, &QYUVOpenGLWidget::onMessageLogged);
            logger->startLogging();
        }
    }

    m_vbo.create();
    m_vbo.bind();
    m_vbo.allocate(kQuad, sizeof(kQuad));

    QString fragment = QString::fromLatin1(fragmentShaderSource);
    if (ctx->isOpenGLES())
        fragment.prepend(QStringLiteral("precision mediump int;\nprecision mediump float;\n"));
    m_programReady = m_shaderProgram.addShaderFromSourceCode(QOpenGLShader::Vertex, vertexShaderSource) &&
                     m_shaderProgram.addShaderFromSourceCode(QOpenGLShader::Fragment, fragment) &&
                     m_shaderProgram.link() && m_shaderProgram.bind();
    if (m_programReady) {
        m_shaderProgram.setAttributeBuffer("vertexIn", GL_FLOAT, 0, 3, 3 * sizeof(GLfloat));
        m_shaderProgram.enableAttributeArray("vertexIn");
        m_shaderProgram.setAttributeBuffer("textureIn", GL_FLOAT, 12 * sizeof(GLfloat), 2, 2 * sizeof(GLfloat));
        m_shaderProgram.enableAttributeArray("textureIn");
        m_shaderProgram.setUniformValue("textureY", 0);
        m_shaderProgram.setUniformValue("textureU", 1);
        m_shaderProgram.setUniformValue("textureV", 2);
        m_shaderProgram.release();
    } else {
        qWarning() << "QYUVOpenGLWidget::initializeGL shader program failed:" << m_shaderProgram.log();
    }
    m_vbo.release();

    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &m_maxTextureSize);
    // OpenGL ES 2 has no unpack row length unless the extension adds it.
    m_hasUnpackRowLength =
        !ctx->isOpenGLES() || ctx->format().majorVersion() >= 3 || ctx->hasExtension("GL_EXT_unpack_subimage");

    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    qDebug() << "opengl version" << reinterpret_cast<const char *>(glGetString(GL_VERSION));
}

void QYUVOpenGLWidget::resizeGL(int width, int height)
{
    const qreal ratio = devicePixelRatioF();
    glViewport(0, 0, int(width * ratio), int(height * ratio));
    update();
}

void QYUVOpenGLWidget::paintGL()
{
    if (m_needUpdate) {
        deleteTextures();
        initTextures();
        m_needUpdate = false;
    }
    glClear(GL_COLOR_BUFFER_BIT);
    if (!m_texturesReady || !m_programReady)
        return;

    m_shaderProgram.bind();
    m_vbo.bind();
    m_shaderProgram.setAttributeBuffer("vertexIn", GL_FLOAT, 0, 3, 3 * sizeof(GLfloat));
    m_shaderProgram.enableAttributeArray("vertexIn");
    m_shaderProgram.setAttributeBuffer("textureIn", GL_FLOAT, 12 * sizeof(GLfloat), 2, 2 * sizeof(GLfloat));
    m_shaderProgram.enableAttributeArray("textureIn");
    m_shaderProgram.setUniformValue("lumaScale", m_fullRange ? 1.0f : 1.164383f);
    m_shaderProgram.setUniformValue("lumaOffset", m_fullRange ? 0.0f : 0.062745f);
    m_shaderProgram.setUniformValue("chromaScale", m_fullRange ? 1.0f : 1.138393f);
    for (int i = 0; i < 3; ++i) {
        glActiveTexture(GL_TEXTURE0 + i);
        glBindTexture(GL_TEXTURE_2D, m_textures[i]);
    }
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glActiveTexture(GL_TEXTURE0);
    m_vbo.release();
    m_shaderProgram.release();
}

void QYUVOpenGLWidget::initTextures()
{
    m_texturesReady = false;
    // A zero or negative size from the phone makes no textures, so nothing is
    // uploaded or sampled until a usable size comes.
    if (m_frameSize.width() <= 0 || m_frameSize.height() <= 0)
        return;
    if (m_frameSize.width() > m_maxTextureSize || m_frameSize.height() > m_maxTextureSize) {
        qWarning() << "QYUVOpenGLWidget::initTextures frame too large for textures:" << m_frameSize;
        return;
    }
    const int chromaWidth = (m_frameSize.width() + 1) / 2;
    const int chromaHeight = (m_frameSize.height() + 1) / 2;
    glGenTextures(3, m_textures);
    for (int i = 0; i < 3; ++i) {
        glBindTexture(GL_TEXTURE_2D, m_textures[i]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        const int w = i == 0 ? m_frameSize.width() : chromaWidth;
        const int h = i == 0 ? m_frameSize.height() : chromaHeight;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, w, h, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, nullptr);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    ++m_textureCreateCount;
    m_texturesReady = true;
}

void QYUVOpenGLWidget::deleteTextures()
{
    if (m_glInitialized && m_textures[0] != 0)
        glDeleteTextures(3, m_textures);
    m_textures[0] = m_textures[1] = m_textures[2] = 0;
    m_texturesReady = false;
}

void QYUVOpenGLWidget::onMessageLogged(const QOpenGLDebugMessage &message)
{
    qDebug() << message;
}

SampledColor QYUVOpenGLWidget::yuvToRgb(int y, int u, int v, bool fullRange)
{
    const double d = u - 128;
    const double e = v - 128;
    if (fullRange)
        return makeSampledColor(clampByte(y + 1.402 * e), clampByte(y - 0.714136 * e - 0.344136 * d),
                                clampByte(y + 1.772 * d));
    const double c = 1.164 * (y - 16);
    return makeSampledColor(clampByte(c + 1.596 * e), clampByte(c - 0.813 * e - 0.392 * d), clampByte(c + 2.017 * d));
}

void QYUVOpenGLWidget::setFullRange(bool fullRange)
{
    if (m_fullRange == fullRange)
        return;
    m_fullRange = fullRange;
    update();
}

void QYUVOpenGLWidget::setClockForTesting(Clock clock)
{
    m_clock = clock ? std::move(clock) : Clock(&monotonicMs);
}

bool QYUVOpenGLWidget::throttlePasses(qint64 now, qint64 &last, bool &sampledOnce) const
{
    const qint64 elapsed = now - last;
    // A clock that steps back restarts the period instead of stalling it.
    if (sampledOnce && elapsed >= 0 && elapsed < kSampleIntervalMs)
        return false;
    last = now;
    sampledOnce = true;
    return true;
}

SampledColorHash QYUVOpenGLWidget::samplePoints(const QHash<int, QPointF> &points, const QSize &frameSize,
                                                const quint8 *const data[3], const int linesize[3], bool fullRange)
{
    const int width = frameSize.width();
    const int height = frameSize.height();
    if (width <= 0 || height <= 0 || !data[0] || !data[1] || !data[2])
        return {};
    SampledColorHash table;
    table.reserve(points.size());
    for (auto it = points.cbegin(); it != points.cend(); ++it) {
        const int px = texelIndex(it.value().x(), width);
        const int py = texelIndex(it.value().y(), height);
        const int y = data[0][qptrdiff(py) * linesize[0] + px];
        const int u = data[1][qptrdiff(py / 2) * linesize[1] + px / 2];
        const int v = data[2][qptrdiff(py / 2) * linesize[2] + px / 2];
        table.insert(it.key(), yuvToRgb(y, u, v, fullRange));
    }
    return table;
}

void QYUVOpenGLWidget::sampleColorPoints(const Planes &planes)
{
    if (!m_sampleEnabled)
        return;
    if (!throttlePasses(m_clock(), m_lastColorSampleMs, m_colorSampledOnce))
        return;
    SampledColorHash table = samplePoints(m_colorPoints, m_frameSize, planes.data, planes.linesize, m_fullRange);
    {
        QMutexLocker locker(&m_colorMutex);
        m_colorResults.swap(table);
    }
    emitColorSampled();
}

void QYUVOpenGLWidget::sampleScenePoints(const Planes &planes)
{
    if (!m_sampleEnabled)
        return;
    if (!throttlePasses(m_clock(), m_lastSceneSampleMs, m_sceneSampledOnce))
        return;
    const auto scene = m_scenePoints.constFind(m_currentScene);
    if (scene == m_scenePoints.cend())
        return;
    SampledColorHash table = samplePoints(scene.value(), m_frameSize, planes.data, planes.linesize, m_fullRange);
    {
        QMutexLocker locker(&m_sceneMutex);
        m_sceneResults.swap(table);
    }
    emitSceneSampled();
}

// The signals are delivered from the event loop, after the upload has returned:
// the render callback runs under the decoder's frame lock, and a receiver may
// take a screenshot or feed the widget again.
void QYUVOpenGLWidget::emitColorSampled()
{
    if (m_colorSignalPending)
        return;
    m_colorSignalPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_colorSignalPending = false;
            emit colorSimpleFinished();
        },
        Qt::QueuedConnection);
}

void QYUVOpenGLWidget::emitSceneSampled()
{
    if (m_sceneSignalPending)
        return;
    m_sceneSignalPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_sceneSignalPending = false;
            emit scenseColorSimpleFinished();
        },
        Qt::QueuedConnection);
}

void QYUVOpenGLWidget::addColorPoint(int id, const QPointF &relativePos)
{
    m_colorPoints.insert(id, relativePos);
}

void QYUVOpenGLWidget::clearColorPoints()
{
    m_colorPoints.clear();
    QMutexLocker locker(&m_colorMutex);
    m_colorResults.clear();
}

SampledColorHash QYUVOpenGLWidget::colorResults()
{
    QMutexLocker locker(&m_colorMutex);
    return m_colorResults;
}

bool QYUVOpenGLWidget::colorResult(int id, SampledColor &color)
{
    QMutexLocker locker(&m_colorMutex);
    const auto it = m_colorResults.constFind(id);
    if (it == m_colorResults.cend())
        return false;
    color = it.value();
    return true;
}

void QYUVOpenGLWidget::addScenePoint(int scenseId, int pointId, const QPointF &relativePos)
{
    m_scenePoints[scenseId].insert(pointId, relativePos);
}

void QYUVOpenGLWidget::setCurrentScene(int scenseId)
{
    m_currentScene = scenseId;
}

void QYUVOpenGLWidget::clearScenePoints()
{
    m_scenePoints.clear();
    QMutexLocker locker(&m_sceneMutex);
    m_sceneResults.clear();
}

SampledColorHash QYUVOpenGLWidget::sceneResults()
{
    QMutexLocker locker(&m_sceneMutex);
    return m_sceneResults;
}

void QYUVOpenGLWidget::setColorSampleEnabled(bool enabled)
{
    m_sampleEnabled = enabled;
}
