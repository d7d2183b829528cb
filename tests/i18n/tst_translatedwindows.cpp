// The program's windows in a translation, as the player sees them: no word of
// the program is left in English (a text that does not go through the
// translation, or that is looked up in another context than the one it is
// translated in, shows in English), no text is cut off by the room the layout
// gives it, and a right-to-left language lays the windows out right to left.
#include "programwindows.h"

#include "foundation/config/config.h"
#include "panels/propertysetting.h"
#include "shell/translation.h"
#include "support/testmain.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocument>
#include <QTreeWidget>

namespace {

// Latin words a translated window may show: key and mouse-button names, the
// script language's commands, product and technical names, units, and the
// texts of this test's own key map and package.
const QSet<QString> kKept = {
    // keys and mouse buttons
    "Esc", "Tab", "Caps", "CapsLock", "Backsp", "Enter", "Return", "Shift", "Ctrl", "Ctr", "Sht", "Alt", "Win", "Space",
    "LMB", "RMB", "MMB", "FMB", "BMB", "WhlUp", "WhlDn", "WASD",
    // script commands
    "click", "delay", "enter", "exit", "shooting", "activate", "Drive",
    // names
    "QUIB", "Android", "Xiaomi", "OpenGL", "PUBG", "Mobile", "USB", "Wi", "Fi", "Wifi", "APK", "QR", "Debian",
    // adb, and the command and package that install what it needs
    "adb", "sudo", "apt", "install", "android", "sdk", "platform", "tools", "common",
    // adb's commands that start and restart its server, the variables that tell
    // where it is, and the README
    "start", "server", "kill", "ANDROID", "ADB", "SERVER", "ADDRESS", "PORT", "localhost", "README",
    // units and abbreviations shown as such ("OK" is Japanese as well)
    "FPS", "Mbps", "ms", "kB", "Df", "OK",
    // this test's data and the vendor's addresses
    "com", "example", "game", "https", "api", "quib", "zovo"};

// Widgets whose text is data rather than words: the language list names each
// language in itself, and the colour picker shows a colour code.
const QSet<QString> kDataWidgets = {"languageCBox", "currPosColorLabel"};

QString plain(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    QTextDocument doc;
    doc.setHtml(text);
    return doc.toPlainText();
}

QStringList textsOf(QWidget *w)
{
    QStringList texts;
    // The panels are windows only here: the program shows them in the editor.
    if (w->isWindow() && !qobject_cast<PropertySetting *>(w))
        texts << w->windowTitle();
    texts << w->toolTip();
    if (auto *label = qobject_cast<QLabel *>(w))
        texts << plain(label->text());
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        texts << button->text();
    if (auto *box = qobject_cast<QGroupBox *>(w))
        texts << box->title();
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        texts << edit->placeholderText();
    if (auto *edit = qobject_cast<QPlainTextEdit *>(w))
        texts << edit->placeholderText();
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
    }
    if (auto *tree = qobject_cast<QTreeWidget *>(w)) {
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            texts << (*it)->text(0);
    }
    if (qobject_cast<QMenu *>(w) || qobject_cast<QMenuBar *>(w)) {
        for (QAction *action : w->actions())
            texts << action->text() << action->toolTip();
    }
    return texts;
}

QString where(const QString &window, const QWidget *w)
{
    return window + "/" +
           (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
}

// Latin words of the program's own that a text in a non-Latin script still shows.
QStringList englishLeft(const QString &window, QWidget *top)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    QStringList problems;
    QList<QWidget *> widgets = top->findChildren<QWidget *>();
    widgets.prepend(top);
    for (QWidget *w : qAsConst(widgets)) {
        if (kDataWidgets.contains(w->objectName()))
            continue;
        for (QString text : textsOf(w)) {
            // A path the program shows (between the marks that keep it left to
            // right) is data: the program's own folders have Latin names.
            static const QRegularExpression path(QStringLiteral("\u200E/[^\u200E]*\u200E"));
            text.remove(path);
            for (auto it = word.globalMatch(text); it.hasNext();) {
                if (!kKept.contains(it.next().captured())) {
                    problems << QStringLiteral("English left: %1: \"%2\"").arg(where(window, w), text);
                    break;
                }
            }
        }
    }
    return problems;
}

// Texts that do not get the room they need. A label that elides on its own
// (the device window's title) is no fault.
QStringList cutOff(const QString &window, QWidget *top)
{
    QStringList problems;
    for (QWidget *w : top->findChildren<QWidget *>()) {
        if (!w->isVisible() || w->objectName() == QLatin1String("title"))
            continue;
        int need = 0;
        if (auto *tree = qobject_cast<QTreeWidget *>(w)) {
            // The property names: the view shortens one that does not fit.
            const int names = static_cast<QAbstractItemView *>(tree)->sizeHintForColumn(0);
            if (tree->columnWidth(0) + 1 < names)
                problems << QStringLiteral("names cut off: %1 gives %2 of %3")
                                .arg(where(window, w))
                                .arg(tree->columnWidth(0))
                                .arg(names);
            continue;
        }
        if (auto *label = qobject_cast<QLabel *>(w)) {
            if (label->text().isEmpty())
                continue;
            if (label->wordWrap()) {
                if (label->height() + 1 < label->heightForWidth(label->width()))
                    problems << QStringLiteral("cut off below: %1: \"%2\"").arg(where(window, w), plain(label->text()));
                continue;
            }
            need = label->minimumSizeHint().width();
        } else if (auto *button = qobject_cast<QPushButton *>(w)) {
            // A push button's size hint is at least 80 wide; what must fit is
            // its text beside its icon.
            if (button->text().isEmpty())
                continue;
            need = button->fontMetrics().horizontalAdvance(button->text()) + 2 +
                   (button->icon().isNull() ? 0 : button->iconSize().width() + 4);
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            if (button->text().isEmpty())
                continue;
            need = button->sizeHint().width();
        } else {
            continue;
        }
        if (w->width() + 1 < need)
            problems << QStringLiteral("cut off: %1 is %2 wide of %3: \"%4\"")
                            .arg(where(window, w))
                            .arg(w->width())
                            .arg(need)
                            .arg(textsOf(w).join(' ').trimmed());
    }
    return problems;
}

} // namespace

class TestTranslatedWindows : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        qputenv("QUIB_API_BASE_URL", "https://127.0.0.1:1");
        Config::instance()->init();
        Config::instance()->setBossKey("none");
    }

    void windows_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("nonLatin");
        QTest::addColumn<bool>("rightToLeft");
        // English is the look the translations keep. The English left over
        // shows in the languages of other scripts; Arabic runs right to left.
        QTest::newRow("en") << "en" << false << false;
        QTest::newRow("zh") << "zh" << true << false;
        QTest::newRow("zh_TW") << "zh_TW" << true << false;
        QTest::newRow("es") << "es" << false << false;
        QTest::newRow("pt") << "pt" << false << false;
        QTest::newRow("ja") << "ja" << true << false;
        QTest::newRow("ko") << "ko" << true << false;
        QTest::newRow("ru") << "ru" << true << false;
        QTest::newRow("ar") << "ar" << true << true;
        QTest::newRow("in") << "in" << false << false;
        QTest::newRow("vi") << "vi" << false << false;
    }

    void windows()
    {
        QFETCH(QString, code);
        QFETCH(bool, nonLatin);
        QFETCH(bool, rightToLeft);
        QVERIFY(installTranslation(code));
        QCOMPARE(QGuiApplication::isRightToLeft(), rightToLeft);

        QStringList problems;
        {
            ProgramWindows::Windows windows(m_dir.path());
            QVERIFY(!windows.shown().isEmpty());
            // Where a child sits on screen, from the left.
            const auto left = [&](const QString &window, const char *child) {
                for (const ProgramWindows::Shown &shown : windows.shown()) {
                    if (shown.name == window) {
                        auto *w = shown.widget->findChild<QWidget *>(QLatin1String(child));
                        return w ? w->mapToGlobal(QPoint(0, 0)).x() : -1;
                    }
                }
                return -1;
            };
            // The keyboard keeps its keys where they are; the launcher's tool
            // bar turns with the language (its close button ends the row).
            QVERIFY(left("key-picker", "keyEscRadio") < left("key-picker", "keyF1Radio"));
            QCOMPARE(left("launcher", "closeBtn") < left("launcher", "settingBtn"), rightToLeft);
            // Notes are set in italics, except in Arabic script, which has none
            // (and whose letters the oblique faces of common fonts lack).
            for (const ProgramWindows::Shown &shown : windows.shown()) {
                if (shown.name == QLatin1String("settings"))
                    QCOMPARE(shown.widget->findChild<QLabel *>("extremeNote")->font().italic(), !rightToLeft);
            }
            // The windows built for a message show it.
            const QHash<QString, QString> messages = {{"launcher-hint-adb", "hintTextLabel"},
                                                      {"launcher-hint-unauthorized", "hintTextLabel"},
                                                      {"launcher-hint-permission", "hintTextLabel"},
                                                      {"launcher-devices-hint", "hintLabel"},
                                                      {"launcher-hint-no-server", "hintTextLabel"},
                                                      {"launcher-hint-not-adb", "hintTextLabel"},
                                                      {"editor-phone-gone", "phoneGoneLabel"},
                                                      {"editor-phone-back", "phoneGoneLabel"},
                                                      {"device-extreme-no-viewer", "viewerMessage"},
                                                      {"key-mapping-offline", "offlinePage"},
                                                      {"launcher-connect-failed-file", "connectingText"},
                                                      {"launcher-connecting-push", "connectingProgress"}};
            for (const ProgramWindows::Shown &shown : windows.shown()) {
                if (!messages.contains(shown.name))
                    continue;
                auto *message = shown.widget->findChild<QWidget *>(messages.value(shown.name));
                QVERIFY2(message && message->isVisible(), qPrintable(shown.name));
            }
            for (const ProgramWindows::Shown &shown : windows.shown()) {
                QVERIFY2(shown.widget && shown.widget->isVisible(), qPrintable(shown.name));
                if (nonLatin)
                    problems << englishLeft(shown.name, shown.widget);
                problems << cutOff(shown.name, shown.widget);
                // The device window and the keyboard of the key picker keep
                // their places; every other window turns with the language.
                if (shown.name.startsWith("device"))
                    QVERIFY(!shown.widget->isRightToLeft());
                else
                    QCOMPARE(shown.widget->isRightToLeft(), rightToLeft);
            }
        }
        problems.removeDuplicates();
        // The test's message is cut short when long: each is told in full too.
        for (const QString &problem : qAsConst(problems))
            qWarning().noquote() << problem;
        QVERIFY2(problems.isEmpty(), qPrintable(code + ":\n  " + problems.join("\n  ")));
    }
};

QUIB_TEST_MAIN_WEBENGINE(TestTranslatedWindows)
#include "tst_translatedwindows.moc"
