// The languages the settings offer, as the program starts in them: each loads
// under the name start-up asks for, and a start with a saved language shows the
// launcher and, from its settings button, the settings dialog with its title in
// that language, found through the X server. In Arabic the launcher is laid
// out right to left: its settings button is where its mirror image puts it.
#include "shell/translation.h"

#include "programrun.h"
#include "support/privatexmain.h"

using namespace ShellTest;

namespace {

// The launcher has a 10-pixel frame; its tool row has 8 pixels of margin at
// its end and 24-pixel buttons 6 apart, the settings button next to the closing
// one: its middle is 60 pixels from the window's side at the row's end, 28 from
// the top.
const int kSettingsFromEnd = 60;
const int kToolRowMiddle = 28;

} // namespace

class TestSettingsLanguage : public QObject
{
    Q_OBJECT
private slots:
    // Every code of the language list has its translation under the name that
    // start-up loads, and the translation decides the layout direction.
    void everyListedLanguageLoads()
    {
        const struct
        {
            const char *code;
            const char *title;
            const char *cancel;
        } languages[] = {
            {"en", "Settings", "Cancel"},
            {"zh", "设置", "取消"},
            {"zh_TW", "設定", "取消"},
            {"es", "Configuración", "Cancelar"},
            {"pt", "Configurações", "Cancelar"},
            {"ja", "設定", "キャンセル"},
            {"ko", "설정", "취소"},
            {"ru", "Настройки", "Отмена"},
            {"ar", "الإعدادات", "إلغاء"},
            {"in", "Pengaturan", "Batal"},
            {"vi", "Cài đặt", "Hủy"},
        };
        for (const auto &language : languages) {
            const QString code = QString::fromLatin1(language.code);
            QVERIFY2(installTranslation(code), language.code);
            QCOMPARE(QCoreApplication::translate("Settings", "Settings"), QString::fromUtf8(language.title));
            // Qt's own dialog buttons are answered by our translation too.
            QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8(language.cancel));
            QCOMPARE(QGuiApplication::layoutDirection(), code == "ar" ? Qt::RightToLeft : Qt::LeftToRight);
        }
        // An unknown code leaves the last translation in place.
        QVERIFY(!installTranslation("de"));
        QCOMPARE(QCoreApplication::translate("Settings", "Settings"), QString::fromUtf8("Cài đặt"));
        // From Arabic back to a left-to-right language.
        QVERIFY(installTranslation("ar"));
        QVERIFY(installTranslation("ru"));
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    }

    void startShowsTheLanguage_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("en") << "en"
                            << "Settings" << false;
        QTest::newRow("zh") << "zh" << QString::fromUtf8("设置") << false;
        QTest::newRow("zh_TW") << "zh_TW" << QString::fromUtf8("設定") << false;
        QTest::newRow("es") << "es" << QString::fromUtf8("Configuración") << false;
        QTest::newRow("pt") << "pt" << QString::fromUtf8("Configurações") << false;
        QTest::newRow("ja") << "ja" << QString::fromUtf8("設定") << false;
        QTest::newRow("ko") << "ko" << QString::fromUtf8("설정") << false;
        QTest::newRow("ru") << "ru" << QString::fromUtf8("Настройки") << false;
        QTest::newRow("ar") << "ar" << QString::fromUtf8("الإعدادات") << true;
        QTest::newRow("in") << "in"
                            << "Pengaturan" << false;
        QTest::newRow("vi") << "vi" << QString::fromUtf8("Cài đặt") << false;
        // No translation of that code: the program stays in English.
        QTest::newRow("de") << "de"
                            << "Settings" << false;
    }

    void startShowsTheLanguage()
    {
        QFETCH(QString, code);
        QFETCH(QString, title);
        QFETCH(bool, rightToLeft);

        ProgramRun program;
        // The saved language decides, not the system's.
        program.writeUserConfig("user", "language", code);
        program.writeUserConfig("user", "BossKey", "none");
        QVERIFY(program.start());
        // The launcher's title is the product's name and address in every language.
        QString launcher;
        QVERIFY2(waitForWindow(kLauncherTitle, &launcher), qPrintable(program.output()));
        int width = 0;
        for (const QString &line : run("xdotool", {"getwindowgeometry", "--shell", launcher}).split('\n')) {
            if (line.startsWith("WIDTH="))
                width = line.mid(6).toInt();
        }
        QVERIFY(width > 2 * kSettingsFromEnd);
        // Right to left, the row ends at the window's left side.
        const QPoint button(rightToLeft ? kSettingsFromEnd : width - kSettingsFromEnd, kToolRowMiddle);

        const QString settingsTitle = "^" + QRegularExpression::escape(title) + "$";
        // A click that arrives before the launcher takes input is lost: click
        // again for a while.
        const bool found = QTest::qWaitFor(
            [&] {
                run("xdotool", {"mousemove", "--window", launcher, QString::number(button.x()),
                                QString::number(button.y()), "click", "1"});
                return waitForWindow(settingsTitle, nullptr, 2000);
            },
            kBoundMs);
        QVERIFY2(found, qPrintable(title + "\n" + program.output()));
    }
};

QUIB_PRIVATE_X_TEST_MAIN(TestSettingsLanguage)
#include "tst_settingslanguage.moc"
