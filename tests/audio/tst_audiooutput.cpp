// The phone's sound end to end: Debian's adb makes the forward to the simulated
// helper app, whose socket streams a known signed 16-bit pattern; QtMultimedia
// plays it to the PulseAudio null sink, and parec records the sink's monitor.

#include "foundation/config/config.h"
#include "foundation/widgets/toast.h"
#include "phonelink/adb/adbprocess.h"
#include "phonelink/audio/audiooutput.h"

#include "audio/pcmpattern.h"
#include "support/phonesim/phonesimulator.h"
#include "support/phonesim/soundprovider.h"
#include "support/processcounts.h"
#include "support/testmain.h"

#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QThread>

#include <memory>

using PhoneSim::Fault;
using PhoneSim::PhoneSimulator;
using PhoneSim::SoundProvider;

namespace {

using QuibTest::threadCount;

const QString kSerial = QStringLiteral("SIM0001");
const QString kSerial2 = QStringLiteral("SIM0002");
constexpr int kBoundMs = 20000;

int countContaining(const QStringList &texts, const QString &part)
{
    int n = 0;
    for (const QString &t : texts)
        n += t.contains(part) ? 1 : 0;
    return n;
}

quint16 freeTcpPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

int adbChildren()
{
    int count = 0;
    const QStringList tasks = QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &task : tasks) {
        QFile children("/proc/self/task/" + task + "/children");
        if (!children.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &pid : children.readAll().simplified().split(' ')) {
            QFile cmdline("/proc/" + QString::fromLatin1(pid) + "/cmdline");
            if (!pid.isEmpty() && cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains("adb"))
                ++count;
        }
    }
    return count;
}

// Records what the null sink plays, from start() until take().
class SinkRecorder
{
public:
    bool start()
    {
        m_parec.start("parec", {"-d", "nullsink.monitor", "--raw", "--format=s16le", "--rate=48000", "--channels=2",
                                "--latency-msec=20"});
        if (!m_parec.waitForStarted(5000))
            return false;
        // The monitor takes a while to deliver its first bytes; sound played
        // before that would be missed.
        return QTest::qWaitFor([this]() { return m_parec.bytesAvailable() > 0; }, 10000);
    }
    QByteArray take()
    {
        m_parec.terminate();
        m_parec.waitForFinished(5000);
        return m_parec.readAllStandardOutput();
    }
    QString errors() { return QString::fromLocal8Bit(m_parec.readAllStandardError()); }

private:
    QProcess m_parec;
};

} // namespace

class TestAudioOutput : public QObject
{
    Q_OBJECT

    PhoneSimulator *m_sim = nullptr;
    QStringList m_toasts;
    QMetaObject::Connection m_toastWatch;

    QStringList shellRequests(const QString &command) const
    {
        QStringList out;
        for (const QString &t : m_sim->requestTexts())
            if (t.startsWith("shell") && t.contains(command))
                out << t;
        return out;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(QFile::exists("/usr/bin/adb"), "Debian's adb is needed");
        QVERIFY2(!QStandardPaths::findExecutable("parec").isEmpty(), "parec (pulseaudio-utils) is needed");
        QVERIFY2(!qgetenv("PULSE_SERVER").isEmpty(), "run through scripts/test.sh: it starts the null sink");
        qputenv("QUIB_DEFAULT_ADB_EXEC_PATH", "/usr/bin/adb");
        AdbProcess::resetAdbPathForTesting();
        Config::instance()->init();
        AudioOutput::Timings t;
        t.connectGiveUpMs = 2000;
        t.connectRetryMs = 100;
        AudioOutput::setTimings(t);
    }

    void init()
    {
        m_sim = new PhoneSimulator;
        m_sim->addPhone(kSerial);
        m_sim->addPhone(kSerial2);
        QVERIFY(m_sim->start());
        m_sim->routeAdbClients();
        m_toasts.clear();
        m_toastWatch = connect(Toast::instance(), &Toast::shown, this, [this](const QString &t) { m_toasts << t; });
    }

    void cleanup()
    {
        disconnect(m_toastWatch);
        delete m_sim;
        m_sim = nullptr;
        PhoneSimulator::unrouteAdbClients();
    }

    void stopWithoutRunDoesNothing()
    {
        AudioOutput audio;
        QSignalSpy changes(&audio, &AudioOutput::runningChanged);
        audio.stop();
        QVERIFY(!audio.isRunning());
        QCOMPARE(changes.count(), 0);
    }

    // The whole path, twice: the pattern reaches the speaker, each run makes one
    // forward and asks the helper once, and a second run while playing moves to
    // the other phone and port and lets the first stream go.
    void playsThroughTheNullSink()
    {
        SoundProvider first(m_sim, kSerial, PcmPattern::make);
        SoundProvider second(m_sim, kSerial2, PcmPattern::make);
        SinkRecorder recorder;
        QVERIFY(recorder.start());

        AudioOutput audio;
        QSignalSpy changes(&audio, &AudioOutput::runningChanged);
        const quint16 port = freeTcpPort();
        QVERIFY(audio.run(kSerial, port));
        QVERIFY(audio.isRunning());
        QTRY_COMPARE_WITH_TIMEOUT(first.counters().open.load(), 1, kBoundMs);
        QTest::qWait(1500);
        const QByteArray recording = recorder.take();
        QVERIFY2(recording.size() > 48000 * 4, qPrintable(recorder.errors()));
        // A tenth of a second of the pattern, sample for sample: no chance match,
        // and a wrong sample type breaks it at once. Longer runs are not asked
        // for: on a loaded machine the real-time sink may skip a period.
        QVERIFY2(PcmPattern::longestRun(recording) >= 4800, qPrintable(QString("longest run %1 of %2 frames")
                                                                           .arg(PcmPattern::longestRun(recording))
                                                                           .arg(recording.size() / 4)));

        const QString forward = QString("forward:tcp:%1;localabstract:sndcpy").arg(port);
        QCOMPARE(countContaining(m_sim->requestTexts(), forward), 1);
        QCOMPARE(shellRequests("appops set zovo.quib.helper PROJECT_MEDIA allow").size(), 1);
        QCOMPARE(shellRequests("am start -n zovo.quib.helper/.AudioConnectActivity").size(), 1);

        const quint16 port2 = freeTcpPort();
        QVERIFY(audio.run(kSerial2, port2));
        QCOMPARE(audio.serial(), kSerial2);
        QCOMPARE(audio.port(), port2);
        QTRY_COMPARE_WITH_TIMEOUT(second.counters().open.load(), 1, kBoundMs);
        QTRY_COMPARE_WITH_TIMEOUT(first.counters().open.load(), 0, kBoundMs);
        const QString forward2 = QString("forward:tcp:%1;localabstract:sndcpy").arg(port2);
        QCOMPARE(countContaining(m_sim->requestTexts(), forward2), 1);
        QTRY_COMPARE_WITH_TIMEOUT(shellRequests("am start -n zovo.quib.helper/.AudioConnectActivity").size(), 2,
                                  kBoundMs);
        QCOMPARE(shellRequests("appops set zovo.quib.helper PROJECT_MEDIA allow").size(), 2);
        bool onSecond = false;
        for (const PhoneSim::Request &r : m_sim->requests())
            onSecond = onSecond || (r.serial == kSerial2 && r.payload.contains("AudioConnectActivity"));
        QVERIFY(onSecond);
        QVERIFY(m_toasts.isEmpty());

        audio.stop();
        QVERIFY(!audio.isRunning());
        QTRY_COMPARE_WITH_TIMEOUT(second.counters().open.load(), 0, kBoundMs);
        // true, (stop inside the second run) false, true, false.
        QCOMPARE(changes.count(), 4);
        QCOMPARE(changes.last().first().toBool(), false);
        audio.stop();
        QCOMPARE(changes.count(), 4);
    }

    // A forward that adb refuses: one toast with the code per run, no helper
    // commands, and playback ends again.
    void forwardFault()
    {
        m_sim->setFault("host:forward:", Fault::Fail, "cannot bind listener");
        AudioOutput audio;
        QSignalSpy changes(&audio, &AudioOutput::runningChanged);
        for (int run = 1; run <= 2; ++run) {
            QVERIFY(audio.run(kSerial, freeTcpPort()));
            QTRY_VERIFY_WITH_TIMEOUT(!audio.isRunning(), kBoundMs);
            QTest::qWait(200); // a second result of the same command would come now
            QCOMPARE(m_toasts.size(), run);
            QCOMPARE(m_toasts.last(), QString("Failed to create sound transport service Code: 3"));
        }
        QCOMPARE(changes.count(), 4);
        QCOMPARE(countContaining(m_sim->requestTexts(), "forward:tcp:"), 2);
        QVERIFY(shellRequests("appops").isEmpty());
    }

    void adbMissing()
    {
        const QByteArray path = qgetenv("PATH");
        qputenv("QUIB_DEFAULT_ADB_EXEC_PATH", "/nonexistent/adb");
        qputenv("PATH", "/nonexistent");
        AdbProcess::resetAdbPathForTesting();
        AudioOutput audio;
        QSignalSpy changes(&audio, &AudioOutput::runningChanged);
        const bool ran = audio.run(kSerial, freeTcpPort());
        qputenv("PATH", path);
        qputenv("QUIB_DEFAULT_ADB_EXEC_PATH", "/usr/bin/adb");
        AdbProcess::resetAdbPathForTesting();
        QVERIFY(!ran);
        QVERIFY(!audio.isRunning());
        QCOMPARE(changes.count(), 0);
        QCOMPARE(m_toasts, QStringList{"Failed to create sound transport service Code: 4"});
    }

    // The helper never opens its socket, or its capture ends: playback gives up
    // by itself and says so.
    void helperEnds_data()
    {
        QTest::addColumn<bool>("serves");
        QTest::addColumn<QString>("toast");
        QTest::newRow("never answers") << false << "The helper app on the phone does not send sound";
        QTest::newRow("capture ends") << true << "The phone stopped sending sound";
    }
    void helperEnds()
    {
        QFETCH(bool, serves);
        QFETCH(QString, toast);
        std::unique_ptr<SoundProvider> provider;
        if (serves)
            provider.reset(new SoundProvider(m_sim, kSerial, PcmPattern::make, SoundProvider::Pace::RealTime, 19200));
        AudioOutput audio;
        QVERIFY(audio.run(kSerial, freeTcpPort()));
        QTRY_VERIFY_WITH_TIMEOUT(!audio.isRunning(), kBoundMs);
        QCOMPARE(m_toasts, QStringList{toast});
        if (!serves) // it kept trying while the helper might still be starting
            QVERIFY(countContaining(m_sim->requestTexts(), "forward-connect:") > 3);
    }

    // adb hangs in the forward; the session goes away meanwhile.
    void destructionDuringStalledForward()
    {
        m_sim->setFault("host:forward:", Fault::Stall);
        const int threads = threadCount();
        auto *audio = new AudioOutput;
        QVERIFY(audio->run(kSerial, freeTcpPort()));
        QTRY_VERIFY_WITH_TIMEOUT(countContaining(m_sim->requestTexts(), "forward:tcp:") == 1, kBoundMs);
        QCOMPARE(adbChildren(), 1);
        delete audio;
        QCOMPARE(adbChildren(), 0);
        QTest::qWait(200);
        QVERIFY(m_toasts.isEmpty());
        // Nothing of the session's is left running. Threads of the sound
        // library or Qt's pools may end meanwhile; none may be added.
        QCOMPARE(threadCount("AudioOutput"), 0);
        QVERIFY(threadCount() <= threads);
    }

    // A new run while adb still hangs in the old forward: the old child is gone
    // before the same process object starts the new one, and its death is no
    // result of the new run.
    void runAgainDuringStalledForward()
    {
        SoundProvider provider(m_sim, kSerial, PcmPattern::make);
        m_sim->setFault("host:forward:", Fault::Stall, QByteArray(), 1);
        AudioOutput audio;
        QVERIFY(audio.run(kSerial, freeTcpPort()));
        QTRY_VERIFY_WITH_TIMEOUT(countContaining(m_sim->requestTexts(), "forward:tcp:") == 1, kBoundMs);
        const quint16 port = freeTcpPort();
        QVERIFY(audio.run(kSerial, port));
        QTRY_COMPARE_WITH_TIMEOUT(provider.counters().open.load(), 1, kBoundMs);
        QCOMPARE(audio.port(), port);
        QVERIFY(audio.isRunning());
        QCOMPARE(shellRequests("am start -n zovo.quib.helper/.AudioConnectActivity").size(), 1);
        QVERIFY(m_toasts.isEmpty());
        QCOMPARE(adbChildren(), 0);
    }

    // Two sessions never share a forwarded port.
    void portsPerSession()
    {
        const quint16 base = freeTcpPort();
        AudioOutput one;
        AudioOutput two;
        const quint16 p1 = AudioOutput::freePort(base);
        QCOMPARE(p1, base);
        QVERIFY(one.run(kSerial, p1));
        QVERIFY(!two.run(kSerial2, p1)); // refused, the first keeps its forward
        QCOMPARE(m_toasts, QStringList{"Failed to create sound transport service Code: 1"});
        const quint16 p2 = AudioOutput::freePort(base, p1);
        QVERIFY(p2 != p1);
        QVERIFY(two.run(kSerial2, p2));
        one.stop();
        // A session gets its own port again once nobody else forwards it, even
        // while its old forward still holds it.
        QCOMPARE(AudioOutput::freePort(base, p1), p1);
        QVERIFY(AudioOutput::freePort(base, p2) != p2);
    }
};

QUIB_TEST_MAIN(TestAudioOutput)
#include "tst_audiooutput.moc"
