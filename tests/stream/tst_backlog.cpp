// The picture's lag behind the phone: the rule on its own (arrival times, and
// shapes of lag over seconds), and the demuxer and a decoder slowed down by an
// injected clock on a stream with a key frame every 10 s, as phones send it,
// checked against ffmpeg's own decode of the same stream.
#include "phonelink/stream/backlogrule.h"
#include "phonelink/stream/decoder.h"
#include "phonelink/stream/demuxer.h"

#include "support/phonesim/videostreamfixture.h"
#include "support/testmain.h"

#include <QTemporaryDir>

#include <algorithm>
#include <functional>

extern "C" {
#include <libavcodec/avcodec.h>
}

using namespace PhoneSim;

namespace {

constexpr qint64 kFrameUs = 1000000 / 60;
constexpr quint64 kKeyBit = quint64(1) << 62;
constexpr quint64 kConfigBit = quint64(1) << 63;

char actionLetter(BacklogRule::Action action)
{
    return action == BacklogRule::Action::Decode ? 'D' : '-';
}

// The phone's end of the video socket on an injected clock: each packet comes
// in whole at the time given for it, and a read of bytes not in yet waits, that
// is, moves the clock on to their time.
class TimedStream : public Demuxer::ByteSource
{
public:
    explicit TimedStream(qint64 *nowUs)
        : m_nowUs(nowUs)
    {}

    void add(qint64 arrivalUs, quint64 ptsFlags, const QByteArray &payload)
    {
        m_bytes += videoPacketHeader(ptsFlags, quint32(payload.size())) + payload;
        // Nothing comes in before what was sent before it.
        m_arrivals.push_back({m_bytes.size(), std::max(arrivalUs, m_arrivals.empty() ? 0 : m_arrivals.back().us)});
    }

    bool read(char *buffer, int size) override
    {
        const qint64 end = m_at + size;
        if (end > m_bytes.size())
            return false;
        const auto in = std::lower_bound(m_arrivals.begin(), m_arrivals.end(), end,
                                         [](const Arrival &a, qint64 bytes) { return a.end < bytes; });
        *m_nowUs = std::max(*m_nowUs, in->us);
        memcpy(buffer, m_bytes.constData() + m_at, size_t(size));
        m_at = end;
        return true;
    }
    bool hasWaiting(qint64 size) override { return arrivedBytes() - m_at >= size; }
    void peek(char *buffer, int size) override { memcpy(buffer, m_bytes.constData() + m_at, size_t(size)); }

private:
    struct Arrival
    {
        qint64 end; // bytes of the stream up to the end of this packet
        qint64 us;
    };

    qint64 arrivedBytes() const
    {
        qint64 bytes = 0;
        for (auto a = m_arrivals.rbegin(); a != m_arrivals.rend(); ++a) {
            if (a->us <= *m_nowUs) {
                bytes = a->end;
                break;
            }
        }
        return bytes;
    }

    qint64 *m_nowUs;
    QByteArray m_bytes;
    std::vector<Arrival> m_arrivals;
    qint64 m_at = 0;
};

// A shape of lag over time, as segments "from>to:ms" (the lag going from one
// value to the other over that long of the phone's time) or "lag:ms", each
// with q (nothing of the stream behind its frames) or A (a key frame in behind
// them) after it, following half a second on time (which sets the zero). One
// frame every 1/60 s.
struct ShapedFrame
{
    qint64 ptsUs;
    qint64 arrivalUs;
    bool moreWaiting;
    bool keyFrameAhead;
};

std::vector<ShapedFrame> shapeFrames(const QString &shape)
{
    std::vector<ShapedFrame> frames;
    qint64 segmentStartUs = 0;
    for (QString segment : (QStringLiteral("0:500 ") + shape).split(' ')) {
        const bool dry = segment.contains('q');
        const bool keyAhead = segment.contains('A');
        segment.remove('q').remove('A');
        const QStringList parts = segment.split(':');
        const QStringList lags = parts.at(0).split('>');
        const qint64 fromUs = lags.at(0).toLongLong() * 1000;
        const qint64 toUs = lags.value(1, lags.at(0)).toLongLong() * 1000;
        const qint64 lengthUs = parts.at(1).toLongLong() * 1000;
        qint64 pts = frames.empty() ? 0 : frames.back().ptsUs + kFrameUs;
        for (; pts < segmentStartUs + lengthUs; pts += kFrameUs) {
            const qint64 lag = fromUs + (toUs - fromUs) * (pts - segmentStartUs) / lengthUs;
            frames.push_back({pts, pts + lag, !dry, keyAhead});
        }
        segmentStartUs += lengthUs;
    }
    return frames;
}

} // namespace

class TestBacklog : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    H264Clip m_clip; // 60 fps, a key frame every 600 (10 s) and nowhere else
    QStringList m_reference;

private:
    // Frame i of the clip as the demuxer hands it over: the stream's
    // configuration before the first, key frames flagged, stamped with pts.
    bool pushFrame(Decoder &decoder, int i, qint64 pts, bool moreWaiting = false)
    {
        const QByteArray data = i == 0 ? m_clip.config + m_clip.frames.at(0) : m_clip.frames.at(i);
        AVPacket *packet = av_packet_alloc();
        if (!packet || av_new_packet(packet, data.size()) != 0) {
            av_packet_free(&packet);
            return false;
        }
        memcpy(packet->data, data.constData(), size_t(data.size()));
        packet->pts = packet->dts = pts;
        if (m_clip.keyFrames.at(i))
            packet->flags |= AV_PKT_FLAG_KEY;
        const bool pushed = decoder.push(packet, moreWaiting);
        av_packet_free(&packet);
        return pushed;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        H264EncodeOptions options;
        options.width = 320;
        options.height = 240;
        options.fps = 60;
        options.frames = 1500;
        options.keyInterval = 600;
        options.sceneCuts = false;
        QString error;
        QVERIFY2(encodeH264(options, m_dir.path(), "clip", &m_clip, &error), qPrintable(error));
        m_reference = referenceFrameMd5(m_clip.path, &error);
        QCOMPARE(m_reference.size(), m_clip.frames.size());
        for (int i = 0; i < m_clip.frames.size(); ++i)
            QCOMPARE(m_clip.keyFrames.at(i), i % 600 == 0);
    }

    // Events "pts@arrival" in ms ("-" for a frame without time), q marking a
    // frame with nothing of the stream behind it and A one with a key frame in
    // behind it; the letters say what the rule did with each: D decode and
    // show, - skip.
    void rule_data()
    {
        QTest::addColumn<QString>("events");
        QTest::addColumn<QString>("actions");
        QTest::addColumn<QString>("lagsMs");

        QTest::newRow("on time") << "0@5 16@21 33@38 50@55"
                                 << "DDDD"
                                 << "0 0 0 0";
        // Frames that come faster than the phone made them are not behind.
        QTest::newRow("burst") << "0@100 16@101 33@101 50@102"
                               << "DDDD"
                               << "0 0 0 0";
        // The fastest frame sets the zero, whenever it comes.
        QTest::newRow("a later frame is faster") << "0@40 16@56 33@43 50@90"
                                                 << "DDDD"
                                                 << "0 0 0 30";
        // Late frames are still decoded and shown: each is the newest picture.
        QTest::newRow("behind") << "0@0 16@16 33@150 50@170"
                                << "DDDD"
                                << "0 0 117 120";
        // No later frame needs what came before a key frame.
        QTest::newRow("behind, a key frame in behind") << "0@0 16@16 33@150A 50@170A 66@180"
                                                       << "DD--D"
                                                       << "0 0 117 120 114";
        QTest::newRow("at the limit, a key frame in behind") << "0@0 16@116A 33@134A"
                                                             << "DD-"
                                                             << "0 100 101";
        QTest::newRow("no time: the last lag") << "0@0 16@200 -@210A 50@230"
                                               << "DD-D"
                                               << "0 184 184 180";
        // The phone's encoder started again: its clock starts again too.
        QTest::newRow("time steps back") << "0@0 1000@1000 16@1500 33@1517"
                                         << "DDDD"
                                         << "0 0 0 0";
        // A stall of 1.5 s, then decoding faster than real time.
        QTest::newRow("stall caught up") << "0@0 100@100 200@1700 700@1900 1200@2200 1800@2500 2500@2750 3000@3040"
                                         << "DDDDDDDD"
                                         << "0 0 1500 1200 1000 700 250 40";
        // A road 150 ms slower from 16 ms on, now and then two frames at once:
        // the lag holds from one half second to the next while the stream runs
        // dry, so it is the road's and becomes the zero.
        QTest::newRow("slower road") << "0@0 16@166q 100@250 116@266q 350@500q 600@750 616@766q 1100@1250q 1116@1266q"
                                     << "DDDDDDDDD"
                                     << "0 150 150 150 150 150 150 0 0";
    }

    void rule()
    {
        QFETCH(QString, events);
        QFETCH(QString, actions);
        QFETCH(QString, lagsMs);
        BacklogRule rule;
        QString done;
        const QStringList expectedLags = lagsMs.split(' ');
        const QStringList list = events.split(' ');
        QCOMPARE(expectedLags.size(), list.size());
        for (int i = 0; i < list.size(); ++i) {
            const bool keyAhead = list.at(i).contains('A');
            const bool moreWaiting = !list.at(i).contains('q');
            const QStringList parts = QString(list.at(i)).remove('A').remove('q').split('@');
            const qint64 arrival = parts[1].toLongLong();
            const qint64 pts = parts[0] == "-" ? -1 : parts[0].toLongLong() * 1000;
            const BacklogRule::Decision d = rule.onFrame(pts, arrival * 1000, moreWaiting, keyAhead);
            done += actionLetter(d.action);
            // The zero creeps forward for clock drift: a little less lag over time.
            const qint64 slack = 2 + arrival * BacklogRule::kDriftPpm / 1000000;
            QVERIFY2(qAbs(d.lagUs / 1000 - expectedLags.at(i).toLongLong()) <= slack,
                     qPrintable(QString("event %1: lag %2 ms").arg(list.at(i)).arg(d.lagUs / 1000.0)));
        }
        QCOMPARE(done, actions);
    }

    // What the rule does over seconds of a lag of each shape: how many frames
    // it skips, whether it takes itself to be falling behind for good at the
    // end, and the lag it measures last.
    void lagShapes_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<int>("skipped");
        QTest::addColumn<bool>("fallingBehind");
        QTest::addColumn<int>("endLagMs");

        // Never a frame skipped, and so never a picture that stands, for a lag
        // that holds or shrinks, however long.
        QTest::newRow("steady") << "120:5000" << 0 << false << 120;
        QTest::newRow("steady, a key frame comes in") << "120:3000 120:100A 120:1000" << 6 << false << 120;
        QTest::newRow("shrinking") << "800>50:3000" << 0 << false << 50;
        QTest::newRow("past a second, shrinking") << "2500>1100:3000" << 0 << false << 1100;
        QTest::newRow("growing slowly") << "120>900:4000" << 0 << false << 900;
        // Decoding that cannot keep up: noted, and caught up at the next key
        // frame only.
        QTest::newRow("growing past a second") << "100>2500:4000" << 0 << true << 2500;
        QTest::newRow("growing past a second, then a key frame") << "100>2500:4000 2500:200A 0:500" << 12 << false << 0;
        QTest::newRow("a stall, then a burst") << "0:1000 1500>0:500 0:1000" << 0 << false << 0;
        QTest::newRow("a stall, then a burst with a key frame") << "0:1000 1500>1300:100A 0:500" << 6 << false << 0;
        // A key frame in behind a frame that is on time changes nothing.
        QTest::newRow("on time, a key frame comes in") << "0:1000 50:100A 0:500" << 0 << false << 0;
        // The road from the phone grows slower for good: its delay becomes the zero.
        QTest::newRow("slower road") << "0:500 150:3000q" << 0 << false << 0;
        QTest::newRow("slower road past a second") << "0:500 1200:3000q" << 0 << false << 0;
    }

    void lagShapes()
    {
        QFETCH(QString, shape);
        QFETCH(int, skipped);
        QFETCH(bool, fallingBehind);
        QFETCH(int, endLagMs);
        BacklogRule rule;
        int dropped = 0;
        BacklogRule::Decision last;
        for (const ShapedFrame &f : shapeFrames(shape)) {
            last = rule.onFrame(f.ptsUs, f.arrivalUs, f.moreWaiting, f.keyFrameAhead);
            if (last.action == BacklogRule::Action::Drop)
                ++dropped;
        }
        QCOMPARE(dropped, skipped);
        QCOMPARE(rule.fallingBehind(), fallingBehind);
        QVERIFY2(qAbs(last.lagUs / 1000 - endLagMs) <= 20, qPrintable(QString::number(last.lagUs / 1000.0)));
    }

    // Decoding cheaper starts past 100 ms and stops only under 50 ms.
    void cheapModeHasHysteresis()
    {
        BacklogRule rule;
        QVERIFY(!rule.onFrame(0, 0).cheap);
        QVERIFY(rule.onFrame(16000, 130000).cheap);   // 114 ms behind
        QVERIFY(rule.onFrame(200000, 270000).cheap);  // 70 ms: still cheap
        QVERIFY(!rule.onFrame(300000, 340000).cheap); // 40 ms
    }

    // A phone whose clock runs 200 ppm slow, for an hour: never taken as a lag.
    void clockDriftIsNotALag()
    {
        BacklogRule rule;
        qint64 worst = 0;
        for (qint64 frame = 0; frame < 60 * 3600; ++frame) {
            const qint64 pts = frame * 1000000 / 60;
            const qint64 arrival = pts + pts / 5000 + 3000 * (frame % 4); // drift and some jitter
            worst = std::max(worst, rule.onFrame(pts, arrival).lagUs);
        }
        QVERIFY2(worst < BacklogRule::kCaughtUpUs, qPrintable(QString::number(worst)));
    }

    // What the demuxer tells the decoder of each frame: whether more of the
    // stream has come in behind it, and whether a key frame has. Only whole
    // packets count; a frame that carries the configuration is never one to
    // skip.
    void demuxerTellsWhatWaitsBehind()
    {
        qint64 nowUs = 0;
        TimedStream stream(&nowUs);
        stream.add(0, kConfigBit, m_clip.config);
        stream.add(0, 0, m_clip.frames.at(0)); // key frame by its content, configuration merged in
        stream.add(0, 16000, m_clip.frames.at(1));
        stream.add(0, 33000, m_clip.frames.at(2));
        stream.add(0, kKeyBit | 50000, m_clip.frames.at(3)); // key frame by its header
        stream.add(0, 66000, m_clip.frames.at(4));
        stream.add(1000000, 83000, m_clip.frames.at(5)); // comes a second later
        Demuxer demuxer;
        QStringList seen;
        connect(
            &demuxer, &Demuxer::getFrame, &demuxer,
            [&](AVPacket *packet, bool moreWaiting, bool keyFrameAhead) {
                seen << QString("%1%2%3")
                            .arg(packet->pts / 1000)
                            .arg(moreWaiting ? "m" : "")
                            .arg(keyFrameAhead ? "k" : "");
            },
            Qt::DirectConnection);
        demuxer.demux(stream);
        QCOMPARE(seen, QStringList({"0m", "16mk", "33mk", "50m", "66", "83"}));
    }

    // However much has come in, the demuxer takes in only so many frames
    // ahead: a key frame further on is seen once the frames before it are
    // handed on, and every frame is handed on in order.
    void demuxerLooksAheadBoundedly()
    {
        const int frames = Demuxer::kMaxAheadFrames + 400;
        const int key = Demuxer::kMaxAheadFrames + 100;
        qint64 nowUs = 0;
        TimedStream stream(&nowUs);
        for (int i = 0; i < frames; ++i)
            stream.add(0, quint64(i) * 1000 | (i == key ? kKeyBit : 0), QByteArray());
        Demuxer demuxer;
        int handed = 0;
        int firstSeeingKey = -1;
        bool inOrder = true;
        connect(
            &demuxer, &Demuxer::getFrame, &demuxer,
            [&](AVPacket *packet, bool, bool keyFrameAhead) {
                inOrder = inOrder && packet->pts == qint64(handed) * 1000;
                if (keyFrameAhead && firstSeeingKey < 0)
                    firstSeeingKey = handed;
                ++handed;
            },
            Qt::DirectConnection);
        demuxer.demux(stream);
        QCOMPARE(handed, frames);
        QVERIFY(inOrder);
        QCOMPARE(firstSeeingKey, key - Demuxer::kMaxAheadFrames + 1);
    }

    // The demuxer and the decoder on a stream with a key frame every 10 s, the
    // decoding slowed by a clock that moves on by each frame's cost, the phone
    // sending each frame at its time plus the road's delay. The screen takes
    // every frame it is offered at once.
    void slowedDecoder_data()
    {
        QTest::addColumn<int>("costUs");      // to decode one frame
        QTest::addColumn<int>("stallFrame");  // -1, or a frame that costs stallMs
        QTest::addColumn<int>("stallMs");     //
        QTest::addColumn<int>("roadFrom");    // frames from roadFrom to roadTo come
        QTest::addColumn<int>("roadTo");      // ... all at once, when roadTo is due
        QTest::addColumn<int>("roadDelayMs"); // the road's delay from roadTo on
        QTest::addColumn<int>("skipped");     // -1: some, at key frames only
        QTest::addColumn<int>("maxLagMs");    // of a frame shown, as it is shown
        QTest::addColumn<bool>("fallingBehind");

        QTest::newRow("keeps up") << 5000 << -1 << 0 << 0 << 0 << 2 << 0 << 10 << false;
        // Decoding exactly as fast as the phone sends, 210 ms behind from the
        // start: every frame is shown 210 ms late until the first key frame,
        // which comes in 200 ms early and is skipped ahead to.
        QTest::newRow("steady lag") << int(kFrameUs) << 0 << 208 << 0 << 0 << 2 << 11 << 215 << false;
        // Decoding a little slower than the phone sends: the lag grows until
        // the next key frame, never to a second.
        QTest::newRow("growing slowly") << 17500 << -1 << 0 << 0 << 0 << 2 << -1 << 520 << false;
        // Far slower, for good: only key frames catch up, and the picture
        // keeps moving in between.
        QTest::newRow("cannot keep up") << 25000 << -1 << 0 << 0 << 0 << 2 << -1 << 3360 << true;
        // One frame takes 1.5 s, then faster than real time catches up.
        QTest::newRow("a stall, caught up") << 5000 << 300 << 1500 << 0 << 0 << 2 << 0 << 1510 << false;
        // The road stands 1.5 s, then the frames come at once: caught up by
        // decoding, and the key frame among them is skipped ahead to.
        QTest::newRow("a stall, then a burst") << 5000 << -1 << 0 << 300 << 390 << 2 << 0 << 1510 << false;
        QTest::newRow("a stall, then a burst with a key frame")
            << 5000 << -1 << 0 << 560 << 650 << 2 << 40 << 845 << false;
        // 150 ms slower from frame 10 on, nothing queued: the road's delay.
        QTest::newRow("slower road") << 5000 << -1 << 0 << 0 << 0 << 152 << 0 << 160 << false;
    }

    void slowedDecoder()
    {
        QFETCH(int, costUs);
        QFETCH(int, stallFrame);
        QFETCH(int, stallMs);
        QFETCH(int, roadFrom);
        QFETCH(int, roadTo);
        QFETCH(int, roadDelayMs);
        QFETCH(int, skipped);
        QFETCH(int, maxLagMs);
        QFETCH(bool, fallingBehind);

        const int frames = m_clip.frames.size();
        auto ptsOf = [](int i) { return qint64(i) * kFrameUs; };
        std::vector<qint64> arrival(static_cast<size_t>(frames));
        qint64 nowUs = 0;
        TimedStream stream(&nowUs);
        stream.add(0, kConfigBit, m_clip.config);
        for (int i = 0; i < frames; ++i) {
            const qint64 delayUs = i < 10 ? 2000 : qint64(roadDelayMs) * 1000;
            arrival[size_t(i)] = (i >= roadFrom && i < roadTo ? ptsOf(roadTo) : ptsOf(i)) + delayUs;
            stream.add(arrival[size_t(i)], quint64(ptsOf(i)) | (m_clip.keyFrames.at(i) ? kKeyBit : 0),
                       m_clip.frames.at(i));
        }

        struct Shown
        {
            int frame;
            qint64 atUs;
            QString md5;
        };
        std::vector<Shown> shown;
        Decoder decoder([&](int w, int h, uint8_t *y, uint8_t *u, uint8_t *v, int ly, int lu, int lv) {
            shown.push_back({readFrameIndex(y, ly, w), nowUs, yuv420Md5(w, h, y, u, v, ly, lu, lv)});
        });
        decoder.setClockForTesting([&] { return nowUs; });
        // The rule alone: one thread, whose cost each frame is.
        decoder.setThreadCount(1);
        QVERIFY(decoder.open());
        Demuxer demuxer;
        connect(&demuxer, &Demuxer::getFrame, &decoder, &Decoder::push, Qt::DirectConnection);
        int dropped = 0;
        bool sawFallingBehind = false;
        connect(
            &demuxer, &Demuxer::getFrame, &demuxer,
            [&](AVPacket *packet) {
                if (decoder.backlog().lastAction() == BacklogRule::Action::Drop) {
                    ++dropped;
                    return;
                }
                const int i = int(packet->pts / kFrameUs);
                nowUs += i == stallFrame ? qint64(stallMs) * 1000 : costUs;
                sawFallingBehind = sawFallingBehind || decoder.backlog().fallingBehind();
                // The screen's thread takes the frame.
                QCoreApplication::processEvents();
            },
            Qt::DirectConnection);
        demuxer.demux(stream);

        QVERIFY(!shown.empty());
        QCOMPARE(shown.back().frame, frames - 1);
        qint64 worstLagUs = 0;
        qint64 longestHoldUs = 0;
        for (size_t k = 0; k < shown.size(); ++k) {
            const int i = shown[k].frame;
            // Intact: exactly as ffmpeg decodes it, and never older than the one before.
            QCOMPARE(shown[k].md5, m_reference.at(i));
            if (k > 0) {
                QVERIFY(i > shown[k - 1].frame);
                // Since a newer frame was in, how long the picture stood.
                const qint64 newerIn = std::max(shown[k - 1].atUs, arrival[size_t(shown[k - 1].frame + 1)]);
                longestHoldUs = std::max(longestHoldUs, shown[k].atUs - newerIn);
            }
            worstLagUs = std::max(worstLagUs, shown[k].atUs - ptsOf(i));
        }
        // No picture stands for longer than the decoding of the next takes,
        // while a newer frame is in: never for want of a key frame.
        const qint64 longestCostUs = std::max<qint64>(costUs, stallFrame >= 0 ? stallMs * 1000 : 0);
        QVERIFY2(longestHoldUs <= longestCostUs,
                 qPrintable(QString("picture stood %1 ms with a newer frame in").arg(longestHoldUs / 1000.0)));
        QVERIFY2(worstLagUs <= maxLagMs * 1000,
                 qPrintable(QString("a frame shown %1 ms late").arg(worstLagUs / 1000.0)));
        QCOMPARE(sawFallingBehind, fallingBehind);
        if (skipped >= 0) {
            QCOMPARE(dropped, skipped);
        } else {
            QVERIFY(dropped > 0);
        }
        // Each skip ends at a key frame: what follows a skipped frame and is
        // shown is one, or was decoded from one.
        for (size_t k = 1; k < shown.size(); ++k) {
            if (shown[k].frame == shown[k - 1].frame + 1)
                continue;
            QVERIFY2(m_clip.keyFrames.at(shown[k].frame),
                     qPrintable(QString("frame %1 shown after %2").arg(shown[k].frame).arg(shown[k - 1].frame)));
        }
    }

    // Frame threads on a single-slice stream, the decoder slowed for a while
    // by a clock that each frame's decoding moves on: while frames queue up
    // behind, several are decoded side by side (frames held back inside);
    // once caught up, each frame comes out before the next is pushed. Every
    // frame, through the switch both ways, is exactly as ffmpeg decodes it.
    void frameThreadsSwitchBothWays()
    {
        constexpr int kFrames = 360;
        constexpr int kThreads = 3;
        qint64 nowUs = 0;
        TimedStream stream(&nowUs);
        stream.add(0, kConfigBit, m_clip.config);
        for (int i = 0; i < kFrames; ++i)
            stream.add(i * kFrameUs + 2000, quint64(i * kFrameUs) | (m_clip.keyFrames.at(i) ? kKeyBit : 0),
                       m_clip.frames.at(i));

        QStringList decodedMd5;
        QList<int> shown;
        Decoder decoder([&](int w, int h, uint8_t *y, uint8_t *u, uint8_t *v, int ly, int lu, int lv) {
            shown << readFrameIndex(y, ly, w);
            QCOMPARE(yuv420Md5(w, h, y, u, v, ly, lu, lv), m_reference.at(shown.back()));
        });
        decoder.setDecodedHookForTesting([&](const AVFrame *f) {
            decodedMd5 << yuv420Md5(f->width, f->height, f->data[0], f->data[1], f->data[2], f->linesize[0],
                                    f->linesize[1], f->linesize[2]);
        });
        decoder.setClockForTesting([&] { return nowUs; });
        decoder.setThreadCount(kThreads);
        QVERIFY(decoder.open());
        Demuxer demuxer;
        connect(&demuxer, &Demuxer::getFrame, &decoder, &Decoder::push, Qt::DirectConnection);
        // Per frame: whether another waited behind it, and how many frames had
        // come out of the codec when its push returned.
        QString waited;
        QList<int> outAfterPush;
        connect(
            &demuxer, &Demuxer::getFrame, &demuxer,
            [&](AVPacket *packet, bool moreWaiting) {
                const int i = int(packet->pts / kFrameUs);
                waited += moreWaiting ? 'w' : '.';
                outAfterPush << decodedMd5.size();
                // 40 ms a frame from frame 60 to 119 (2.4 times the phone's
                // pace), 4 ms otherwise; the screen takes what is there.
                nowUs += i >= 60 && i < 120 ? 40000 : 4000;
                QCoreApplication::processEvents();
            },
            Qt::DirectConnection);
        demuxer.demux(stream);

        // Nothing skipped (no key frame came in to skip to), nothing changed.
        QCOMPARE(decodedMd5, m_reference.mid(0, kFrames));
        QCOMPARE(waited.size(), kFrames);
        // Caught up, behind, caught up again.
        const int behindFrom = int(waited.indexOf('w'));
        const int behindTo = int(waited.lastIndexOf('w'));
        QVERIFY2(behindFrom > 60 && behindTo < kFrames - 60, qPrintable(waited));
        int heldBack = 0;
        for (int i = 0; i < kFrames; ++i) {
            if (waited.at(i) == 'w') {
                heldBack = std::max(heldBack, i + 1 - outAfterPush.at(i));
            } else {
                // Nothing waited: the frame was out before the next came.
                QCOMPARE(outAfterPush.at(i), i + 1);
            }
        }
        // Behind, frames were decoded side by side: as many held as threads after the first.
        QCOMPARE(heldBack, kThreads - 1);
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown.back(), kFrames - 1);
        QVERIFY(std::is_sorted(shown.begin(), shown.end()));
        QVERIFY2(decoder.backlog().lagUs() < BacklogRule::kCaughtUpUs,
                 qPrintable(QString::number(decoder.backlog().lagUs())));
    }

    // The screen's thread held up: the newest frame is drawn however late,
    // since the phone sends nothing more while its screen stands still.
    void lateDrawStillShowsTheNewest()
    {
        QList<int> shown;
        qint64 nowUs = 0;
        Decoder decoder(
            [&](int w, int, uint8_t *y, uint8_t *, uint8_t *, int ly, int, int) { shown << readFrameIndex(y, ly, w); });
        decoder.setClockForTesting([&] { return nowUs; });
        QVERIFY(decoder.open());
        for (int i = 0; i < 4; ++i) {
            nowUs += 16667; // every frame comes just in time
            QVERIFY(pushFrame(decoder, i, nowUs));
            if (i == 3)
                nowUs += 500000; // but the screen's thread takes the last half a second later
            QCoreApplication::processEvents();
        }
        QCOMPARE(shown, QList<int>({0, 1, 2, 3}));
    }

    // The road from the phone grows 150 ms slower for good, each frame the
    // newest there is: every frame is shown, none skipped, and the new delay
    // becomes the zero.
    void slowerRoadIsNotABacklog()
    {
        int shown = 0;
        qint64 nowUs = 0;
        Decoder decoder([&](int, int, uint8_t *, uint8_t *, uint8_t *, int, int, int) { ++shown; });
        decoder.setClockForTesting([&] { return nowUs; });
        QVERIFY(decoder.open());
        const int frames = 150;
        for (int i = 0; i < frames; ++i) {
            const qint64 pts = qint64(i) * 1000000 / 60;
            nowUs = pts + (i < 10 ? 2000 : 152000);
            QVERIFY(pushFrame(decoder, i, pts));
            QCOMPARE(decoder.backlog().lastAction(), BacklogRule::Action::Decode);
            QCoreApplication::processEvents();
        }
        QCOMPARE(shown, frames);
        QVERIFY2(decoder.backlog().lagUs() < BacklogRule::kCaughtUpUs,
                 qPrintable(QString::number(decoder.backlog().lagUs())));
    }

    // Off, every frame is shown however late (tests that compare every frame).
    void ruleCanBeSwitchedOff()
    {
        int shown = 0;
        qint64 nowUs = 0;
        Decoder decoder([&](int, int, uint8_t *, uint8_t *, uint8_t *, int, int, int) { ++shown; });
        decoder.setClockForTesting([&] { return nowUs; });
        decoder.setBacklogRuleEnabled(false);
        QVERIFY(decoder.open());
        for (int i = 0; i < 60; ++i) {
            QVERIFY(pushFrame(decoder, i, qint64(i) * 1000000 / 60));
            nowUs += 100000; // 100 ms a frame
            QCoreApplication::processEvents();
        }
        QCOMPARE(shown, 60);
    }
};

QUIB_TEST_MAIN(TestBacklog)
#include "tst_backlog.moc"
