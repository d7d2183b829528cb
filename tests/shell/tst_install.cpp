// QUIB+ as a Linux program: the layout `cmake --install` makes, the packages of
// scripts/package.sh (looked into with dpkg-deb, tar, lintian, readelf and gdb,
// not installed), and an installed copy that updates itself to the next version
// through the real hand-over script.

#include "foundation/webapi/quibapiclient.h"

#include "shelltest.h"
#include "support/privatexmain.h"
#include "support/testmain.h"
#include "support/webservice/webservicefixture.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <csignal>

using namespace ShellTest;
using QuibTest::WebServiceFixture;
using Reply = WebServiceFixture::Reply;

namespace {

const int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// Packages are made from the optimised build. The sanitizer build leaves out
// Debian's hardening (fortified functions and the sanitizer's own checks do not
// mix) and its compiler keeps the build folder in the debug information, so
// what its packages show of either says nothing of the real ones.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizerBuild = true;
#else
constexpr bool kSanitizerBuild = false;
#endif

struct Result
{
    bool ok = false;
    QString out;
};

Result runTool(const QString &program, const QStringList &args, int boundMs = 120000)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(program, args);
    Result r;
    r.ok = p.waitForFinished(boundMs) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    return r;
}

// Entries of a package or folder listing that are not in the expected list.
QStringList missing(const QString &listing, const QStringList &expected)
{
    QStringList absent;
    for (const QString &entry : expected) {
        if (!listing.contains(entry))
            absent << entry;
    }
    return absent;
}

// A process that has not ended (one that ended but is not yet reaped is a
// zombie: its parent, the update script, has gone).
bool running(qint64 pid)
{
    const QByteArray stat = QuibTest::readFile(QString("/proc/%1/stat").arg(pid));
    return !stat.isEmpty() && stat.mid(stat.lastIndexOf(')') + 2, 1) != "Z";
}

// The build id that readelf reads from an ELF file's notes.
QString buildId(const QString &file)
{
    const Result notes = runTool("readelf", {"-n", file});
    return QRegularExpression("Build ID: ([0-9a-f]+)").match(notes.out).captured(1);
}

// What a program folder holds, as paths relative to it.
QStringList programFolderEntries()
{
    QStringList entries = {"bin/quib",
                           "bin/quib-update.sh",
                           "bin/quib-swap",
                           "tools/README.txt",
                           "share/applications/quib.desktop",
                           "share/icons/hicolor/scalable/apps/quib.svg"};
    for (int size : kIconSizes)
        entries << QString("share/icons/hicolor/%1x%1/apps/quib.png").arg(size);
    return entries;
}

} // namespace

class TestInstall : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_prefix;
    QString m_tgz;
    QString m_deb;
    QString m_debug;
    QString m_md5;
    QString m_unpacked;

private slots:
    void initTestCase()
    {
        m_prefix = m_dir.filePath("prefix");
        QVERIFY(runTool("cmake", {"--install", QuibTest::buildDir(), "--prefix", m_prefix}).ok);

        const Result packaged = runTool(QuibTest::sourceDir() + "/../scripts/package.sh",
                                        {QuibTest::buildDir(), m_dir.filePath("packages")});
        QVERIFY2(packaged.ok, qPrintable(packaged.out));
        const auto line = [&](const QString &label) {
            return QRegularExpression("^" + label + ": (.+)$", QRegularExpression::MultilineOption)
                .match(packaged.out)
                .captured(1);
        };
        m_tgz = line("update package");
        m_deb = line("debian package");
        m_debug = line("debug information");
        m_md5 = line("md5");
        QVERIFY2(QFileInfo(m_tgz).isFile() && QFileInfo(m_deb).isFile() && QFileInfo(m_debug).isFile(),
                 qPrintable(packaged.out));
        m_unpacked = m_dir.filePath("unpacked");
        for (const char *folder : {"/deb", "/tgz", "/debug"})
            QVERIFY(QDir().mkpath(m_unpacked + folder));
        QVERIFY(runTool("dpkg-deb", {"-x", m_deb, m_unpacked + "/deb"}).ok);
        QVERIFY(runTool("tar", {"-xzf", m_tgz, "-C", m_unpacked + "/tgz"}).ok);
        QVERIFY(runTool("tar", {"-xzf", m_debug, "-C", m_unpacked + "/debug"}).ok);
    }

    // The program folder, its menu entry and its icon, and nothing of the
    // build tree.
    void installedLayout()
    {
        QStringList absent;
        for (const QString &entry : programFolderEntries()) {
            if (!QFileInfo::exists(m_prefix + "/" + entry))
                absent << entry;
        }
        QCOMPARE(absent, QStringList());
        for (const char *program : {"bin/quib", "bin/quib-update.sh", "bin/quib-swap"})
            QVERIFY2(QFileInfo(m_prefix + "/" + program).isExecutable(), program);
        QVERIFY(!QFileInfo::exists(m_prefix + "/bin/quib-build-tree"));

        const Result valid = runTool("desktop-file-validate", {m_prefix + "/share/applications/quib.desktop"});
        QVERIFY2(valid.ok && valid.out.isEmpty(), qPrintable(valid.out));
        const QString entry = QString::fromUtf8(QuibTest::readFile(m_prefix + "/share/applications/quib.desktop"));
        QVERIFY(entry.contains("\nExec=quib\n") && entry.contains("\nIcon=quib\n"));

        for (int size : kIconSizes) {
            const QImage icon(m_prefix + QString("/share/icons/hicolor/%1x%1/apps/quib.png").arg(size));
            QCOMPARE(icon.size(), QSize(size, size));
        }
        QVERIFY(QuibTest::readFile(m_prefix + "/share/icons/hicolor/scalable/apps/quib.svg").startsWith("<svg"));
    }

    // The update package is a program folder's contents at the top level, and
    // the MD5 printed is the file's.
    void updatePackage()
    {
        QCOMPARE(m_md5, QString::fromLatin1(
                            QCryptographicHash::hash(QuibTest::readFile(m_tgz), QCryptographicHash::Md5).toHex()));
        const Result listing = runTool("tar", {"-tzf", m_tgz});
        QVERIFY(listing.ok);
        QStringList expected;
        for (const QString &entry : programFolderEntries())
            expected << "./" + entry + "\n";
        QCOMPARE(missing(listing.out, expected), QStringList());
        QVERIFY(!listing.out.contains("quib-build-tree"));
    }

    // The Debian package: the program folder at /usr/lib/quib, the command,
    // menu entry and icon in /usr, and the Debian packages it links and runs.
    void debianPackage()
    {
        const Result info = runTool("dpkg-deb", {"--info", m_deb});
        QVERIFY(info.ok);
        QVERIFY(info.out.contains("\n Package: quib\n"));
        QVERIFY(info.out.contains(QStringLiteral("\n Version: %1\n").arg(QUIBApi::kPackageVersion)));
        const QString depends =
            QRegularExpression("^ Depends: (.+)$", QRegularExpression::MultilineOption).match(info.out).captured(1);
        QStringList absent;
        for (const char *package :
             {"adb", "libqt5core5a", "libqt5gui5", "libqt5widgets5", "libqt5network5", "libqt5multimedia5",
              "libqt5multimedia5-plugins", "libqt5webenginewidgets5", "libqt5x11extras5", "libavcodec59", "libavutil57",
              "libswscale6", "libssl3", "xdg-utils"}) {
            if (!QRegularExpression(QStringLiteral("(^|, )%1( |,|$)").arg(QRegularExpression::escape(package)))
                     .match(depends)
                     .hasMatch())
                absent << package;
        }
        QVERIFY2(absent.isEmpty(), qPrintable(depends + "\nmissing: " + absent.join(' ')));

        const Result contents = runTool("dpkg-deb", {"--contents", m_deb});
        QVERIFY(contents.ok);
        const QStringList expected = {" ./usr/lib/quib/bin/quib\n",
                                      " ./usr/lib/quib/bin/quib-update.sh\n",
                                      " ./usr/lib/quib/bin/quib-swap\n",
                                      " ./usr/lib/quib/tools/README.txt\n",
                                      " ./usr/bin/quib -> ../lib/quib/bin/quib\n",
                                      " ./usr/share/applications/quib.desktop\n",
                                      " ./usr/share/icons/hicolor/256x256/apps/quib.png\n",
                                      " ./usr/share/icons/hicolor/16x16/apps/quib.png\n",
                                      " ./usr/share/icons/hicolor/scalable/apps/quib.svg\n",
                                      " ./usr/share/doc/quib/copyright\n",
                                      " ./usr/share/doc/quib/changelog.gz\n",
                                      " ./usr/share/doc/quib/README.md.gz\n",
                                      " ./usr/share/man/man1/quib.1.gz\n"};
        QCOMPARE(missing(contents.out, expected), QStringList());
        for (const QString &row : contents.out.split('\n', Qt::SkipEmptyParts)) {
            const QString path = row.section(' ', -1);
            QVERIFY2(row.contains(" ./usr/") || path == "./", qPrintable(row));
        }
        QVERIFY(!contents.out.contains("quib-build-tree"));
    }

    // Debian's own checker has nothing to say about the package: no error and
    // no warning (and no override hides one).
    void lintianFindsNothing()
    {
        const Result lint = runTool("lintian", {"--fail-on", "error,warning", "--show-overrides", m_deb});
        QVERIFY2(lint.ok, qPrintable(lint.out));
        QVERIFY2(!QRegularExpression("^[EWO]: ", QRegularExpression::MultilineOption).match(lint.out).hasMatch(),
                 qPrintable(lint.out));
    }

    // With all its pedantry lintian finds nothing to say of the programs'
    // hardening; and the programs show it themselves: position-independent,
    // bound at start and read-only after relocation (full RELRO), with the
    // fortified functions and the stack protector of Debian's flags.
    void hardened()
    {
        if (kSanitizerBuild)
            QSKIP("the sanitizer build is not hardened; packages are made from the optimised build");
        const Result lint = runTool("lintian", {"--pedantic", "--display-info", "--show-overrides", m_deb});
        QVERIFY2(lint.ok, qPrintable(lint.out));
        QVERIFY2(!lint.out.contains("hardening-"), qPrintable(lint.out));

        const QString quib = m_unpacked + "/deb/usr/lib/quib/bin/quib";
        const Result elf =
            runTool("readelf", {"-W", "--file-header", "--program-headers", "--dynamic", "--dyn-syms", quib});
        QVERIFY(elf.ok);
        QStringList absent;
        for (const char *pattern :
             {"^\\s*Type:\\s+DYN ", "^\\s*GNU_RELRO ", "\\(FLAGS(_1)?\\)\\s+Flags:.*\\bNOW\\b|BIND_NOW",
              "\\b__stack_chk_fail\\b", "\\b__\\w+_chk\\b"}) {
            if (!QRegularExpression(pattern, QRegularExpression::MultilineOption).match(elf.out).hasMatch())
                absent << pattern;
        }
        QVERIFY2(absent.isEmpty(), qPrintable(absent.join('\n')));
    }

    // The debug files name each compile directory as a folder of the source
    // tree (relative to it), so that gdb and addr2line find the sources of a
    // checkout, whichever folder the build or the compiler cache compiled in.
    void debugFilesNameTheSourceTree_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("source");
        QTest::newRow("quib") << "quib"
                              << "src/shell/startup.cpp";
        QTest::newRow("quib-swap") << "quib-swap"
                                   << "scripts/quib-swap.c";
    }
    void debugFilesNameTheSourceTree()
    {
        if (kSanitizerBuild)
            QSKIP("the sanitizer build's compiler keeps the build folder; packages are made from the optimised build");
        QFETCH(QString, program);
        QFETCH(QString, source);
        const QString id = buildId(m_unpacked + "/deb/usr/lib/quib/bin/" + program);
        const QString debugFile = m_unpacked + "/debug/.build-id/" + id.left(2) + "/" + id.mid(2) + ".debug";
        const Result info = runTool("readelf", {"--debug-dump=info", "--dwarf-depth=1", debugFile});
        QVERIFY(info.ok);
        const QDir tree(QuibTest::sourceDir() + "/..");
        // Each compile unit: its name, then its compile directory.
        const QRegularExpression unit(
            "DW_AT_name\\s*:[^\\n]*?([^ \\n]+)\\n(?:[^\\n]*\\n)*?[^\\n]*DW_AT_comp_dir\\s*:[^\\n]*? ([^ \\n]+)\\n");
        QStringList ours;
        QStringList wrong;
        for (auto it = unit.globalMatch(info.out); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString folder = m.captured(2);
            const QString file = QDir::cleanPath(QDir(tree.filePath(folder)).filePath(m.captured(1)));
            // The C library's start-up code has compile units of its own build.
            if (!file.startsWith(tree.absolutePath() + "/"))
                continue;
            if (QDir::isAbsolutePath(folder) || !tree.exists(folder) || !QFileInfo(file).isFile())
                wrong << folder + " : " + m.captured(1);
            ours << tree.relativeFilePath(file);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
        QVERIFY2(ours.contains(source), qPrintable(ours.join('\n')));
    }

    // What the connecting page points to when the server file is missing, and
    // the manual page and README the packages carry, say what the file is, where
    // to get it, where to put it and how to check it.
    void serverFileExplained()
    {
        const QString readmeGz = m_unpacked + "/deb/usr/share/doc/quib/README.md.gz";
        const QString manGz = m_unpacked + "/deb/usr/share/man/man1/quib.1.gz";
        const QMap<QString, QString> texts = {
            {"tools/README.txt (deb)",
             QString::fromUtf8(QuibTest::readFile(m_unpacked + "/deb/usr/lib/quib/tools/README.txt"))},
            {"tools/README.txt (tgz)", QString::fromUtf8(QuibTest::readFile(m_unpacked + "/tgz/tools/README.txt"))},
            {"README.md.gz", runTool("gzip", {"-dc", readmeGz}).out},
            // Its source, read as words: roff writes a hyphen "\\-".
            {"quib(1)", runTool("gzip", {"-dc", manGz}).out.replace("\\-", "-")}};
        QStringList problems;
        for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
            const QString text = QString(it.value()).replace(QRegularExpression("\\s+"), " ");
            for (const char *words : {"the Android server of scrcpy, protocol version 1.24", "does not ship it",
                                      "scrcpy-server-v1.24", "android-server", "sha256sum android-server",
                                      "unzip -l android-server", "shows the last line it wrote"}) {
                if (!text.contains(QLatin1String(words)))
                    problems << it.key() + " lacks \"" + words + "\"";
            }
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // Installed-Size is what dpkg-gencontrol measures on the unpacked package,
    // where the command is a link, not a second copy of the program.
    void installedSizeIsTheUnpackedTree()
    {
        QTemporaryDir dir;
        const QString control = dir.filePath("control");
        const QString changelog = dir.filePath("changelog");
        QVERIFY(QuibTest::writeFile(control, "Source: probe\nMaintainer: Probe <probe@example.org>\n\n"
                                             "Package: probe\nArchitecture: all\nDescription: probe\n probe\n"));
        QVERIFY(QuibTest::writeFile(changelog, "probe (1) unstable; urgency=medium\n\n  * Probe.\n\n"
                                               " -- Probe <probe@example.org>  Sun, 13 Dec 2026 04:00:00 +0000\n"));
        const Result measured =
            runTool("dpkg-gencontrol", {"-pprobe", "-c" + control, "-l" + changelog, "-f" + dir.filePath("files"),
                                        "-P" + m_unpacked + "/deb", "-O"});
        QVERIFY(measured.ok);
        const Result declared = runTool("dpkg-deb", {"--field", m_deb, "Installed-Size"});
        QVERIFY(declared.ok);
        const QString size = QRegularExpression("^Installed-Size: (\\d+)$", QRegularExpression::MultilineOption)
                                 .match(measured.out)
                                 .captured(1);
        QVERIFY(!size.isEmpty());
        QCOMPARE(declared.out.trimmed(), size);
    }

    // Both packages carry the same stripped programs, and the debug information
    // beside them belongs to each by its build id: with it, gdb names the
    // function and source file at an address of the stripped program (taken
    // from the unstripped one of the build), which the program alone cannot.
    void debugInformationReadsTheStrippedProgram_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("source");
        // Functions the programs do not export: `main` of quib is in its
        // dynamic symbol table, which stripping keeps.
        QTest::newRow("quib") << "quib"
                              << "installStartupTranslation"
                              << "startup.cpp";
        QTest::newRow("quib-swap") << "quib-swap"
                                   << "main"
                                   << "quib-swap.c";
    }
    void debugInformationReadsTheStrippedProgram()
    {
        QFETCH(QString, program);
        QFETCH(QString, function);
        QFETCH(QString, source);
        const QString packaged = m_unpacked + "/deb/usr/lib/quib/bin/" + program;
        const QString built = QuibTest::buildDir() + "/src/shell/" + program;
        QCOMPARE(QuibTest::readFile(m_unpacked + "/tgz/bin/" + program), QuibTest::readFile(packaged));

        const Result sections = runTool("readelf", {"-S", "-W", packaged});
        QVERIFY(sections.ok);
        QVERIFY2(!sections.out.contains(".symtab") && !sections.out.contains(".debug_"), qPrintable(sections.out));

        const QString id = buildId(packaged);
        QVERIFY(id.size() > 2);
        QCOMPARE(buildId(built), id);
        const QString debugFile = m_unpacked + "/debug/.build-id/" + id.left(2) + "/" + id.mid(2) + ".debug";
        QVERIFY2(QFileInfo(debugFile).isFile(), qPrintable(debugFile));
        QCOMPARE(buildId(debugFile), id);

        const Result symbols = runTool("nm", {"--demangle", built});
        QVERIFY(symbols.ok);
        const QString address =
            QRegularExpression("^([0-9a-f]+) T " + function + "(\\(.*)?$", QRegularExpression::MultilineOption)
                .match(symbols.out)
                .captured(1);
        QVERIFY(!address.isEmpty());
        const auto gdb = [&](const QString &debugFolder) {
            return runTool("gdb", {"-nx", "-batch", "-ex", "set debuginfod enabled off", "-ex",
                                   "set debug-file-directory " + debugFolder, "-ex", "file " + packaged, "-ex",
                                   "info symbol 0x" + address, "-ex", "info line *0x" + address});
        };
        const Result read = gdb(m_unpacked + "/debug");
        QVERIFY(read.ok);
        QVERIFY2(read.out.contains(QRegularExpression("^" + function + "(\\(.*\\))? in section \\.text( of .*)?$",
                                                      QRegularExpression::MultilineOption)),
                 qPrintable(read.out));
        QVERIFY2(
            read.out.contains(QRegularExpression("^Line \\d+ of \"[^\"]*" + QRegularExpression::escape(source) + "\"",
                                                 QRegularExpression::MultilineOption)),
            qPrintable(read.out));
        const Result alone = gdb(m_dir.filePath("no-debug-information"));
        QVERIFY2(alone.out.contains("No symbol matches"), qPrintable(alone.out));
    }

    // A copy unpacked from the update package into a folder of the user's,
    // labelled one version older than this build, finds this build offered as
    // a forced update at the local service, downloads it, and on "Next step"
    // hands over to its update script, which swaps the folder and starts the
    // new version: that one asks the service as the build's own version, and
    // nothing of the old copy or of the swap is left.
    void updatesItselfToTheNextVersion()
    {
        WebServiceFixture web;
        QString error;
        QVERIFY2(web.start(&error), qPrintable(error));
        const QString ca = m_dir.filePath("ca.pem");
        QVERIFY(QuibTest::writeFile(ca, web.certificate().toPem()));

        QTemporaryDir root;
        const QString app = root.filePath("QUIB+ games");
        QVERIFY(QDir().mkpath(app));
        QVERIFY(runTool("tar", {"-xzf", m_tgz, "-C", app}).ok);
        QVERIFY(QuibTest::writeFile(app + "/bin/quib-test-version", "0.4.2.2\n"));
        QVERIFY(QuibTest::writeFile(app + "/tools/android-server", "the user's server"));

        const QByteArray package = QuibTest::readFile(m_tgz);
        web.setFile("/files/quib.tgz", package);
        const QJsonObject offer{{"res_code", 200},
                                {"res_msg", "ok"},
                                {"versionName", "QUIB+ next"},
                                {"versionCode", QUIBApi::kPackageVersion},
                                {"url", web.url("/files/quib.tgz").toString()},
                                {"size", package.size()},
                                {"isForce", true},
                                {"notices", ""},
                                {"md5", m_md5},
                                {"contentType", 1}};
        web.setReply("/api/v1/checkclientupdate/", Reply::json(QJsonDocument(offer).toJson()));

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *d : {"home", "data", "config", "cache", "runtime"})
            QDir().mkpath(root.filePath(QString("xdg/") + d));
        QFile::setPermissions(root.filePath("xdg/runtime"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        env.insert("HOME", root.filePath("xdg/home"));
        env.insert("XDG_DATA_HOME", root.filePath("xdg/data"));
        env.insert("XDG_CONFIG_HOME", root.filePath("xdg/config"));
        env.insert("XDG_CACHE_HOME", root.filePath("xdg/cache"));
        env.insert("XDG_RUNTIME_DIR", root.filePath("xdg/runtime"));
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("ANDROID_ADB_SERVER_ADDRESS", "127.0.0.1");
        env.insert("ANDROID_ADB_SERVER_PORT", "1");
        env.insert("QUIB_API_BASE_URL", web.baseUrl().toString());
        env.insert("QUIB_ANALYTICS_BASE_URL", "https://127.0.0.1:1");
        env.insert("QUIB_TEST_CA_FILE", ca);
        env.insert("LANGUAGE", "en");
        env.insert("LANG", "C.UTF-8");
        env.remove("LC_ALL");
        env.remove("QUIB_DEFAULT_LOG_PATH");
        if (env.contains("ASAN_OPTIONS"))
            env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":detect_leaks=0");
        QProcess old;
        old.setProcessEnvironment(env);
        old.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        old.start(app + "/bin/quib", QStringList());
        QVERIFY(old.waitForStarted(10000));

        const auto checkedAs = [&](const QString &version) {
            const auto requests = web.requests("/api/v1/checkclientupdate/");
            for (const auto &r : requests) {
                if (r.json.value("versionCode").toString() == version)
                    return true;
            }
            return false;
        };
        // The service lives on this thread: every wait keeps it serving.
        QVERIFY(QTest::qWaitFor([&] { return checkedAs("0.4.2.2"); }, kBoundMs));
        QString dialog;
        QVERIFY(waitForWindow("^QUIB\\+ \\| Update service$", &dialog));
        const QString metadata = root.filePath("xdg/cache/quib/quib_upgrade_files/metadata.json");
        QVERIFY(QTest::qWaitFor([&] { return QFileInfo::exists(metadata); }, kBoundMs));
        // "Next step" is the right one of the two buttons at the foot of the
        // fixed 600 x 168 window; it takes the click once the package is checked.
        QVERIFY(QTest::qWaitFor(
            [&] {
                run("xdotool", {"mousemove", "--window", dialog, "542", "135", "click", "1"});
                return old.waitForFinished(300);
            },
            kBoundMs));
        QCOMPARE(old.exitStatus(), QProcess::NormalExit);
        QCOMPARE(old.exitCode(), 0);

        QString launcher;
        QVERIFY(QTest::qWaitFor([&] { return checkedAs(QUIBApi::kPackageVersion); }, 60000));
        QVERIFY(waitForWindow("^QUIB\\+ \\| quib\\.zovo\\.example$", &launcher));
        const qint64 next = run("xdotool", {"getwindowpid", launcher}).trimmed().toLongLong();
        QVERIFY(next > 0 && next != old.processId());
        QCOMPARE(QFileInfo(QString("/proc/%1/exe").arg(next)).symLinkTarget(),
                 QFileInfo(app + "/bin/quib").canonicalFilePath());

        // The script is done once nothing of the swap is left beside the folder.
        const auto leftovers = [&] {
            return QDir(root.path()).entryList({".QUIB+ games.*"}, QDir::AllEntries | QDir::Hidden);
        };
        QVERIFY(QTest::qWaitFor([&] { return leftovers().isEmpty(); }, kBoundMs));
        QVERIFY(!QFileInfo::exists(app + "/bin/quib-test-version"));
        QCOMPARE(QuibTest::readFile(app + "/tools/android-server"), QByteArray("the user's server"));
        QVERIFY(QTest::qWaitFor([&] { return !QFileInfo::exists(metadata); }, kBoundMs));

        requestClose(launcher);
        const bool ended = QTest::qWaitFor([&] { return !running(next); }, kBoundMs);
        if (!ended)
            ::kill(pid_t(next), SIGKILL);
        QVERIFY(ended);
    }
};

// Its own desktop: the programs it starts show their windows there.
QUIB_PRIVATE_X_TEST_MAIN(TestInstall)
#include "tst_install.moc"
