// The phone's sound with no output device to play it on: the stream is read and
// discarded, so the phone is never held up and memory stays flat however fast
// it sends.

#include "foundation/config/config.h"
#include "phonelink/adb/adbprocess.h"
#include "phonelink/audio/audiooutput.h"

#include "audio/pcmpattern.h"
#include "support/phonesim/phonesimulator.h"
#include "support/phonesim/soundprovider.h"
#include "support/testmain.h"

#include <QAudioDeviceInfo>
#include <QFile>
#include <QTcpServer>

using PhoneSim::PhoneSimulator;
using PhoneSim::SoundProvider;

namespace {

qint64 residentKiB()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

} // namespace

class TestAudioNoDevice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(QFile::exists("/usr/bin/adb"), "Debian's adb is needed");
        // No sound server: the audio back end finds no device.
        qputenv("PULSE_SERVER", "unix:/nonexistent/quib-no-pulse.sock");
        qputenv("QUIB_DEFAULT_ADB_EXEC_PATH", "/usr/bin/adb");
        AdbProcess::resetAdbPathForTesting();
        Config::instance()->init();
    }

    void drainsAndDiscards()
    {
        PhoneSimulator sim;
        sim.addPhone(QStringLiteral("SIM0001"));
        QVERIFY(sim.start());
        sim.routeAdbClients();
        SoundProvider provider(&sim, "SIM0001", PcmPattern::make, SoundProvider::Pace::Flood);

        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close();

        AudioOutput audio;
        QVERIFY(audio.run("SIM0001", port));
        QTRY_COMPARE_WITH_TIMEOUT(provider.counters().open.load(), 1, 20000);
        // Let the flood settle in, then measure while a lot more arrives.
        QTRY_VERIFY_WITH_TIMEOUT(provider.counters().bytesSent.load() > 8 * 1024 * 1024, 20000);
        const qint64 before = residentKiB();
        const qint64 sentBefore = provider.counters().bytesSent.load();
        QTRY_VERIFY_WITH_TIMEOUT(provider.counters().bytesSent.load() - sentBefore > 64 * 1024 * 1024, 30000);
        const qint64 after = residentKiB();
        QVERIFY(audio.isRunning());
        // 64 MiB went through; what stays is a few read buffers at most.
        QVERIFY2(after - before < 8 * 1024, qPrintable(QString("grew by %1 KiB").arg(after - before)));
        audio.stop();
        QTRY_COMPARE_WITH_TIMEOUT(provider.counters().open.load(), 0, 20000);
        PhoneSimulator::unrouteAdbClients();
    }
};

QUIB_TEST_MAIN(TestAudioNoDevice)
#include "tst_audionodevice.moc"
