// The hand-over to the update script and the script itself, with the stub
// program of updatestub.cpp in program folders laid out as an installation
// lays them out: bin/ with the program, the script and quib-swap, tools/.
#include "online/update/selfupdate.h"
#include "online/update/updatefiles_linux.h"

#include "support/testfiles.h"
#include "support/testmain.h"
#include "support/testpaths.h"
#include "support/webservice/webservicefixture.h"

#include "onlinetest.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using QuibTest::WebServiceFixture;
using Reply = WebServiceFixture::Reply;

namespace {

const QString kProgram = QStringLiteral("bin/updatestub");

QString scriptSource()
{
    return QuibTest::sourceDir() + "/../scripts/quib-update.sh";
}

// Writes the file, making its folders first.
bool put(const QString &path, const QByteArray &data)
{
    return QDir().mkpath(QFileInfo(path).absolutePath()) && QuibTest::writeFile(path, data);
}

bool makeExecutable(const QString &path)
{
    return QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
}

bool copyExecutable(const QString &from, const QString &to)
{
    return QFile::copy(from, to) && makeExecutable(to);
}

// A program folder holding the stub as the given version.
bool makeProgramFolder(const QString &folder, const QByteArray &version, bool withScript = true)
{
    return QDir().mkpath(folder + "/bin") && QDir().mkpath(folder + "/tools") &&
           copyExecutable(QuibTest::buildDir() + "/tests/online/updatestub", folder + "/" + kProgram) &&
           QuibTest::writeFile(folder + "/bin/version.txt", version + "\n") &&
           (!withScript || (copyExecutable(scriptSource(), folder + "/bin/quib-update.sh") &&
                            copyExecutable(QuibTest::buildDir() + "/src/shell/quib-swap", folder + "/bin/quib-swap")));
}

// A gzip'd tar of the folder's contents, made by tar itself.
QByteArray packFolder(const QString &folder)
{
    QProcess tar;
    tar.start("tar", {"-czf", "-", "-C", folder, "."});
    if (!tar.waitForFinished(20000) || tar.exitCode() != 0)
        return QByteArray();
    return tar.readAllStandardOutput();
}

// The update package of version 2, which brings a tools/README.txt of its own.
QByteArray versionTwoPackage(const QString &scratch, bool broken = false)
{
    const QString staging = scratch + "/staging-v2";
    if (!makeProgramFolder(staging, "2") || !QuibTest::writeFile(staging + "/tools/README.txt", "tools of v2") ||
        (broken && !QuibTest::writeFile(staging + "/bin/broken", "")))
        return QByteArray();
    return packFolder(staging);
}

// What an update leaves beside the folder NAME: .NAME.swap, .NAME.new.*, ...
QStringList leftovers(const QString &folder)
{
    const QFileInfo info(folder);
    const QString prefix = "." + info.fileName() + ".";
    QStringList found;
    const QStringList entries =
        QDir(info.absolutePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (entry.startsWith(prefix))
            found << entry;
    }
    return found;
}

// A process that has already ended stands for the quitting program.
qint64 endedPid()
{
    QProcess ended;
    ended.start("true", QStringList());
    ended.waitForFinished(5000);
    return ended.processId() ? ended.processId() : 999999;
}

QByteArray versionIn(const QString &folder)
{
    return QuibTest::readFile(folder + "/bin/version.txt").trimmed();
}

// The folder holds one whole version of the program, and it runs.
bool holdsWholeProgram(const QString &folder, const QByteArray &version)
{
    for (const char *file : {"bin/updatestub", "bin/quib-update.sh", "bin/quib-swap"}) {
        if (!QFileInfo(folder + "/" + file).isExecutable())
            return false;
    }
    return versionIn(folder) == version;
}

// A start or an update that waits on nothing ends well within this, also on a
// loaded machine under the sanitizers, where a start alone has taken over 20 s;
// one that waits for a writer on a pipe never does. Only a hang meets it.
constexpr int kEndsWithin = 120000;
// An update ends once the new version it started has said that it runs; the
// script gives that start two minutes, which a loaded machine may take much of.
constexpr int kUpdateEndsWithin = 130000;
// What a killed script had started ends by itself, each after a start of the
// program at most; a bound only, for a start that never ends.
constexpr int kStartedEndWithin = 300000;

// Runs the program of the folder as a player starting it again would.
bool startProgram(const QString &folder, const QString &marker)
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QUIB_TEST_MARKER", marker);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(folder);
    program.start(folder + "/" + kProgram, QStringList());
    return program.waitForFinished(kEndsWithin) && program.exitStatus() == QProcess::NormalExit &&
           program.exitCode() == 0;
}

// The lines "told: KIND | TEXT" the stub wrote: what the player read.
QList<QByteArray> toldLines(const QByteArray &marker)
{
    QList<QByteArray> told;
    for (const QByteArray &line : marker.split('\n')) {
        if (line.startsWith("told: "))
            told << line.mid(6);
    }
    return told;
}

// The user another user's files belong to here.
constexpr uid_t kOtherUser = 65534;

// Gives the file or folder, and everything in it, to the other user, as if
// they had made it.
bool giveAway(const QString &path)
{
    if (::lchown(QFile::encodeName(path).constData(), kOtherUser, kOtherUser) != 0)
        return false;
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        if (::lchown(QFile::encodeName(it.next()).constData(), kOtherUser, kOtherUser) != 0)
            return false;
    }
    return true;
}

// Whether files can be made another user's here: root can, where that user
// exists in the machine's (or the container's) view.
bool canActAsAnotherUser()
{
    QTemporaryDir probe;
    return ::geteuid() == 0 && probe.isValid() && giveAway(probe.path());
}

// What stands at a name: its kind and owner, to see that it stayed as it was.
QString entryAt(const QString &path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("nothing");
    return QStringLiteral("mode %1 owner %2").arg(st.st_mode, 0, 8).arg(st.st_uid);
}

class ScriptRun
{
public:
    ScriptRun(const QString &folder, const QString &package, const QString &marker, const QString &killAt = QString())
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QUIB_TEST_MARKER", marker);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        if (!killAt.isEmpty())
            env.insert("QUIB_UPDATE_TEST_KILL_AT", killAt);
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Every process the script starts inherits the write end of a pipe
        // that the test lets go of at once: the read end ends when the last of
        // them has. Above the script's own descriptors (8 and 9, its locks).
        int fds[2];
        const int held = ::pipe2(fds, O_CLOEXEC) == 0 ? ::fcntl(fds[1], F_DUPFD, 100) : -1;
        if (held >= 0) {
            m_started = fds[0];
            ::close(fds[1]);
        }
        m_process.start(folder + "/bin/quib-update.sh", {package, QString::number(endedPid()), folder, kProgram});
        if (held >= 0)
            ::close(held);
    }
    ~ScriptRun()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
        if (m_started >= 0)
            ::close(m_started);
    }
    // True once the script and everything it started have ended.
    bool allEnded(int within = kStartedEndWithin)
    {
        const QDeadlineTimer deadline(within);
        pollfd ends{m_started, POLLIN, 0};
        while (m_started >= 0 && !deadline.hasExpired()) {
            const int ready = ::poll(&ends, 1, int(deadline.remainingTime()));
            char byte;
            if (ready > 0 && ::read(m_started, &byte, 1) == 0)
                return true;
            if (ready < 0 && errno != EINTR)
                return false;
        }
        return false;
    }
    // True when the script ended by itself with the exit code.
    bool endsWith(int exitCode, int within = kEndsWithin)
    {
        return m_process.waitForFinished(within) && m_process.exitStatus() == QProcess::NormalExit &&
               m_process.exitCode() == exitCode;
    }
    bool killed() { return m_process.waitForFinished(30000) && m_process.exitStatus() == QProcess::CrashExit; }

private:
    QProcess m_process;
    int m_started = -1;
};

} // namespace

class TestSelfUpdate : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_web.start(&error), qPrintable(error));
        QVERIFY(m_tmp.isValid());
        m_caFile = m_tmp.filePath("ca.pem");
        QVERIFY(QuibTest::writeFile(m_caFile, m_web.certificate().toPem()));
        QVERIFY(QFileInfo::exists(scriptSource()));
        QVERIFY(QFileInfo(QuibTest::buildDir() + "/src/shell/quib-swap").isExecutable());
    }

    void handOver_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("script beside the program") << "installed" << 0;
        QTest::newRow("script missing") << "no script" << 3;
        QTest::newRow("in a folder others can write") << "open parent" << 3;
    }
    // Version 1 finds version 2 at the local service, downloads it through a
    // redirect, verifies it and hands over; the script swaps the folder and the
    // new version runs, with the tools and settings the user had placed. Without
    // the script nothing quits and nothing changes, and the player is told that
    // it is missing; nor where other users could rename the program folder (a
    // folder of mode 777 holds it), where the player is told why and where to
    // keep the program. Either way the download page opens.
    void handOver()
    {
        QFETCH(QString, layout);
        QFETCH(int, exitCode);
        QTemporaryDir root;
        const QString home = layout == "open parent" ? root.filePath("shared") : root.path();
        QVERIFY(QDir().mkpath(home));
        if (layout == "open parent")
            QVERIFY(::chmod(QFile::encodeName(home).constData(), 0777) == 0);
        const QString app = home + "/app";
        const QString upgrade = root.filePath("upgrade");
        const QString marker = root.filePath("marker.txt");
        QVERIFY(QDir().mkpath(upgrade));
        QVERIFY(makeProgramFolder(app, "1", layout != "no script"));
        QVERIFY(QuibTest::writeFile(app + "/tools/android-server", "the user's server"));
        QVERIFY(put(app + "/sysconfig/sys_config.ini", "[base]\nServerVersion=1.24\n"));
        // The desktop's opener, which only notes what it was asked to open.
        const QString opened = root.filePath("opened.txt");
        QVERIFY(put(root.filePath("desktop/xdg-open"), "#!/bin/sh\necho \"$1\" >>'" + opened.toUtf8() + "'\n"));
        QVERIFY(makeExecutable(root.filePath("desktop/xdg-open")));

        const QByteArray package = versionTwoPackage(root.path());
        QVERIFY(!package.isEmpty());
        m_web.clearRequests();
        m_web.setFile("/files/quib-0.4.3.0.tgz", package);
        m_web.setReply("/download/latest", Reply::redirect(m_web.url("/files/quib-0.4.3.0.tgz")));
        OnlineTest::Offer offer;
        offer.url = m_web.url("/download/latest").toString();
        offer.size = package.size();
        offer.md5 = QString::fromLatin1(QCryptographicHash::hash(package, QCryptographicHash::Md5).toHex());
        m_web.setReply("/api/v1/checkclientupdate/", Reply::json(OnlineTest::offerJson(offer)));

        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QUIB_API_BASE_URL", m_web.baseUrl().toString());
        env.insert("QUIB_TEST_CA_FILE", m_caFile);
        env.insert("QUIB_SYS_UPGRADE_PATH", upgrade);
        env.insert("QUIB_TEST_MARKER", marker);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QT_LOGGING_RULES", "*.debug=false");
        env.insert("PATH", root.filePath("desktop") + ":" + env.value("PATH"));
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(app);
        program.start(app + "/" + kProgram, QStringList());
        // The service lives on this thread: wait without blocking it.
        QVERIFY(QTest::qWaitFor([&] { return program.state() == QProcess::NotRunning; }, 30000));
        const QByteArray log = program.readAllStandardError();
        QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == exitCode, log.constData());
        QCOMPARE(m_web.requests("/files/quib-0.4.3.0.tgz").size(), 1);

        const QString realApp = QFileInfo(app).canonicalFilePath();
        const QByteArray firstRun = "version 1 ran in " + realApp.toLocal8Bit() + "\n";
        if (exitCode != 0) {
            QCOMPARE(versionIn(app), QByteArray("1"));
            QCOMPARE(QuibTest::readFile(marker), firstRun);
            QCOMPARE(leftovers(app), QStringList());
            // The line the player read names the folder and one to keep the
            // program in instead, or the missing script; the download page
            // opens.
            const int at = log.indexOf("cannot be replaced:");
            const QByteArray why = log.mid(at, log.indexOf('\n', at) - at);
            if (layout == "open parent")
                QVERIFY2(at >= 0 && why.contains(QFile::encodeName(home)) &&
                             why.contains(QFile::encodeName(QDir::homePath() + "/Apps/QUIB+")),
                         log.constData());
            else
                QVERIFY2(at >= 0 && why.contains(QFile::encodeName(app + "/bin/quib-update.sh") + "\u200e, which"),
                         log.constData());
            QCOMPARE(QuibTest::readFile(opened), offer.url.toUtf8() + "\n");
            return;
        }
        // The script ends once the new version has said that it runs.
        QVERIFY(
            QTest::qWaitFor([&] { return leftovers(app).isEmpty() && QDir(upgrade).isEmpty(); }, kUpdateEndsWithin));
        QCOMPARE(QuibTest::readFile(marker), firstRun + "version 2 ran in " + realApp.toLocal8Bit() + "\n");
        QVERIFY(holdsWholeProgram(app, "2"));
        QCOMPARE(QuibTest::readFile(app + "/tools/README.txt"), QByteArray("tools of v2"));
        QCOMPARE(QuibTest::readFile(app + "/tools/android-server"), QByteArray("the user's server"));
        QCOMPARE(QuibTest::readFile(app + "/sysconfig/sys_config.ini"), QByteArray("[base]\nServerVersion=1.24\n"));
        QCOMPARE(QDir(upgrade).entryList(QDir::Files), QStringList()); // nothing offered again
    }

    void interruptedAtEveryStep_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("broken");
        QTest::addColumn<QByteArray>("afterKill");
        QTest::addColumn<QByteArray>("afterStart");
        QTest::addColumn<QByteArray>("told");
        QTest::addColumn<bool>("scriptAgain");
        const struct
        {
            const char *step;
            bool broken;
            const char *afterKill;
            const char *afterStart;
            const char *told;
        } steps[] = {
            {"locked", false, "1", "1", ""},
            {"tidied", false, "1", "1", ""},
            {"staging", false, "1", "1", "kept the old version"},
            {"unpacked", false, "1", "1", "kept the old version"},
            {"prepared", false, "1", "1", "kept the old version"},
            {"journal", false, "1", "1", "kept the old version"},
            // The new version was never started: the old one comes back, and
            // the update was interrupted (the new one may well work).
            {"exchanged", false, "2", "1", "interrupted"},
            // The new version the script started runs on, and finishes the update.
            {"started", false, "2", "2", ""},
            {"confirmed", false, "2", "2", "kept the new version"},
            {"reverted", true, "1", "1", "did not start"},
            // A new version that dies at its start, left by a killed script:
            // never started, or started and never said that it runs.
            {"exchanged", true, "2", "1", "interrupted"},
            {"started", true, "2", "1", "did not start"},
        };
        for (const auto &s : steps) {
            const char *package = s.broken ? "a broken package" : "a package";
            QTest::addRow("%s, %s, then the program starts", s.step, package)
                << s.step << s.broken << QByteArray(s.afterKill) << QByteArray(s.afterStart) << QByteArray(s.told)
                << false;
            QTest::addRow("%s, %s, then the script runs again", s.step, package)
                << s.step << s.broken << QByteArray(s.afterKill) << QByteArray(s.broken ? "1" : "2") << QByteArray()
                << true;
        }
    }
    // The script killed at any step leaves a whole program at the folder's
    // name; the next run (the program's start, or the script once more)
    // settles what the killed run left: a new version that never said it runs
    // gives way to the old one, and the player is told in one line what
    // happened, with the version that runs where that is the old one. The
    // folder's name has a space and ends in a newline.
    void interruptedAtEveryStep()
    {
        QFETCH(QString, step);
        QFETCH(bool, broken);
        QFETCH(QByteArray, afterKill);
        QFETCH(QByteArray, afterStart);
        QFETCH(QByteArray, told);
        QFETCH(bool, scriptAgain);
        QTemporaryDir root;
        const QString app = root.filePath("QUIB games\n");
        const QString package = root.filePath("upgrade/upgrade.tgz");
        const QString marker = root.filePath("marker.txt");
        QVERIFY(makeProgramFolder(app, "1"));
        QVERIFY(QuibTest::writeFile(app + "/tools/android-server", "the user's server"));
        QVERIFY(put(package, versionTwoPackage(root.path(), broken)));
        QVERIFY(put(root.filePath("upgrade/metadata.json"), "{}"));

        {
            ScriptRun script(app, package, marker, step);
            QVERIFY(script.killed());
            // The player's start comes after whatever the killed script had
            // started has ended: the two would race for the lock.
            QVERIFY(script.allEnded());
        }
        QVERIFY2(holdsWholeProgram(app, afterKill), qPrintable(versionIn(app)));
        if (step == "started" && !broken) {
            // The new program it started runs on without it and, once it runs,
            // finishes the update itself.
            QVERIFY(QTest::qWaitFor([&] { return leftovers(app).isEmpty(); }, kUpdateEndsWithin));
            QVERIFY(QuibTest::readFile(marker).contains("version 2 ran"));
        }
        // The new copy that confirmed may also have finished the update itself
        // when the script was gone before it looked: then nothing is told.
        if (step == "confirmed" && leftovers(app).isEmpty())
            told.clear();

        if (scriptAgain) {
            ScriptRun again(app, package, marker);
            QVERIFY(again.endsWith(0));
        } else {
            QVERIFY(startProgram(app, marker));
        }
        QCOMPARE(leftovers(app), QStringList());
        QVERIFY2(holdsWholeProgram(app, afterStart), qPrintable(versionIn(app)));
        QCOMPARE(QuibTest::readFile(app + "/tools/android-server"), QByteArray("the user's server"));
        const QByteArray ran =
            "version " + afterStart + " ran in " + QFile::encodeName(QFileInfo(app).canonicalFilePath());
        const QByteArray lines = QuibTest::readFile(marker);
        QVERIFY2(lines.endsWith(ran + "\n"), lines.constData());
        if (!scriptAgain) {
            const QList<QByteArray> said = toldLines(lines);
            QCOMPARE(said.size(), told.isEmpty() ? 0 : 1);
            if (!told.isEmpty()) {
                QVERIFY2(said.first().startsWith(told + " | "), lines.constData());
                QVERIFY2(lines.contains(said.first() + "\n" + ran), lines.constData());
                if (told != "kept the new version")
                    QVERIFY2(said.first().contains("version " + afterStart + "."), lines.constData());
            }
        }
    }

    void failedUpdateKeepsTheOldProgram_data()
    {
        QTest::addColumn<QString>("package");
        QTest::newRow("not an archive") << "garbage";
        QTest::newRow("without the program") << "empty";
        QTest::newRow("missing") << "missing";
        QTest::newRow("a new version that does not start") << "broken";
    }
    // When the package cannot replace the folder, or its program does not
    // start, the old program stays whole and is started again, and the package
    // is forgotten.
    void failedUpdateKeepsTheOldProgram()
    {
        QFETCH(QString, package);
        QTemporaryDir root;
        const QString app = root.filePath("app");
        const QString upgrade = root.filePath("upgrade");
        const QString marker = root.filePath("marker.txt");
        QVERIFY(makeProgramFolder(app, "1") && QDir().mkpath(upgrade));
        const QString packagePath = upgrade + "/upgrade.tgz";
        if (package == "garbage") {
            QVERIFY(QuibTest::writeFile(packagePath, QuibTest::randomBytes(5000, 4)));
        } else if (package == "empty") {
            QVERIFY(QDir().mkpath(root.filePath("staging")));
            QVERIFY(QuibTest::writeFile(root.filePath("staging/readme"), "no program here"));
            QVERIFY(QuibTest::writeFile(packagePath, packFolder(root.filePath("staging"))));
        } else if (package == "broken") {
            QVERIFY(QuibTest::writeFile(packagePath, versionTwoPackage(root.path(), true)));
        }
        QVERIFY(QuibTest::writeFile(upgrade + "/metadata.json", "{}"));

        ScriptRun script(app, packagePath, marker);
        // The script becomes the old program, which ends at once and says that
        // the update failed, or that the new version did not start.
        QVERIFY(script.endsWith(0));
        const QByteArray lines = QuibTest::readFile(marker);
        QVERIFY2(lines.endsWith("version 1 ran in " + QFile::encodeName(QFileInfo(app).canonicalFilePath()) + "\n"),
                 lines.constData());
        const QList<QByteArray> said = toldLines(lines);
        QCOMPARE(said.size(), 1);
        QVERIFY2(said.first().startsWith(package == "broken" ? "did not start | " : "failed | "), lines.constData());
        QVERIFY2(said.first().contains("version 1."), lines.constData());
        QVERIFY(holdsWholeProgram(app, "1"));
        QCOMPARE(leftovers(app), QStringList());
        QCOMPARE(QDir(upgrade).entryList(QDir::Files), QStringList());
    }

    void scriptRefusesBadArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("too few") << QStringList{"/tmp/p.tgz", "1", "/tmp/app"};
        QTest::newRow("pid not a number") << QStringList{"/tmp/p.tgz", "1; rm -rf /", "/tmp/app", "bin/quib"};
        QTest::newRow("relative folder") << QStringList{"/tmp/p.tgz", "1", "app", "bin/quib"};
        QTest::newRow("program outside the folder") << QStringList{"/tmp/p.tgz", "1", "/tmp/app", "../quib"};
        QTest::newRow("program by absolute path") << QStringList{"/tmp/p.tgz", "1", "/tmp/app", "/bin/sh"};
        QTest::newRow("no such folder") << QStringList{"/tmp/p.tgz", "1", "/nonexistent/app", "bin/quib"};
    }
    void scriptRefusesBadArguments()
    {
        QFETCH(QStringList, args);
        QProcess script;
        script.start("sh", QStringList{scriptSource()} + args);
        QVERIFY(script.waitForFinished(10000));
        QCOMPARE(script.exitCode(), 2);
    }

    void journalLines_data()
    {
        QTest::addColumn<QByteArray>("journal");
        // What the journal says: its id, the new copy's inode if any, and
        // whether that run was started and confirmed.
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("hasNew");
        QTest::addColumn<qulonglong>("inode");
        QTest::addColumn<bool>("started");
        QTest::addColumn<bool>("confirmed");
        const QByteArray longest(64, 'a');
        const qulonglong none = 0;
        QTest::newRow("a whole run") << QByteArray("id=run-1\nnew=42\nstarted=run-1\nconfirmed=run-1\n") << "run-1"
                                     << true << 42ull << true << true;
        QTest::newRow("empty") << QByteArray() << "" << false << none << false << false;
        QTest::newRow("the last line cut short")
            << QByteArray("id=run1\nnew=42") << "run1" << false << none << false << false;
        QTest::newRow("an id that leaves the folder")
            << QByteArray("id=../x\nnew=1\n") << "" << true << 1ull << false << false;
        QTest::newRow("an id with a slash or a NUL")
            << QByteArray("id=a/b\nid=a\0b\n", 15) << "" << false << none << false << false;
        QTest::newRow("the longest id") << "id=" + longest + "\n"
                                        << QString(longest) << false << none << false << false;
        QTest::newRow("an id too long") << "id=" + longest + "b\n"
                                        << "" << false << none << false << false;
        QTest::newRow("the first good id counts")
            << QByteArray("id=\nid=a\nid=b\nconfirmed=b\n") << "a" << false << none << false << false;
        QTest::newRow("another run started and confirmed")
            << QByteArray("id=a\nstarted=b\nconfirmed=ab\nconfirmed=\n") << "a" << false << none << false << false;
        QTest::newRow("confirmed before the id")
            << QByteArray("confirmed=a\nid=a\n") << "a" << false << none << false << true;
        QTest::newRow("the largest inode")
            << QByteArray("new=18446744073709551615\n") << "" << true << ~0ull << false << false;
        QTest::newRow("an inode past 64 bits, then a good one")
            << QByteArray("new=18446744073709551616\nnew=7\n") << "" << true << 7ull << false << false;
        QTest::newRow("an inode with a sign, a blank or nothing")
            << QByteArray("new=+5\nnew=\nnew= 5\n") << "" << false << none << false << false;
    }
    // The journal's few lines, read as both the program and the script's
    // helper read them: only whole lines, an id that names nothing but the
    // run's own folder, and started and confirmed only for that run.
    void journalLines()
    {
        QFETCH(QByteArray, journal);
        QFETCH(QString, id);
        QFETCH(bool, hasNew);
        QFETCH(qulonglong, inode);
        QFETCH(bool, started);
        QFETCH(bool, confirmed);
        quib_journal read;
        quib_parse_journal(journal.constData(), size_t(journal.size()), &read);
        QCOMPARE(QString::fromLatin1(read.id), id);
        QCOMPARE(bool(read.hasNew), hasNew);
        QCOMPARE(qulonglong(read.newInode), inode);
        QCOMPARE(bool(read.started), started);
        QCOMPARE(bool(read.confirmed), confirmed);
    }

    void startWhileTheScriptWaits_data()
    {
        QTest::addColumn<bool>("startedByScript");
        QTest::newRow("the new version the script started") << true;
        QTest::newRow("another start") << false;
    }
    // While the update script holds its lock, a start settles nothing; the new
    // version that the script started says in the journal that it runs, which
    // is the sign the script waits for, and nothing else does.
    void startWhileTheScriptWaits()
    {
        QFETCH(bool, startedByScript);
        QTemporaryDir root;
        const QString app = root.filePath("app");
        QVERIFY(QDir().mkpath(app + "/bin") && QDir().mkpath(root.filePath(".app.new.run7/bin")));
        struct stat st;
        QVERIFY(::stat(QFile::encodeName(app).constData(), &st) == 0);
        const QByteArray journal = "id=run7\nnew=" + QByteArray::number(qulonglong(st.st_ino)) + "\n";
        QVERIFY(QuibTest::writeFile(root.filePath(".app.swap"), journal));

        const int lock = ::open(QFile::encodeName(app + "/" + SelfUpdate::lockFileName()).constData(),
                                O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
        QVERIFY(lock >= 0 && ::flock(lock, LOCK_EX | LOCK_NB) == 0);
        if (startedByScript)
            qputenv("QUIB_UPDATE_RUN", "run7");
        QCOMPARE(SelfUpdate::settleInterruptedSwap(app).settled, SelfUpdate::Settled::Nothing);
        QCOMPARE(QuibTest::readFile(root.filePath(".app.swap")), journal);
        SelfUpdate::confirmRunning(app);
        ::close(lock);
        QVERIFY(qEnvironmentVariableIsEmpty("QUIB_UPDATE_RUN"));
        QCOMPARE(QuibTest::readFile(root.filePath(".app.swap")),
                 startedByScript ? journal + "confirmed=run7\n" : journal);
        // The old version's folder is the script's to remove.
        QVERIFY(QFileInfo(root.filePath(".app.new.run7/bin")).isDir());
    }

    // What others keep beside the program folder stays, however it is named (a
    // user's backup, a file, another copy's journal): a start and an update
    // remove only what this program's journal names.
    void othersFilesBesideTheFolderStay()
    {
        QTemporaryDir root;
        const QString app = root.filePath("quib");
        const QString marker = root.filePath("marker.txt");
        QVERIFY(makeProgramFolder(app, "1"));
        const QStringList others = {".quib.old.backup/notes.txt", ".quib.new.txt", ".quib.old.swap",
                                    ".quib.new.7/readme.txt"};
        for (const QString &other : others)
            QVERIFY(put(root.filePath(other), "not the update's"));
        // A second copy beside the first, whose journal is the one above.
        QVERIFY(makeProgramFolder(root.filePath("quib.old"), "1"));
        // What an interrupted update of ours left: its journal names it.
        QVERIFY(put(root.filePath(".quib.new.run1/bin/half"), "half unpacked"));
        QVERIFY(put(root.filePath(".quib.swap"), "id=run1\n"));

        QVERIFY(startProgram(app, marker));
        QVERIFY(!QFileInfo::exists(root.filePath(".quib.new.run1")));
        QVERIFY(!QFileInfo::exists(root.filePath(".quib.swap")));
        for (const QString &other : others)
            QCOMPARE(QuibTest::readFile(root.filePath(other)), QByteArray("not the update's"));

        const QString package = root.filePath("upgrade/upgrade.tgz");
        QVERIFY(put(package, versionTwoPackage(root.path())));
        {
            ScriptRun script(app, package, marker);
            QVERIFY(script.endsWith(0));
        }
        QVERIFY(holdsWholeProgram(app, "2"));
        QVERIFY(holdsWholeProgram(root.filePath("quib.old"), "1"));
        for (const QString &other : others)
            QCOMPARE(QuibTest::readFile(root.filePath(other)), QByteArray("not the update's"));
        QCOMPARE(leftovers(app), QStringList({".quib.new.7", ".quib.new.txt", ".quib.old.backup", ".quib.old.swap"}));
    }

    void notOursAtTheUpdatesNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("thing");
        // The journal beside the folder, the lock inside it, and the hidden
        // folder a journal of ours names, both once the folders had changed
        // places (going back would put it at the program's name) and before
        // (settling would remove it).
        const struct
        {
            const char *name;
            const char *thing;
        } rows[] = {
            {"journal", "pipe"},
            {"journal", "folder"},
            {"journal", "link"},
            {"journal", "another user's"},
            {"lock", "pipe"},
            {"lock", "folder"},
            {"lock", "link"},
            {"lock", "another user's"},
            {"exchanged staging", "pipe"},
            {"exchanged staging", "link"},
            {"exchanged staging", "another user's"},
            {"unpacked staging", "another user's"},
        };
        for (const auto &row : rows)
            QTest::addRow("%s at the %s's name", row.thing, row.name) << row.name << row.thing;
    }
    // What stands at the names of the update and is not the player's own is
    // left alone: an update and then a start each end at once, the program
    // that runs is the player's, nothing of anybody else's goes, and each time
    // the player reads one line that names what is in the way. A journal or a hidden
    // folder that is not ours names a "foreign" program that must never run.
    void notOursAtTheUpdatesNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, thing);
        if (thing == "another user's" && !canActAsAnotherUser())
            QSKIP("this machine cannot give files to another user here");
        QTemporaryDir root;
        const QString app = root.filePath("app");
        const QString marker = root.filePath("marker.txt");
        const QString package = root.filePath("upgrade/upgrade.tgz");
        QVERIFY(makeProgramFolder(app, "1"));
        QVERIFY(put(package, versionTwoPackage(root.path())));
        struct stat st;
        QVERIFY(::stat(QFile::encodeName(app).constData(), &st) == 0);
        const QByteArray pointsAtApp = "new=" + QByteArray::number(qulonglong(st.st_ino)) + "\n";

        // A program that is not the player's, at the hidden folder's name a
        // journal names, or elsewhere.
        const QString journal = root.filePath(".app.swap");
        const QString lock = app + "/" + SelfUpdate::lockFileName();
        const QString staging = root.filePath(name == "journal" ? ".app.new.evil" : ".app.new.run1");
        const QString elsewhere = root.filePath("elsewhere");
        const QString foreign =
            name.endsWith("staging") && thing != "another user's" ? elsewhere + "/program" : staging;
        QVERIFY(makeProgramFolder(foreign, "foreign"));
        // Its helper and script say so too, should anything run them.
        for (const char *file : {"/bin/quib-swap", "/bin/quib-update.sh"})
            QVERIFY(QuibTest::writeFile(foreign + file, "#!/bin/sh\necho \"version foreign ran: $0\" >>'" +
                                                            QFile::encodeName(marker) + "'\nexit 1\n"));
        QVERIFY(put(elsewhere + "/journal", "id=evil\n" + pointsAtApp));
        QVERIFY(put(elsewhere + "/file", "not the update's"));

        QString planted;
        if (name == "journal") {
            planted = journal;
            if (thing == "another user's")
                QVERIFY(put(journal, "id=evil\n" + pointsAtApp) && giveAway(journal) && giveAway(foreign));
        } else if (name == "lock") {
            planted = lock;
            if (thing == "another user's")
                QVERIFY(put(lock, "") && giveAway(lock));
        } else {
            planted = staging;
            QVERIFY(put(journal, name == "exchanged staging" ? "id=run1\n" + pointsAtApp : QByteArray("id=run1\n")));
            if (thing == "another user's")
                QVERIFY(giveAway(staging));
        }
        const QByteArray plantedPath = QFile::encodeName(planted);
        if (thing == "pipe")
            QVERIFY(::mkfifo(plantedPath.constData(), 0600) == 0);
        else if (thing == "folder")
            QVERIFY(QDir().mkdir(planted));
        else if (thing == "link")
            QVERIFY(QFile::link(name == "journal" ? elsewhere + "/journal"
                                : name == "lock"  ? elsewhere + "/file"
                                                  : foreign,
                                planted));
        const QString before = entryAt(planted);

        {
            ScriptRun script(app, package, marker);
            QVERIFY(script.endsWith(0, kEndsWithin));
        }
        QVERIFY(startProgram(app, marker));
        const QByteArray lines = QuibTest::readFile(marker);
        QVERIFY2(!lines.contains("version foreign"), lines.constData());
        QCOMPARE(entryAt(planted), before);
        QVERIFY(holdsWholeProgram(foreign, "foreign"));
        QCOMPARE(QuibTest::readFile(elsewhere + "/journal"), "id=evil\n" + pointsAtApp);
        QCOMPARE(QuibTest::readFile(elsewhere + "/file"), QByteArray("not the update's"));
        const QList<QByteArray> said = toldLines(lines);
        QVERIFY2(said.size() == 2, lines.constData());
        for (const QByteArray &line : said)
            QVERIFY2(line.startsWith("left alone | ") && line.contains(plantedPath), lines.constData());
        const QByteArray ran = "version 1 ran in " + QFile::encodeName(QFileInfo(app).canonicalFilePath()) + "\n";
        QCOMPARE(lines.count(ran), 2);
        QVERIFY(holdsWholeProgram(app, "1"));
        // The journal of ours that names what is not ours stays with it: the
        // update is not settled through it.
        if (name.endsWith("staging"))
            QVERIFY(QFileInfo(journal).isFile());
    }

    void folderOthersCanChange_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("journal");
        QTest::addColumn<bool>("updates");
        QTest::newRow("writable by all") << 0777 << false << false;
        QTest::newRow("writable by all, an update's journal left") << 0777 << true << false;
        QTest::newRow("writable by all, sticky (as /tmp)") << 01777 << false << true;
    }
    // Where other users could rename the player's folders, the update does not
    // run and the program still starts; in a sticky folder they cannot, and
    // the update runs. What an interrupted update left there stays, and the
    // start says why: the folder, not the journal (which is the player's).
    void folderOthersCanChange()
    {
        QFETCH(int, mode);
        QFETCH(bool, journal);
        QFETCH(bool, updates);
        QTemporaryDir root;
        const QString shared = root.filePath("shared");
        const QString app = shared + "/app";
        const QString marker = root.filePath("marker.txt");
        const QString package = root.filePath("upgrade/upgrade.tgz");
        QVERIFY(QDir().mkpath(shared) && ::chmod(QFile::encodeName(shared).constData(), mode_t(mode)) == 0);
        QVERIFY(makeProgramFolder(app, "1"));
        QVERIFY(put(package, versionTwoPackage(root.path())));
        if (journal)
            QVERIFY(put(shared + "/.app.swap", "id=run1\n"));

        QVERIFY(startProgram(app, marker));
        {
            ScriptRun script(app, package, marker);
            QVERIFY(script.endsWith(0, kEndsWithin));
        }
        QVERIFY(holdsWholeProgram(app, updates ? "2" : "1"));
        QCOMPARE(leftovers(app), journal ? QStringList{".app.swap"} : QStringList());
        // The start says nothing but what it left; the old program the refusing
        // script started again says why, and where to keep the program.
        const QByteArray lines = QuibTest::readFile(marker);
        const QList<QByteArray> said = toldLines(lines);
        QCOMPARE(said.size(), updates ? 0 : journal ? 2 : 1);
        for (const QByteArray &line : said) {
            QVERIFY2(
                line.contains("| Other users can change the folder \u200e" + QFile::encodeName(shared) + "\u200e,") &&
                    line.contains(QFile::encodeName(QDir::homePath() + "/Apps/QUIB+")),
                lines.constData());
        }
        if (journal)
            QVERIFY2(said.first().startsWith("left alone | "), lines.constData());
        if (!updates) {
            QVERIFY2(said.last().startsWith("refused | "), lines.constData());
            QVERIFY2(lines.endsWith(said.last() + "\nversion 1 ran in " +
                                    QFile::encodeName(QFileInfo(app).canonicalFilePath()) + "\n"),
                     lines.constData());
        }
        // A refused update keeps the package for when the folder is mended.
        QCOMPARE(QFileInfo::exists(package), !updates);
    }

    // Another user who can read the folder that holds the program folder may
    // lock it: the update goes on, since its lock is a file inside the program
    // folder that only the player can open.
    void anotherUsersLockDoesNotStopTheUpdate()
    {
        if (::geteuid() != 0)
            QSKIP("acting as another user needs root");
        QTemporaryDir root;
        QVERIFY(QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                       QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup |
                                                       QFile::ExeGroup));
        const QString app = root.filePath("app");
        const QString marker = root.filePath("marker.txt");
        const QString package = root.filePath("upgrade/upgrade.tgz");
        QVERIFY(makeProgramFolder(app, "1"));
        QVERIFY(put(package, versionTwoPackage(root.path())));
        const QStringList asNobody = {"--reuid=65534", "--regid=65534", "--clear-groups", "flock"};
        // A container may run us as root without any other user mapped to it.
        if (QProcess::execute("setpriv", asNobody + QStringList{"-n", root.path(), "true"}) != 0)
            QSKIP("this machine cannot act as another user here");

        // The holder waits for the lock: our own tries below hold it for a
        // moment each, and may come first.
        QProcess holder;
        holder.start("setpriv", asNobody + QStringList{"-w", "20", root.path(), "sleep", "60"});
        const auto release = qScopeGuard([&holder] {
            holder.kill();
            holder.waitForFinished(5000);
        });
        QVERIFY(holder.waitForStarted(5000));
        // Held once our own try fails.
        QVERIFY(QTest::qWaitFor(
            [&] {
                return holder.state() != QProcess::Running ||
                       QProcess::execute("flock", {"-n", root.path(), "true"}) == 1;
            },
            20000));
        QVERIFY2(holder.state() == QProcess::Running, holder.readAllStandardError().constData());
        {
            ScriptRun script(app, package, marker);
            QVERIFY(script.endsWith(0));
        }
        QVERIFY(holdsWholeProgram(app, "2"));
        const QFileInfo lock(app + "/" + SelfUpdate::lockFileName());
        QVERIFY(lock.isFile() && !lock.isSymLink());
        QCOMPARE(lock.ownerId(), ::geteuid());
        QCOMPARE(lock.permissions() & ~(QFile::ReadUser | QFile::WriteUser), QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(QProcess::execute("setpriv", asNobody + QStringList{"-n", lock.filePath(), "true"}) != 0);
    }

private:
    WebServiceFixture m_web;
    QTemporaryDir m_tmp;
    QString m_caFile;
};

QUIB_TEST_MAIN(TestSelfUpdate)
#include "tst_selfupdate.moc"
