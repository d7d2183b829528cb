/*
 * Turns the three planes of a YUV 4:2:0 frame into luminance textures and draws them as one quad,
 * with the conversion to RGB left to the fragment shader. initialize() has to come first, as it
 * resolves the GL functions and reads the limits the other steps rely on. setFrameSize() then
 * makes the textures, upload() fills them, and draw() can repeat the last upload without new data.
 * Two flags gate the later steps: without textures upload() and draw() return at once, and without
 * a linked program draw() does.
 */
#include "yuvglrenderer.h"

#include <QDebug>
#include <QOpenGLContext>

#ifndef GL_UNPACK_ROW_LENGTH
// Some GL ES 2 headers lack this name. Defining it only lets the code compile;
// m_hasUnpackRowLength decides at run time whether it is used.
#define GL_UNPACK_ROW_LENGTH 0x0CF2
#endif

namespace {

// A full-viewport quad as a triangle strip; texture v runs downwards so the
// first uploaded row of each plane is at the top.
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

} // namespace

YuvGlRenderer::YuvGlRenderer()
    : m_vbo(QOpenGLBuffer::VertexBuffer)
{}

QSize YuvGlRenderer::planeSize(const QSize &frameSize, int plane)
{
    if (plane == 0)
        return frameSize;
    // Rounding up keeps a chroma sample for the last odd column or row: a 5x3 frame has 3x2 chroma
    // planes.
    return QSize((frameSize.width() + 1) / 2, (frameSize.height() + 1) / 2);
}

bool YuvGlRenderer::initialize(QOpenGLContext *context)
{
    initializeOpenGLFunctions();
    // Set before the shaders are built, so that destroy() still frees the buffer when they fail.
    m_initialized = true;
    glDisable(GL_DEPTH_TEST);

    m_vbo.create();
    m_vbo.bind();
    m_vbo.allocate(kQuad, sizeof(kQuad));

    QString fragment = QString::fromLatin1(fragmentShaderSource);
    if (context->isOpenGLES())
        fragment.prepend(QStringLiteral("precision mediump int;\nprecision mediump float;\n"));
    // The chain stops at the first step that fails, so the log printed below belongs to that step.
    m_programReady = m_shaderProgram.addShaderFromSourceCode(QOpenGLShader::Vertex, vertexShaderSource) &&
                     m_shaderProgram.addShaderFromSourceCode(QOpenGLShader::Fragment, fragment) &&
                     m_shaderProgram.link() && m_shaderProgram.bind();
    if (m_programReady) {
        m_shaderProgram.setAttributeBuffer("vertexIn", GL_FLOAT, 0, 3, 3 * sizeof(GLfloat));
        m_shaderProgram.enableAttributeArray("vertexIn");
        // The texture coordinates follow the four 3-float positions in the same buffer, hence the
        // offset of 12 floats.
        m_shaderProgram.setAttributeBuffer("textureIn", GL_FLOAT, 12 * sizeof(GLfloat), 2, 2 * sizeof(GLfloat));
        m_shaderProgram.enableAttributeArray("textureIn");
        // Sampler numbers are texture units; draw() binds the planes to units 0, 1 and 2 in this
        // order.
        m_shaderProgram.setUniformValue("textureY", 0);
        m_shaderProgram.setUniformValue("textureU", 1);
        m_shaderProgram.setUniformValue("textureV", 2);
        m_shaderProgram.release();
    } else {
        qWarning() << "YuvGlRenderer::initialize shader program failed:" << m_shaderProgram.log();
    }
    m_vbo.release();

    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &m_maxTextureSize);
    // OpenGL ES 2 has no unpack row length unless the extension adds it.
    m_hasUnpackRowLength = !context->isOpenGLES() || context->format().majorVersion() >= 3 ||
                           context->hasExtension("GL_EXT_unpack_subimage");
    return m_programReady;
}

void YuvGlRenderer::destroy()
{
    if (!m_initialized)
        return;
    // Must run while m_initialized is still true, or the texture names would be zeroed without
    // being deleted.
    invalidateTextures();
    m_vbo.destroy();
    m_shaderProgram.removeAllShaders();
    m_programReady = false;
    m_initialized = false;
}

bool YuvGlRenderer::setFrameSize(const QSize &frameSize)
{
    // The size alone is not enough: after invalidateTextures() the same size has to make the
    // textures again.
    if (frameSize == m_frameSize && m_texturesReady)
        return true;
    invalidateTextures();
    m_frameSize = frameSize;
    initTextures();
    return m_texturesReady;
}

void YuvGlRenderer::invalidateTextures()
{
    // Before initialize() the GL functions are not resolved, so no GL call may be made here.
    if (m_initialized && m_textures[0] != 0)
        glDeleteTextures(3, m_textures);
    m_textures[0] = m_textures[1] = m_textures[2] = 0;
    m_texturesReady = false;
}

void YuvGlRenderer::initTextures()
{
    m_texturesReady = false;
    if (!m_initialized)
        return;
    // A zero or negative size from the phone makes no textures, so nothing is
    // uploaded or sampled until a usable size comes.
    if (m_frameSize.width() <= 0 || m_frameSize.height() <= 0)
        return;
    // Checking the luma size is enough, as the chroma planes are never larger.
    if (m_frameSize.width() > m_maxTextureSize || m_frameSize.height() > m_maxTextureSize) {
        qWarning() << "YuvGlRenderer::initTextures frame too large for textures:" << m_frameSize;
        return;
    }
    glGenTextures(3, m_textures);
    for (int i = 0; i < 3; ++i) {
        glBindTexture(GL_TEXTURE_2D, m_textures[i]);
        // The default minifying filter needs mipmaps, which these textures don't have; without
        // this they would be incomplete and not sample the picture.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        const QSize plane = planeSize(m_frameSize, i);
        // Only allocates storage; the contents are undefined until upload() fills them.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, plane.width(), plane.height(), 0, GL_LUMINANCE, GL_UNSIGNED_BYTE,
                     nullptr);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    ++m_textureCreateCount;
    m_texturesReady = true;
}

void YuvGlRenderer::upload(const Planes &planes)
{
    if (!m_texturesReady)
        return;
    GLint oldRowLength = 0;
    GLint oldAlignment = 4;
    const bool rowLength = m_hasUnpackRowLength && !m_rowByRow;
    if (rowLength)
        glGetIntegerv(GL_UNPACK_ROW_LENGTH, &oldRowLength);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &oldAlignment);
    // Rows are packed to the byte. With the default alignment of 4, a plane 3 bytes wide would be
    // read as if its rows were 4 apart.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int i = 0; i < 3; ++i) {
        // A null plane keeps the image its texture already holds.
        if (planes.data[i]) {
            const QSize plane = planeSize(m_frameSize, i);
            uploadPlane(i, planes.data[i], planes.linesize[i], plane.width(), plane.height());
        }
    }
    // Row length and alignment are context state that other GL users of this
    // context (Qt's own compositing among them) expect at their values.
    if (rowLength)
        glPixelStorei(GL_UNPACK_ROW_LENGTH, oldRowLength);
    glPixelStorei(GL_UNPACK_ALIGNMENT, oldAlignment);
}

void YuvGlRenderer::uploadPlane(int plane, const quint8 *data, int linesize, int width, int height)
{
    glBindTexture(GL_TEXTURE_2D, m_textures[plane]);
    if (m_hasUnpackRowLength && !m_rowByRow) {
        // GL counts the row length in pixels; at one byte per pixel the line size can be passed as
        // it is.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, linesize);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_LUMINANCE, GL_UNSIGNED_BYTE, data);
    } else if (linesize == width) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_LUMINANCE, GL_UNSIGNED_BYTE, data);
    } else {
        // Without a row length the padded rows go one at a time rather than
        // through a repacking copy.
        for (int row = 0; row < height; ++row) {
            // The offset is widened before multiplying, so a large plane can't overflow int.
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, row, width, 1, GL_LUMINANCE, GL_UNSIGNED_BYTE,
                            data + qptrdiff(row) * linesize);
        }
    }
}

void YuvGlRenderer::draw()
{
    if (!m_texturesReady || !m_programReady)
        return;
    m_shaderProgram.bind();
    m_vbo.bind();
    // Attribute pointers are context state that other users of the context may have changed since
    // initialize(), so they are set for each draw.
    m_shaderProgram.setAttributeBuffer("vertexIn", GL_FLOAT, 0, 3, 3 * sizeof(GLfloat));
    m_shaderProgram.enableAttributeArray("vertexIn");
    m_shaderProgram.setAttributeBuffer("textureIn", GL_FLOAT, 12 * sizeof(GLfloat), 2, 2 * sizeof(GLfloat));
    m_shaderProgram.enableAttributeArray("textureIn");
    // In limited range, luma 16 gives 1.164383 * (16/255 - 0.062745), about 0, and luma 235 gives
    // about 1. Full range passes values through unchanged.
    m_shaderProgram.setUniformValue("lumaScale", m_fullRange ? 1.0f : 1.164383f);
    m_shaderProgram.setUniformValue("lumaOffset", m_fullRange ? 0.0f : 0.062745f);
    m_shaderProgram.setUniformValue("chromaScale", m_fullRange ? 1.0f : 1.138393f);
    for (int i = 0; i < 3; ++i) {
        glActiveTexture(GL_TEXTURE0 + i);
        glBindTexture(GL_TEXTURE_2D, m_textures[i]);
    }
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    // Back to unit 0, since uploadPlane() and initTextures() bind to whichever unit is active.
    glActiveTexture(GL_TEXTURE0);
    m_vbo.release();
    m_shaderProgram.release();
}
