/*
 * Checks how key mapping files are located, read and stored, using real files in a temporary
 * folder. init() gives each test an empty base folder and passes it on through an environment
 * variable, so tests share no files. The tests put files, folders or pipes in place, call the
 * store's functions, and compare either the returned value or the raw bytes from readAll. Expected
 * log messages are registered just before the call that emits them, because Qt Test fails a test
 * whose registered message never arrives.
 */
#include "foundation/config/config.h"
#include "keymapping/model/keymapstore.h"

#include "support/testmain.h"

#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

const QString kPackage = "com.example.shooter";
const QString kModel = "Pixel 7";

// Creates the folders above the path, then replaces the file's whole content; empty bytes leave a
// file of size 0. QVERIFY returns only from this helper, so after a failed open the test is marked
// as failed but the calling test runs on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Filled by collectWarnings and cleared by the test that uses it. It is a global because Qt takes
// a plain function as message handler, which cannot carry state of its own.
QStringList g_warnings;

void collectWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg)
        g_warnings << message;
}

// Reads raw bytes without going through the store. The marker text tells a file that is absent or
// cannot be opened from an empty one, which gives an empty array.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

class TestKeyMapStore : public QObject
{
    Q_OBJECT
private:
    QScopedPointer<QTemporaryDir> m_root;
    QString m_base;

    QString modelFolder() const { return m_base + '/' + kPackage + '/' + kModel; }

private slots:
    void init()
    {
        m_root.reset(new QTemporaryDir);
        m_base = m_root->filePath("key_mappings");
        QDir().mkpath(m_base);
        // The variable must hold the new path before Config is reset; otherwise a value read after
        // the reset could still name the previous test's deleted folder.
        qputenv("QUIB_DEFAULT_KEYMAP_PATH", m_base.toLocal8Bit());
        Config::resetForTesting();
    }

    void paths()
    {
        QCOMPARE(getKeyMappingBasePath(), m_base);
        // init() creates only the base folder, so the isDir() check on the next line shows that
        // asking for this path also creates the package and model folders.
        QCOMPARE(getAppKeyMappingPath(kModel, kPackage), modelFolder());
        QVERIFY(QFileInfo(modelFolder()).isDir());
        // The last argument works in opposite senses for the two files. For the user file, false
        // gives an empty string while the file does not exist and true gives the path regardless;
        // for the cloud file, false gives the path regardless and true gives an empty string while
        // there is no file.
        QCOMPARE(getUserKeyMappingPath(kModel, kPackage, false), QString());
        QCOMPARE(getUserKeyMappingPath(kModel, kPackage, true), modelFolder() + "/user.json");
        QCOMPARE(getCloudKeyMappingPath(kModel, kPackage, false), modelFolder() + "/cloud.json");
        QCOMPARE(getCloudKeyMappingPath(kModel, kPackage, true), QString());
        QCOMPARE(getCloudUpdateTimePath(kModel, kPackage), modelFolder() + "/cloud_updatetime.txt");
        writeFile(modelFolder() + "/user.json", "{}");
        QCOMPARE(getUserKeyMappingPath(kModel, kPackage, false), modelFolder() + "/user.json");
    }

    // Which of user, cloud and default is in force: "-" no file, "" empty file.
    void precedence_data()
    {
        // The letters U, C and D serve as file content, so the returned text names the file it
        // came from. An empty file counts as no mapping: "", "C", "D" gives "C".
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("cloud");
        QTest::addColumn<QString>("fallback");
        QTest::addColumn<QString>("expected");
        QTest::newRow("user wins") << "U"
                                   << "C"
                                   << "D"
                                   << "U";
        QTest::newRow("empty user falls through") << ""
                                                  << "C"
                                                  << "D"
                                                  << "C";
        QTest::newRow("cloud over default") << "-"
                                            << "C"
                                            << "D"
                                            << "C";
        QTest::newRow("empty cloud falls through") << "-"
                                                   << ""
                                                   << "D"
                                                   << "D";
        QTest::newRow("default only") << "-"
                                      << "-"
                                      << "D"
                                      << "D";
        QTest::newRow("nothing") << "-"
                                 << "-"
                                 << "-"
                                 << "";
        QTest::newRow("all empty") << ""
                                   << ""
                                   << ""
                                   << "";
    }
    void precedence()
    {
        QFETCH(QString, user);
        QFETCH(QString, cloud);
        QFETCH(QString, fallback);
        QFETCH(QString, expected);
        if (user != "-")
            writeFile(modelFolder() + "/user.json", user.toUtf8());
        if (cloud != "-")
            writeFile(modelFolder() + "/cloud.json", cloud.toUtf8());
        // The default lies in the package folder, one level above the user and cloud files. A
        // model with no files of its own therefore gets D even in the row where kModel gets U.
        if (fallback != "-")
            writeFile(m_base + '/' + kPackage + "/default.json", fallback.toUtf8());
        QCOMPARE(readKeyMapping(kModel, kPackage), expected);
        // The default serves every model.
        if (fallback == "D")
            QCOMPARE(readKeyMapping("Other Phone", kPackage), QString("D"));
    }

    void textIsUtf8()
    {
        writeFile(modelFolder() + "/user.json", QString::fromUtf8("{\"memo\":\"开火 ✓\"}\r\n").toUtf8());
        QCOMPARE(readUserKeyMapping(kModel, kPackage), QString::fromUtf8("{\"memo\":\"开火 ✓\"}\n"));
    }

    void unreadableFiles()
    {
        // A folder under the file's name exists but cannot be opened as a file, which gives a
        // different warning from the absent nothing.json below.
        QVERIFY(QDir().mkpath(modelFolder() + "/user.json"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^open file fail\\."));
        QCOMPARE(readKeyMappingFile(modelFolder() + "/user.json"), QString());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^file not exist!"));
        QCOMPARE(readKeyMappingFile(modelFolder() + "/nothing.json"), QString());

        // A file past the size cap is refused before it is read.
        QFile big(modelFolder() + "/cloud.json");
        // One byte over the limit is the smallest size that must be refused; resize() sets that
        // length without the test supplying the bytes.
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.resize(kMaxKeyMapFileBytes + 1));
        big.close();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^key mapping file too large"));
        QCOMPARE(readCloudKeyMapping(kModel, kPackage), QString());
    }

    // A pipe where a key map or its time is expected is not opened: reading it
    // would wait for a writer that never comes.
    void pipesAreNotRead()
    {
        QVERIFY(QDir().mkpath(modelFolder()));
        QCOMPARE(mkfifo(QFile::encodeName(modelFolder() + "/user.json").constData(), 0600), 0);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^open file fail\\."));
        QCOMPARE(readUserKeyMapping(kModel, kPackage), QString());

        // The time is looked up only when a cloud file is present, so a regular cloud.json is
        // needed for the call to reach the pipe.
        writeFile(modelFolder() + "/cloud.json", "{}");
        QCOMPARE(mkfifo(QFile::encodeName(modelFolder() + "/cloud_updatetime.txt").constData(), 0600), 0);
        QTest::ignoreMessage(QtCriticalMsg, "read keymapping meta file fail.");
        QCOMPARE(readCloudUpdateTime(kModel, kPackage), -1);
    }

    // With no file anywhere every path comes back empty before a read is tried.
    void nothingStoredReadsNothingQuietly()
    {
        g_warnings.clear();
        // The handler is swapped in around this one call and put back before the comparisons, so
        // that Qt Test's own handler is active again when they run.
        const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
        const QString text = readKeyMapping(kModel, kPackage);
        qInstallMessageHandler(previous);
        QCOMPARE(text, QString());
        // readKeyMappingFile returns the same empty text for an absent file but warns about it, so
        // only the empty list shows that no read was tried.
        QCOMPARE(g_warnings, QStringList());
    }

    void cloudUpdateTime_data()
    {
        QTest::addColumn<bool>("cloudFile");
        QTest::addColumn<QString>("timeText"); // "-" no time file
        QTest::addColumn<int>("expected");
        // The result is -1 when the cloud file or the time file is absent or the time file is
        // empty, and 0 when the text is no 32-bit integer. So 99999999999, above the int limit of
        // 2147483647, gives 0 and not a wrapped value, while a negative number such as -5 comes
        // back as stored.
        QTest::newRow("stored time") << true << "1700000000" << 1700000000;
        QTest::newRow("negative") << true << "-5" << -5;
        QTest::newRow("no cloud file") << false << "1700000000" << -1;
        QTest::newRow("no time file") << true << "-" << -1;
        QTest::newRow("not a number") << true << "soon" << 0;
        QTest::newRow("empty time file") << true << "" << -1;
        QTest::newRow("beyond 32 bits") << true << "99999999999" << 0;
    }
    void cloudUpdateTime()
    {
        QFETCH(bool, cloudFile);
        QFETCH(QString, timeText);
        QFETCH(int, expected);
        if (cloudFile)
            writeFile(modelFolder() + "/cloud.json", "{}");
        if (timeText != "-")
            writeFile(modelFolder() + "/cloud_updatetime.txt", timeText.toUtf8());
        QCOMPARE(readCloudUpdateTime(kModel, kPackage), expected);
    }

    void syncStoresContentThenTime()
    {
        QVERIFY(!QFileInfo::exists(m_base + '/' + kPackage));
        QVERIFY(syncKeyMappingFile(kModel, kPackage, 1700000123, "{\"version_num\":3}"));
        QCOMPARE(readAll(modelFolder() + "/cloud.json"), QByteArray("{\"version_num\":3}"));
        QCOMPARE(readAll(modelFolder() + "/cloud_updatetime.txt"), QByteArray("1700000123"));
        QCOMPARE(readCloudUpdateTime(kModel, kPackage), 1700000123);
        QCOMPARE(readKeyMapping(kModel, kPackage), QString("{\"version_num\":3}"));

        // A newer download replaces both.
        QVERIFY(syncKeyMappingFile(kModel, kPackage, -2, "{}"));
        // The new content is shorter than the old, 2 bytes after 17, so leftovers of the former
        // file would show. The time need not be newer or positive: -2 replaces 1700000123.
        QCOMPARE(readAll(modelFolder() + "/cloud.json"), QByteArray("{}"));
        QCOMPARE(readCloudUpdateTime(kModel, kPackage), -2);
    }

    // When the key map cannot be stored, the old time stays, so the old cloud
    // file is not taken for the new download.
    void failedSyncKeepsTheOldTime()
    {
        QVERIFY(syncKeyMappingFile(kModel, kPackage, 100, "old"));
        QVERIFY(QFile::remove(modelFolder() + "/cloud.json"));
        QVERIFY(QDir().mkpath(modelFolder() + "/cloud.json"));
        QTest::ignoreMessage(QtCriticalMsg, "open file fail.");
        QVERIFY(!syncKeyMappingFile(kModel, kPackage, 200, "new"));
        QCOMPARE(readAll(modelFolder() + "/cloud_updatetime.txt"), QByteArray("100"));
        QVERIFY(QFileInfo(modelFolder() + "/cloud.json").isDir());

        // The time file in the way: the key map is stored, the failure reported.
        QVERIFY(QDir(modelFolder() + "/cloud.json").removeRecursively());
        QVERIFY(QFile::remove(modelFolder() + "/cloud_updatetime.txt"));
        QVERIFY(QDir().mkpath(modelFolder() + "/cloud_updatetime.txt"));
        QTest::ignoreMessage(QtCriticalMsg, "open meta file fail.");
        // A result of false does not mean that nothing changed: the key map is written before the
        // time, so cloud.json already holds the new bytes when the time file fails.
        QVERIFY(!syncKeyMappingFile(kModel, kPackage, 300, "newer"));
        QCOMPARE(readAll(modelFolder() + "/cloud.json"), QByteArray("newer"));
    }

    // Package names and models come from the phone: only one plain path
    // component each, or nothing is read or written anywhere.
    void namesThatAreNoPathComponent_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("package");
        QTest::newRow("package ..") << kModel << "..";
        QTest::newRow("package .") << kModel << ".";
        QTest::newRow("package with slash") << kModel << "../../etc";
        QTest::newRow("package with backslash") << kModel << "a\\b";
        // The NUL is added as a QChar because a string literal converted to QString ends at its
        // first NUL, which would leave the acceptable name com.a.
        QTest::newRow("package with NUL") << kModel << QString("com.a") + QChar(0) + "b";
        QTest::newRow("package too long") << kModel << QString(256, 'p');
        QTest::newRow("model ..") << ".." << kPackage;
        QTest::newRow("model with slash") << "x/../../y" << kPackage;
        QTest::newRow("model with NUL") << QString("Pixel") + QChar(0) << kPackage;
        QTest::newRow("empty package") << kModel << "";
    }
    void namesThatAreNoPathComponent()
    {
        QFETCH(QString, model);
        QFETCH(QString, package);
        // A file where a ".." path would lead, which must stay out of reach.
        writeFile(m_base + "/user.json", "outside");
        // The pattern accepts either function name, so it serves rows with a bad package and rows
        // with a bad model. One registration covers one message, hence the repetition before each
        // call.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("getAppKeyMappingBasePath|getAppKeyMappingPath"));
        QCOMPARE(getAppKeyMappingPath(model, package), QString());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("getAppKeyMappingBasePath|getAppKeyMappingPath"));
        QCOMPARE(getUserKeyMappingPath(model, package, true), QString());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("getAppKeyMappingBasePath|getAppKeyMappingPath"));
        QTest::ignoreMessage(QtCriticalMsg, "open file fail.");
        QVERIFY(!syncKeyMappingFile(model, package, 1, "x"));
        // With the model .. a path would become base/package/../user.json, which is this probe. A
        // cloud.json written by the same route would land beside it and show up in the listings
        // below.
        QCOMPARE(readAll(m_base + "/user.json"), QByteArray("outside"));
        // Nothing was created beside the base folder or inside it but the probe.
        QCOMPARE(QDir(m_root->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList({"key_mappings"}));
        QCOMPARE(QDir(m_base).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"user.json"}));
    }

    // A download past the size cap is refused whole; what was stored stays.
    void oversizedDownloadIsNotStored()
    {
        QVERIFY(syncKeyMappingFile(kModel, kPackage, 100, "old"));
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^key mapping too large to store"));
        // The size is one byte over the limit. Both files keep their former content, so the stored
        // time still belongs to the stored key map.
        QVERIFY(!syncKeyMappingFile(kModel, kPackage, 200, QByteArray(int(kMaxKeyMapFileBytes) + 1, ' ')));
        QCOMPARE(readAll(modelFolder() + "/cloud.json"), QByteArray("old"));
        QCOMPARE(readCloudUpdateTime(kModel, kPackage), 100);
    }

    void emptyModelUsesThePackageFolder()
    {
        QVERIFY(syncKeyMappingFile("", kPackage, 5, "{}"));
        QCOMPARE(readAll(m_base + '/' + kPackage + "/cloud.json"), QByteArray("{}"));
    }
};

QUIB_TEST_MAIN(TestKeyMapStore)
#include "tst_keymapstore.moc"
