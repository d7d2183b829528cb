/*
 * Produces H.264 test clips with ffmpeg, cuts them into packets and plays them to a device,
 * optionally with a chosen fault. encodeH264() writes a raw stream and splitAnnexB() divides it
 * into a configuration and one block per picture; VideoStreamFixture puts a header before each
 * block and writes them at once or by timer. The other functions check the receiving end: MD5 sums
 * of decoded frames, and a frame number painted into the picture as black and white blocks.
 */
#include "videostreamfixture.h"

#include <QAbstractSocket>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QTimer>

namespace PhoneSim {

namespace {

// The top two bits of the 64-bit timestamp field are flags, which leaves the lower 62 bits for the
// time.
constexpr quint64 kConfigBit = quint64(1) << 63;
constexpr quint64 kKeyBit = quint64(1) << 62;
// Just 16 below 2^31, so it still fits a signed 32-bit integer.
constexpr quint32 kHugeLength = 0x7FFFFFF0u;

struct Nal
{
    int start = 0;   // offset of the start code
    int payload = 0; // offset of the NAL header byte
    int type = 0;
};

// Lists the NAL units by their start codes, in stream order. The bytes 00 00 00 01 67 match at
// offset 1 and give start 0, payload 4 and type 7, the low five bits of 0x67. Encoded data cannot
// contain the pattern by chance, since H.264 escapes it.
QList<Nal> findNals(const QByteArray &s)
{
    QList<Nal> nals;
    const int n = s.size();
    const auto *d = reinterpret_cast<const uchar *>(s.constData());
    int i = 0;
    while (i + 3 <= n) {
        if (d[i] == 0 && d[i + 1] == 0 && d[i + 2] == 1) {
            Nal nal;
            // A zero in front belongs to a four-byte start code; left out, it would end up at the
            // tail of the previous unit.
            nal.start = (i > 0 && d[i - 1] == 0) ? i - 1 : i;
            nal.payload = i + 3;
            // A start code at the very end of the data has no header byte to read and gets type 0.
            nal.type = nal.payload < n ? (d[nal.payload] & 0x1f) : 0;
            nals << nal;
            i += 3;
        } else {
            ++i;
        }
    }
    return nals;
}

// Returns an empty text on success and a message otherwise; out is written only on success and may
// be null.
QString runFfmpeg(const QStringList &args, QByteArray *out)
{
    QProcess p;
    p.start(QStringLiteral("ffmpeg"), args);
    if (!p.waitForStarted(10000))
        return QStringLiteral("ffmpeg did not start");
    QByteArray stdOut;
    // Output is drained while the process runs. waitForFinished() also returns false when the
    // process has already ended, so without the check of the state the loop could spin forever.
    while (!p.waitForFinished(100)) {
        stdOut += p.readAllStandardOutput();
        if (p.state() == QProcess::NotRunning)
            break;
    }
    stdOut += p.readAllStandardOutput();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("ffmpeg failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
    if (out)
        *out = stdOut;
    return QString();
}

} // namespace

// Encodes a generated picture sequence and reads it back as packets. The filters apply in the
// order they are appended, so noise cannot disturb the frame number painted after it. On failure
// clip keeps its old value; error may be null, clip may not.
bool encodeH264(const H264EncodeOptions &o, const QString &dir, const QString &name, H264Clip *clip, QString *error)
{
    const QString path = QDir(dir).filePath(name + QStringLiteral(".h264"));
    const QString source = o.flatColour.isEmpty() ? QStringLiteral("testsrc2=size=%1x%2:rate=%3,format=%4")
                                                  : QStringLiteral("color=c=0x") + o.flatColour +
                                                        QStringLiteral(":s=%1x%2:r=%3,format=%4");
    QString filter = source.arg(o.width).arg(o.height).arg(o.fps).arg(o.pixelFormat);
    if (o.noise)
        filter += QStringLiteral(",noise=alls=24:allf=t");
    // In the top 16 rows, block number X/16 shows one bit of the frame number N: luma 235 for a
    // set bit, 16 for a clear one. Frame 5 has blocks 0 and 2 white. Boxes drawn after this can
    // cover it.
    if (o.indexBlocks)
        filter += QStringLiteral(",geq=lum='if(lt(Y,16),if(bitand(N,pow(2,floor(X/16))),235,16),lum(X,Y))'"
                                 ":cb='cb(X,Y)':cr='cr(X,Y)'");
    for (const QPair<QRectF, QString> &box : o.boxes)
        filter += QStringLiteral(",drawbox=x=iw*%1:y=ih*%2:w=iw*%3:h=ih*%4:color=0x%5:t=fill")
                      .arg(box.first.x())
                      .arg(box.first.y())
                      .arg(box.first.width())
                      .arg(box.first.height())
                      .arg(box.second);
    // The same marking made of boxes and drawn last, so that nothing covers it. The strip is
    // blackened first because only set bits are painted, and a clear bit must read as dark. The
    // limit of 20 blocks matches readFrameIndex().
    if (o.indexBoxes) {
        const int blocks = qMin(o.width / 16, 20);
        filter += QStringLiteral(",drawbox=x=0:y=0:w=%1:h=16:color=black:t=fill").arg(blocks * 16);
        for (int i = 0; i < blocks; ++i)
            filter += QStringLiteral(",drawbox=x=%1:y=0:w=16:h=16:color=white:t=fill:enable='bitand(n,%2)'")
                          .arg(16 * i)
                          .arg(1 << i);
    }
    // No B-frames (-bf 0) means that packets are in display order, which chunks() relies on when
    // it numbers timestamps in packet order.
    QStringList args{QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
                     QStringLiteral("error"),        QStringLiteral("-y"),
                     QStringLiteral("-f"),           QStringLiteral("lavfi"),
                     QStringLiteral("-i"),           filter,
                     QStringLiteral("-frames:v"),    QString::number(o.frames),
                     QStringLiteral("-c:v"),         QStringLiteral("libx264"),
                     QStringLiteral("-preset"),      o.preset,
                     QStringLiteral("-bf"),          QStringLiteral("0"),
                     QStringLiteral("-g"),           QString::number(o.keyInterval),
                     QStringLiteral("-pix_fmt"),     o.pixelFormat};
    // The peak rate equals the average and the buffer holds one second of it, so large frames
    // cannot push the stream far above the rate.
    if (o.bitRate > 0) {
        const QString rate = QString::number(o.bitRate);
        args << QStringLiteral("-b:v") << rate << QStringLiteral("-maxrate") << rate << QStringLiteral("-bufsize")
             << rate;
    }
    // x264 settings share one option, joined by colons, as in "slices=4:scenecut=0". Without scene
    // cuts the key frames come only at the regular interval.
    QStringList x264;
    if (o.slices > 0)
        x264 << QStringLiteral("slices=%1").arg(o.slices);
    if (!o.sceneCuts)
        x264 << QStringLiteral("scenecut=0");
    if (!x264.isEmpty())
        args << QStringLiteral("-x264-params") << x264.join(':');
    args << QStringLiteral("-f") << QStringLiteral("h264") << path;
    const QString failure = runFfmpeg(args, nullptr);
    if (!failure.isEmpty()) {
        if (error)
            *error = failure;
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read ") + path;
        return false;
    }
    H264Clip result;
    result.width = o.width;
    result.height = o.height;
    result.fps = o.fps;
    result.path = path;
    if (!splitAnnexB(file.readAll(), &result.config, &result.frames, &result.keyFrames)) {
        if (error)
            *error = QStringLiteral("no access units in ") + path;
        return false;
    }
    *clip = result;
    return true;
}

// Cuts a stream into configuration and pictures; the start codes stay in the pieces. The parameter
// sets must come first: if another unit opens the stream, config stays empty and the result is
// false. For SPS, PPS, SEI, IDR the configuration is SPS and PPS, and the first frame is SEI and
// IDR. Parameter sets repeated later stay in the frame that follows them.
bool splitAnnexB(const QByteArray &stream, QByteArray *config, QList<QByteArray> *frames, QList<bool> *keyFrames)
{
    config->clear();
    frames->clear();
    keyFrames->clear();
    const QList<Nal> nals = findNals(stream);
    const auto *d = reinterpret_cast<const uchar *>(stream.constData());
    int auStart = -1;
    bool seenSlice = false;
    bool key = false;
    bool inConfig = true;
    // A unit without any slice is no picture and is dropped. Both lists grow together, so an index
    // means the same frame in each.
    auto closeUnit = [&](int end) {
        if (auStart >= 0 && seenSlice) {
            frames->append(stream.mid(auStart, end - auStart));
            keyFrames->append(key);
        }
        auStart = -1;
        seenSlice = false;
        key = false;
    };
    for (int i = 0; i < nals.size(); ++i) {
        const Nal &nal = nals.at(i);
        const int end = i + 1 < nals.size() ? nals.at(i + 1).start : stream.size();
        const bool isSlice = nal.type == 1 || nal.type == 5;
        // Parameter sets before the first picture make the configuration packet.
        if (inConfig && (nal.type == 7 || nal.type == 8)) {
            config->append(stream.mid(nal.start, end - nal.start));
            continue;
        }
        inConfig = false;
        // A boundary is possible only after a slice, because the units before a picture's first
        // slice belong to that picture. Further slices of the same picture have a first macroblock
        // above 0, whose code starts with a 0 bit, and so do not split it.
        bool startsUnit = false;
        if (seenSlice) {
            if (nal.type == 9 || nal.type == 7 || nal.type == 8 || nal.type == 6)
                startsUnit = true;
            // first_mb_in_slice == 0 (ue(v) "1") starts a new picture.
            else if (isSlice && nal.payload + 1 < stream.size() && (d[nal.payload + 1] & 0x80))
                startsUnit = true;
        }
        if (startsUnit)
            closeUnit(nal.start);
        if (auStart < 0)
            auStart = nal.start;
        if (isSlice)
            seenSlice = true;
        if (nal.type == 5)
            key = true;
    }
    // The last picture has no following unit that would close it.
    closeUnit(stream.size());
    return !config->isEmpty() && !frames->isEmpty();
}

// Gives one MD5 per decoded frame, in output order; an empty list means failure or no frames.
// Passthrough keeps ffmpeg from repeating or dropping frames to hold a rate, which would shift the
// list against the frames under test.
QStringList referenceFrameMd5(const QString &path, QString *error)
{
    QByteArray out;
    const QString failure = runFfmpeg(
        {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-f"),
         QStringLiteral("h264"), QStringLiteral("-i"), path, QStringLiteral("-fps_mode"), QStringLiteral("passthrough"),
         QStringLiteral("-f"), QStringLiteral("framemd5"), QStringLiteral("-")},
        &out);
    if (!failure.isEmpty()) {
        if (error)
            *error = failure;
        return {};
    }
    QStringList md5s;
    const QList<QByteArray> lines = out.split('\n');
    for (const QByteArray &line : lines) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        // The hash is the last comma-separated field, with blanks before it.
        md5s << QString::fromLatin1(line.split(',').last().trimmed());
    }
    return md5s;
}

// Hashes the three planes as one packed picture, so for 4:2:0 streams the result compares with
// referenceFrameMd5(). Going row by row leaves out the padding between width and linesize, which
// differs from one decoder to another.
QString yuv420Md5(int width, int height, const uchar *y, const uchar *u, const uchar *v, int linesizeY, int linesizeU,
                  int linesizeV)
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    for (int row = 0; row < height; ++row)
        hash.addData(reinterpret_cast<const char *>(y + row * linesizeY), width);
    // Chroma sizes round up: a 5x3 picture has chroma planes of 3x2.
    const int cw = (width + 1) / 2;
    const int ch = (height + 1) / 2;
    for (int row = 0; row < ch; ++row)
        hash.addData(reinterpret_cast<const char *>(u + row * linesizeU), cw);
    for (int row = 0; row < ch; ++row)
        hash.addData(reinterpret_cast<const char *>(v + row * linesizeV), cw);
    return QString::fromLatin1(hash.result().toHex());
}

// Reads back the number painted by encodeH264(): white blocks 1 and 2 give 2 + 4 = 6. The picture
// needs at least 9 rows. A width of 320 or more gives 20 bits; a narrower one gives fewer, so high
// frame numbers lose their top bits.
int readFrameIndex(const uchar *pixels, int linesize, int width, int bytesPerPixel)
{
    int index = 0;
    const int blocks = qMin(width / 16, 20);
    // Samples are taken at the centre of each 16x16 block, away from edges that compression blurs.
    const uchar *row = pixels + 8 * linesize;
    for (int i = 0; i < blocks; ++i) {
        const uchar *p = row + (16 * i + 8) * bytesPerPixel;
        // Luma, or the green of a BGRA pixel: white blocks stay far above 128.
        const int value = bytesPerPixel == 4 ? p[1] : p[0];
        if (value > 128)
            index |= 1 << i;
    }
    return index;
}

// Always 68 bytes: the name cut or zero-padded to 64, then width and height with the high byte
// first, so 1080 becomes 04 38. A name of 64 bytes or more leaves no terminating zero.
QByteArray deviceBlock(const QByteArray &name, quint16 width, quint16 height)
{
    QByteArray block = name.left(64);
    block.append(QByteArray(64 - block.size(), '\0'));
    block.append(char(width >> 8)).append(char(width & 0xff));
    block.append(char(height >> 8)).append(char(height & 0xff));
    return block;
}

// Twelve bytes, high byte first: eight for time and flags, four for the length. The length is not
// checked against any payload, which lets chunks() announce more than it sends.
QByteArray videoPacketHeader(quint64 ptsFlags, quint32 length)
{
    QByteArray h;
    for (int shift = 56; shift >= 0; shift -= 8)
        h.append(char((ptsFlags >> shift) & 0xff));
    for (int shift = 24; shift >= 0; shift -= 8)
        h.append(char((length >> shift) & 0xff));
    return h;
}

VideoStreamFixture::VideoStreamFixture(QObject *parent)
    : QObject(parent)
{}

// The fault wins over the setting. With a huge length the connection must stay open, so that the
// reader is left waiting for data; the cut streams only show their fault when the end arrives.
bool VideoStreamFixture::closesAtEnd() const
{
    if (m_fault == VideoFault::HugeLength)
        return false;
    if (m_fault == VideoFault::TruncatedPayload || m_fault == VideoFault::CloseAtBoundary)
        return true;
    return m_closeAtEnd;
}

int VideoStreamFixture::intactFrames() const
{
    const int all = m_clip.frames.size();
    switch (m_fault) {
    case VideoFault::TruncatedPayload:
    case VideoFault::CloseAtBoundary:
    case VideoFault::HugeLength:
    case VideoFault::CorruptData:
        // Only frames before the fault count, even though a corrupt stream goes on, since later
        // frames may refer to the damaged one. With 60 frames and a fault at 10 the result is 10;
        // a position past the end leaves all 60.
        return qMin(m_atFrame, all);
    case VideoFault::ResolutionChange:
        return all + m_second.frames.size();
    default:
        return all;
    }
}

// Builds the whole packet sequence in advance, with the fault worked in. Each chunk carries a
// frame number, or -1 for a packet that is not a complete frame; the writers pace only on numbered
// chunks.
QList<VideoChunk> VideoStreamFixture::chunks() const
{
    QList<VideoChunk> out;
    auto config = [&](const QByteArray &data) {
        out << VideoChunk{videoPacketHeader(kConfigBit, quint32(data.size())) + data, -1};
    };
    // Counts across both clips, so timestamps keep rising after a change of resolution. At 30
    // frames per second, index 3 gets 100000 microseconds.
    int index = 0;
    auto frame = [&](const H264Clip &clip, int i, const QByteArray &payload, quint32 length) {
        const quint64 pts = quint64(index) * 1000000u / quint64(qMax(1, clip.fps));
        const quint64 flags = pts | (clip.keyFrames.value(i) ? kKeyBit : 0);
        out << VideoChunk{videoPacketHeader(flags, length) + payload, index};
        ++index;
    };

    config(m_clip.config);
    if (m_fault == VideoFault::DoubleConfig)
        config(m_clip.config);
    for (int i = 0; i < m_clip.frames.size(); ++i) {
        const QByteArray &au = m_clip.frames.at(i);
        if (i == m_atFrame) {
            switch (m_fault) {
            case VideoFault::TruncatedPayload:
                // The header announces the full size but only half the data follows.
                out << VideoChunk{videoPacketHeader(quint64(index) * 1000, quint32(au.size())) + au.left(au.size() / 2),
                                  -1};
                return out;
            case VideoFault::CloseAtBoundary:
                return out;
            case VideoFault::HugeLength:
                out << VideoChunk{videoPacketHeader(quint64(index) * 1000, kHugeLength) + QByteArray(64, '\x55'), -1};
                return out;
            case VideoFault::CorruptData: {
                QByteArray noise(au.size(), '\0');
                // A fixed seed gives the same noise on every run. Size and header remain correct,
                // so the reader's framing holds and only the decoder meets bad data.
                quint32 seed = 0x1234567u;
                for (char &c : noise) {
                    seed = seed * 1664525u + 1013904223u;
                    c = char(seed >> 24);
                }
                frame(m_clip, i, noise, quint32(noise.size()));
                // Continues the loop over the frames, so the genuine picture is not sent as well.
                continue;
            }
            default:
                break;
            }
        }
        frame(m_clip, i, au, quint32(au.size()));
        if (m_fault == VideoFault::ZeroLength && i == m_atFrame)
            out << VideoChunk{videoPacketHeader(quint64(index) * 1000, 0), -1};
    }
    if (m_fault == VideoFault::ResolutionChange) {
        // The new parameter sets go ahead of the second clip's frames, which the decoder could not
        // read with the old ones.
        config(m_second.config);
        for (int i = 0; i < m_second.frames.size(); ++i)
            frame(m_second, i, m_second.frames.at(i), quint32(m_second.frames.at(i).size()));
    }
    return out;
}

// Without real time everything is written before this returns, and finished() is emitted inside
// the call, so it has to be connected beforehand. In real time the first frame goes out at once
// and one more follows per tick, every 33 ms at 30 frames per second.
void VideoStreamFixture::start(QIODevice *device)
{
    m_device = device;
    m_pending = chunks();
    if (!m_realTime) {
        writeNext();
        return;
    }
    if (!m_timer) {
        m_timer = new QTimer(this);
        m_timer->setTimerType(Qt::PreciseTimer);
        connect(m_timer, &QTimer::timeout, this, &VideoStreamFixture::writeNext);
    }
    m_timer->start(1000 / qMax(1, m_clip.fps));
    writeNext();
}

// Before start() this only exchanges the clip. While a stream runs, the unsent packets of the old
// clip are dropped; chunks are written whole, so the change falls on a packet boundary and the new
// configuration comes first.
void VideoStreamFixture::switchClip(const H264Clip &clip)
{
    m_clip = clip;
    m_fault = VideoFault::None;
    if (!m_device)
        return;
    m_pending = chunks();
    // A paced stream goes on at its next tick; one written at once goes on now.
    if (!m_timer || !m_timer->isActive())
        writeNext();
}

// In real time each call writes up to and including one frame, taking the unnumbered packets
// before it along, so a configuration costs no tick. The end is noticed one tick after the last
// frame, when nothing is pending. Looping needs real time and sends the configuration again on
// each round.
void VideoStreamFixture::writeNext()
{
    if (m_pending.isEmpty() && m_loop && m_realTime)
        m_pending = chunks();
    while (!m_pending.isEmpty()) {
        const VideoChunk chunk = m_pending.takeFirst();
        if (m_device)
            m_device->write(chunk.bytes);
        if (m_realTime && chunk.frame >= 0)
            return;
    }
    finish();
}

void VideoStreamFixture::finish()
{
    // No tick may follow, or finished() would be emitted again.
    if (m_timer)
        m_timer->stop();
    if (m_device && closesAtEnd()) {
        // A socket is disconnected gently so that buffered packets still leave. The signal below
        // comes in either case, also when the stream stays open, and says nothing about what the
        // reader has received.
        if (auto *socket = qobject_cast<QAbstractSocket *>(m_device.data()))
            socket->disconnectFromHost();
        else
            m_device->close();
    }
    emit finished();
}

// Writes the chunks without an event loop, in the calling thread, which must be the socket's own.
// It returns false on a failed write or after 10 seconds without progress, and leaves the socket
// open either way. An fps of 0 sends without pauses.
bool VideoStreamFixture::writeBlocking(QAbstractSocket *socket, const QList<VideoChunk> &chunks, int fps,
                                       const std::function<void(int)> &onFrameWritten)
{
    QElapsedTimer clock;
    clock.start();
    for (const VideoChunk &chunk : chunks) {
        if (fps > 0 && chunk.frame >= 0) {
            // Each frame is due at a time counted from the start, so one late frame does not delay
            // the rest: at 30 frames per second, frame 30 is due after one second.
            const qint64 due = qint64(chunk.frame) * 1000000000 / fps;
            const qint64 wait = due - clock.nsecsElapsed();
            if (wait > 0)
                QThread::usleep(static_cast<unsigned long>(wait / 1000));
        }
        if (socket->write(chunk.bytes) != chunk.bytes.size())
            return false;
        // Waiting until the buffer is empty means that the callback reports a frame only after the
        // system has taken all its bytes.
        while (socket->bytesToWrite() > 0) {
            if (!socket->waitForBytesWritten(10000))
                return false;
        }
        if (chunk.frame >= 0 && onFrameWritten)
            onFrameWritten(chunk.frame);
    }
    return true;
}

} // namespace PhoneSim
