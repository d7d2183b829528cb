// scripts/demo.sh as a player runs it, on a desktop of its own: the phone
// connects by itself, a key pressed in its window touches the phone, and the
// terminal shows the demo's two lines of introduction and then the touches,
// none of the program's own log.

#include "shelltest.h"

#include <cstdio>

#include "support/privatexmain.h"
#include "support/testpaths.h"

#include <QProcess>
#include <QRegularExpression>

using namespace ShellTest;

class TestDemo : public QObject
{
    Q_OBJECT

private slots:
    void terminalShowsOnlyTheTouches()
    {
        QProcess demo;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QUIB_DEMO_NO_BUILD", "1");
        env.insert("QUIB_BUILD_DIR", QuibTest::buildDir());
        // Under the sanitizers, as for every run of the whole program: Mesa
        // unloads its GL driver at the end, and what the driver kept then
        // comes from a module no suppression can name.
        if (env.contains("ASAN_OPTIONS"))
            env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":detect_leaks=0");
        demo.setProcessEnvironment(env);
        demo.setProcessChannelMode(QProcess::MergedChannels);
        demo.start("bash", {QuibTest::sourceDir() + "/../scripts/demo.sh"});
        QVERIFY(demo.waitForStarted(kBoundMs));
        QString output;
        const auto read = [&] {
            output += QString::fromLocal8Bit(demo.readAll());
            return output;
        };

        QString window;
        // The window comes with the first picture, which a sanitizer build on
        // a busy machine takes its time to show.
        QVERIFY2(waitForWindow("^QUIB\\+ \\| Demo_Phone$", &window, 3 * kBoundMs), qPrintable(read()));
        // The sample key map arrives with the first look at the phone's game;
        // until then a key has nothing to press.
        const bool touched = QTest::qWaitFor(
            [&] {
                if (read().contains("control: touch"))
                    return true;
                run("xdotool", {"windowfocus", "--sync", window});
                run("xdotool", {"key", "r"});
                return false;
            },
            kBoundMs);
        QVERIFY2(touched, qPrintable(read()));

        // Closed as a player closes it: every window of QUIB+.
        QVERIFY2(closeUntilFinished(demo), qPrintable(read()));
        read();
        QCOMPARE(demo.exitStatus(), QProcess::NormalExit);
        if (demo.exitCode() != 0)
            std::fprintf(stderr, "%s\n", qPrintable(output)); // a failure's message would be cut short
        QCOMPARE(demo.exitCode(), 0);

        const QStringList lines = output.split('\n', Qt::SkipEmptyParts);
        static const QRegularExpression touch(QStringLiteral("^control: touch "));
        QStringList others;
        int touches = 0;
        for (const QString &line : lines) {
            if (touch.match(line).hasMatch())
                ++touches;
            else
                others << line;
        }
        QVERIFY2(touches > 0, qPrintable(output));
        QVERIFY2(others.size() == 2, qPrintable(QStringLiteral("%1 lines beside %2 touches:\n%3")
                                                    .arg(others.size())
                                                    .arg(touches)
                                                    .arg(others.join('\n'))));
        QVERIFY2(others.at(0).startsWith("Simulated phone DEMO0001 on port "), qPrintable(others.join('\n')));
        QVERIFY2(others.at(1).startsWith("Click into the phone's window"), qPrintable(others.join('\n')));
    }
};

QUIB_PRIVATE_X_TEST_MAIN(TestDemo)
#include "tst_demo.moc"
