#pragma once

// The phone side of the video stream as the program receives it: the 68-byte
// device block, then packets with a 12-byte big-endian header (pts with bit 63 =
// configuration, bit 62 = key frame; 32-bit length) and H.264 access units made
// by libx264 through the ffmpeg command line. Written apart from the program's
// own stream code.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>

class QAbstractSocket;
class QIODevice;
class QTimer;

namespace PhoneSim {

struct H264EncodeOptions
{
    int width = 320;
    int height = 240;
    int frames = 30;
    int fps = 30;
    // "gray" makes a monochrome stream, which may have any size: a 4:2:0 one
    // is cropped in steps of two pixels, a monochrome one to the pixel, and
    // decodes to 4:2:0 frames of odd width or height.
    QString pixelFormat = QStringLiteral("yuv420p");
    int bitRate = 0; // bits per second; 0 = constant quality
    int keyInterval = 10;
    // Off: key frames only every keyInterval frames, never at a change of scene
    // (phones place them by time alone).
    bool sceneCuts = true;
    // The frame number drawn as 16-pixel blocks along the top rows (bit i of the
    // index = block i white), so a test can tell which frame it got.
    bool indexBlocks = true;
    // The same blocks drawn as boxes: far cheaper to encode at phone sizes, for
    // benchmarks (drawn over the noise, so they stay readable).
    bool indexBoxes = false;
    // Slices per frame (0: the encoder's choice, one); phone encoders often send several.
    int slices = 0;
    // Grain over the picture, so a bit rate is really spent (benchmarks).
    bool noise = false;
    QString preset = QStringLiteral("ultrafast");
    // "rrggbb": one flat colour instead of the test pattern, so the picture can
    // be read back anywhere (index blocks are still drawn when asked for).
    QString flatColour;
    // Rectangles in fractions of the picture, each filled with its "rrggbb"
    // colour over the rest, in order.
    QList<QPair<QRectF, QString>> boxes;
};

struct H264Clip
{
    int width = 0;
    int height = 0;
    int fps = 30;
    QString path;             // the Annex-B file as the encoder wrote it
    QByteArray config;        // SPS + PPS
    QList<QByteArray> frames; // one access unit each, in decoding order
    QList<bool> keyFrames;
};

// Runs ffmpeg (libx264) into dir. Returns false with a reason when that fails.
bool encodeH264(const H264EncodeOptions &options, const QString &dir, const QString &name, H264Clip *clip,
                QString *error);
// Cuts an Annex-B stream into its leading parameter sets and its access units.
bool splitAnnexB(const QByteArray &stream, QByteArray *config, QList<QByteArray> *frames, QList<bool> *keyFrames);
// ffmpeg's own decode of the file: one md5 per frame, as `-f framemd5` prints.
QStringList referenceFrameMd5(const QString &path, QString *error);
// The md5 that framemd5 prints for a 4:2:0 frame: the rows of Y, U and V packed.
QString yuv420Md5(int width, int height, const uchar *y, const uchar *u, const uchar *v, int linesizeY, int linesizeU,
                  int linesizeV);
// Reads the frame index drawn by indexBlocks from a luma plane (or from a BGRA
// image with bytesPerPixel 4).
int readFrameIndex(const uchar *pixels, int linesize, int width, int bytesPerPixel = 1);

QByteArray deviceBlock(const QByteArray &name, quint16 width, quint16 height);
QByteArray videoPacketHeader(quint64 ptsFlags, quint32 length);

enum class VideoFault {
    None,
    DoubleConfig,     // two configuration packets in a row at the start
    ZeroLength,       // an empty frame packet after frame atFrame
    TruncatedPayload, // frame atFrame's payload cut in half, then the connection closes
    CloseAtBoundary,  // the connection closes after atFrame frames
    HugeLength,       // after atFrame frames a header announcing about 2 GiB; the connection stays open
    ResolutionChange, // the second clip (another size) follows the first, new parameter sets first
    CorruptData,      // frame atFrame's payload replaced by noise
};

struct VideoChunk
{
    QByteArray bytes;
    int frame = -1; // the frame packet this chunk ends, or -1
};

class VideoStreamFixture : public QObject
{
    Q_OBJECT
public:
    explicit VideoStreamFixture(QObject *parent = nullptr);

    void setClip(const H264Clip &clip) { m_clip = clip; }
    void setSecondClip(const H264Clip &clip) { m_second = clip; }
    void setFault(VideoFault fault, int atFrame = 0)
    {
        m_fault = fault;
        m_atFrame = atFrame;
    }
    // Paced at the clip's frame rate, else written at once.
    void setRealTime(bool realTime) { m_realTime = realTime; }
    // Whether the connection closes after the last packet (the huge-length fault
    // always keeps it open).
    void setCloseAtEnd(bool close) { m_closeAtEnd = close; }
    // Paced streams only: after the last frame the clip starts again, for ever
    // (long runs without a clip of that length in memory).
    void setLoop(bool loop) { m_loop = loop; }
    // From the next packet on, this clip from its start (its parameter sets,
    // then a key frame), as a phone's encoder starts again when the picture
    // changes size: the phone turned on its side, or another size limit.
    void switchClip(const H264Clip &clip);

    // The packets as they go on the wire, faults applied.
    QList<VideoChunk> chunks() const;
    bool closesAtEnd() const;
    // Frames that a correct reader decodes before the stream ends, in order; for
    // CorruptData the frames before the corrupt one.
    int intactFrames() const;

    // Writes through the event loop; finished() follows the last chunk.
    void start(QIODevice *device);
    // Writes from the calling thread, blocking; onFrameWritten(frame) after each
    // frame packet has left. fps 0 = full speed.
    static bool writeBlocking(QAbstractSocket *socket, const QList<VideoChunk> &chunks, int fps,
                              const std::function<void(int)> &onFrameWritten = {});

signals:
    void finished();

private:
    void writeNext();
    void finish();

    H264Clip m_clip;
    H264Clip m_second;
    VideoFault m_fault = VideoFault::None;
    int m_atFrame = 0;
    bool m_realTime = false;
    bool m_closeAtEnd = true;
    bool m_loop = false;

    QPointer<QIODevice> m_device;
    QList<VideoChunk> m_pending;
    QTimer *m_timer = nullptr;
};

} // namespace PhoneSim
