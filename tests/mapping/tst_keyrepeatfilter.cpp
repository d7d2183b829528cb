// The engine's key filter on sequences of key events as an X server sends them
// for held keys, with and without detectable auto-repeat, and as the program
// makes them itself: what the strategy gets is each key's first press, its
// repeats (marked as such) and one release.

#include "keymapping/engine/keyrepeatfilter.h"

#include "support/manualclock.h"
#include "support/testmain.h"

#include <QKeyEvent>
#include <QRegularExpression>

namespace {

QString describe(const QKeyEvent &event)
{
    const QString key = QKeySequence(event.key()).toString();
    if (event.type() == QEvent::KeyRelease)
        return "up " + key;
    return (event.isAutoRepeat() ? "repeat " : "down ") + key;
}

} // namespace

class TestKeyRepeatFilter : public QObject
{
    Q_OBJECT

private slots:
    // A sequence is a line of steps: "j+100" J pressed at server time 100 (its
    // X key code 44; k is 45), "j-300" released, "j~300" released with Qt's
    // mark of a repeat, "F12+" and "F12-" the program's own press and release
    // (no key code, no server time), "w50" the clock moves 50 ms, "lost" the
    // focus goes, "input" and "noinput" input from the server waits unread or
    // not, "|" a mark in what the strategy got. %W is the wait for a repeat's
    // press, %R the time to the next look, %S the two together, %L the longest
    // wait less 1 ms.
    void sequences_data()
    {
        QTest::addColumn<bool>("detectable");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QStringList>("delivered");
        const auto row = [](const char *name, bool detectable, const char *steps, const QStringList &delivered) {
            QTest::newRow(name) << detectable << QString::fromLatin1(steps) << delivered;
        };
        row("detectable: presses, then the release", true, "j+100 j+300 j+333 j-900",
            {"down J", "repeat J", "repeat J", "up J"});
        row("a release of a key not held", true, "k-10", {});
        row("a second release", true, "j+1 j-5 j-9", {"down J", "up J"});
        row("pairs at one time are repeats", false, "j+100 j-300 j+300 j-333 j+333 j-900 w%S",
            {"down J", "repeat J", "repeat J", "up J"});
        row("a pair's release that Qt marked", false, "j+100 j~300 j+300 j-900 w%S", {"down J", "repeat J", "up J"});
        row("a real release comes after the wait and one more look", false, "j+100 j-150 w%W | w%R",
            {"down J", "|", "up J"});
        row("input waiting unread holds the release", false, "j+100 j-150 input w%S | w100 | noinput w%R | w%R",
            {"down J", "|", "|", "|", "up J"});
        row("input waiting for ever holds it for the longest wait", false, "j+100 j-150 input w%L | w%R",
            {"down J", "|", "up J"});
        row("after the wait a press at its time is a new press", false, "j+100 j-150 w%S j+150 j-200 w%S",
            {"down J", "up J", "down J", "up J"});
        row("a press at another time is a new press", false, "j+100 j-150 j+160 j-170 w%S",
            {"down J", "up J", "down J", "up J"});
        row("another key's event goes after the release", false, "j+100 k+120 j-150 k+150 k-400 w%S",
            {"down J", "down K", "up J", "repeat K", "up K"});
        row("two held, one released, the other repeats", true, "k+100 j+200 j+400 j-500 k+700 k-900",
            {"down K", "down J", "repeat J", "up J", "repeat K", "up K"});
        row("the program's own keys are released at once", false, "F12+ F12-", {"down F12", "up F12"});
        row("focus lost: each held key released once", true, "j+100 k+120 lost k-300 j-310",
            {"down J", "down K", "up J", "up K"});
        row("focus lost with a release waiting", false, "j+100 j-150 lost w%S", {"down J", "up J"});
        row("focus lost, the key still held, then its repeat", true, "j+100 lost j+400 j-500",
            {"down J", "up J", "down J", "up J"});
    }

    void sequences()
    {
        QFETCH(bool, detectable);
        QFETCH(QString, steps);
        QFETCH(QStringList, delivered);
        const int wait = KeyRepeatFilter::kRepeatPairWaitMs;
        const int recheck = KeyRepeatFilter::kRepeatPairRecheckMs;
        steps.replace("%W", QString::number(wait))
            .replace("%R", QString::number(recheck))
            .replace("%S", QString::number(wait + recheck))
            .replace("%L", QString::number(KeyRepeatFilter::kRepeatPairLongestWaitMs - 1));

        QuibTest::ManualClock clock;
        QStringList got;
        bool inputWaiting = false;
        KeyRepeatFilter filter(&clock, [&](const QKeyEvent &e) { got << describe(e); });
        filter.setDetectableAutoRepeat(detectable);
        filter.setInputWaiting([&] { return inputWaiting; });
        static const QRegularExpression keyStep("^(j|k|F12)([-+~])(\\d*)$");
        for (const QString &step : steps.split(' ', Qt::SkipEmptyParts)) {
            if (step == "|") {
                got << "|";
            } else if (step == "lost") {
                filter.releaseHeld();
            } else if (step == "input" || step == "noinput") {
                inputWaiting = step == "input";
            } else if (step.startsWith('w')) {
                clock.advance(step.mid(1).toInt());
            } else {
                const QRegularExpressionMatch m = keyStep.match(step);
                QVERIFY2(m.hasMatch(), qPrintable(step));
                const QString name = m.captured(1);
                const int key = name == "j" ? Qt::Key_J : name == "k" ? Qt::Key_K : Qt::Key_F12;
                const quint32 scan = name == "j" ? 44 : name == "k" ? 45 : 0;
                const QEvent::Type type = m.captured(2) == "+" ? QEvent::KeyPress : QEvent::KeyRelease;
                QKeyEvent event(type, key, Qt::NoModifier, scan, 0, 0, QString(), m.captured(2) == "~");
                event.setTimestamp(m.captured(3).toULong());
                filter.keyEvent(event);
            }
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
