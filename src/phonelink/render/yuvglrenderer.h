#pragma once

#include <QOpenGLBuffer>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QSize>

class QOpenGLContext;

// The picture's GL work in whatever context is current: three single-channel
// textures of a YUV 4:2:0 frame, their upload, and one full-viewport quad drawn
// through a BT.601 shader. The GL view and the native picture surface share it.
class YuvGlRenderer : protected QOpenGLFunctions
{
public:
    // Y, U and V of one frame; each row of a plane is `linesize` bytes apart.
    struct Planes
    {
        const quint8 *data[3];
        int linesize[3];
    };

    YuvGlRenderer();

    // In the context that is current; false when the shader did not build.
    bool initialize(QOpenGLContext *context);
    bool isInitialized() const { return m_initialized; }
    // Releases the textures and buffers; the context must be current.
    void destroy();

    // Textures for frames of this size, made again when it changes; false when
    // no texture can hold it (empty, or larger than the GL allows).
    bool setFrameSize(const QSize &frameSize);
    const QSize &frameSize() const { return m_frameSize; }
    bool texturesReady() const { return m_texturesReady; }
    // Drops the textures; the next setFrameSize makes them again.
    void invalidateTextures();

    // Each plane that is not null replaces its texture's image. The line sizes
    // must be at least the plane widths.
    void upload(const Planes &planes);
    // The picture over the whole viewport, the first row at the top.
    void draw();

    void setFullRange(bool fullRange) { m_fullRange = fullRange; }
    int textureCreateCount() const { return m_textureCreateCount; }
    // Uploads row by row as on contexts without GL_UNPACK_ROW_LENGTH (OpenGL ES 2).
    void setRowByRowUpload(bool rowByRow) { m_rowByRow = rowByRow; }

    // Luma at the frame's size, each chroma plane at half, rounded up.
    static QSize planeSize(const QSize &frameSize, int plane);

private:
    void initTextures();
    void uploadPlane(int plane, const quint8 *data, int linesize, int width, int height);

    bool m_initialized = false;
    bool m_programReady = false;
    bool m_hasUnpackRowLength = true;
    bool m_rowByRow = false;
    bool m_texturesReady = false;
    bool m_fullRange = false;
    int m_maxTextureSize = 0;
    int m_textureCreateCount = 0;
    QSize m_frameSize{-1, -1};
    QOpenGLBuffer m_vbo;
    QOpenGLShaderProgram m_shaderProgram;
    GLuint m_textures[3] = {0, 0, 0};
};
