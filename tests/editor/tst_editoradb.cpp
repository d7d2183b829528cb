// The editor's touch and pointer overlay commands, run by Debian's adb
// against the phone simulator.

#include "editor/keymappermanagerwindow.h"
#include "editor/keymappermanagerwindowform.h"
#include "support/phonesim/phonesimulator.h"
#include "support/testmain.h"

#include <QAction>

using PhoneSim::PhoneSimulator;

// Triggers an overlay action of the editor and checks that the matching settings command reaches a
// simulated phone through a real adb client. One table drives a single test body: each row pairs
// an action's object name with the exact shell command expected, and gets a fresh simulator and
// editor.
class TestEditorAdb : public QObject
{
    Q_OBJECT

private slots:
    void overlays_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("command");
        QTest::newRow("show pointer") << "actionShow_pointer"
                                      << "settings put system pointer_location 1";
        QTest::newRow("hide pointer") << "actionHide_pointer"
                                      << "settings put system pointer_location 0";
        QTest::newRow("show touch") << "actionShow_touch"
                                    << "settings put system show_touches 1";
        QTest::newRow("hide touch") << "actionHide_touch"
                                    << "settings put system show_touches 0";
    }
    void overlays()
    {
        QFETCH(QString, action);
        QFETCH(QString, command);
        PhoneSimulator sim;
        sim.addPhone("sim-overlay");
        QVERIFY(sim.start());
        // Comes before the editor is used, so that the adb it launches talks to the simulator.
        sim.routeAdbClients();
        KeyMapperManagerWindow editor(nullptr, "Sim_Phone", "com.example.overlay", "sim-overlay");
        editor.findChild<QAction *>(action)->trigger();
        auto sent = [&sim, &command]() {
            for (const QString &text : sim.requestTexts()) {
                // An adb shell request may carry options between the word shell and the colon, so
                // just its start and the full command after the colon are compared.
                if (text.startsWith("shell") && text.endsWith(":" + command))
                    return true;
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(sent(), 15000);
        // Each process object deletes itself once adb has finished (the
        // sanitizer run's leak check sees one that does not).
        QTest::qWait(200);
        // Undone while the simulator still exists, so the next row starts from normal routing.
        PhoneSimulator::unrouteAdbClients();
    }
};

QUIB_TEST_MAIN(TestEditorAdb)
#include "tst_editoradb.moc"
