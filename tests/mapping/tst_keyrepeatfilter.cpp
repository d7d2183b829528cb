// The engine's key filter on sequences of key events as an X server sends them
// for held keys, with and without detectable auto-repeat, and as the program
// makes them itself: what the strategy gets is each key's first press, its
// repeats (marked as such) and one release.

#include "keymapping/engine/keyrepeatfilter.h"

#include "support/manualclock.h"
#include "support/testmain.h"

#include <QKeyEvent>

namespace {

// One event of a sequence. scan 0 stands for an event the program makes itself
// (no key code); time is the X server's.
struct Step
{
    // 'P' press, 'R' release, 'A' a release Qt marks as a repeat, 'W' the
    // clock moves by `time`, 'F' the focus is lost, '|' a mark in what the
    // strategy got (where the clock was).
    char kind;
    int key;
    quint32 scan;
    ulong time;
};

QString describe(const QKeyEvent &event)
{
    const QString key = QKeySequence(event.key()).toString();
    if (event.type() == QEvent::KeyRelease)
        return "up " + key;
    return (event.isAutoRepeat() ? "repeat " : "down ") + key;
}

} // namespace

Q_DECLARE_METATYPE(QVector<Step>)

class TestKeyRepeatFilter : public QObject
{
    Q_OBJECT

private slots:
    void sequences_data()
    {
        QTest::addColumn<bool>("detectable");
        QTest::addColumn<QVector<Step>>("steps");
        QTest::addColumn<QStringList>("delivered");
        const int J = Qt::Key_J;
        const int K = Qt::Key_K;
        // Key codes of the X server for J and K.
        const quint32 j = 44;
        const quint32 k = 45;
        const int wait = KeyRepeatFilter::kRepeatPairWaitMs;

        QTest::newRow("detectable: presses, then the release")
            << true << QVector<Step>{{'P', J, j, 100}, {'P', J, j, 300}, {'P', J, j, 333}, {'R', J, j, 900}}
            << QStringList{"down J", "repeat J", "repeat J", "up J"};
        QTest::newRow("a release of a key not held") << true << QVector<Step>{{'R', K, k, 10}} << QStringList{};
        QTest::newRow("a second release")
            << true << QVector<Step>{{'P', J, j, 1}, {'R', J, j, 5}, {'R', J, j, 9}} << QStringList{"down J", "up J"};
        QTest::newRow("pairs at one time are repeats")
            << false << QVector<Step>{{'P', J, j, 100}, {'R', J, j, 300}, {'P', J, j, 300},        {'R', J, j, 333},
                                      {'P', J, j, 333}, {'R', J, j, 900}, {'W', 0, 0, ulong(wait)}}
            << QStringList{"down J", "repeat J", "repeat J", "up J"};
        QTest::newRow("a pair's release that Qt marked") << false
                                                         << QVector<Step>{{'P', J, j, 100},
                                                                          {'A', J, j, 300},
                                                                          {'P', J, j, 300},
                                                                          {'R', J, j, 900},
                                                                          {'W', 0, 0, ulong(wait)}}
                                                         << QStringList{"down J", "repeat J", "up J"};
        QTest::newRow("a real release comes after the wait") << false
                                                             << QVector<Step>{{'P', J, j, 100},
                                                                              {'R', J, j, 150},
                                                                              {'W', 0, 0, ulong(wait - 1)},
                                                                              {'|', 0, 0, 0},
                                                                              {'W', 0, 0, 1}}
                                                             << QStringList{"down J", "|", "up J"};
        QTest::newRow("after the wait a press at its time is a new press")
            << false << QVector<Step>{{'P', J, j, 100}, {'R', J, j, 150}, {'W', 0, 0, ulong(wait)},
                                      {'P', J, j, 150}, {'R', J, j, 200}, {'W', 0, 0, ulong(wait)}}
            << QStringList{"down J", "up J", "down J", "up J"};
        QTest::newRow("a press at another time is a new press") << false
                                                                << QVector<Step>{{'P', J, j, 100},
                                                                                 {'R', J, j, 150},
                                                                                 {'P', J, j, 160},
                                                                                 {'R', J, j, 170},
                                                                                 {'W', 0, 0, ulong(wait)}}
                                                                << QStringList{"down J", "up J", "down J", "up J"};
        QTest::newRow("another key's event goes after the release")
            << false << QVector<Step>{{'P', J, j, 100}, {'P', K, k, 120}, {'R', J, j, 150},
                                      {'P', K, k, 150}, {'R', K, k, 400}, {'W', 0, 0, ulong(wait)}}
            << QStringList{"down J", "down K", "up J", "repeat K", "up K"};
        QTest::newRow("two held, one released, the other repeats")
            << true << QVector<Step>{{'P', K, k, 100}, {'P', J, j, 200}, {'P', J, j, 400},
                                     {'R', J, j, 500}, {'P', K, k, 700}, {'R', K, k, 900}}
            << QStringList{"down K", "down J", "repeat J", "up J", "repeat K", "up K"};
        QTest::newRow("the program's own keys are released at once")
            << false << QVector<Step>{{'P', Qt::Key_F12, 0, 0}, {'R', Qt::Key_F12, 0, 0}}
            << QStringList{"down F12", "up F12"};
        QTest::newRow("focus lost: each held key released once")
            << true
            << QVector<Step>{{'P', J, j, 100}, {'P', K, k, 120}, {'F', 0, 0, 0}, {'R', K, k, 300}, {'R', J, j, 310}}
            << QStringList{"down J", "down K", "up J", "up K"};
        QTest::newRow("focus lost with a release waiting")
            << false << QVector<Step>{{'P', J, j, 100}, {'R', J, j, 150}, {'F', 0, 0, 0}, {'W', 0, 0, ulong(wait)}}
            << QStringList{"down J", "up J"};
        QTest::newRow("focus lost, the key still held, then its repeat")
            << true << QVector<Step>{{'P', J, j, 100}, {'F', 0, 0, 0}, {'P', J, j, 400}, {'R', J, j, 500}}
            << QStringList{"down J", "up J", "down J", "up J"};
    }

    void sequences()
    {
        QFETCH(bool, detectable);
        QFETCH(QVector<Step>, steps);
        QFETCH(QStringList, delivered);
        QuibTest::ManualClock clock;
        QStringList got;
        KeyRepeatFilter filter(&clock, [&](const QKeyEvent &e) { got << describe(e); });
        filter.setDetectableAutoRepeat(detectable);
        for (const Step &step : steps) {
            switch (step.kind) {
            case 'W':
                clock.advance(qint64(step.time));
                continue;
            case 'F':
                filter.releaseHeld();
                continue;
            case '|':
                got << "|";
                continue;
            default:
                break;
            }
            const QEvent::Type type = step.kind == 'P' ? QEvent::KeyPress : QEvent::KeyRelease;
            QKeyEvent event(type, step.key, Qt::NoModifier, step.scan, 0, 0, QString(), step.kind == 'A');
            event.setTimestamp(step.time);
            filter.keyEvent(event);
        }
        QCOMPARE(got, delivered);
        QVERIFY(!filter.isHolding());
    }

    // A strategy that goes takes its keys with it: their releases are dropped,
    // a release that waited is not delivered, and its timer is gone.
    void forgetDropsWhatWasHeld()
    {
        QuibTest::ManualClock clock;
        QStringList got;
        KeyRepeatFilter filter(&clock, [&](const QKeyEvent &e) { got << describe(e); });
        QKeyEvent j(QEvent::KeyPress, Qt::Key_J, Qt::NoModifier, 44, 0, 0);
        QKeyEvent jUp(QEvent::KeyRelease, Qt::Key_J, Qt::NoModifier, 44, 0, 0);
        QKeyEvent k(QEvent::KeyPress, Qt::Key_K, Qt::NoModifier, 45, 0, 0);
        QKeyEvent kUp(QEvent::KeyRelease, Qt::Key_K, Qt::NoModifier, 45, 0, 0);
        filter.keyEvent(j);
        filter.keyEvent(k);
        filter.keyEvent(kUp);
        QCOMPARE(clock.pending(), 1);
        filter.forget();
        QCOMPARE(clock.pending(), 0);
        filter.keyEvent(jUp);
        clock.advance(1000);
        QCOMPARE(got, (QStringList{"down J", "down K"}));
        QVERIFY(!filter.isHolding());
    }

    // The physical key decides, not the Qt key: Shift let go between a press
    // and its release changes the release's Qt key ("!" pressed, "1" released).
    void theKeyCodeNamesTheKey()
    {
        QuibTest::ManualClock clock;
        QStringList got;
        KeyRepeatFilter filter(&clock, [&](const QKeyEvent &e) { got << describe(e); });
        filter.setDetectableAutoRepeat(true);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Exclam, Qt::ShiftModifier, 10, 0, 0);
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, 10, 0, 0);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_1, Qt::NoModifier, 10, 0, 0);
        filter.keyEvent(press);
        filter.keyEvent(repeat);
        filter.keyEvent(release);
        QCOMPARE(got, (QStringList{"down !", "repeat 1", "up 1"}));
    }
};

QUIB_TEST_MAIN(TestKeyRepeatFilter)

#include "tst_keyrepeatfilter.moc"
