// The saved language loads at start and shows: a child process under the X
// server opens the settings dialog, and the window is found by its translated
// title through the X server.
#include "shell/translation.h"

#include "support/testfiles.h"
#include "support/testmain.h"
#include "support/testpaths.h"

#include <QProcess>
#include <QTemporaryDir>

class TestSettingsLanguage : public QObject
{
    Q_OBJECT
private slots:
    // Every code of the language list has its translation under the name that
    // start-up loads.
    void everyListedLanguageLoads()
    {
        const QList<QPair<QString, QString>> titles = {
            {"en", "Settings"},
            {"zh", QString::fromUtf8("设置")},
            {"zh_TW", QString::fromUtf8("設定")},
            {"es", QString::fromUtf8("Configuración")},
            {"pt", QString::fromUtf8("Configurações")},
            {"ja", QString::fromUtf8("設定")},
            {"ko", QString::fromUtf8("설정")},
            {"ru", QString::fromUtf8("Настройки")},
            {"ar", QString::fromUtf8("الإعدادات")},
            {"in", "Pengaturan"},
            {"vi", QString::fromUtf8("Cài đặt")},
        };
        for (const auto &entry : titles) {
            QVERIFY2(installTranslation(entry.first), qPrintable(entry.first));
            QCOMPARE(QCoreApplication::translate("Settings", "Settings"), entry.second);
            QVERIFY(!QCoreApplication::translate("HelpDialog", "FAQ & Contact us").isEmpty());
        }
        // An unknown code leaves the last translation in place.
        QVERIFY(!installTranslation("de"));
        QCOMPARE(QCoreApplication::translate("Settings", "Settings"), QString::fromUtf8("Cài đặt"));
    }

    void savedLanguageShows_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("loads");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("label");
        QTest::newRow("es") << "es" << true << QString::fromUtf8("Configuración") << "Idioma";
        QTest::newRow("zh_TW") << "zh_TW" << true << QString::fromUtf8("設定") << QString::fromUtf8("語言");
        QTest::newRow("zh") << "zh" << true << QString::fromUtf8("设置") << QString::fromUtf8("语言");
        QTest::newRow("ar") << "ar" << true << QString::fromUtf8("الإعدادات") << QString::fromUtf8("اللغة");
        QTest::newRow("in") << "in" << true << "Pengaturan"
                            << "Bahasa";
        QTest::newRow("vi") << "vi" << true << QString::fromUtf8("Cài đặt") << QString::fromUtf8("Ngôn ngữ");
        // No translation of that code: the program stays in English.
        QTest::newRow("de") << "de" << false << "Settings"
                            << "Language";
    }

    void savedLanguageShows()
    {
        QFETCH(QString, code);
        QFETCH(bool, loads);
        QFETCH(QString, title);
        QFETCH(QString, label);

        QTemporaryDir dir;
        QDir().mkpath(dir.path() + "/user");
        QDir().mkpath(dir.path() + "/logs");
        QVERIFY(QuibTest::writeFile(dir.path() + "/user/user_config.ini", "[user]\nlanguage=" + code.toUtf8() + "\n"));

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QUIB_USER_CONFIG_PATH", dir.path() + "/user");
        env.insert("QUIB_SYS_CONFIG_PATH", dir.path());
        env.insert("QUIB_DEFAULT_LOG_PATH", dir.path() + "/logs");
        child.setProcessEnvironment(env);
        child.start(QuibTest::buildDir() + "/tests/shell/settings_language_child", QStringList());
        QVERIFY(child.waitForStarted(10000));

        QByteArray line;
        QElapsedTimer timer;
        timer.start();
        while (!line.endsWith('\n') && timer.elapsed() < 20000) {
            child.waitForReadyRead(500);
            line += child.readAllStandardOutput();
        }
        const QString text = QString::fromUtf8(line).trimmed();
        QVERIFY2(text.startsWith("ready "), qPrintable(text + child.readAllStandardError()));
        const QStringList fields = text.mid(6).split('\t');
        QCOMPARE(fields.size(), 3);
        QCOMPARE(fields.at(0), QString(loads ? "1" : "0"));
        QCOMPARE(fields.at(1), title);
        QVERIFY2(fields.at(2).split('|').contains(label), qPrintable(fields.at(2)));

        // The X server knows the window by its translated title. The child's
        // "ready" can come before its requests reach a busy server, so ask again
        // for a while.
        bool found = false;
        QElapsedTimer searching;
        searching.start();
        while (!found && searching.elapsed() < 15000) {
            QProcess search;
            search.start("xdotool", {"search", "--name", "^" + QRegularExpression::escape(title) + "$"});
            QVERIFY(search.waitForFinished(10000));
            found = search.exitCode() == 0 && !search.readAllStandardOutput().trimmed().isEmpty();
            if (!found)
                QTest::qWait(100);
        }
        QVERIFY2(found, qPrintable(title));

        // A killed child has ended once the kernel has unmapped its memory,
        // which a loaded machine takes seconds over for a program with GL and
        // web engine libraries.
        child.kill();
        QVERIFY(child.waitForFinished(30000));
    }
};

QUIB_TEST_MAIN(TestSettingsLanguage)
#include "tst_settingslanguage.moc"
