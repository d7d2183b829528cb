// Every consumer of a decoded frame at every picture size a phone can send:
// the screenshot conversion (VideoBuffer::peekFrame), the upload and drawing of
// the three planes, and the colour sampling of scene and smart-key points. One
// view and one frame buffer take the sizes one after another, as they do when
// a phone turns mid-stream. The frames are allocated as FFmpeg's decoders
// allocate theirs; the planes the view reads end right before a page no one
// may touch; and the ordinary build runs this test under glibc's malloc
// checking, which aborts on a write even one byte past a heap block (the
// sanitizer build stops at the write itself).
#include "phonelink/render/qyuvopenglwidget.h"
#include "phonelink/stream/videobuffer.h"

#include "support/picturesizes.h"
#include "support/testmain.h"
#include "yuvframes.h"

extern "C" {
#include <libavutil/frame.h>
}

#include <cmath>
#include <memory>

namespace {

constexpr int kTimeoutMs = 5000;
// libswscale and the GL shader round differently from the sampler's formula.
constexpr int kTolerance = 3;

const QPointF kPoints[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0.5, 0.5}, {0.37, 0.81}};
constexpr int kScene = 7;

// The texel of a relative position as the sampler picks it: the nearest of
// 0 .. size - 1, halves up.
int texel(double relative, int size)
{
    return int(std::floor(qBound(0.0, relative * (size - 1), double(size - 1)) + 0.5));
}

struct FrameDeleter
{
    void operator()(AVFrame *frame) const { av_frame_free(&frame); }
};
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;

} // namespace

class TestFrameSizes : public QObject
{
    Q_OBJECT
    std::unique_ptr<QYUVOpenGLWidget> m_widget;
    VideoBuffer m_buffer;
    qint64 m_now = 1000;
    int m_frames = 0;

    // Empty when every consumer got the frame right.
    QString checkSize(const QSize &size, bool tightRows)
    {
        // Chroma changes from frame to frame, so a frame read in place of another shows.
        const int u = 96 + (m_frames * 7) % 64;
        const int v = 176 - (m_frames * 11) % 64;
        ++m_frames;
        const FramePtr frame(patternFrame(size, u, v));
        if (!frame)
            return QStringLiteral("no frame");
        QRgb expected[256];
        for (int y = 0; y < 256; ++y)
            expected[y] = limitedRangeColour(y, u, v);

        // The screenshot: what the editor gets, every pixel.
        AVFrame *decoding = m_buffer.decodingFrame();
        av_frame_unref(decoding);
        if (av_frame_ref(decoding, frame.get()) < 0)
            return QStringLiteral("no reference");
        m_buffer.offerFrame();
        QString error = QStringLiteral("no screenshot");
        m_buffer.peekFrame([&](int width, int height, uint8_t *bgra) {
            if (QSize(width, height) != size) {
                error = QStringLiteral("screenshot of %1x%2").arg(width).arg(height);
                return;
            }
            error.clear();
            for (int y = 0; y < height && error.isEmpty(); ++y) {
                const uint8_t *row = bgra + qptrdiff(y) * width * 4;
                for (int x = 0; x < width; ++x) {
                    const uint8_t *p = row + x * 4;
                    const QRgb want = expected[patternLuma(x, y)];
                    if (colorDistance(qRgb(p[2], p[1], p[0]), want) > kTolerance) {
                        error = QStringLiteral("screenshot pixel %1,%2 is %3 %4 %5, not %6")
                                    .arg(x)
                                    .arg(y)
                                    .arg(p[2])
                                    .arg(p[1])
                                    .arg(p[0])
                                    .arg(QColor(want).name());
                        break;
                    }
                }
            }
        });
        if (!error.isEmpty())
            return error;

        // The picture as the GUI takes it, its planes fenced, drawn at its own size.
        const AVFrame *shown = m_buffer.takeRenderingFrame();
        const FencedPlanes planes(shown, tightRows);
        if (!planes.isValid())
            return QStringLiteral("no fenced planes");
        m_widget->resize(size);
        m_now += 100;
        m_widget->renderFrame(size.width(), size.height(), planes.data[0], planes.data[1], planes.data[2],
                              planes.linesize[0], planes.linesize[1], planes.linesize[2]);
        const QImage grab = m_widget->grabFramebuffer();
        if (grab.size() != size)
            return QStringLiteral("drawn at %1").arg(QuibTest::sizeText(grab.size()));
        for (int y = 0; y < size.height(); ++y) {
            const QRgb *row = reinterpret_cast<const QRgb *>(grab.constScanLine(y));
            for (int x = 0; x < size.width(); ++x) {
                const QRgb want = expected[patternLuma(x, y)];
                if (colorDistance(row[x], want) > kTolerance)
                    return QStringLiteral("drawn pixel %1,%2 is %3, not %4")
                        .arg(x)
                        .arg(y)
                        .arg(QColor(row[x]).name())
                        .arg(QColor(want).name());
            }
        }

        // The samples, from the same planes, at the texels the sampler must pick.
        const SampledColorHash colours = m_widget->colorResults();
        const SampledColorHash scenes = m_widget->sceneResults();
        for (int i = 0; i < int(std::size(kPoints)); ++i) {
            const int x = texel(kPoints[i].x(), size.width());
            const int y = texel(kPoints[i].y(), size.height());
            const QRgb want = limitedRangeColour(patternLuma(x, y), u, v);
            if (!colours.contains(i) || sampleRgb(colours.value(i)) != want || !scenes.contains(100 + i) ||
                sampleRgb(scenes.value(100 + i)) != want)
                return QStringLiteral("sample at %1,%2 is %3 / %4, not %5")
                    .arg(x)
                    .arg(y)
                    .arg(QColor(sampleRgb(colours.value(i))).name())
                    .arg(QColor(sampleRgb(scenes.value(100 + i))).name())
                    .arg(QColor(want).name());
        }
        return {};
    }

    void checkAll(const QList<QSize> &sizes, bool rowByRow, bool tightRows)
    {
        m_widget->setRowByRowUploadForTesting(rowByRow);
        for (const QSize &size : sizes) {
            const QString error = checkSize(size, tightRows);
            QVERIFY2(error.isEmpty(), qPrintable(QuibTest::sizeText(size) + ": " + error));
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_buffer.init());
        m_widget = std::make_unique<QYUVOpenGLWidget>();
        m_widget->resize(64, 48);
        m_widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_widget.get(), kTimeoutMs));
        QCOMPARE(m_widget->devicePixelRatioF(), 1.0);
        m_widget->setClockForTesting([this] { return m_now; });
        m_widget->setColorSampleEnabled(true);
        for (int i = 0; i < int(std::size(kPoints)); ++i) {
            m_widget->addColorPoint(i, kPoints[i]);
            m_widget->addScenePoint(kScene, 100 + i, kPoints[i]);
        }
        m_widget->setCurrentScene(kScene);
    }

    // Each group in a function of its own, so that a slow machine's time is
    // counted per group.
    void phones() { checkAll(QuibTest::phonePictureSizes(), false, false); }
    void oddSizes() { checkAll(QuibTest::oddPictureSizes(), false, false); }
    void evenSizesOnACoarseGrid() { checkAll(QuibTest::gridPictureSizes(), false, false); }
    // Rows of any length, odd ones too, not only a decoder's aligned ones.
    void rowsPackedTight() { checkAll(QuibTest::oddPictureSizes(), false, true); }
    // Contexts without an unpack row length (OpenGL ES 2) take the rows one by
    // one, or a whole plane whose rows are packed.
    void rowsUploadedOneByOne_data()
    {
        QTest::addColumn<QList<QSize>>("sizes");
        QTest::addColumn<bool>("tightRows");
        QTest::newRow("odd sizes, rows packed tight") << QuibTest::oddPictureSizes() << true;
        QTest::newRow("phones") << QuibTest::phonePictureSizes().mid(0, 6) << false;
    }
    void rowsUploadedOneByOne()
    {
        QFETCH(QList<QSize>, sizes);
        QFETCH(bool, tightRows);
        checkAll(sizes, true, tightRows);
    }
};

QUIB_TEST_MAIN(TestFrameSizes)
#include "tst_framesizes.moc"
