// The built program streaming a phone, watched from outside: from its start
// (which runs adb for the push, the tunnel and the launch) and while the
// picture streams and the polls of the device page and of the phone's
// foreground app keep asking adb's server, the program never copies itself to
// make a process (a fork of a large program stalls its picture and keys).
// Counted by a library preloaded into it (tests/support/forkcount).

#include "programrun.h"
#include "support/privatexmain.h"

using namespace ShellTest;

namespace {

const QColor kColour(0x30, 0xa0, 0x40);

int countRequests(const QStringList &requests, const QString &part)
{
    int n = 0;
    for (const QString &r : requests)
        n += r.contains(part) ? 1 : 0;
    return n;
}

} // namespace

class TestStreamForks : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        if (!QFile::exists("/usr/bin/adb"))
            QSKIP("adb is not installed");
        QVERIFY(QFile::exists(QuibTest::buildDir() + "/src/shell/quib"));
        QVERIFY(QFile::exists(QuibTest::buildDir() + "/tests/support/libquib_forkcount.so"));
    }

    void streamingMakesNoFork()
    {
        ProgramRun program;
        QVERIFY(program.ready());
        program.countForks();
        // A desktop has a session bus; without one libdbus forks a launcher of
        // its own at start, which is no child of ours.
        program.env().insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + program.root() + "/no-bus");
        PhoneSim::H264Clip clip;
        QString error;
        QVERIFY2(encodeFlatClip(m_dir.path(), kColour, 480, 272, &clip, &error), qPrintable(error));

        StreamingPhone phone(clip, "com.example.shooter/.Main");
        PhoneSim::PhoneSimulator &sim = phone.sim;
        QVERIFY(sim.start());
        program.routeAdbTo(sim.port());
        QVERIFY(program.start());

        QString window;
        QVERIFY2(waitForWindow("^QUIB\\+ \\| Sim_Phone$", &window), qPrintable(program.output()));
        QVERIFY(QTest::qWaitFor(
            [&] {
                const QImage shot = grabWindow(window, m_dir.path());
                return !shot.isNull() && near(shot.pixel(shot.width() * 2 / 5, shot.height() / 2), kColour);
            },
            kBoundMs));

        // Streaming: counted while the polls are seen to run adb several times.
        const int forksBefore = program.forks();
        const QStringList before = sim.requestTexts();
        const int listsBefore = countRequests(before, "host:devices-l");
        const int queriesBefore = countRequests(before, "dumpsys activity activities");
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         const QStringList now = sim.requestTexts();
                         return countRequests(now, "host:devices-l") - listsBefore >= 6 &&
                                countRequests(now, "dumpsys activity activities") - queriesBefore >= 3;
                     },
                     kBoundMs),
                 qPrintable(sim.requestTexts().mid(before.size()).join('\n')));
        const int forksWhileStreaming = program.forks() - forksBefore;
        // Start-up ran adb several times (push, tunnel, launch): none of them
        // was a fork either.
        QCOMPARE(forksBefore, 0);
        QCOMPARE(forksWhileStreaming, 0);
        QVERIFY2(program.quit(), qPrintable(program.output().right(3000)));
    }
};

// Its own desktop: the program takes the focus and grabs keys.
QUIB_PRIVATE_X_TEST_MAIN(TestStreamForks)
#include "tst_streamforks.moc"
