/*
 * Drives the settings dialog through its named child widgets and checks what it shows, what it
 * writes and what it does to the rest of the program. A typical test writes an ini fixture, loads
 * it into the configuration, builds the dialog, acts on a control, presses OK and reads the file
 * back. The configuration, the shared dialog and the toast are process-wide, so they are reset
 * around the tests and the toast is cleared before an action whose warning matters. The order
 * counts: folders and environment first, then the configuration, then the dialog. Tests that open
 * a modal dialog arm a polling timer beforehand, because the opening call blocks until the dialog
 * is answered.
 */
#include "foundation/config/config.h"
#include "foundation/widgets/imagemessagedialog.h"
#include "foundation/widgets/toast.h"
#include "shell/settings.h"

#include "support/testfiles.h"
#include "support/testmain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMovie>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Runs once the next modal dialog is up (bounded: gives up after 10 s).
void whenModal(std::function<void(QWidget *)> action, QWidget *notThis = nullptr)
{
    // The timer has no parent and outlives this call; it deletes itself after it has found a
    // dialog or given up.
    auto *poll = new QTimer;
    // The count is held through a pointer because the lambda is not mutable and could not change a
    // captured int.
    auto started = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, action, notThis, started]() {
        QWidget *modal = QApplication::activeModalWidget();
        // The count goes up only on ticks that find no suitable dialog: 500 of them at 20 ms make
        // the 10 s.
        if ((modal && modal != notThis && modal->isVisible()) || ++*started > 500) {
            // Stopped before the action runs, since the action may open another modal dialog whose
            // event loop would let this timer fire again.
            poll->stop();
            // Deletion has to wait: the lambda now running belongs to the timer's connection and
            // would be destroyed under itself.
            poll->deleteLater();
            // Checked again because giving up also leads here, possibly with no modal widget at
            // all or with the one to be skipped.
            if (modal && modal != notThis)
                action(modal);
        }
    });
    // Returns at once, so call this before the blocking call that opens the dialog; the ticks come
    // from that dialog's own event loop.
    poll->start(20);
}

} // namespace

// Qt Test runs init and cleanup around each test function and each data row, so every row has a
// folder and a configuration of its own.
class TestSettings : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    // The folder that init hands to the program through QUIB_USER_CONFIG_PATH; fixtures written
    // here are therefore what the configuration reads.
    QString userFolder() const { return m_dir->path() + "/user"; }
    QString userFile() const { return userFolder() + "/user_config.ini"; }

    // A configuration read from an ini fixture (the text of the [user] group).
    void loadConfig(const QString &userGroup, const QString &baseGroup = QString())
    {
        // Must come before the fixture is written: the reset writes the old configuration to the
        // file and would otherwise overwrite it.
        Config::resetForTesting();
        // The text may hold several lines, as in "ShowStats=true\nShowFPS=false". With no text the
        // group stays empty and the defaults apply.
        QByteArray ini = "[user]\n" + userGroup.toUtf8() + "\n";
        if (!baseGroup.isEmpty())
            ini += "[base]\n" + baseGroup.toUtf8() + "\n";
        QVERIFY(QuibTest::writeFile(userFile(), ini));
        Config::instance()->init();
    }

    // What OK wrote, read back from the file by a settings object of its own.
    QVariant saved(const QString &key)
    {
        Config::resetForTesting(); // writes the file
        // Parsing the file anew means a value counts only if it reached the disk; a key that was
        // not written gives an invalid QVariant, whose string is empty.
        QSettings file(userFile(), QSettings::IniFormat);
        file.setIniCodec("UTF-8");
        return file.value(key);
    }

    // click() runs the connected slots before it returns, so callers can check the result on the
    // next line.
    static void pressOk(Settings *dialog)
    {
        dialog->findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    }

    // Turns the state of a control into text by its type, so that one data table can cover labels,
    // boxes, sliders and buttons. A name that finds no widget passes through all the casts as
    // null.
    static QString shown(Settings *dialog, const QString &name)
    {
        QWidget *w = dialog->findChild<QWidget *>(name);
        if (auto *label = qobject_cast<QLabel *>(w))
            return label->text();
        if (auto *combo = qobject_cast<QComboBox *>(w))
            return combo->currentText();
        if (auto *slider = qobject_cast<QSlider *>(w))
            return QString::number(slider->value());
        if (auto *box = qobject_cast<QCheckBox *>(w))
            return box->isChecked() ? "checked" : "unchecked";
        if (auto *button = qobject_cast<QPushButton *>(w))
            return button->text();
        // Stands for the group of three radio buttons, not for one widget; the answer is the
        // object name of the checked one.
        if (name == "fps") {
            for (const char *button : {"fps30Button", "fps60Button", "fpsMaxButton"}) {
                if (dialog->findChild<QRadioButton *>(button)->isChecked())
                    return button;
            }
        }
        // No test expects this text, so a misspelt control name fails the comparison instead of
        // passing unnoticed.
        return "?";
    }

    // The label keeps its text from one test to the next, so a check that no warning came needs
    // clearToast first.
    static QString toastText() { return Toast::instance()->label()->text(); }
    static void clearToast() { Toast::instance()->label()->clear(); }

private slots:
    void init()
    {
        // Replacing the pointer also deletes the previous test's folder with its files.
        m_dir.reset(new QTemporaryDir);
        QDir().mkpath(userFolder());
        QDir().mkpath(m_dir->path() + "/sys");
        QDir().mkpath(m_dir->path() + "/logs");
        // These variables have to be set before loadConfig brings the configuration up, or it
        // would not look in the temporary folder.
        qputenv("QUIB_USER_CONFIG_PATH", userFolder().toLocal8Bit());
        qputenv("QUIB_SYS_CONFIG_PATH", (m_dir->path() + "/sys").toLocal8Bit());
        qputenv("QUIB_DEFAULT_LOG_PATH", (m_dir->path() + "/logs").toLocal8Bit());
        // Pins the system language, so that the English defaults hold on a machine set to another
        // language.
        Settings::setUiLanguagesForTesting({"en-US"});
    }

    // Also runs after a failed test, which may have left the shared dialog open.
    void cleanup()
    {
        if (Settings *open = Settings::currentInstance())
            open->close();
        // Closing the dialog only posts its deletion. No event loop runs here, so the posted
        // deletions are carried out by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!Settings::currentInstance());
        Settings::setUiLanguagesForTesting({});
        // Comes last, when no shared dialog is left, and while the temporary folder still exists,
        // because the reset writes the file there.
        Config::resetForTesting();
    }

    void defaults()
    {
        loadConfig(QString());
        Settings dialog;
        // Equal size, minimum and maximum mean that the user cannot resize the dialog.
        QCOMPARE(dialog.size(), QSize(800, 600));
        QCOMPARE(dialog.minimumSize(), QSize(800, 600));
        QCOMPARE(dialog.maximumSize(), QSize(800, 600));
        QCOMPARE(dialog.windowTitle(), QString("Settings"));
        QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
        QCOMPARE(shown(&dialog, "versionLabel"), QString("0.4.2.3"));
        QCOMPARE(shown(&dialog, "bitRateLabel"), QString("8 Mbps"));
        QCOMPARE(shown(&dialog, "resolutionLabel"), QString("720P"));
        QCOMPARE(shown(&dialog, "fps"), QString("fps60Button"));
        QCOMPARE(shown(&dialog, "showKeyAlphaSlider"), QString("75"));
        QCOMPARE(shown(&dialog, "showKeysAlphaLabel"), QString("75%"));
        QCOMPARE(shown(&dialog, "mouseSensitivitySlider"), QString("2"));
        QCOMPARE(shown(&dialog, "mouseSensitivityLabel"), QString("2"));
        QCOMPARE(shown(&dialog, "isShowKeyPosBtn"), QString("checked"));
        QCOMPARE(shown(&dialog, "isShowFpsBtn"), QString("unchecked"));
        QCOMPARE(shown(&dialog, "isShowStatsBtn"), QString("unchecked"));
        QCOMPARE(shown(&dialog, "bossKeyCBox"), QString("Ctrl+Alt+Q"));
        QCOMPARE(shown(&dialog, "orientationCBox"), QString("Natural"));
        QCOMPARE(shown(&dialog, "languageCBox"), QString("English"));
        QCOMPARE(shown(&dialog, "pushButton"), QString("-"));
        for (const char *hidden : {"isWinOnTopBtn", "isKeepScreenOnBtn"}) {
            auto *box = dialog.findChild<QCheckBox *>(hidden);
            // isHidden is asked, not isVisible: the dialog is never shown here, so isVisible would
            // be false for any child and prove nothing.
            QVERIFY(box->isHidden());
            QVERIFY(!box->isEnabled());
        }
        // The language names, in order, each with its code.
        auto *languages = dialog.findChild<QComboBox *>("languageCBox");
        // The count guards against an entry added at the end, which the loop over the codes would
        // not notice.
        QCOMPARE(languages->count(), 11);
        const QStringList codes = {"en", "zh", "zh_TW", "es", "pt", "ja", "ko", "ru", "ar", "in", "vi"};
        for (int i = 0; i < codes.size(); ++i)
            QCOMPARE(languages->itemData(i).toByteArray(), codes.at(i).toLatin1());
        QCOMPARE(languages->itemText(1), QString::fromUtf8("简体中文"));
        QCOMPARE(languages->itemText(8), QString::fromUtf8("العربية"));
        QCOMPARE(languages->itemText(10), QString::fromUtf8("Tiếng Việt"));

        pressOk(&dialog);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The two hidden boxes still have their values written, both true, although the user
        // cannot change them here. Resolution 1280 is what 720P is stored as, and alpha 0.75 is
        // slider position 75.
        const QList<QPair<QString, QVariant>> expected = {
            {"user/language", "en"},         {"user/BossKey", "Ctrl+Alt+Q"},
            {"user/WinOnTop", true},         {"user/KeepScreenOn", true},
            {"user/ShowFPS", false},         {"user/ShowStats", false},
            {"user/ShowKeysPosition", true}, {"user/GlobalMouseSensitivity", 2},
            {"user/BitRate", 8000000},       {"user/MaxFPS", 60},
            {"user/PhoneAcc", false},        {"user/ExtremeMode", false},
            {"user/ShowKeysAlpha", 0.75},    {"user/Resolution", 1280},
            {"user/Orientation", 0},
        };
        // Puts the values on disk; reading the file before this could miss what OK had stored.
        Config::resetForTesting();
        QSettings file(userFile(), QSettings::IniFormat);
        // Compared as text because an ini file gives its values back as strings: 0.75 as "0.75",
        // true as "true". A missing key would give an empty string and fail.
        for (const auto &entry : expected)
            QCOMPARE(file.value(entry.first).toString(), entry.second.toString());
        // The debug log is not a setting of OK.
        QVERIFY(!file.contains("base/DebugLog"));
    }

    // A stored value is shown as the control allows and OK stores what is shown.
    void loadAndSave_data()
    {
        // The stored column is the text of the [user] group, while key leaves out the group name,
        // which loadAndSave puts in front.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("savedValue");

        // An unknown rate goes to the last slider position, 6, which is 48 Mbps, and not to the
        // default of 8 Mbps.
        QTest::newRow("bit rate unknown") << "BitRate=123"
                                          << "bitRateLabel"
                                          << "48 Mbps"
                                          << "BitRate"
                                          << "48000000";
        QTest::newRow("bit rate known") << "BitRate=4000000"
                                        << "bitRateLabel"
                                        << "4 Mbps"
                                        << "BitRate"
                                        << "4000000";
        // 720P is stored as 1280, so 720 is not the number of any step, and the choice falls to
        // 480P, stored as 800.
        QTest::newRow("resolution unknown") << "Resolution=720"
                                            << "resolutionLabel"
                                            << "480P"
                                            << "Resolution"
                                            << "800";
        QTest::newRow("resolution max") << "Resolution=0"
                                        << "resolutionLabel"
                                        << "Max"
                                        << "Resolution"
                                        << "0";
        QTest::newRow("fps 30") << "MaxFPS=30"
                                << "fps"
                                << "fps30Button"
                                << "MaxFPS"
                                << "30";
        // An unlisted rate is not rounded to the nearest button: 45 and -5 both give 60, while 120
        // gives the maximum, which is stored as 0.
        QTest::newRow("fps 45") << "MaxFPS=45"
                                << "fps"
                                << "fps60Button"
                                << "MaxFPS"
                                << "60";
        QTest::newRow("fps -5") << "MaxFPS=-5"
                                << "fps"
                                << "fps60Button"
                                << "MaxFPS"
                                << "60";
        QTest::newRow("fps 0") << "MaxFPS=0"
                               << "fps"
                               << "fpsMaxButton"
                               << "MaxFPS"
                               << "0";
        QTest::newRow("fps 120") << "MaxFPS=120"
                                 << "fps"
                                 << "fpsMaxButton"
                                 << "MaxFPS"
                                 << "0";
        // Out of range on either side, 7 here and -1 below, falls back to index 0 and does not
        // stop at the nearest end.
        QTest::newRow("orientation 7") << "Orientation=7"
                                       << "orientationCBox"
                                       << "Natural"
                                       << "Orientation"
                                       << "0";
        QTest::newRow("orientation -1") << "Orientation=-1"
                                        << "orientationCBox"
                                        << "Natural"
                                        << "Orientation"
                                        << "0";
        QTest::newRow("orientation 2") << "Orientation=2"
                                       << "orientationCBox" << QString::fromUtf8("180°") << "Orientation"
                                       << "2";
        // The slider runs from 10 to 85: 0.95 becomes 95, is cut to 85 and saved as 0.85. At the
        // other end 0.05 becomes 5, is raised to 10 and saved as 0.1.
        QTest::newRow("alpha 0.95") << "ShowKeysAlpha=0.95"
                                    << "showKeysAlphaLabel"
                                    << "85%"
                                    << "ShowKeysAlpha"
                                    << "0.85";
        QTest::newRow("alpha 0.05") << "ShowKeysAlpha=0.05"
                                    << "showKeysAlphaLabel"
                                    << "10%"
                                    << "ShowKeysAlpha"
                                    << "0.1";
        // The product with 100 lies just below the integer and is truncated.
        QTest::newRow("alpha 0.29") << "ShowKeysAlpha=0.29"
                                    << "showKeysAlphaLabel"
                                    << "28%"
                                    << "ShowKeysAlpha"
                                    << "0.28";
        // In doubles 0.57 * 100 is about 56.99999999999999, so the conversion to int gives 56.
        // Rounding instead would show 57% and break these three rows.
        QTest::newRow("alpha 0.57") << "ShowKeysAlpha=0.57"
                                    << "showKeysAlphaLabel"
                                    << "56%"
                                    << "ShowKeysAlpha"
                                    << "0.56";
        QTest::newRow("alpha 0.58") << "ShowKeysAlpha=0.58"
                                    << "showKeysAlphaLabel"
                                    << "57%"
                                    << "ShowKeysAlpha"
                                    << "0.57";
        QTest::newRow("boss key unknown") << "BossKey=Foo"
                                          << "bossKeyCBox"
                                          << "Ctrl+Alt+Q"
                                          << "BossKey"
                                          << "Ctrl+Alt+Q";
        // Letter case counts in the match, so this text is treated like an unknown key and the
        // default is shown and saved.
        QTest::newRow("boss key other case") << "BossKey=alt+q"
                                             << "bossKeyCBox"
                                             << "Ctrl+Alt+Q"
                                             << "BossKey"
                                             << "Ctrl+Alt+Q";
        QTest::newRow("boss key known") << "BossKey=Alt+Shift+Q"
                                        << "bossKeyCBox"
                                        << "Alt+Shift+Q"
                                        << "BossKey"
                                        << "Alt+Shift+Q";
        // Unlike the bit rate, a sensitivity that is too high is cut to the top of its range, 9 to
        // 4.
        QTest::newRow("sensitivity clamped") << "GlobalMouseSensitivity=9"
                                             << "mouseSensitivityLabel"
                                             << "4"
                                             << "GlobalMouseSensitivity"
                                             << "4";
        QTest::newRow("language unknown") << "language=fr"
                                          << "languageCBox"
                                          << "English"
                                          << "language"
                                          << "en";
        // The whole code has to match: cutting it at the underscore would find "zh" and show the
        // simplified script.
        QTest::newRow("language zh_TW") << "language=zh_TW"
                                        << "languageCBox" << QString::fromUtf8("繁體中文") << "language"
                                        << "zh_TW";
        QTest::newRow("language in") << "language=in"
                                     << "languageCBox"
                                     << "Indonesia"
                                     << "language"
                                     << "in";
        // The one row where OK stores something other than what is shown: the box stays unchecked,
        // but with the statistics on, ShowFPS is saved as true.
        QTest::newRow("stats imply fps") << "ShowStats=true\nShowFPS=false"
                                         << "isShowFpsBtn"
                                         << "unchecked"
                                         << "ShowFPS"
                                         << "true";
    }

    void loadAndSave()
    {
        QFETCH(QString, stored);
        QFETCH(QString, control);
        QFETCH(QString, display);
        QFETCH(QString, key);
        QFETCH(QString, savedValue);
        loadConfig(stored);
        // Cleared before the dialog is built, so that a warning given while it loads its values is
        // caught by the last check.
        clearToast();
        Settings dialog;
        QCOMPARE(shown(&dialog, control), display);
        pressOk(&dialog);
        // The configuration is reset in here, so nothing that needs the loaded values may follow.
        QCOMPARE(saved("user/" + key).toString(), savedValue);
        // Loading a high value never warns.
        QCOMPARE(toastText(), QString());
    }

    void languageFollowsTheSystem_data()
    {
        QTest::addColumn<QStringList>("uiLanguages");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("code");
        // The list is in order of preference: de-DE has no translation and is passed over, and
        // pt-BR matches through its language part.
        QTest::newRow("first supported") << QStringList{"de-DE", "pt-BR"} << QString::fromUtf8("Português") << "pt";
        // Hong Kong and Taiwan lead to the traditional script, while zh-Hans-CN below leads to the
        // simplified one.
        QTest::newRow("zh-HK") << QStringList{"zh-HK"} << QString::fromUtf8("繁體中文") << "zh_TW";
        QTest::newRow("zh-TW") << QStringList{"zh-TW", "en"} << QString::fromUtf8("繁體中文") << "zh_TW";
        QTest::newRow("zh-Hans-CN") << QStringList{"zh-Hans-CN"} << QString::fromUtf8("简体中文") << "zh";
        QTest::newRow("none supported") << QStringList{"de-DE", "fr"} << "English"
                                        << "en";
        // The list keeps the old code for Indonesian.
        QTest::newRow("id is not in") << QStringList{"id-ID", "ru-RU"} << QString::fromUtf8("русский") << "ru";
    }

    void languageFollowsTheSystem()
    {
        QFETCH(QStringList, uiLanguages);
        QFETCH(QString, display);
        QFETCH(QString, code);
        // The choice is checked on its own first, so that a failure here can be told from one in
        // the dialog.
        QCOMPARE(Settings::languageFromUiLanguages(uiLanguages), code);
        loadConfig("language=");
        // Replaces the en-US that init had set, and must come before the dialog is built, since
        // the dialog picks its language then.
        Settings::setUiLanguagesForTesting(uiLanguages);
        Settings dialog;
        QCOMPARE(shown(&dialog, "languageCBox"), display);
        pressOk(&dialog);
        QCOMPARE(saved("user/language").toString(), code);
    }

    // One warning of each kind per instance: it survives Cancel (the instance is
    // reused) and comes again only in a new instance after the close button.
    void warningsOncePerInstance()
    {
        loadConfig(QString());
        clearToast();
        // A QPointer turns null when the dialog is deleted, which is how the end of the instance
        // is checked below.
        QPointer<Settings> first = Settings::sharedInstance();
        auto *bitRate = first->findChild<QSlider *>("bitRateSlider");
        auto *resolution = first->findChild<QSlider *>("resolutionSlider");

        // The bit rate warns from position 4 upwards: 3 is quiet here, 5 warns, and 4 warns in the
        // second instance.
        bitRate->setValue(3);
        QCOMPARE(toastText(), QString());
        bitRate->setValue(5);
        QCOMPARE(toastText(), QString("High bit rate may cause some phone connections to crash"));
        clearToast();
        bitRate->setValue(6);
        QCOMPARE(first->findChild<QLabel *>("bitRateLabel")->text(), QString("48 Mbps"));
        QCOMPARE(toastText(), QString());

        // The resolution warns later than the bit rate, with 5 still quiet and 6 giving the
        // warning.
        resolution->setValue(5);
        QCOMPARE(toastText(), QString());
        resolution->setValue(6);
        QCOMPARE(toastText(), QString("High resolutions may cause some phone connections to crash"));
        clearToast();

        first->reject();
        QCOMPARE(Settings::sharedInstance(), first.data());
        // Each slider goes down first, because setting the value it already has emits no change
        // and would test nothing.
        bitRate->setValue(2);
        bitRate->setValue(4);
        resolution->setValue(0);
        resolution->setValue(6);
        QCOMPARE(toastText(), QString());

        first->close();
        // The instance is given up as soon as it is closed, while the object itself lives until
        // the posted deletion is carried out.
        QCOMPARE(Settings::currentInstance(), nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());

        Settings *second = Settings::sharedInstance();
        second->findChild<QSlider *>("bitRateSlider")->setValue(4);
        QCOMPARE(toastText(), QString("High bit rate may cause some phone connections to crash"));
    }

    // A left click puts the slider where it was clicked, a third of a step to
    // the right; nothing else of the slider's own click handling gets in.
    void clickToPosition_data()
    {
        // The slider is 300 pixels wide with positions 0 to 6, so a step is 50 pixels. The value
        // goes up two thirds of the way into a step, at 33.3 pixels for the first: 33 gives 0 and
        // 34 gives 1.
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("expected");
        // The start differs from the expected value in the left-button rows, so a click that does
        // nothing fails; the right-button row expects its start to stay.
        QTest::newRow("middle") << 0 << 150 << int(Qt::LeftButton) << 3;
        QTest::newRow("left end") << 2 << 0 << int(Qt::LeftButton) << 0;
        QTest::newRow("last pixel of 0") << 2 << 33 << int(Qt::LeftButton) << 0;
        QTest::newRow("first pixel of 1") << 5 << 34 << int(Qt::LeftButton) << 1;
        QTest::newRow("right end") << 3 << 299 << int(Qt::LeftButton) << 6;
        QTest::newRow("right button") << 2 << 150 << int(Qt::RightButton) << 2;
    }

    void clickToPosition()
    {
        QFETCH(int, start);
        QFETCH(int, x);
        QFETCH(int, button);
        QFETCH(int, expected);
        loadConfig(QString());
        for (const char *name : {"bitRateSlider", "resolutionSlider"}) {
            Settings dialog;
            auto *slider = dialog.findChild<QSlider *>(name);
            // Fixed before the dialog is shown, so that the layout takes it into account; the
            // pixel numbers of the rows hold for this width alone.
            slider->setFixedWidth(300);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QCOMPARE(slider->width(), 300);
            slider->setValue(start);
            // Setting the start value can itself warn, as 5 does for the bit rate, so the toast is
            // cleared between that and the click.
            clearToast();
            QTest::mouseClick(slider, Qt::MouseButton(button), {}, QPoint(x, slider->height() / 2));
            QCOMPARE(slider->value(), expected);
            // No warning passes by on the way: the click never visits a high value.
            if (expected < 4)
                QCOMPARE(toastText(), QString());
        }
    }

    // The debug-log switch acts at once and Cancel does not undo it.
    void debugLogSwitch()
    {
        loadConfig(QString());
        const QString runLog = m_dir->path() + "/logs/run.log";
        // Qt hands out the current message handler only when another is installed, so null is
        // installed for a moment and the test's handler is put straight back.
        QtMessageHandler testHandler = qInstallMessageHandler(nullptr);
        qInstallMessageHandler(testHandler);

        Settings *dialog = Settings::sharedInstance();
        auto *button = dialog->findChild<QPushButton *>("pushButton");
        QCOMPARE(button->text(), QString("-"));
        // Takes effect without OK: the message below must already reach the log file.
        button->click();
        QCOMPARE(button->text(), QString("+"));
        qDebug("line after the switch");
        dialog->reject();
        QVERIFY(Config::instance()->getDebugLog());
        const QString text = QString::fromUtf8(QuibTest::readFile(runLog));
        // The text is matched with what surrounds it, the end of a bracketed prefix in front and a
        // CR LF line end behind.
        QVERIFY2(text.contains("] line after the switch\r\n"), qPrintable(text));

        // The button is still valid, because reject keeps the shared dialog and its children.
        button->click();
        QCOMPARE(button->text(), QString("-"));
        QVERIFY(!Config::instance()->getDebugLog());
        // Gives the messages back to the handler that was in place when the test began.
        qInstallMessageHandler(testHandler);
        qDebug("line after switching off");
        QVERIFY(!QString::fromUtf8(QuibTest::readFile(runLog)).contains("switching off"));

        // A new instance starts at "-" whatever is stored.
        button->click();
        dialog->close();
        qInstallMessageHandler(testHandler);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(Config::instance()->getDebugLog());
        // The configuration still has the log on, as the line above checks, so the text "-" does
        // not come from the stored state.
        QCOMPARE(Settings::sharedInstance()->findChild<QPushButton *>("pushButton")->text(), QString("-"));
    }

    void mobileModeExplanation()
    {
        loadConfig(QString());
        Settings dialog;
        QString title;
        QString firstButtonText;
        QSize size;
        bool animated = false;
        // The captured references stay valid because the emit below does not return until the
        // explanation is closed. Values are only gathered here and compared afterwards, since a
        // failing check inside the lambda would leave just the lambda.
        whenModal([&](QWidget *modal) {
            auto *message = qobject_cast<CountDownImageMessageDialog *>(modal);
            if (!message)
                return;
            title = message->windowTitle();
            size = message->size();
            animated = message->movie() && message->movie()->isValid();
            firstButtonText = message->findChild<QDialogButtonBox *>()->buttons().value(0)->text();
            // Ends the modal loop; without it the emit would not return.
            message->done(QDialog::Accepted);
        });
        // Emitting the label's signal stands in for a click on the link, so the test needs no
        // position within the text.
        emit dialog.findChild<QLabel *>("mobileModeLabel")->linkActivated("#mobile");
        QCOMPARE(title, QString("Mobile mode, no lag"));
        QCOMPARE(size, QSize(360, 480));
        QVERIFY(animated);
        QCOMPARE(firstButtonText, QString("5"));
    }

    // The openers' road: OK shows the restart notice; the close button ends the
    // instance and shows nothing.
    void openModal()
    {
        loadConfig("BitRate=2000000");
        QString notice;
        bool frameless = false;
        // The -1 means not measured: the range checks below reject it, so the test fails if the
        // message box never came up.
        int groundGray = -1;
        int textGray = -1;
        int offCentre = -1;
        bool secondOpenReturned = false;
        whenModal([&](QWidget *modal) {
            auto *settings = qobject_cast<Settings *>(modal);
            QVERIFY(settings);
            // A second press while it runs only raises it.
            secondOpenReturned = Settings::openModal(nullptr, "second") == QDialog::Rejected;
            // Position 1 is 4 Mbps, which has to be in the configuration as 4000000 at the end.
            settings->findChild<QSlider *>("bitRateSlider")->setValue(1);
            // Armed before OK is pressed. The settings dialog is passed as the one to skip, or it
            // could be taken for the message box while it is still the active modal widget.
            whenModal(
                [&](QWidget *box) {
                    auto *message = qobject_cast<QMessageBox *>(box);
                    QVERIFY(message);
                    notice = message->text();
                    QCOMPARE(message->buttons().size(), 1);
                    // Looked at here, checked once the box is answered.
                    frameless = message->windowFlags() & Qt::FramelessWindowHint;
                    // The box is drawn into an image and sampled 4 pixels below its top edge at
                    // half its width, so the real ground is measured and not just a palette entry.
                    const QImage picture = message->grab().toImage();
                    groundGray = qGray(picture.pixel(picture.width() / 2, 4));
                    // This is the object name Qt gives the text label of a message box. If it is
                    // not found, the gray stays at -1 and the check fails.
                    if (QLabel *text = message->findChild<QLabel *>("qt_msgbox_label"))
                        textGray = qGray(text->palette().color(QPalette::WindowText).rgb());
                    const QPoint middle = QGuiApplication::primaryScreen()->availableGeometry().center();
                    // The horizontal and vertical distances added up; the limit of 4 below leaves
                    // room for rounding when the centres are worked out.
                    offCentre = (message->frameGeometry().center() - middle).manhattanLength();
                    // Has to come last, because the click closes the box that was being measured.
                    message->button(QMessageBox::Ok)->click();
                },
                settings);
            pressOk(settings);
        });
        QCOMPARE(Settings::openModal(nullptr, "Need to restart for the setting to take effect"),
                 int(QDialog::Accepted));
        // The second call came back while the first was running, and its text "second" did not
        // replace the notice compared next.
        QVERIFY(secondOpenReturned);
        QCOMPARE(notice, QString("Need to restart for the setting to take effect"));
        // Frameless and dark like the program's other windows, its text light on
        // the dark ground, and in the middle of the screen, where a window manager
        // might not place a frameless window.
        QVERIFY(frameless);
        QVERIFY2(groundGray >= 0 && groundGray < 60, qPrintable(QString::number(groundGray)));
        QVERIFY2(textGray > 180, qPrintable(QString::number(textGray)));
        QVERIFY2(offCentre >= 0 && offCentre <= 4, qPrintable(QString::number(offCentre)));
        QCOMPARE(Config::instance()->getBitRate(), 4000000);
        // After OK the instance is only hidden, ready to be used again; the close button further
        // down is what ends it.
        QPointer<Settings> kept = Settings::currentInstance();
        QVERIFY(kept);
        QVERIFY(!kept->isVisible());

        // Answers one dialog and no more. If a notice followed the close, nobody would press its
        // button and openModal would not return.
        whenModal([](QWidget *modal) { modal->close(); });
        QCOMPARE(Settings::openModal(nullptr, "unused"), int(QDialog::Rejected));
        QCOMPARE(Settings::currentInstance(), nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(kept.isNull());
    }
};

// The test class is declared in a .cpp file, so the output of moc for it has to be included here
// as well.
QUIB_TEST_MAIN(TestSettings)
#include "tst_settings.moc"
