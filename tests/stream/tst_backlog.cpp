// The picture's lag behind the phone: the rule on its own (a table of arrival
// times), and a decoder that is slowed down by an injected clock, checked
// against ffmpeg's own decode of the same stream.
#include "phonelink/stream/backlogrule.h"
#include "phonelink/stream/decoder.h"

#include "support/phonesim/videostreamfixture.h"
#include "support/testmain.h"

#include <QTemporaryDir>

#include <functional>

extern "C" {
#include <libavcodec/avcodec.h>
}

using namespace PhoneSim;

namespace {

char actionLetter(BacklogRule::Action action)
{
    switch (action) {
    case BacklogRule::Action::Decode:
        return 'D';
    case BacklogRule::Action::DecodeStale:
        return 's';
    case BacklogRule::Action::Drop:
        return '-';
    }
    return '?';
}

struct Run
{
    QStringList md5s;   // of the frames shown, in order
    QList<int> shown;   // their frame numbers
    QList<int> dropped; // frames never decoded
    QHash<int, qint64> arrivalLagMs;
    qint64 maxLagMs = 0;
};

} // namespace

class TestBacklog : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    H264Clip m_clip; // 60 fps, a key frame every 60
    QStringList m_reference;

private:
    // Frame i of the clip as the demuxer hands it over: the stream's
    // configuration before the first, key frames flagged, stamped with pts;
    // by default with more of the stream behind it.
    bool pushFrame(Decoder &decoder, int i, qint64 pts, bool moreWaiting = true)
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
        options.frames = 300;
        options.keyInterval = 60;
        QString error;
        QVERIFY2(encodeH264(options, m_dir.path(), "clip", &m_clip, &error), qPrintable(error));
        m_reference = referenceFrameMd5(m_clip.path, &error);
        QCOMPARE(m_reference.size(), m_clip.frames.size());
    }

    // Events "pts@arrival" in ms, K marking a key frame ("-" for a frame without
    // time), q a frame with nothing of the stream behind it; the letters say what
    // the rule did with each: D decode and show, s decode without showing, - skip
    // until a key frame.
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
        QTest::newRow("behind: not shown") << "0@0 16@16 33@150 50@170"
                                           << "DDss"
                                           << "0 0 117 120";
        QTest::newRow("at the limit still shown") << "0@0 16@116 33@134"
                                                  << "DDs"
                                                  << "0 100 101";
        QTest::newRow("no time: the last lag") << "0@0 16@200 -@210 50@230"
                                               << "Dsss"
                                               << "0 184 184 180";
        // The phone's encoder started again: its clock starts again too.
        QTest::newRow("time steps back") << "0@0 1000@1000 16@1500 33@1517"
                                         << "DDDD"
                                         << "0 0 0 0";
        // A stall of 1.5 s, then decoding faster than real time: caught up, never skipped.
        QTest::newRow("stall caught up") << "0@0 100@100 200@1700 700@1900 1200@2200 1800@2500 2500@2750 3000@3040"
                                         << "DDsssssD"
                                         << "0 0 1500 1200 1000 700 250 40";
        // Falling further behind from one half second to the next: nothing is
        // decoded until a key frame that is not behind.
        QTest::newRow("falling behind") << "0@0 500@1600 700@1900 900@2200 1100@2700 1200@2800 2000@2850 2900K@2910 "
                                           "2916@2926"
                                        << "Dsss---DD"
                                        << "0 1100 1200 1300 1600 1600 850 10 10";
        // Catching up, but too slowly to be back within two seconds.
        QTest::newRow("catching up too slowly") << "0@0 100@100 200@500 700@1000 1300@1580 1900@2170 2300K@2310"
                                                << "DDss--D"
                                                << "0 0 300 300 280 270 10";
        QTest::newRow("a key frame from the backlog is skipped too")
            << "0@0 200@500 700@1000 1300@1580 1400K@1700 2300K@2310"
            << "Dss--D"
            << "0 300 300 280 300 10";
        // Times that do not follow the clock cannot hold the picture for good:
        // after 3 s any key frame goes on, after 15 s any frame.
        QTest::newRow("key frame after 3 s") << "0@0 200@500 700@1000 1300@1580 2000K@4700 2016@4716"
                                             << "Dss-DD"
                                             << "0 300 300 280 0 0";
        // Behind, but nothing newer has come: shown, and never skipped.
        QTest::newRow("behind with nothing behind it") << "0@0 16@16 33@150q 50@170q"
                                                       << "DDDD"
                                                       << "0 0 117 120";
        QTest::newRow("falling behind with nothing queued") << "0@0 500@1600q 700@1900q 900@2200q 1100@2700q 1200@2800q"
                                                            << "DDDDDD"
                                                            << "0 1100 1200 1300 300 300";
        // A road 150 ms slower from 16 ms on, now and then two frames at once:
        // the lag holds from one half second to the next while the stream runs
        // dry, so it is the road's and becomes the zero.
        QTest::newRow("slower road") << "0@0 16@166q 100@250 116@266q 350@500q 600@750 616@766q 1100@1250q 1116@1266q"
                                     << "DDsDDsDDD"
                                     << "0 150 150 150 150 150 150 0 0";
        QTest::newRow("no key frame for 15 s") << "0@0 200@500 700@1000 1300@1580 5000@10000 9000@16600"
                                               << "Dss--D"
                                               << "0 300 300 280 5000 0";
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
            const bool key = list.at(i).contains('K');
            const bool moreWaiting = !list.at(i).contains('q');
            const QStringList parts = QString(list.at(i)).remove('K').remove('q').split('@');
            const qint64 arrival = parts[1].toLongLong();
            const qint64 pts = parts[0] == "-" ? -1 : parts[0].toLongLong() * 1000;
            const BacklogRule::Decision d = rule.onFrame(pts, key, arrival * 1000, moreWaiting);
            done += actionLetter(d.action);
            // The zero creeps forward for clock drift: a little less lag over time.
            const qint64 slack = 2 + arrival * BacklogRule::kDriftPpm / 1000000;
            QVERIFY2(qAbs(d.lagUs / 1000 - expectedLags.at(i).toLongLong()) <= slack,
                     qPrintable(QString("event %1: lag %2 ms").arg(list.at(i)).arg(d.lagUs / 1000.0)));
        }
        QCOMPARE(done, actions);
    }

    // Decoding cheaper starts past 100 ms and stops only under 50 ms.
    void cheapModeHasHysteresis()
    {
        BacklogRule rule;
        QVERIFY(!rule.onFrame(0, true, 0).cheap);
        QVERIFY(rule.onFrame(16000, false, 130000).cheap);   // 114 ms behind
        QVERIFY(rule.onFrame(200000, false, 270000).cheap);  // 70 ms: still cheap
        QVERIFY(!rule.onFrame(300000, false, 340000).cheap); // 40 ms
    }

    // A phone whose clock runs 200 ppm slow, for an hour: never taken as a lag.
    void clockDriftIsNotALag()
    {
        BacklogRule rule;
        qint64 worst = 0;
        for (qint64 frame = 0; frame < 60 * 3600; ++frame) {
            const qint64 pts = frame * 1000000 / 60;
            const qint64 arrival = pts + pts / 5000 + 3000 * (frame % 4); // drift and some jitter
            worst = std::max(worst, rule.onFrame(pts, frame % 600 == 0, arrival).lagUs);
        }
        QVERIFY2(worst < BacklogRule::kCaughtUpUs, qPrintable(QString::number(worst)));
    }

    // The decoder slowed down by a clock that moves on by the cost of each frame
    // while it decodes it; the frames arrive at their presentation times.
    void slowedDecoder_data()
    {
        QTest::addColumn<int>("slowFrom");
        QTest::addColumn<int>("slowTo");
        QTest::addColumn<int>("slowCostMs");
        QTest::addColumn<bool>("expectDrops");

        QTest::newRow("keeps up") << 0 << 0 << 0 << false;
        // One frame takes 1.5 s (a stall), then 5 ms a frame catches up.
        QTest::newRow("stall, caught up") << 30 << 31 << 1500 << false;
        // A frame that comes in time but takes 150 ms to decode is not shown.
        QTest::newRow("one slow frame") << 30 << 31 << 150 << false;
        // 25 ms a frame for good: never catches up.
        QTest::newRow("cannot keep up") << 0 << 300 << 25 << true;
    }

    void slowedDecoder()
    {
        QFETCH(int, slowFrom);
        QFETCH(int, slowTo);
        QFETCH(int, slowCostMs);
        QFETCH(bool, expectDrops);

        Run run;
        qint64 nowUs = 0;
        qint64 costUs = 0;
        int clockReads = 0;
        Decoder decoder([&](int w, int h, uint8_t *y, uint8_t *u, uint8_t *v, int ly, int lu, int lv) {
            run.md5s << yuv420Md5(w, h, y, u, v, ly, lu, lv);
            run.shown << readFrameIndex(y, ly, w);
        });
        // The decoder reads the clock as a packet comes and again when its frame
        // is out: the decoding takes the time in between.
        decoder.setClockForTesting([&] {
            if (++clockReads == 2)
                nowUs += costUs;
            return nowUs;
        });
        QVERIFY(decoder.open());
        for (int i = 0; i < m_clip.frames.size(); ++i) {
            const qint64 pts = qint64(i) * 1000000 / 60;
            nowUs = std::max(nowUs, pts);
            // No frame comes before its time here, so each is late by exactly this.
            const qint64 lagMs = (nowUs - pts) / 1000;
            run.maxLagMs = std::max(run.maxLagMs, lagMs);
            costUs = (i >= slowFrom && i < slowTo ? slowCostMs : 5) * 1000;
            clockReads = 0;
            QVERIFY(pushFrame(decoder, i, pts));
            // Out of the decoder, the frame is this much behind.
            run.arrivalLagMs.insert(i, (nowUs - pts) / 1000);
            if (decoder.backlog().lastAction() == BacklogRule::Action::Drop)
                run.dropped << i;
            // The GUI takes each frame it is offered.
            QCoreApplication::processEvents();
        }

        QVERIFY(!run.shown.isEmpty());
        for (int k = 0; k < run.shown.size(); ++k) {
            const int i = run.shown.at(k);
            // Only fresh frames, and each exactly as ffmpeg decodes it.
            QVERIFY2(run.arrivalLagMs.value(i) <= BacklogRule::kBehindUs / 1000,
                     qPrintable(QString("frame %1 shown %2 ms behind").arg(i).arg(run.arrivalLagMs.value(i))));
            QCOMPARE(run.md5s.at(k), m_reference.at(i));
        }
        // Newer frames only, never an older one after a newer.
        for (int k = 1; k < run.shown.size(); ++k)
            QVERIFY(run.shown.at(k) > run.shown.at(k - 1));
        QCOMPARE(!run.dropped.isEmpty(), expectDrops);
        if (!expectDrops) {
            // Caught up: the newest frame is the last one shown.
            QCOMPARE(run.shown.last(), m_clip.frames.size() - 1);
        } else {
            // The picture starts afresh at a key frame after each skip, and the
            // lag grows for two half-second windows at most before a skip.
            int resumes = 0;
            for (int k = 0; k < run.dropped.size(); ++k) {
                const int next = run.dropped.at(k) + 1;
                if (next >= m_clip.frames.size() || run.dropped.contains(next))
                    continue;
                ++resumes;
                QVERIFY(m_clip.keyFrames.at(next));
                QVERIFY(run.shown.contains(next));
            }
            QVERIFY(resumes > 0);
            const qint64 bound = BacklogRule::kBehindUs / 1000 +
                                 2 * BacklogRule::kTrendUs / 1000 * (slowCostMs * 60 - 1000) / (slowCostMs * 60) +
                                 slowCostMs;
            QVERIFY2(run.maxLagMs <= bound, qPrintable(QString("%1 > %2").arg(run.maxLagMs).arg(bound)));
        }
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
            QVERIFY(pushFrame(decoder, i, pts, false));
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
