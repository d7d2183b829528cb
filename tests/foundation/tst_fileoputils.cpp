/*
 * Checks the version, path, IP address, MD5 and folder-clearing helpers by calling them directly,
 * and the opening of addresses by looking at what a started program receives. For the latter,
 * writeStub puts a script under the opener's name into a scratch folder, and that folder becomes
 * the whole PATH. The script logs its arguments and then an end mark. It runs on its own, so the
 * tests put PATH back after the call and then poll the log until the mark is there.
 */
#include "foundation/util/browseropener.h"
#include "foundation/util/fileoputils.h"
#include "foundation/widgets/toast.h"

#include "support/testfiles.h"
#include "support/testmain.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <pthread.h>

class TestFileOpUtils : public QObject
{
    Q_OBJECT
private slots:
    // Parts are compared from the left and the first difference decides: "0.10" is older than
    // "1.0" because 0 is less than 1, whatever follows. A part that is no plain number counts as
    // 0, so "1.-1" equals "1.0".
    void compareVersions_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("result");
        QTest::newRow("same") << "0.4.2.3"
                              << "0.4.2.3" << 0;
        QTest::newRow("10 after 9") << "0.4.10"
                                    << "0.4.9" << 1;
        QTest::newRow("missing part is 0") << "1.0"
                                           << "1" << 0;
        QTest::newRow("letters are 0") << "1.a"
                                       << "1.0" << 0;
        QTest::newRow("empty parts dropped") << "1..2"
                                             << "1.2" << 0;
        QTest::newRow("older") << "0.4.2.3"
                               << "0.4.2.4" << -1;
        QTest::newRow("newer minor") << "0.5.0.0"
                                     << "0.4.9.9" << 1;
        // The weighted sum got these wrong; part by part they are plain.
        QTest::newRow("no spill into the next part") << "0.5.0.0"
                                                     << "0.4.12.0" << 1;
        QTest::newRow("0.10 is not 1.0") << "0.10"
                                         << "1.0" << -1;
        QTest::newRow("1.10 is not after 2.0") << "1.10"
                                               << "2.0" << -1;
        QTest::newRow("date versions") << "20240101.1"
                                       << "0.4.2.3" << 1;
        // The first parts are equal and too long for a 64-bit number, so the answer has to come
        // from 1 against 0 in the second.
        QTest::newRow("beyond 64 bits") << "99999999999999999999999.1"
                                        << "99999999999999999999999.0" << 1;
        QTest::newRow("leading zeros") << "0.04.2"
                                       << "0.4.2" << 0;
        QTest::newRow("both empty") << ""
                                    << "" << 0;
        QTest::newRow("negative is not a number") << "1.-1"
                                                  << "1.0" << 0;
    }
    void compareVersions()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, result);
        QCOMPARE(compareVersion(a, b), result);
        // Swapping the two must flip the sign, so each row also covers the case where the shorter
        // or odd text comes first.
        QCOMPARE(compareVersion(b, a), -result);
    }

    void extractVersions()
    {
        // The first number with a dot in it is taken: 4.6.0, not the 531.18 further on.
        QCOMPARE(extractVersion("4.6.0 NVIDIA 531.18"), QString("4.6.0"));
        QCOMPARE(extractVersion("4.5 (Compatibility Profile) Mesa 22.3.6"), QString("4.5"));
        QCOMPARE(extractVersion("OpenGL ES 3.2 v1.r32p1"), QString("3.2"));
        // A number without a dot is no version.
        QCOMPARE(extractVersion("version 12"), QString());
        QVERIFY(extractVersion("").isNull());
    }

    // A path in a message: the installation's "bin/.." and the like are gone,
    // a relative one is the working folder's, and it runs left to right.
    void shownPaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("shown");
        const QString cwd = QDir::currentPath();
        QTest::newRow("bin/..") << "/opt/quib/bin/../tools/scrcpy/scrcpy"
                                << "/opt/quib/tools/scrcpy/scrcpy";
        QTest::newRow("clean") << "/opt/quib/tools/android-server"
                               << "/opt/quib/tools/android-server";
        QTest::newRow("dots and doubled slashes") << "/opt//quib/./tools/../tools/adb/adb"
                                                  << "/opt/quib/tools/adb/adb";
        // "tools/.." cancels out before the working folder is put in front.
        QTest::newRow("relative") << "tools/../x/server" << cwd + "/x/server";
    }
    void shownPaths()
    {
        QFETCH(QString, path);
        QFETCH(QString, shown);
        // The Unicode left-to-right mark. One at each end keeps the slashes and names in order
        // when the message around the path is written right to left.
        const QChar ltr(0x200E);
        QCOMPARE(FileOpUtils::shownPath(path), ltr + shown + ltr);
    }

    void ipAddresses_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("ipAddr");
        QTest::addColumn<QString>("ifconfig");
        QTest::newRow("ip addr") << "3: wlan0: <UP>\n    inet 192.168.1.5/24 brd 192.168.1.255 scope global wlan0\n"
                                 << "192.168.1.5"
                                 << "";
        QTest::newRow("ifconfig") << "wlan0  Link encap:UNSPEC\n  inet addr:10.0.0.7  Bcast:10.0.0.255\n"
                                  << ""
                                  << "10.0.0.7";
        QTest::newRow("upper case") << "INET 172.16.0.2/16"
                                    << "172.16.0.2"
                                    << "";
        QTest::newRow("no inet") << "wlan0: <NO-CARRIER> mtu 1500"
                                 << ""
                                 << "";
        QTest::newRow("three numbers") << "inet 192.168.1/24"
                                       << ""
                                       << "";
        // Has the three dots of an address but only one number, so counting dots would not do.
        QTest::newRow("dots only") << "inet 1.../24"
                                   << ""
                                   << "";
        QTest::newRow("out of range") << "inet 300.1.1.1/24"
                                      << ""
                                      << "";
        // Must not be cut down to 1.2.3.4.
        QTest::newRow("five numbers") << "inet 1.2.3.4.5/24"
                                      << ""
                                      << "";
        QTest::newRow("inet6 only") << "inet6 fe80::1/64"
                                    << ""
                                    << "";
    }
    void ipAddresses()
    {
        QFETCH(QString, output);
        // QTEST fetches the expected value by its column name, so these two columns need no
        // QFETCH.
        QTEST(parseIpAddrOutput(output), "ipAddr");
        QTEST(parseIfconfigOutput(output), "ifconfig");
    }

    void md5AgainstOpenssl_data()
    {
        QTest::addColumn<int>("size");
        // Takes in the empty file and the lengths on both sides of 10240, where reading in pieces
        // could lose or repeat the last one.
        for (int size : {0, 1, 10239, 10240, 10241, 1 << 20})
            QTest::newRow(qPrintable(QString::number(size))) << size;
    }
    void md5AgainstOpenssl()
    {
        QFETCH(int, size);
        QTemporaryDir dir;
        const QString path = dir.filePath("f.bin");
        QVERIFY(QuibTest::writeFile(path, QuibTest::randomBytes(size, quint32(size) + 7)));
        QProcess openssl;
        // With -r the digest comes first on the line, then a blank and the file name, so the part
        // before the first blank is the digest.
        openssl.start("openssl", {"dgst", "-md5", "-r", path});
        QVERIFY(openssl.waitForFinished(10000));
        const QString expected = QString::fromLatin1(openssl.readAllStandardOutput()).section(' ', 0, 0);
        // Stops here if openssl printed an error or nothing, rather than blaming fileMd5 for it.
        QCOMPARE(expected.size(), 32);
        QCOMPARE(fileMd5(path), expected);
    }

    void md5OfUnreadable()
    {
        QVERIFY(fileMd5("/nonexistent/file").isNull());
        QTemporaryDir dir;
        // The number is the MD5 of no bytes at all: a folder may fail to open, or may open and
        // give no data.
        QVERIFY(fileMd5(dir.path()).isNull() || fileMd5(dir.path()) == "d41d8cd98f00b204e9800998ecf8427e");
    }

    void clearDirEmptiesWithoutFollowingLinks()
    {
        QTemporaryDir root;
        const QString target = root.filePath("upgrade");
        const QString outside = root.filePath("outside");
        QVERIFY(QDir().mkpath(target + "/sub/deeper"));
        QVERIFY(QDir().mkpath(outside));
        QVERIFY(QuibTest::writeFile(target + "/a.zip", "zip"));
        QVERIFY(QuibTest::writeFile(target + "/sub/b.txt", "b"));
        QVERIFY(QuibTest::writeFile(target + "/sub/deeper/c.txt", "c"));
        QVERIFY(QuibTest::writeFile(target + "/.hidden", "h"));
        QVERIFY(QuibTest::writeFile(outside + "/keep.txt", "keep"));
        // One link at the top and one a level down: both must be removed as links, as following
        // either would delete keep.txt.
        QVERIFY(QFile::link(outside, target + "/link-to-outside"));
        QVERIFY(QFile::link(outside, target + "/sub/inner-link"));

        FileOpUtils::clearDir(target);
        QVERIFY(QFileInfo(target).isDir());
        // Hidden and System are in the filter so that whatever remains is listed. Only the hidden
        // file may stay.
        QCOMPARE(QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
                 QStringList{".hidden"});
        QCOMPARE(QuibTest::readFile(outside + "/keep.txt"), QByteArray("keep"));

        // A folder that is itself a link is refused.
        const QString linked = root.filePath("linked");
        QVERIFY(QFile::link(outside, linked));
        FileOpUtils::clearDir(linked);
        QCOMPARE(QuibTest::readFile(outside + "/keep.txt"), QByteArray("keep"));

        FileOpUtils::clearDir(root.filePath("absent")); // only a log line
    }

    // The address reaches the browser as one argument, never through a shell.
    void browserGetsTheAddressAsOneArgument()
    {
        QTemporaryDir bin;
        const QString log = bin.filePath("argv.txt");
        writeStub(bin.filePath("xdg-open"), log);
        const QByteArray oldPath = qgetenv("PATH");
        // The scratch folder is the whole PATH, so no real opener on the machine can be found and
        // started.
        qputenv("PATH", bin.path().toLocal8Bit());
        // The blank, "&" and ";" would each break up the address if a shell read it.
        const QString url = "https://example.com/a b?x=1&y=2;touch /tmp/pwned";
        // Should the desktop not take it, the box must not block the test.
        QTimer closer;
        // A message box would run its own event loop inside openUrlInBrowser. Timers still fire in
        // that loop, so the box gets closed and the call returns.
        connect(&closer, &QTimer::timeout, [] {
            if (QWidget *box = QApplication::activeModalWidget())
                box->close();
        });
        closer.start(50);
        FileOpUtils::openUrlInBrowser(url);
        QVERIFY2(!QApplication::activeModalWidget(), "no message box when the desktop opened the address");
        qputenv("PATH", oldPath);
        QTRY_VERIFY(QFile::exists(log));
        // The mark is the script's last output, so the log is complete once it ends this way.
        QTRY_VERIFY(QuibTest::readFile(log).endsWith("--end\n"));
        const QList<QByteArray> args = QuibTest::readFile(log).split('\n');
        QCOMPARE(args.size(), 3); // one argument, the end mark, the empty rest
        // Compared as URLs and not as text, because the blank may arrive percent-encoded.
        QCOMPARE(QUrl::fromEncoded(args.at(0)), QUrl(url, QUrl::TolerantMode));
    }

    // No desktop opener (no xdg-open on PATH): the fallback browser is started and
    // the address offered for copying.
    void fallbackOffersTheAddress()
    {
        QTemporaryDir bin;
        const QString log = bin.filePath("argv.txt");
        // Only this name exists on the new PATH, so looking for xdg-open fails and the fallback
        // has to be used.
        writeStub(bin.filePath("x-www-browser"), log);
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", bin.path().toLocal8Bit());
        const QString url = "https://example.com/keys?lan=en&ver=0.4.2.3";
        bool clicked = false;
        // Posted before the call that blocks: it fires only once an event loop runs, which is the
        // one of the message box.
        QTimer::singleShot(0, this, [&] { clickCopy(&clicked); });
        FileOpUtils::openUrlInBrowser(url);
        qputenv("PATH", oldPath);
        QVERIFY(clicked);
        QCOMPARE(QGuiApplication::clipboard()->text(), url);
        // The user is told the address was copied.
        QTRY_VERIFY(Toast::instance()->window()->isVisible());
        QCOMPARE(Toast::instance()->label()->text(), QString("copy to clipboard"));
        QTRY_VERIFY(QuibTest::readFile(log).endsWith("--end\n"));
        // The whole log is compared: the address has no character that needs encoding, so it must
        // arrive unchanged.
        QCOMPARE(QuibTest::readFile(log), url.toUtf8() + "\n--end\n");
    }

    // The toolkit's own opener forks the whole program; once ours is installed,
    // web addresses and local folders opened anywhere in the program go to the
    // desktop's opener through it.
    void desktopServicesUseOurOpener_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::newRow("web") << QUrl("https://example.com/a?b=1&c=2");
        QTest::newRow("folder") << QUrl::fromLocalFile("/tmp/some folder");
    }
    void desktopServicesUseOurOpener()
    {
        QFETCH(QUrl, url);
        QTemporaryDir bin;
        const QString log = bin.filePath("argv.txt");
        writeStub(bin.filePath("xdg-open"), log);
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", bin.path().toLocal8Bit());
        installUrlOpener();
        // Both are static because a fork handler cannot be taken back: it outlives this function,
        // which runs once per row. Registered a second time, it would count each fork twice.
        static int forks = 0;
        static bool counting = false;
        if (!counting)
            pthread_atfork(
                nullptr, [] { ++forks; }, nullptr);
        counting = true;
        // The count goes on over the rows, so only its change during this row is compared.
        const int before = forks;
        QVERIFY(QDesktopServices::openUrl(url));
        qputenv("PATH", oldPath);
        QCOMPARE(forks, before);
        QTRY_VERIFY(QuibTest::readFile(log).endsWith("--end\n"));
        const QList<QByteArray> args = QuibTest::readFile(log).split('\n');
        QCOMPARE(args.size(), 3);
        QCOMPARE(QUrl::fromEncoded(args.at(0)), url);
    }

private:
    // Writes a script that puts each argument on a line of its own and then "--end". It works with
    // the cut-down PATH because /bin/sh is named in full and printf and echo are built into the
    // shell. The log path stands in single quotes, so it must not contain one.
    static void writeStub(const QString &path, const QString &log)
    {
        QVERIFY(QuibTest::writeFile(path, QString("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '%1'; done\n"
                                                  "echo --end >> '%1'\n")
                                              .arg(log)
                                              .toUtf8()));
        // Without the execute permission the script could not be started.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::WriteOwner);
    }

    // Runs from a timer while the message box blocks the test, and tries again every 20 ms until
    // the box is up. The flag belongs to the calling test, so that test has to be still running
    // when this is called.
    void clickCopy(bool *clicked)
    {
        // Null both when no modal window is open yet and when the open one is not a message box.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(20, this, [this, clicked] { clickCopy(clicked); });
            return;
        }
        QCOMPARE(box->windowTitle(), QString("If fails, please copy the link to the browser"));
        QVERIFY(box->text().contains("lan=en&ver=0.4.2.3"));
        for (QAbstractButton *button : box->buttons()) {
            // The flag is set before the click, since the click can close the box and let the
            // waiting test go on.
            if (button->text() == "Copy") {
                *clicked = true;
                button->click();
                return;
            }
        }
    }
};

QUIB_TEST_MAIN(TestFileOpUtils)
#include "tst_fileoputils.moc"
