#include "phonelink/server/videosocket.h"
#include "phonelink/stream/decoder.h"
#include "phonelink/stream/demuxer.h"
#include "phonelink/stream/fpscounter.h"

#include "support/phonesim/videostreamfixture.h"
#include "support/picturesizes.h"
#include "support/testmain.h"
#include "support/testpaths.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QSemaphore>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>

#include <atomic>
#include <memory>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
}

using namespace PhoneSim;

Q_DECLARE_METATYPE(PhoneSim::VideoFault)

namespace {

struct Counts
{
    quint32 fps = 0, skipped = 0, rec = 0, dec = 0, render = 0;
};

// Sums every report the shared counter gives while alive, so a real one-second
// tick in the middle of a test loses nothing.
class CountCollector : public QObject
{
public:
    explicit CountCollector(FpsCounter *counter)
        : m_counter(counter)
    {
        connect(counter, &FpsCounter::update, this,
                [this](quint32 fps, quint32 skipped, quint32, quint32 rec, quint32 dec, quint32 render) {
                    m_counts.fps += fps;
                    m_counts.skipped += skipped;
                    m_counts.rec += rec;
                    m_counts.dec += dec;
                    m_counts.render += render;
                });
    }
    Counts total()
    {
        m_counter->tick();
        return m_counts;
    }

private:
    FpsCounter *m_counter;
    Counts m_counts;
};

struct Rendered
{
    QStringList md5s;
    QList<int> indexes;
    QList<QSize> sizes;
};

// Socket pair, demuxer and decoder as a session wires them. In lock step the
// demuxer thread waits after each announced frame until the GUI has drawn it,
// so every decoded frame reaches the render callback and can be compared.
class StreamRig
{
public:
    explicit StreamRig(bool lockStep = true)
        : m_lockStep(lockStep)
    {
        m_decoder.reset(new Decoder([this](int w, int h, uint8_t *y, uint8_t *u, uint8_t *v, int ly, int lu, int lv) {
            rendered.md5s << yuv420Md5(w, h, y, u, v, ly, lu, lv);
            rendered.indexes << readFrameIndex(y, ly, w);
            rendered.sizes << QSize(w, h);
            m_drawn.release();
        }));
        // Every frame is compared: in lock step on a busy machine the frames may
        // fall behind the phone's times, which must not hide any of them here.
        m_decoder->setBacklogRuleEnabled(false);
        // One decoding thread hands on one frame per packet, which lock step
        // needs; frame threads are checked frame by frame in tst_backlog.
        m_decoder->setThreadCount(1);
    }

    bool connectPair()
    {
        if (!m_server.listen(QHostAddress::LocalHost, 0))
            return false;
        auto *socket = new VideoSocket();
        socket->connectToHost(QHostAddress::LocalHost, m_server.serverPort());
        if (!socket->waitForConnected(5000) || !m_server.waitForNewConnection(5000)) {
            delete socket;
            return false;
        }
        device.reset(m_server.nextPendingConnection());
        device->setParent(nullptr);
        demuxer.installVideoSocket(socket);
        m_socket = socket;
        return true;
    }

    // The phone has sent bytes and they have all come in, before the demuxer
    // starts: it finds them queued.
    bool preload(const QByteArray &bytes)
    {
        device->write(bytes);
        QDeadlineTimer deadline(30000);
        while (m_socket->bytesAvailable() < bytes.size() && !deadline.hasExpired()) {
            device->waitForBytesWritten(10);
            m_socket->waitForReadyRead(10);
        }
        return m_socket->bytesAvailable() == bytes.size();
    }

    bool start()
    {
        if (!m_decoder->open())
            return false;
        demuxer.setFpsCounter(m_decoder->getFpsCounter());
        QObject::connect(
            &demuxer, &Demuxer::getConfigFrame, &demuxer, [this](AVPacket *) { ++configPackets; },
            Qt::DirectConnection);
        QObject::connect(&demuxer, &Demuxer::getFrame, m_decoder.get(), &Decoder::push, Qt::DirectConnection);
        QObject::connect(
            m_decoder.get(), &Decoder::newFrame, m_decoder.get(), [this] { m_announced = true; }, Qt::DirectConnection);
        if (m_lockStep) {
            QObject::connect(
                &demuxer, &Demuxer::getFrame, &demuxer,
                [this](AVPacket *) {
                    if (m_announced.exchange(false) && !m_drawn.tryAcquire(1, 20000))
                        lockStepTimedOut = true;
                },
                Qt::DirectConnection);
        }
        stopSpy.reset(new QSignalSpy(&demuxer, &Demuxer::onStreamStop));
        return demuxer.startDecode();
    }

    // Waits for the end of the stream, then a little longer for a second stop.
    // onStreamStop comes from the demuxer thread and may fire before a wait
    // starts, so the count is polled rather than waited on.
    bool waitStop(int ms = 30000)
    {
        QDeadlineTimer deadline(ms);
        while (stopSpy->isEmpty() && !deadline.hasExpired())
            QTest::qWait(5);
        if (stopSpy->isEmpty())
            return false;
        demuxer.waitDecode();
        QTest::qWait(50);
        return true;
    }

    Decoder *decoder() { return m_decoder.get(); }

    Demuxer demuxer;
    std::unique_ptr<QTcpSocket> device;
    std::unique_ptr<QSignalSpy> stopSpy;
    Rendered rendered;
    std::atomic<int> configPackets{0};
    std::atomic<bool> lockStepTimedOut{false};

private:
    bool m_lockStep;
    QTcpServer m_server;
    VideoSocket *m_socket = nullptr; // the demuxer's once installed
    std::unique_ptr<Decoder> m_decoder;
    QSemaphore m_drawn;
    std::atomic<bool> m_announced{false};
};

AVPacket *makePacket(const QByteArray &data)
{
    AVPacket *packet = av_packet_alloc();
    if (av_new_packet(packet, data.size()) == 0)
        memcpy(packet->data, data.constData(), size_t(data.size()));
    return packet;
}

} // namespace

class TestVideoStream : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    H264Clip m_clip;   // 320x240, 30 frames, a key frame every 10
    H264Clip m_small;  // 256x144, another size
    H264Clip m_sliced; // as m_clip, 8 slices per frame
    H264Clip m_yuv444;
    QStringList m_clipMd5;
    QStringList m_smallMd5;
    QStringList m_slicedMd5;
    QMap<QString, H264Clip> m_clipsBySize;

    // 30 frames of the size, a key frame every 10, made once; sizes that 4:2:0
    // cannot crop to as a monochrome stream.
    bool clipOfSize(const QSize &size, H264Clip *clip)
    {
        const QString name = QuibTest::sizeText(size);
        if (size == QSize(320, 240))
            m_clipsBySize.insert(name, m_clip);
        if (!m_clipsBySize.contains(name)) {
            H264EncodeOptions options;
            options.width = size.width();
            options.height = size.height();
            if (size.width() % 2 || size.height() % 2)
                options.pixelFormat = "gray";
            H264Clip made;
            QString error;
            if (!encodeH264(options, m_dir.path(), "size-" + name, &made, &error)) {
                qWarning("%s", qPrintable(error));
                return false;
            }
            m_clipsBySize.insert(name, made);
        }
        *clip = m_clipsBySize.value(name);
        return true;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QString error;
        H264EncodeOptions options;
        QVERIFY2(encodeH264(options, m_dir.path(), "main", &m_clip, &error), qPrintable(error));
        options.slices = 8; // as phone encoders often send them
        QVERIFY2(encodeH264(options, m_dir.path(), "sliced", &m_sliced, &error), qPrintable(error));
        options.slices = 0;
        options.width = 256;
        options.height = 144;
        options.frames = 12;
        QVERIFY2(encodeH264(options, m_dir.path(), "small", &m_small, &error), qPrintable(error));
        options.width = 160;
        options.height = 96;
        options.frames = 6;
        options.pixelFormat = "yuv444p";
        QVERIFY2(encodeH264(options, m_dir.path(), "yuv444", &m_yuv444, &error), qPrintable(error));
        m_clipMd5 = referenceFrameMd5(m_clip.path, &error);
        QVERIFY2(!m_clipMd5.isEmpty(), qPrintable(error));
        m_smallMd5 = referenceFrameMd5(m_small.path, &error);
        QVERIFY2(!m_smallMd5.isEmpty(), qPrintable(error));
        m_slicedMd5 = referenceFrameMd5(m_sliced.path, &error);
        QVERIFY2(!m_slicedMd5.isEmpty(), qPrintable(error));
        QCOMPARE(m_clip.frames.size(), 30);
        QCOMPARE(m_clipMd5.size(), 30);
        QCOMPARE(m_clip.keyFrames.count(true), 3);
    }

    // Every way the stream can go, each ending in exactly one onStreamStop with
    // every intact frame bit-exact with ffmpeg's own decode of the same file.
    void streamMatchesFfmpeg_data()
    {
        QTest::addColumn<VideoFault>("fault");
        QTest::addColumn<int>("atFrame");
        QTest::addColumn<bool>("realTime");
        QTest::addColumn<int>("configPackets");
        QTest::addColumn<bool>("sliced");
        QTest::newRow("clean, full speed") << VideoFault::None << 0 << false << 1 << false;
        QTest::newRow("clean, real time") << VideoFault::None << 0 << true << 1 << false;
        QTest::newRow("clean, 8 slices per frame") << VideoFault::None << 0 << false << 1 << true;
        QTest::newRow("two config packets") << VideoFault::DoubleConfig << 0 << false << 2 << false;
        QTest::newRow("zero length packet") << VideoFault::ZeroLength << 4 << false << 1 << false;
        QTest::newRow("truncated payload") << VideoFault::TruncatedPayload << 5 << false << 1 << false;
        QTest::newRow("close at boundary") << VideoFault::CloseAtBoundary << 7 << false << 1 << false;
        QTest::newRow("close before any frame") << VideoFault::CloseAtBoundary << 0 << false << 1 << false;
        QTest::newRow("huge length, socket open") << VideoFault::HugeLength << 4 << false << 1 << false;
        QTest::newRow("resolution change") << VideoFault::ResolutionChange << 0 << false << 2 << false;
        QTest::newRow("corrupt data") << VideoFault::CorruptData << 12 << false << 1 << false;
    }
    void streamMatchesFfmpeg()
    {
        QFETCH(VideoFault, fault);
        QFETCH(int, atFrame);
        QFETCH(bool, realTime);
        QFETCH(int, configPackets);
        QFETCH(bool, sliced);
        const H264Clip &clip = sliced ? m_sliced : m_clip;
        const QStringList &clipMd5 = sliced ? m_slicedMd5 : m_clipMd5;

        StreamRig rig;
        QVERIFY(rig.connectPair());
        CountCollector counts(rig.decoder()->getFpsCounter());
        QVERIFY(rig.start());
        VideoStreamFixture phone;
        phone.setClip(clip);
        phone.setSecondClip(m_small);
        phone.setFault(fault, atFrame);
        phone.setRealTime(realTime);
        phone.start(rig.device.get());

        QVERIFY(rig.waitStop());
        QCOMPARE(rig.stopSpy->count(), 1);
        QVERIFY(rig.demuxer.isFinished());
        QVERIFY(!rig.lockStepTimedOut);
        QCOMPARE(rig.configPackets.load(), configPackets);

        QStringList expected = clipMd5.mid(0, qMin(phone.intactFrames(), clipMd5.size()));
        if (fault == VideoFault::ResolutionChange)
            expected += m_smallMd5;
        if (fault == VideoFault::CorruptData) {
            // What the codec makes of noise is its business; the frames before it
            // are exact and the stream goes on to its end.
            QVERIFY(rig.rendered.md5s.size() >= expected.size());
            QCOMPARE(rig.rendered.md5s.mid(0, expected.size()), expected);
        } else {
            QCOMPARE(rig.rendered.md5s, expected);
            for (int i = 0; i < clip.frames.size() && i < rig.rendered.indexes.size(); ++i)
                QCOMPARE(rig.rendered.indexes.at(i), i);
        }
        if (fault == VideoFault::ResolutionChange) {
            QCOMPARE(rig.rendered.sizes.first(), QSize(320, 240));
            QCOMPARE(rig.rendered.sizes.last(), QSize(256, 144));
        }

        const Counts total = counts.total();
        const int sentFrames = fault == VideoFault::ResolutionChange ? 42
                               : fault == VideoFault::CorruptData    ? 30
                               : fault == VideoFault::ZeroLength     ? 31
                                                                     : phone.intactFrames();
        QCOMPARE(int(total.rec), sentFrames);
        QCOMPARE(int(total.render), rig.rendered.md5s.size());
        QCOMPARE(int(total.dec), rig.rendered.md5s.size());
        QCOMPARE(total.skipped, 0u);
    }

    // Teardown from the GUI thread while the phone keeps the connection open and
    // silent: the blocked read ends and the thread stops in bounded time.
    void stopFromGuiThread_data()
    {
        QTest::addColumn<bool>("afterFrames");
        QTest::newRow("before any data") << false;
        QTest::newRow("after frames") << true;
    }
    void stopFromGuiThread()
    {
        QFETCH(bool, afterFrames);
        StreamRig rig;
        QVERIFY(rig.connectPair());
        QVERIFY(rig.start());
        VideoStreamFixture phone;
        phone.setClip(m_clip);
        phone.setCloseAtEnd(false);
        if (afterFrames) {
            phone.start(rig.device.get());
            QTRY_COMPARE_WITH_TIMEOUT(rig.rendered.md5s.size(), m_clip.frames.size(), 20000);
        }
        QVERIFY(rig.demuxer.isRunning());
        rig.demuxer.stopDecode();
        QVERIFY(rig.waitStop(5000));
        QCOMPARE(rig.stopSpy->count(), 1);
    }

    // The stream's end as a session ends it, with frames already queued ahead
    // of the decoder: the frame being handed on is the last, at every picture
    // size, whether the stop comes as the first frame is handed on or as the
    // first picture comes out of the codec (its frame threads holding the
    // frames after it, or the last frames held back inside).
    void stopHandsNothingMoreOn_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("threads");
        QTest::addColumn<bool>("atPicture");
        for (const QSize size : {QSize(320, 240), QSize(781, 361), QSize(1080, 2340)}) {
            for (const int threads : {1, 4}) {
                for (const bool atPicture : {false, true})
                    QTest::addRow("%s, %d thread(s), stop %s", qPrintable(QuibTest::sizeText(size)), threads,
                                  atPicture ? "as the first picture comes out" : "as the first frame is handed on")
                        << size << 30 << threads << atPicture;
            }
        }
        // Both frames held by the frame threads when the last is pushed: the
        // first picture comes out while they are passed on.
        QTest::addRow("320x240, 2 frames, 4 threads, stop as the first picture comes out")
            << QSize(320, 240) << 2 << 4 << true;
    }
    void stopHandsNothingMoreOn()
    {
        QFETCH(QSize, size);
        QFETCH(int, frames);
        QFETCH(int, threads);
        QFETCH(bool, atPicture);
        H264Clip clip;
        QVERIFY(clipOfSize(size, &clip));
        QVERIFY(clip.frames.size() >= frames);
        clip.frames = clip.frames.mid(0, frames);
        clip.keyFrames = clip.keyFrames.mid(0, frames);

        StreamRig rig(false);
        // As a session has it: the rule on, frame threads (as many as asked).
        rig.decoder()->setBacklogRuleEnabled(true);
        rig.decoder()->setThreadCount(threads);
        QVERIFY(rig.connectPair());
        VideoStreamFixture phone;
        phone.setClip(clip);
        phone.setCloseAtEnd(false);
        QByteArray bytes;
        for (const VideoChunk &chunk : phone.chunks())
            bytes += chunk.bytes;
        QVERIFY(rig.preload(bytes));

        // Everything below runs on the demuxer thread, each count in order
        // with the stop.
        std::atomic<bool> stopped{false};
        std::atomic<int> handedOn{0}, handedOnAfter{0}, decoded{0}, decodedAfter{0}, announcedAfter{0};
        const auto stopAsSessionDoes = [&] {
            stopped = true;
            rig.decoder()->stop();
            rig.demuxer.stopDecode();
        };
        // Connected ahead of the decoder: the stop comes before it takes the frame.
        connect(
            &rig.demuxer, &Demuxer::getFrame, &rig.demuxer,
            [&](AVPacket *) {
                if (stopped)
                    ++handedOnAfter;
                if (++handedOn == 1 && !atPicture)
                    stopAsSessionDoes();
            },
            Qt::DirectConnection);
        rig.decoder()->setDecodedHookForTesting([&](const AVFrame *) {
            if (stopped)
                ++decodedAfter;
            if (++decoded == 1 && atPicture)
                stopAsSessionDoes();
        });
        connect(
            rig.decoder(), &Decoder::newFrame, rig.decoder(),
            [&] {
                if (stopped)
                    ++announcedAfter;
            },
            Qt::DirectConnection);
        QVERIFY(rig.start());
        QVERIFY(rig.waitStop());
        QCOMPARE(rig.stopSpy->count(), 1);
        QVERIFY(stopped);

        QCOMPARE(handedOnAfter.load(), 0);
        QCOMPARE(decodedAfter.load(), 0);
        // The picture the stop came with may still be shown; none after it.
        QVERIFY2(announcedAfter <= (atPicture ? 1 : 0), qPrintable(QString::number(announcedAfter)));
        QVERIFY2(rig.rendered.md5s.size() <= (atPicture ? 1 : 0),
                 qPrintable(QString::number(rig.rendered.md5s.size())));
        if (!atPicture)
            QCOMPARE(handedOn.load(), 1);
        QCOMPARE(decoded.load(), atPicture ? 1 : 0);
    }

    // A run of configuration packets cannot pile up memory without bound.
    void endlessConfigurationEnds()
    {
        StreamRig rig;
        QVERIFY(rig.connectPair());
        QVERIFY(rig.start());
        const QByteArray junk(1024 * 1024, '\x42');
        const QByteArray packet = videoPacketHeader(quint64(1) << 63, quint32(junk.size())) + junk;
        for (int i = 0; i < 20; ++i)
            rig.device->write(packet);
        QVERIFY(rig.waitStop(20000));
        QCOMPARE(rig.stopSpy->count(), 1);
        QVERIFY(rig.device->state() == QAbstractSocket::ConnectedState ||
                rig.device->state() == QAbstractSocket::ClosingState ||
                rig.device->state() == QAbstractSocket::UnconnectedState);
    }

    // 4:4:4 pictures are refused rather than drawn as if they were 4:2:0.
    void refusesOtherFrameFormats()
    {
        StreamRig rig;
        QVERIFY(rig.connectPair());
        CountCollector counts(rig.decoder()->getFpsCounter());
        QVERIFY(rig.start());
        VideoStreamFixture phone;
        phone.setClip(m_yuv444);
        phone.start(rig.device.get());
        QVERIFY(rig.waitStop());
        QCOMPARE(rig.stopSpy->count(), 1);
        QVERIFY(rig.rendered.md5s.isEmpty());
        const Counts total = counts.total();
        QCOMPARE(int(total.rec), m_yuv444.frames.size());
        QCOMPARE(total.dec, 0u);
        bool peeked = false;
        rig.decoder()->peekFrame([&](int, int, uint8_t *) { peeked = true; });
        QVERIFY(!peeked);
    }

    // Frames decoded faster than the GUI draws: the newest wins, one newFrame is
    // queued, the replaced frame is counted as skipped.
    void newestFrameWins()
    {
        QList<int> drawn;
        Decoder decoder(
            [&](int w, int, uint8_t *y, uint8_t *, uint8_t *, int ly, int, int) { drawn << readFrameIndex(y, ly, w); });
        CountCollector counts(decoder.getFpsCounter());
        AVPacket *first = makePacket(m_clip.config + m_clip.frames.at(0));
        QVERIFY(!decoder.push(first));
        QVERIFY(decoder.open());
        QSignalSpy announced(&decoder, &Decoder::newFrame);

        QVERIFY(decoder.push(first));
        AVPacket *second = makePacket(m_clip.frames.at(1));
        QVERIFY(decoder.push(second));
        QCOMPARE(announced.count(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(drawn, QList<int>{1});

        AVPacket *third = makePacket(m_clip.frames.at(2));
        QVERIFY(decoder.push(third));
        QCOMPARE(announced.count(), 2);
        QCoreApplication::processEvents();
        QCOMPARE(drawn, (QList<int>{1, 2}));

        const Counts total = counts.total();
        QCOMPARE(total.skipped, 1u);
        QCOMPARE(total.dec, 2u);
        QCOMPARE(total.fps, 2u);
        QCOMPARE(total.render, 2u);
        av_packet_free(&first);
        av_packet_free(&second);
        av_packet_free(&third);
    }

    // The render callback holds nothing the decoder needs: while the GUI draws
    // frame 0, frames 1 and 2 are decoded on another thread, and the planes the
    // GUI draws from stay frame 0's until it takes the next one.
    void decodingGoesOnWhileGuiDraws()
    {
        AVPacket *packets[3] = {makePacket(m_clip.config + m_clip.frames.at(0)), makePacket(m_clip.frames.at(1)),
                                makePacket(m_clip.frames.at(2))};
        QList<int> drawn;
        int sameAfterDecoding = -1;
        bool decodedWhileDrawing = false;
        std::atomic<bool> pushed{false};
        QSemaphore decoded;
        std::thread worker;
        Decoder *decoderPtr = nullptr;
        Decoder decoder([&](int w, int, uint8_t *y, uint8_t *, uint8_t *, int ly, int, int) {
            drawn << readFrameIndex(y, ly, w);
            if (drawn.size() != 1)
                return;
            worker = std::thread([&] {
                pushed = decoderPtr->push(packets[1]) && decoderPtr->push(packets[2]);
                decoded.release();
            });
            // Bounded: a decoder that waited for this callback could not finish.
            decodedWhileDrawing = decoded.tryAcquire(1, 10000);
            sameAfterDecoding = readFrameIndex(y, ly, w);
        });
        decoderPtr = &decoder;
        CountCollector counts(decoder.getFpsCounter());
        QVERIFY(decoder.open());
        QVERIFY(decoder.push(packets[0]));
        QTRY_VERIFY_WITH_TIMEOUT(!drawn.isEmpty(), 10000);
        worker.join();
        QVERIFY(decodedWhileDrawing);
        QVERIFY(pushed);
        QCOMPARE(sameAfterDecoding, 0);
        QTRY_COMPARE_WITH_TIMEOUT(drawn, (QList<int>{0, 2}), 10000);
        const Counts total = counts.total();
        QCOMPARE(total.skipped, 1u);
        QCOMPARE(total.render, 2u);
        // A screenshot once the newest frame is taken shows that frame.
        int peeked = -1;
        decoder.peekFrame([&](int w, int, uint8_t *bgra) { peeked = readFrameIndex(bgra, w * 4, w, 4); });
        QCOMPARE(peeked, 2);
        for (AVPacket *&p : packets)
            av_packet_free(&p);
    }

    // Without a render callback nothing takes the frame, so the next one
    // replaces it as skipped.
    void noCallbackLeavesFrameUntaken()
    {
        Decoder decoder;
        CountCollector counts(decoder.getFpsCounter());
        QVERIFY(decoder.open());
        for (int i = 0; i < 3; ++i) {
            AVPacket *p = makePacket(i == 0 ? m_clip.config + m_clip.frames.at(0) : m_clip.frames.at(i));
            QVERIFY(decoder.push(p));
            av_packet_free(&p);
            QCoreApplication::processEvents();
        }
        const Counts total = counts.total();
        QCOMPARE(total.skipped, 2u);
        QCOMPARE(total.dec, 1u);
        QCOMPARE(total.fps, 0u);
    }

    // The codec's threads are made ahead of the program's other work where the
    // system grants it (root, or a nice limit), at the opener's level where it
    // does not; the thread that opened the decoder stays where it was.
    void decodingThreadsLevel_data()
    {
        QTest::addColumn<bool>("unprivileged");
        QTest::newRow("as this test runs") << false;
        QTest::newRow("without the right to raise") << true;
    }
    void decodingThreadsLevel()
    {
        QFETCH(bool, unprivileged);
        const QString child = QuibTest::buildDir() + "/tests/stream/decoderlevel_child";
        QString program = child;
        QStringList arguments;
        bool granted = false;
        if (unprivileged) {
            if (geteuid() != 0 || QStandardPaths::findExecutable("setpriv").isEmpty())
                QSKIP("taking the right away needs root and setpriv");
            program = "setpriv";
            arguments = QStringList{"--inh-caps=-sys_nice", "--bounding-set=-sys_nice", child};
        } else {
            // Tried on a thread that ends at once: the child has the same rights.
            std::thread([&] { granted = setpriority(PRIO_PROCESS, 0, -1) == 0; }).join();
        }
        QProcess p;
        p.start(program, arguments);
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        const QStringList out = QString::fromLatin1(p.readAllStandardOutput()).simplified().split(' ');
        QVERIFY2(out.size() >= 6 && out.at(0) == "opener" && out.at(3) == "threads", qPrintable(out.join(' ')));
        const int opener = out.at(1).toInt();
        QCOMPARE(out.at(2).toInt(), opener);
        const QStringList levels = out.mid(4);
        QVERIFY2(levels.size() >= 2, qPrintable(out.join(' ')));
        for (const QString &level : levels)
            QCOMPARE(level.toInt(), granted ? Decoder::kDecodingThreadLevel : opener);
    }

    void peekFrame()
    {
        Decoder decoder([](int, int, uint8_t *, uint8_t *, uint8_t *, int, int, int) {});
        QVERIFY(decoder.open());
        int calls = 0;
        int width = 0, height = 0, index = -1;
        auto peek = [&](int w, int h, uint8_t *bgra) {
            ++calls;
            width = w;
            height = h;
            index = readFrameIndex(bgra, w * 4, w, 4);
        };
        decoder.peekFrame(peek);
        QCOMPARE(calls, 0);

        for (int i = 0; i < 4; ++i) {
            AVPacket *p = makePacket(i == 0 ? m_clip.config + m_clip.frames.at(0) : m_clip.frames.at(i));
            QVERIFY(decoder.push(p));
            av_packet_free(&p);
        }
        QTest::ignoreMessage(QtDebugMsg, "Convert::src frame info 320x240");
        decoder.peekFrame(peek);
        QCOMPARE(calls, 1);
        QCOMPARE(QSize(width, height), QSize(320, 240));
        QCOMPARE(index, 3);
        decoder.peekFrame({});
        QCOMPARE(calls, 1);
    }

    // What the demuxer hands on, packet by packet: configuration runs merged in
    // front of the next frame only, key flags from the header and from the parser,
    // presentation times, and the reused packet for frames without configuration.
    void packetsAsHandedOn()
    {
        struct Seen
        {
            bool config;
            qint64 pts;
            qint64 dts;
            int flags;
            QByteArray data;
            const void *packet;
        };
        const QByteArray &config = m_clip.config;
        const int pps = config.indexOf(QByteArray("\x00\x00\x00\x01", 4), 1);
        QVERIFY(pps > 0);
        const QByteArray sps = config.left(pps);
        const QByteArray ppsOnly = config.mid(pps);
        QVERIFY(m_clip.keyFrames.at(10) && !m_clip.keyFrames.at(1) && !m_clip.keyFrames.at(2));
        const quint64 configFlag = quint64(1) << 63;
        const quint64 keyFlag = quint64(1) << 62;

        QTcpServer listener;
        QVERIFY(listener.listen(QHostAddress::LocalHost, 0));
        auto *socket = new VideoSocket();
        socket->connectToHost(QHostAddress::LocalHost, listener.serverPort());
        QVERIFY(socket->waitForConnected(20000));
        QVERIFY(listener.waitForNewConnection(20000));
        std::unique_ptr<QTcpSocket> phone(listener.nextPendingConnection());
        phone->setParent(nullptr);

        Demuxer demuxer;
        std::vector<Seen> seen; // filled on the demuxer thread, read after it ended
        auto record = [&seen](bool config, AVPacket *p) {
            seen.push_back(
                {config, p->pts, p->dts, p->flags, QByteArray(reinterpret_cast<const char *>(p->data), p->size), p});
        };
        connect(
            &demuxer, &Demuxer::getConfigFrame, &demuxer, [&](AVPacket *p) { record(true, p); }, Qt::DirectConnection);
        connect(
            &demuxer, &Demuxer::getFrame, &demuxer, [&](AVPacket *p) { record(false, p); }, Qt::DirectConnection);
        demuxer.installVideoSocket(socket);
        QVERIFY(demuxer.startDecode());

        const struct
        {
            quint64 ptsFlags;
            QByteArray payload;
        } wire[] = {
            {configFlag | keyFlag | 77, sps}, // configuration flagged as key frame
            {configFlag, ppsOnly},
            {1000, m_clip.frames.at(0)}, // key frame by its content only
            {2000, m_clip.frames.at(1)},
            {3000, m_clip.frames.at(10)},          // key frame with no configuration before it
            {keyFlag | 4000, m_clip.frames.at(2)}, // key frame by the header only
            {5000, QByteArray()},
        };
        for (const auto &w : wire)
            phone->write(videoPacketHeader(w.ptsFlags, quint32(w.payload.size())) + w.payload);
        QVERIFY(phone->waitForBytesWritten(20000));
        phone->disconnectFromHost();
        QTRY_VERIFY_WITH_TIMEOUT(demuxer.isFinished(), 20000);
        demuxer.waitDecode();

        QCOMPARE(int(seen.size()), 7);
        const qint64 none = AV_NOPTS_VALUE;
        const Seen expected[] = {
            {true, none, none, AV_PKT_FLAG_KEY, sps, nullptr},
            {true, none, none, 0, ppsOnly, nullptr},
            {false, 1000, 1000, AV_PKT_FLAG_KEY, sps + ppsOnly + m_clip.frames.at(0), nullptr},
            {false, 2000, 2000, 0, m_clip.frames.at(1), nullptr},
            {false, 3000, 3000, AV_PKT_FLAG_KEY, m_clip.frames.at(10), nullptr},
            {false, 4000, 4000, AV_PKT_FLAG_KEY, m_clip.frames.at(2), nullptr},
            {false, 5000, 5000, -1, QByteArray(), nullptr},
        };
        for (int i = 0; i < 7; ++i) {
            QCOMPARE(seen[i].config, expected[i].config);
            QCOMPARE(seen[i].pts, expected[i].pts);
            QCOMPARE(seen[i].dts, expected[i].dts);
            if (expected[i].flags >= 0)
                QCOMPARE(seen[i].flags & AV_PKT_FLAG_KEY, expected[i].flags);
            QCOMPARE(seen[i].data, expected[i].data);
        }
        // Configuration packets and frames without configuration go out as the one
        // reused packet; the merged frame is a packet of its own.
        QCOMPARE(seen[1].packet, seen[0].packet);
        QVERIFY(seen[2].packet != seen[0].packet);
        for (int i = 3; i < 7; ++i)
            QCOMPARE(seen[i].packet, seen[0].packet);
    }

    // Every phone's decoder counts on the one process-wide counter: a session
    // that ends leaves it alive and running for the others, and an idle second
    // is still reported, with zero counts.
    void sharedCounterOutlivesOneSession()
    {
        auto first = std::make_unique<Decoder>();
        auto second = std::make_unique<Decoder>();
        QPointer<FpsCounter> counter = first->getFpsCounter();
        QVERIFY(counter);
        QCOMPARE(second->getFpsCounter(), counter.data());
        QVERIFY(counter->isStarted());

        first.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(counter);
        QVERIFY(counter->isStarted());

        QSignalSpy update(counter.data(), &FpsCounter::update);
        QSignalSpy fps(second.get(), &Decoder::updateFPS);
        QVERIFY(update.wait(20000));
        for (const QVariant &count : update.at(0))
            QCOMPARE(count.toUInt(), 0u);
        QCOMPARE(fps.size(), 1);
        QCOMPARE(fps.at(0).at(0).toUInt(), 0u);

        second.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(counter);
        QVERIFY(!counter->isStarted());
        Decoder third;
        QCOMPARE(third.getFpsCounter(), counter.data());
        QVERIFY(counter->isStarted());
    }

    void startAndSocketEdges()
    {
        Demuxer demuxer;
        QVERIFY(!demuxer.startDecode());
        VideoSocket socket;
        QCOMPARE(socket.receiveExactly(nullptr, 12), 0);
        char buffer[12];
        QCOMPARE(socket.receiveExactly(buffer, 12), 0); // never connected
    }

    // An installed socket that never started streaming is freed with the demuxer.
    void installedSocketFreedWithDemuxer()
    {
        QPointer<VideoSocket> socket = new VideoSocket();
        {
            Demuxer demuxer;
            demuxer.installVideoSocket(socket);
        }
        QVERIFY(socket.isNull());
    }
};

QUIB_TEST_MAIN(TestVideoStream)
#include "tst_videostream.moc"
