// The launcher's device page against the phone simulator and Debian's adb: the
// list and when it is rebuilt, the session mark, adb over Wi-Fi from tcpip to
// disconnect, a refused connect, and a phone whose shell does not answer.

#include "device/session/device.h"
#include "device/session/devicemanager.h"
#include "foundation/config/config.h"
#include "foundation/widgets/toast.h"
#include "shell/adbhints.h"
#include "shell/connectionmanagerwidget.h"

#include "../device/devicerig.h"
#include "support/guiloopwatch.h"
#include "support/testmain.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

using namespace DeviceTest;

namespace {

const QString kWifiSerial = QStringLiteral("192.168.1.23:5555");

// Top to bottom, with the status suffix, so a comparison with this list pins the order of the rows
// as well as their words.
QStringList rows(ConnectionManagerWidget *page)
{
    QStringList texts;
    for (int i = 0; i < page->devicesList()->count(); ++i)
        texts << page->devicesList()->item(i)->text();
    return texts;
}

// Matches a whole request and not a part of one: "host:connect:" without the address would not be
// found.
bool hasRequest(PhoneSim::PhoneSimulator *sim, const QString &text)
{
    return sim->requestTexts().contains(text);
}

} // namespace

// The tests share one process, so Config, DeviceManager, the toast and the adb environment outlive
// each of them. A test that starts a session deletes it itself, and one that changes the
// environment puts it back. A page made on the stack ends with its test, and its polling with it.
class TestConnectionManager : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(Rig::setUpProcess(m_dir));
        ConnectionManagerWidget::setTimingsForTesting(40, 3000, 1000);
        // The one-time guide is a modal dialog of its own (tested with the widgets).
        Config::instance()->setWifiGuide(true);
    }

    // Qt Test runs this before each test function and each data row. failedConnectShowsToast
    // leaves the setting on and wifiGuideShownOnce ends with the box ticked. A page takes the
    // setting from Config when it is made, so without this the next one would start connecting
    // over Wi-Fi unasked.
    void init() { Config::instance()->setWifiEnable(false); }

    void parseDeviceItemText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("model");
        QTest::newRow("usb") << "Pixel_7 : 1A2B3C" << true << "1A2B3C"
                             << "Pixel_7";
        QTest::newRow("wifi with status")
            << "Pixel_7 : 192.168.1.23:5555 --- [Connected]" << true << kWifiSerial << "Pixel_7";
        // "unknow" is the very spelling the page writes for a phone without a model;
        // rebuildsOnlyOnChange expects it in a live row too.
        QTest::newRow("offline") << "unknow : SIM3 --- [Offline]" << true << "SIM3"
                                 << "unknow";
        QTest::newRow("no separator") << "Pixel_7 1A2B3C" << false << ""
                                      << "";
        // Could be split in two places, so it is refused rather than read one way or the other.
        QTest::newRow("two separators") << "a : b : c" << false << ""
                                        << "";
        // The separator is there but nothing follows it: a model alone does not make a row valid.
        QTest::newRow("no serial") << "Pixel_7 : " << false << ""
                                   << "";
        QTest::newRow("empty") << "" << false << ""
                               << "";
    }

    void parseDeviceItemText()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(QString, serial);
        QFETCH(QString, model);
        // Both start with a value that no row expects. The failing rows expect empty strings, so
        // they pass only if the parser clears its outputs on failure too.
        QString s = "x";
        QString m = "x";
        QCOMPARE(ConnectionManagerWidget::parseDeviceItemText(text, &s, &m), ok);
        QCOMPARE(s, serial);
        QCOMPARE(m, model);
    }

    // adb's listings, both forms, read into what keeps a phone away.
    void hintsFromAdbOutput_data()
    {
        QTest::addColumn<QString>("output");
        // The enums travel as int, which needs no meta type declaration; the test casts the result
        // back before it calls forPoll.
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("serials");
        const int ok = AdbProcess::ADB_SUCCESS_EXEC;
        // The short form, with a tab between serial and state. B2 is ready and must not be named
        // in the hint.
        QTest::newRow("devices: unauthorized and ready") << "List of devices attached\nA1\tunauthorized\nB2\tdevice\n\n"
                                                         << ok << int(AdbHints::Unauthorized) << QStringList{"A1"};
        // The long form pads with spaces, adds fields after the state, and here has a daemon line
        // before the header. "authorizing" counts with "unauthorized", so A1 and B2 are named in
        // the order listed. C3 is left out: one hint has one kind, and Unauthorized goes before
        // Offline.
        QTest::newRow("devices -l: two waiting, one offline")
            << "* daemon started successfully\nList of devices attached\n"
               "A1             unauthorized usb:1-1 transport_id:3\n"
               "C3             offline usb:1-3 transport_id:5\n"
               "B2             authorizing usb:1-2 transport_id:4\n"
            << ok << int(AdbHints::Unauthorized) << QStringList{"A1", "B2"};
        // Lines end in CR LF here; a carriage return left on the state would make it "offline\r",
        // which is no known state.
        QTest::newRow("offline only") << "List of devices attached\r\nC3\toffline\r\n"
                                      << ok << int(AdbHints::Offline) << QStringList{"C3"};
        // This state is several words long and its wording differs between the two forms, so only
        // its beginning, "no permissions", can be relied on.
        QTest::newRow("no permissions, both forms")
            << "List of devices attached\n"
               "D4\tno permissions (missing udev rules? user is in the plugdev group); see "
               "[http://developer.android.com/tools/device.html]\n"
               "E5             no permissions (user in plugdev group; are your udev rules wrong?) usb:1-4\n"
            << ok << int(AdbHints::NoPermission) << QStringList{"D4", "E5"};
        QTest::newRow("all ready") << "List of devices attached\nB2\tdevice\n"
                                   << ok << int(AdbHints::None) << QStringList();
        QTest::newRow("nothing listed") << "List of devices attached\n\n" << ok << int(AdbHints::None) << QStringList();
        QTest::newRow("adb missing") << "" << int(AdbProcess::ADB_ERROR_MISSING_BINARY) << int(AdbHints::AdbMissing)
                                     << QStringList();
        // A run that failed for a reason other than a missing binary gives no hint, even though
        // its output holds an unauthorized line.
        QTest::newRow("adb failed otherwise: no word")
            << "A1\tunauthorized\n"
            << int(AdbProcess::ADB_ERROR_EXEC) << int(AdbHints::None) << QStringList();
    }

    void hintsFromAdbOutput()
    {
        QFETCH(QString, output);
        QFETCH(int, result);
        QFETCH(int, kind);
        QFETCH(QStringList, serials);
        const AdbHints::Hint hint = AdbHints::forPoll(AdbProcess::ADB_EXEC_RESULT(result), output);
        QCOMPARE(int(hint.kind), kind);
        QCOMPARE(hint.serials, serials);
        // Checked in both directions: a hint of a real kind has a title, and None has an empty
        // one.
        QCOMPARE(hint.title.isEmpty(), kind == AdbHints::None);
        for (const QString &serial : serials)
            QVERIFY(hint.text.contains(serial));
    }

    // Rebuilt once per change of what it would show: adb's list, or a session
    // that starts or ends for a listed phone.
    void rebuildsOnlyOnChange()
    {
        Rig rig;
        QVERIFY(rig.started);
        rig.sim->addPhone("SIM0003", PhoneSim::PhoneState::Unauthorized);
        ConnectionManagerWidget page;
        // Attached once the constructor is done, so the first rebuild has to come later, from the
        // event loop, for the wait below to see it.
        QSignalSpy rebuilt(&page, &ConnectionManagerWidget::refreshList);
        QVERIFY(rebuilt.wait(kBoundMs));
        // An unauthorized phone has no model to show and its row says "[Offline]" as well; the
        // exact reason is left to the hint under the list.
        QCOMPARE(rows(&page), QStringList({"Sim_Phone : SIM0001", "unknow : SIM0003 --- [Offline]"}));
        QCOMPARE(page.devicesList()->currentRow(), 0);
        QCOMPARE(page.connectButton()->text(), QString("Connect"));
        // Polling goes on meanwhile with an unchanged list, and the count must stay at 1. A
        // rebuild on each poll would show up here.
        QTest::qWait(400);
        QCOMPARE(rebuilt.count(), 1);

        DeviceParams params;
        params.serial = kSerial;
        params.localPort = freePort();
        params.display = false;
        QVERIFY(DeviceManager::instance()->connectDevice(params));
        QVERIFY(rebuilt.wait(kBoundMs));
        QCOMPARE(rows(&page).first(), QString("Sim_Phone : SIM0001 --- [Connected]"));
        QCOMPARE(page.connectButton()->text(), QString("Disconnect"));
        // No launcher is connected to this signal here, so the click only gives the serial, and
        // the test ends the session itself with the delete below.
        QSignalSpy disconnectAsked(&page, &ConnectionManagerWidget::disconnectDevice);
        page.connectButton()->click();
        QCOMPARE(disconnectAsked.count(), 1);
        QCOMPARE(disconnectAsked.first().first().toString(), kSerial);

        delete DeviceManager::instance()->getDevice(kSerial);
        QVERIFY(rebuilt.wait(kBoundMs));
        QCOMPARE(rows(&page).first(), QString("Sim_Phone : SIM0001"));
        // One for the first list, one for the session's start and one for its end.
        QCOMPARE(rebuilt.count(), 3);
    }

    // A phone adb cannot use is said under the list. Asking to connect it
    // tells why instead of starting a session bound to fail, and it is
    // connected once it can be used.
    void unusablePhoneIsTold_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("title");
        // Whether the test also finds the phone's row and clicks Connect on it. Where it does not,
        // the end of the test expects no connect request at all.
        QTest::addColumn<bool>("listed");
        QTest::newRow("unauthorized") << int(PhoneSim::PhoneState::Unauthorized) << "Allow USB debugging on the phone"
                                      << true;
        QTest::newRow("offline") << int(PhoneSim::PhoneState::Offline) << "The phone is offline" << false;
    }

    void unusablePhoneIsTold()
    {
        QFETCH(int, state);
        QFETCH(QString, title);
        QFETCH(bool, listed);
        Rig rig;
        QVERIFY(rig.started);
        // Set before the page exists, so that its first poll already meets the unusable phone.
        rig.sim->setPhoneState(kSerial, PhoneSim::PhoneState(state));
        ConnectionManagerWidget page;
        // The page is never shown, so isVisible() would be false for the label whatever the page
        // did. isHidden() tells only whether the label itself was hidden.
        QVERIFY(QTest::qWaitFor([&] { return !page.hintLabel()->isHidden(); }, kBoundMs));
        QVERIFY(page.hintLabel()->text().startsWith("<b>" + title + "</b><br>"));
        QVERIFY(page.hintLabel()->text().contains(kSerial));
        QSignalSpy connectAsked(&page, &ConnectionManagerWidget::connectDevice);
        if (listed) {
            QTRY_COMPARE_WITH_TIMEOUT(page.devicesList()->count(), 1, kBoundMs);
            QStringList toasts;
            // Kept for the click alone. The lambda holds a reference to the local list, while its
            // context object lives on after this block, so the connection must be cut before the
            // list goes.
            const QMetaObject::Connection shown =
                connect(Toast::instance(), &Toast::shown, this, [&](const QString &text) { toasts << text; });
            // The click emits nothing now but is remembered: the request is expected further down,
            // once the phone can be used.
            page.connectButton()->click();
            disconnect(shown);
            QCOMPARE(connectAsked.count(), 0);
            QCOMPARE(toasts.size(), 1);
            QVERIFY(toasts.first().contains("tap \"Allow\""));
            QVERIFY(toasts.first().contains("connects by itself"));
        }
        rig.sim->setPhoneState(kSerial, PhoneSim::PhoneState::Device);
        QTRY_VERIFY_WITH_TIMEOUT(page.hintLabel()->isHidden(), kBoundMs);
        if (listed) {
            // The request may already have come while the hint was awaited. wait() sees only
            // signals emitted after it is called, so the count is looked at first.
            QVERIFY(connectAsked.count() == 1 || connectAsked.wait(kBoundMs));
            QCOMPARE(connectAsked.first().first().toString(), kSerial);
        }
        // Time for a wrong second request to arrive. A remembered click is used up by one connect,
        // and a phone nobody clicked is not connected by itself.
        QTest::qWait(200);
        QCOMPARE(connectAsked.count(), listed ? 1 : 0);
    }

    // adb cannot use its server: said under the list once it has lasted a few
    // polls, and gone when the server answers and lists the phone.
    void serverFaultIsTold_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("title");
        QTest::newRow("no server") << int(AdbServerFault::NoServer) << "adb cannot reach its server";
        QTest::newRow("not an adb server") << int(AdbServerFault::NotAdb) << "adb's server does not answer as adb";
    }
    void serverFaultIsTold()
    {
        QFETCH(int, fault);
        QFETCH(QString, title);
        Rig rig;
        QVERIFY(rig.started);
        // Made after the rig, so that it takes adb's clients away from the simulator, and before
        // the page, so that the first polls already fail.
        const AdbServerFault server{AdbServerFault::Kind(fault)};
        ConnectionManagerWidget page;
        QTRY_VERIFY_WITH_TIMEOUT(!page.hintLabel()->isHidden(), kBoundMs);
        QVERIFY2(page.hintLabel()->text().startsWith("<b>" + title + "</b><br>"), qPrintable(page.hintLabel()->text()));
        QVERIFY(page.hintLabel()->text().contains(server.address()));
        // Leads adb back to the simulator while the faulty server still lives, so the hint must go
        // because adb gets answers again.
        rig.sim->routeAdbClients();
        QTRY_VERIFY_WITH_TIMEOUT(page.hintLabel()->isHidden(), kBoundMs);
        QTRY_COMPARE_WITH_TIMEOUT(page.devicesList()->count(), 1, kBoundMs);
    }

    // adb missing: said under the (empty) list.
    void missingAdbIsTold()
    {
        const QByteArray adb = qgetenv("QUIB_DEFAULT_ADB_EXEC_PATH");
        // adb can be named by this variable or found through PATH, so both are turned away from
        // the real one, and the path is then looked up anew. The same three steps in reverse
        // restore it for the tests that follow.
        qputenv("QUIB_DEFAULT_ADB_EXEC_PATH", QString(m_dir.path() + "/not-installed/adb").toLocal8Bit());
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", m_dir.path().toLocal8Bit());
        AdbProcess::resetAdbPathForTesting();
        {
            // In a block of its own, so that the page and its polls are gone before the
            // environment is put back.
            ConnectionManagerWidget page;
            QTRY_VERIFY_WITH_TIMEOUT(!page.hintLabel()->isHidden(), kBoundMs);
            QVERIFY(page.hintLabel()->text().startsWith("<b>adb is not installed</b><br>"));
            QVERIFY(!page.connectButton()->isEnabled());
        }
        qputenv("QUIB_DEFAULT_ADB_EXEC_PATH", adb);
        qputenv("PATH", path);
        AdbProcess::resetAdbPathForTesting();
    }

    // The list empties while the button read "Disconnect": it offers nothing.
    void emptyListOffersNothing()
    {
        Rig rig;
        QVERIFY(rig.started);
        ConnectionManagerWidget page;
        // Before the first listing there is no row to act on, so the button starts disabled.
        QVERIFY(!page.connectButton()->isEnabled());
        DeviceParams params;
        params.serial = kSerial;
        params.localPort = freePort();
        params.display = false;
        QVERIFY(DeviceManager::instance()->connectDevice(params));
        QTRY_COMPARE_WITH_TIMEOUT(page.connectButton()->text(), QString("Disconnect"), kBoundMs);
        QVERIFY(page.connectButton()->isEnabled());
        // The phone leaves adb's list while the button offers to end its session: the label and
        // the enabled state must both fall back, not just the rows.
        rig.sim->removePhone(kSerial);
        QTRY_COMPARE_WITH_TIMEOUT(page.devicesList()->count(), 0, kBoundMs);
        QCOMPARE(page.connectButton()->text(), QString("Connect"));
        QVERIFY(!page.connectButton()->isEnabled());
        QSignalSpy asked(&page, &ConnectionManagerWidget::disconnectDevice);
        // click() on a disabled button does nothing, so this also holds the button to being truly
        // disabled and not merely relabelled.
        page.connectButton()->click();
        QCOMPARE(asked.count(), 0);
        // The session may have ended by itself when the phone went; getDevice() then gives null,
        // and deleting null does nothing.
        delete DeviceManager::instance()->getDevice(kSerial);
    }

    // A row that names no phone asks for nothing.
    void unparsableRowEmitsNothing()
    {
        ConnectionManagerWidget page;
        // Put in by hand. Nothing in this test turns the event loop, so no poll can replace the
        // row before the click.
        page.devicesList()->addItem("garbage");
        page.devicesList()->setCurrentRow(0);
        // A selected row is enough to enable the button; the text is parsed only at the click.
        QVERIFY(page.connectButton()->isEnabled());
        QSignalSpy connectAsked(&page, &ConnectionManagerWidget::connectDevice);
        page.connectButton()->click();
        QCOMPARE(connectAsked.count(), 0);
    }

    // Ticked: tcpip, then connect by the phone's address once tcpip is done; the
    // phone comes back as a Wi-Fi row. Unticked: that row is disconnected.
    void wifiRoad()
    {
        Rig rig;
        QVERIFY(rig.started);
        PhoneSim::PhoneSimulator *sim = rig.sim;
        // Plays the phone's side of adb connect and disconnect: the address joins or leaves the
        // simulator's phones, so the page learns the outcome from its next listing, as it would
        // with a real phone.
        sim->setConnectHandler([sim](const QString &address, bool connect) -> QByteArray {
            if (connect) {
                sim->addPhone(address);
                return "connected to " + address.toUtf8();
            }
            sim->removePhone(address);
            return "disconnected " + address.toUtf8();
        });
        ConnectionManagerWidget page;
        QSignalSpy rebuilt(&page, &ConnectionManagerWidget::refreshList);
        QVERIFY(rebuilt.wait(kBoundMs));
        // The address is looked up apart from the listing and reaches the row later. The box is
        // ticked only after that, as there would be no address to connect to before.
        QTRY_COMPARE_WITH_TIMEOUT(page.devicesList()->item(0)->data(ConnectionManagerWidget::kIpRole).toString(),
                                  QString("192.168.1.23"), kBoundMs);
        // From here the record holds only what the tick and later polls cause, which the order and
        // the count below depend on.
        sim->clearRequests();

        page.wifiCheckBox()->setChecked(true);
        QVERIFY(Config::instance()->getWifiEnable());
        QVERIFY(QTest::qWaitFor([&] { return rows(&page).contains("Sim_Phone : " + kWifiSerial); }, kBoundMs));
        const QStringList requests = sim->requestTexts();
        const int tcpip = requests.indexOf("tcpip:5555");
        const int connect = requests.indexOf("host:connect:" + kWifiSerial);
        // The phone listens on the port only after tcpip, so connect must come second. indexOf()
        // gives -1 for a missing request, and the two conditions together fail if either one is
        // absent.
        QVERIFY2(tcpip >= 0 && connect > tcpip, qPrintable(requests.join('\n')));
        // The Wi-Fi row has no address of its own.
        const int wifiRow = rows(&page).indexOf("Sim_Phone : " + kWifiSerial);
        QVERIFY(page.devicesList()->item(wifiRow)->data(ConnectionManagerWidget::kIpRole).toString().isEmpty());

        page.wifiCheckBox()->setChecked(false);
        QVERIFY(!Config::instance()->getWifiEnable());
        QVERIFY(QTest::qWaitFor([&] { return hasRequest(sim, "host:disconnect:" + kWifiSerial); }, kBoundMs));
        QVERIFY(QTest::qWaitFor([&] { return !rows(&page).contains("Sim_Phone : " + kWifiSerial); }, kBoundMs));
        // Over the whole road, polls and the new Wi-Fi row included, tcpip went out once: a second
        // one would restart the phone's adb under the connection.
        QCOMPARE(sim->requestTexts().count("tcpip:5555"), 1);
    }

    // The guide comes with the first tick only, and is remembered.
    void wifiGuideShownOnce()
    {
        Config::instance()->setWifiGuide(false);
        ConnectionManagerWidget page;
        int guides = 0;
        // Runs inside the guide's own event loop, since ticking the box does not return until the
        // dialog is closed. It counts the dialog and rejects it; with no dialog open it does
        // nothing.
        auto answer = [&] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                ++guides;
                static_cast<QDialog *>(modal)->reject();
            }
        };
        // Must be armed before the tick, which blocks; after it, nothing would be left to close
        // the dialog.
        QTimer::singleShot(300, &page, answer);
        page.wifiCheckBox()->setChecked(true);
        QCOMPARE(guides, 1);
        // Remembered although the dialog was rejected: having been shown is what counts.
        QVERIFY(Config::instance()->getWifiGuide());
        page.wifiCheckBox()->setChecked(false);
        QTimer::singleShot(300, &page, answer);
        page.wifiCheckBox()->setChecked(true);
        // With no dialog the tick returns at once, so the test waits past the timer's 300 ms to
        // give it the chance to find one.
        QTest::qWait(500);
        QCOMPARE(guides, 1);
    }

    // adb says "failed to connect" and exits 0: the user still hears of it.
    void failedConnectShowsToast()
    {
        Rig rig;
        QVERIFY(rig.started);
        // The toast is shared by the whole process; one still up from an earlier test would
        // satisfy the visibility check below at once.
        Toast::instance()->window()->hide();
        // Set before the page is made: it starts with Wi-Fi on and connects without a tick. No
        // connect handler is installed, so the simulator refuses.
        Config::instance()->setWifiEnable(true);
        ConnectionManagerWidget page;
        QVERIFY(QTest::qWaitFor([&] { return hasRequest(rig.sim, "host:connect:" + kWifiSerial); }, kBoundMs));
        QVERIFY(QTest::qWaitFor([] { return Toast::instance()->window()->isVisible(); }, kBoundMs));
        QCOMPARE(Toast::instance()->label()->text(), QString("Wifi connection handshake failed"));
    }

    // A phone whose shell never answers gives no address within the bound, not
    // the request limit; the page asks it without holding the window.
    void stalledLookupReturnsWithinBound_data()
    {
        QTest::addColumn<QString>("stalled");
        QTest::newRow("ifconfig") << "shell:ifconfig";
        // The fault goes by the beginning of a request, so this one stalls both commands of the
        // lookup, ifconfig and ip.
        QTest::newRow("both") << "shell:";
    }

    void stalledLookupReturnsWithinBound()
    {
        QFETCH(QString, stalled);
        Rig rig;
        QVERIFY(rig.started);
        rig.sim->setFault(stalled, PhoneSim::Fault::Stall);
        QElapsedTimer clock;
        clock.start();
        const QString address = ConnectionManagerWidget::lookupWifiAddress(kSerial, 800);
        // The bound given is 800 ms. Even two commands that each used it up would take 1600 ms,
        // which leaves 900 ms for a slow machine.
        QVERIFY2(clock.elapsed() < 2500, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(address.isEmpty());

        ConnectionManagerWidget page;
        QSignalSpy rebuilt(&page, &ConnectionManagerWidget::refreshList);
        QuibTest::GuiLoopWatch watch;
        QVERIFY(rebuilt.wait(kBoundMs));
        // The lookup's bound passes with the loop turning.
        QTest::qWait(1500);
        // The row is there although its address never came: listing a phone does not wait for the
        // lookup.
        QCOMPARE(rows(&page), QStringList{"Sim_Phone : " + kSerial});
        QVERIFY(page.devicesList()->item(0)->data(ConnectionManagerWidget::kIpRole).toString().isEmpty());
        // lookupWifiAddress holds its caller until it has an answer or the bound passes. Called on
        // the GUI thread, it would make the loop stand far longer than this limit, which is
        // widened only for instrumented builds.
        QVERIFY2(watch.longestStandMs() < 50 * QuibTest::kInstrumentedSlowdown,
                 qPrintable(QString::number(watch.longestStandMs())));
    }

    // Only a real IPv4 address is used.
    void lookupChecksTheAddress_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("address");
        QTest::newRow("ifconfig") << QByteArray("wlan0 Link encap:UNSPEC\n inet addr:10.0.0.7  Bcast:10.0.0.255\n")
                                  << "10.0.0.7";
        // Digits and dots in the right shape are not enough: 999 is above 255, the most one part
        // of an address can be.
        QTest::newRow("out of range") << QByteArray(" inet addr:999.1.1.1  Bcast:10.0.0.255\n") << "";
        QTest::newRow("dots only") << QByteArray(" inet addr:...  Bcast:10.0.0.255\n") << "";
    }

    void lookupChecksTheAddress()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, address);
        Rig rig;
        QVERIFY(rig.started);
        rig.sim->setShellOutput(QString(), "ifconfig wlan0", reply);
        // The second command is made to say nothing, so that an address can come only from the
        // reply under test.
        rig.sim->setShellOutput(QString(), "ip -f inet addr show wlan0", "");
        QCOMPARE(ConnectionManagerWidget::lookupWifiAddress(kSerial, 2000), address);
    }
};

QUIB_TEST_MAIN(TestConnectionManager)
#include "tst_connectionmanager.moc"
