#include "foundation/widgets/toast.h"
#include "support/privatexmain.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>

#include <functional>

class TestToast : public QObject
{
    Q_OBJECT
private slots:
    void toRgba_data()
    {
        QTest::addColumn<QString>("color");
        QTest::addColumn<QString>("expected");
        QTest::newRow("error preset") << "F26140cc"
                                      << "rgba(242,97,64,204);";
        QTest::newRow("lower and upper case") << "eea538CC"
                                              << "rgba(238,165,56,204);";
        QTest::newRow("six digits are opaque") << "70B603"
                                               << "rgba(112,182,3,255);";
        QTest::newRow("seven digits: alpha still missing") << "0000001"
                                                           << "rgba(0,0,0,255);";
        QTest::newRow("pair not hexadecimal") << "zz10FF80"
                                              << "rgba(0,16,255,128);";
        QTest::newRow("sign is not a digit") << "+1FFFFFF"
                                             << "rgba(0,255,255,255);";
        QTest::newRow("short text") << "F2"
                                    << "rgba(242,0,0,255);";
        QTest::newRow("empty") << ""
                               << "rgba(0,0,0,255);";
    }
    void toRgba()
    {
        QFETCH(QString, color);
        QFETCH(QString, expected);
        QCOMPARE(Toast::toRgba(color), expected);
    }

    // A second toast replaces the first at once and keeps its own time.
    void secondToastReplacesFirst()
    {
        Toast *toast = Toast::instance();
        QCOMPARE(Toast::instance(), toast);
        toast->showInfo("first message", 3000);
        QVERIFY(QTest::qWaitForWindowExposed(toast->window()));
        QTest::qWait(100);

        toast->showError("second", 500);
        QElapsedTimer sinceSecond;
        sinceSecond.start();
        QCOMPARE(toast->label()->text(), QString("second"));
        const int expectedWidth = QFontMetrics(toast->label()->font()).boundingRect("second").width() + 30;
        QCOMPARE(toast->window()->width(), expectedWidth);
        QCOMPARE(toast->label()->width(), expectedWidth);
        QVERIFY(toast->window()->styleSheet().contains("rgba(242,97,64,204);"));
        // The bar shows the second toast's colour, not the first one's black.
        const QColor bar = toast->label()->grab().toImage().pixelColor(2, 15);
        QVERIFY2(bar.red() > 200 && bar.green() < 130 && bar.blue() < 100, qPrintable(bar.name()));
        QVERIFY(toast->window()->isVisible());

        QTRY_VERIFY_WITH_TIMEOUT(!toast->window()->isVisible(), 5000);
        // Hidden at the second toast's deadline: not earlier, and well before
        // the first one's (3000 ms after it was shown).
        QVERIFY2(sinceSecond.elapsed() >= 450, qPrintable(QString::number(sinceSecond.elapsed())));
        QVERIFY2(sinceSecond.elapsed() < 2800, qPrintable(QString::number(sinceSecond.elapsed())));
    }

    // A toast stays its whole time: a coarse timer may fire up to 5 % early.
    void hidesNotBeforeItsTime()
    {
        Toast *toast = Toast::instance();
        QElapsedTimer clock;
        qint64 hiddenAt = -1;
        QWidget *window = toast->window();
        struct Filter : QObject
        {
            std::function<void()> onHide;
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::Hide)
                    onHide();
                return false;
            }
        } filter;
        filter.onHide = [&] { hiddenAt = clock.elapsed(); };
        window->installEventFilter(&filter);
        for (int round = 0; round < 3; ++round) {
            hiddenAt = -1;
            clock.start();
            toast->showInfo("saved", 500);
            QTRY_VERIFY_WITH_TIMEOUT(hiddenAt >= 0, 5000);
            QVERIFY2(hiddenAt >= 500, qPrintable(QString("hidden after %1 ms").arg(hiddenAt)));
        }
        window->removeEventFilter(&filter);
    }

    void emptyTextIsThirtyWideAndCentred()
    {
        Toast *toast = Toast::instance();
        toast->showWarning(QString(), 200);
        QCOMPARE(toast->window()->width(), 30);
        QCOMPARE(toast->window()->height(), 60);
        const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
        QCOMPARE(toast->window()->x(), desktop.x() + (desktop.width() - 30) / 2);
        QCOMPARE(toast->window()->y(), desktop.y() + (desktop.height() - 60) / 2);
        QTRY_VERIFY(!toast->window()->isVisible());
    }

    void textShowsAsTyped()
    {
        Toast *toast = Toast::instance();
        toast->showInfo("<b>Scene</b> & more", 200);
        QCOMPARE(toast->label()->textFormat(), Qt::PlainText);
        QCOMPARE(toast->label()->text(), QString("<b>Scene</b> & more"));
        QCOMPARE(toast->window()->width(),
                 QFontMetrics(toast->label()->font()).boundingRect("<b>Scene</b> & more").width() + 30);
        QTRY_VERIFY(!toast->window()->isVisible());
    }

    // A text wider than the screen wraps inside it; the bar holds every line.
    void longTextWrapsOnScreen()
    {
        Toast *toast = Toast::instance();
        QString text;
        for (int i = 0; i < 12; ++i)
            text += QString("The phone %1 waits for your permission on its screen. ").arg(i);
        const QFontMetrics metrics(toast->label()->font());
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(metrics.boundingRect(text).width() > screen.width());

        toast->showError(text, 300);
        QWidget *window = toast->window();
        QLabel *label = toast->label();
        QVERIFY(screen.contains(window->geometry()));
        QVERIFY(label->wordWrap());
        QCOMPARE(label->text(), text);
        // Every line fits in the bar as Qt lays it out.
        QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                 qPrintable(QString("%1 > %2").arg(label->heightForWidth(label->width())).arg(label->height())));
        QVERIFY(label->height() > 2 * metrics.height());
        QTRY_VERIFY(!window->isVisible());

        // A short one is one line again, as wide as its text.
        toast->showInfo("saved", 200);
        QVERIFY(!label->wordWrap());
        QCOMPARE(window->width(), metrics.boundingRect("saved").width() + 30);
        QCOMPARE(window->height(), 60);
        QTRY_VERIFY(!window->isVisible());
    }

    // A few sentences on a wide screen wrap at a measure that reads well
    // rather than running across the whole screen, and stay up long enough to
    // be read; a short note keeps the time it was given.
    void sentencesWrapAtAReadableMeasure()
    {
        Toast *toast = Toast::instance();
        const QFontMetrics metrics(toast->label()->font());
        const int measure = metrics.averageCharWidth() * 100 + 30;
        // Half as long again as the measure: one line would fit the screen.
        const QStringList words = QString("You cannot write to QUIB+'s folder /opt/quib, so QUIB+ cannot update "
                                          "itself there. Move QUIB+ into a folder of its own inside one you can "
                                          "write to, such as /home/ann/Apps/QUIB+, or install the new version from "
                                          "the download page.")
                                      .split(' ');
        QString text;
        for (const QString &word : words) {
            if (metrics.boundingRect(text + ' ' + word).width() + 30 > measure * 3 / 2)
                break;
            text += (text.isEmpty() ? "" : " ") + word;
        }
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(metrics.boundingRect(text).width() + 30 > measure);
        QVERIFY(metrics.boundingRect(text).width() + 30 < screen.width() - 80);

        toast->showWarning(text, 300);
        QLabel *label = toast->label();
        QVERIFY(label->wordWrap());
        // About 100 letters a line at most, and the bar holds every line.
        QVERIFY2(toast->window()->width() <= measure, qPrintable(QString::number(toast->window()->width())));
        QVERIFY(label->heightForWidth(label->width()) <= label->height());
        QTRY_VERIFY(!toast->window()->isVisible());

        // A careful reader needs well over the 6 s a short note gets.
        QVERIFY(toast->readingTime(text, 6000) > 9000);
        QCOMPARE(toast->readingTime("saved", 3000), 3000);
        QCOMPARE(toast->readingTime(text.repeated(10), 6000), 30000);
    }

    // The device window keeps the keyboard while a toast comes and goes.
    void activeWindowKeepsFocus()
    {
        QWidget game;
        auto *layout = new QVBoxLayout(&game);
        auto *edit = new QLineEdit(&game);
        layout->addWidget(edit);
        game.resize(300, 200);
        game.show();
        game.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&game));
        edit->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(edit));

        Toast *toast = Toast::instance();
        QVERIFY(toast->window()->testAttribute(Qt::WA_ShowWithoutActivating));
        QVERIFY(toast->window()->windowFlags() & Qt::WindowDoesNotAcceptFocus);
        toast->showSuccess("connected", 300);
        QVERIFY(QTest::qWaitForWindowExposed(toast->window()));
        QTest::qWait(100);
        QCOMPARE(QApplication::activeWindow(), &game);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(edit));

        QTest::keyClicks(edit, "wasd");
        QCOMPARE(edit->text(), QString("wasd"));
        QTRY_VERIFY(!toast->window()->isVisible());
        QCOMPARE(QApplication::activeWindow(), &game);
    }
};

QUIB_PRIVATE_X_TEST_MAIN(TestToast)
#include "tst_toast.moc"
