/*
 * Checks the picture dialog and its count-down variant through what a caller or user can observe:
 * child widgets looked up by object name, window flags, button state and signals. The main
 * count-down test takes the dialog's timer id from the event dispatcher and sends the timer events
 * itself, so a count of five passes without waiting; another test lets the real timer run. The
 * rest covers picture loading, hidden empty labels and ownership after closing. Names such as
 * buttonBox and imageLabel are part of what is tested, so renaming one in the dialog means
 * changing it here.
 */
#include "foundation/widgets/imagemessagedialog.h"
#include "support/testmain.h"

#include <QAbstractEventDispatcher>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMovie>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

const char *const kGif = ":/assets/images/mouse-cursor.gif";
const char *const kPng = ":/assets/images/sound_transfer.png";

// Only timers registered for this very object are listed. One held by a child object, such as a
// QTimer member, would be missing.
QList<int> timerIds(QObject *object)
{
    QList<int> ids;
    const auto timers = QAbstractEventDispatcher::instance()->registeredTimers(object);
    for (const auto &info : timers)
        ids << info.timerId;
    return ids;
}

// Stands in for one second passing on the dialog's own timer.
void tick(QObject *dialog, int timerId)
{
    // sendEvent() delivers at once and takes no ownership, so the event can live on the stack and
    // its handler has finished when tick() returns.
    QTimerEvent event(timerId);
    QCoreApplication::sendEvent(dialog, &event);
}

} // namespace

class TestMessageDialogs : public QObject
{
    Q_OBJECT
private slots:
    void countDown_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QStringList>("texts");
        // The texts run from the first caption to the last, so a count of n gives n + 1 entries: 3
        // gives "3", "2", "1", "OK".
        QTest::newRow("3") << 3 << QStringList{"3", "2", "1", "OK"};
        QTest::newRow("5") << 5 << QStringList{"5", "4", "3", "2", "1", "OK"};
        // Zero and negative values fall back to a count of three instead of enabling the button at
        // once.
        QTest::newRow("0 counts 3") << 0 << QStringList{"3", "2", "1", "OK"};
        QTest::newRow("-2 counts 3") << -2 << QStringList{"3", "2", "1", "OK"};
    }
    void countDown()
    {
        QFETCH(int, seconds);
        QFETCH(QStringList, texts);
        CountDownImageMessageDialog dialog("Title", "Description", kPng, seconds);
        QCOMPARE(dialog.objectName(), QString("CountDownImageMessageDialog"));
        QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
        auto *box = dialog.findChild<QDialogButtonBox *>("buttonBox");
        QCOMPARE(box->buttons().size(), 1);
        QPushButton *button = qobject_cast<QPushButton *>(box->buttons().first());
        QCOMPARE(box->buttonRole(button), QDialogButtonBox::AcceptRole);

        const QList<int> timers = timerIds(&dialog);
        QCOMPARE(timers.size(), 1);
        // Kept from before the loop, because the timer is gone once the count ends and the stray
        // event below still needs its id.
        const int id = timers.first();

        // With 3 seconds, i = 0 to 2 expect "3", "2", "1" on a disabled button, each followed by a
        // tick; i = 3 expects an enabled "OK" and sends none. No event loop runs in here, so the
        // real timer cannot add a step.
        for (int i = 0; i < texts.size(); ++i) {
            QCOMPARE(button->text(), texts.at(i));
            QCOMPARE(button->isEnabled(), i == texts.size() - 1);
            if (i < texts.size() - 1) {
                // A timer that is not the count-down's changes nothing.
                tick(&dialog, id + 1000);
                QCOMPARE(button->text(), texts.at(i));
                tick(&dialog, id);
            }
        }
        QVERIFY(!timerIds(&dialog).contains(id));
        // A stray event with the old id after the end does not count further.
        tick(&dialog, id);
        QCOMPARE(button->text(), QString("OK"));

        QSignalSpy accepted(&dialog, &QDialog::accepted);
        button->click();
        QCOMPARE(accepted.count(), 1);
    }

    void countDownRunsOnItsOwn()
    {
        CountDownImageMessageDialog dialog(QString(), QString(), kPng, 1);
        QAbstractButton *button = dialog.findChild<QDialogButtonBox *>("buttonBox")->buttons().first();
        QCOMPARE(button->text(), QString("1"));
        // The retry loop processes events, which lets the real timer fire; 5000 ms is only the
        // upper limit.
        QTRY_COMPARE_WITH_TIMEOUT(button->text(), QString("OK"), 5000);
        QVERIFY(button->isEnabled());
    }

    void picture_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("animated");
        // Compared only in rows that are not animated, so its value in the gif rows has no effect.
        QTest::addColumn<bool>("hasPicture");
        QTest::newRow("gif") << "guide.gif" << kGif << true << false;
        QTest::newRow("upper-case GIF") << "GUIDE.GIF" << kGif << true << false;
        QTest::newRow("png") << "picture.png" << kPng << false << true;
        QTest::newRow("missing file") << "missing.png" << QString() << false << false;
    }
    void picture()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, source);
        QFETCH(bool, animated);
        QFETCH(bool, hasPicture);
        // Declared before the dialog and so destroyed after it: the file stays in place while a
        // running movie may still read it.
        QTemporaryDir dir;
        const QString path = dir.filePath(fileName);
        if (!source.isEmpty())
            QVERIFY(QFile::copy(source, path));

        ImageMessageDialog dialog("Title", "Description", path, true);
        auto *image = dialog.findChild<QLabel *>("imageLabel");
        QCOMPARE(dialog.movie() != nullptr, animated);
        if (animated) {
            QCOMPARE(image->movie(), dialog.movie());
            QCOMPARE(dialog.movie()->state(), QMovie::Running);
            QVERIFY(dialog.movie()->frameCount() > 1);
        } else {
            QCOMPARE(!image->pixmap(Qt::ReturnByValue).isNull(), hasPicture);
        }
    }

    void emptyTextsHideTheirLabels()
    {
        ImageMessageDialog dialog(QString(), QString(), kPng, false);
        // isVisible() is false for every child of a window that is not shown, so without this call
        // the checks for hidden labels would prove nothing.
        dialog.show();
        QVERIFY(!dialog.findChild<QLabel *>("titleLabel")->isVisible());
        QVERIFY(!dialog.findChild<QLabel *>("descLabel")->isVisible());
        QVERIFY(!dialog.findChild<QDialogButtonBox *>("buttonBox")->isVisible());
        QVERIFY(dialog.findChild<QLabel *>("imageLabel")->isVisible());
        QCOMPARE(dialog.windowTitle(), QString());
        QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));

        ImageMessageDialog texts("Install App?", "This app transmits sound.", kPng, true);
        texts.show();
        QCOMPARE(texts.findChild<QLabel *>("titleLabel")->text(), QString("Install App?"));
        QVERIFY(texts.findChild<QLabel *>("descLabel")->isVisible());
        QCOMPARE(texts.findChild<QDialogButtonBox *>("buttonBox")->buttons().size(), 2);
        QCOMPARE(texts.property("class").toString(), QString("bg-box-lv0"));
    }

    // The caller owns the dialog: closing it ends exec() but never deletes it.
    void closeLeavesDialogToItsOwner()
    {
        QPointer<ImageMessageDialog> dialog = new ImageMessageDialog("Title", QString(), kGif, true);
        // exec() blocks, so the close is queued to run inside its event loop.
        QTimer::singleShot(0, dialog, [&] { dialog->close(); });
        QCOMPARE(dialog->exec(), int(QDialog::Rejected));
        // processEvents() alone may leave deferred deletions pending. Sending them explicitly
        // makes a deleteLater() on the dialog show up in the check below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QVERIFY(!dialog.isNull());
        delete dialog;
        QVERIFY(dialog.isNull());
    }
};

QUIB_TEST_MAIN(TestMessageDialogs)
#include "tst_messagedialogs.moc"
