/*
 * Drives the download progress dialog and the new-version notice by calling their slots and
 * clicking their buttons, then reads the result back from child widgets found by object name.
 * Nothing is downloaded: the tests write the package and its metadata themselves into a temporary
 * directory, which is put in the environment before Config is initialised. Reported events are
 * checked as the tail that a step adds to one shared queue, so its size is taken just before that
 * step. The notice builds its notes outside the call that sets them, so tests of the finished
 * content wait for it. Tests that change shared state, such as the build limits or the files, put
 * it back for the next one.
 */
#include "foundation/config/config.h"
#include "foundation/util/lingeringthreads.h"
#include "online/help/helpbuild.h"
#include "online/help/helpcontentview.h"
#include "online/update/updateprocessdialog.h"
#include "online/update/upgrademanager.h"
#include "shell/upgradetipsdialog.h"

#include "hostilehelp.h"
#include "onlinetest.h"
#include "shownhelp.h"
#include "support/guiloopwatch.h"
#include "support/testfiles.h"
#include "support/testmain.h"

#include <QCryptographicHash>
#include <QDesktopServices>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <limits>
#include <memory>

// Records what would have gone to the desktop's URL handler.
class LinkRecorder : public QObject
{
    Q_OBJECT
public:
    // Grows across tests, since one recorder serves the whole run; a test that counts entries
    // clears it first.
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls this by the name "open", so it has to stay a slot taking a single
    // QUrl.
    void open(const QUrl &url) { opened << url; }
};

// Qt Test runs the private slots in order of declaration, and a slot whose name ends in _data
// supplies the rows for the slot of the same name without it.
class TestUpdateDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_upgradeDir.isValid());
        qputenv("QUIB_SYS_UPGRADE_PATH", m_upgradeDir.path().toLocal8Bit());
        Config::instance()->init();
        // The list also names schemes the notice must refuse. If one of them got through, it would
        // be recorded here and counted instead of starting a real program.
        for (const char *scheme : {"http", "https", "mailto", "file", "javascript", "smb", "steam"})
            QDesktopServices::setUrlHandler(scheme, &m_links, "open");
    }

    // What a test left being built ends before the process does.
    void cleanupTestCase() { QVERIFY(LingeringThreads::waitForAll(120000)); }

    void progressDialogStartsIdle()
    {
        // The queue already holds events of earlier tests, so only the part after this index
        // belongs to the dialog.
        const int before = OnlineTest::queuedEvents().size();
        UpdateProcessDialog dialog;
        // The event comes from construction alone, as show() is not called here.
        QCOMPARE(OnlineTest::queuedEvents().mid(before), QStringList{"wp_show"});
        QCOMPARE(dialog.windowTitle(), QString("QUIB+ | Update service"));
        // Equal minimum and maximum sizes mean that the user can't resize the window.
        QCOMPARE(dialog.minimumSize(), QSize(600, 168));
        QCOMPARE(dialog.maximumSize(), QSize(600, 168));
        QCOMPARE(bar(dialog)->maximum(), 100);
        QCOMPARE(bar(dialog)->value(), 0);
        QCOMPARE(msg(dialog), QString("not start."));
        QVERIFY(!button(dialog, "restartBtn")->isEnabled());
        QVERIFY(button(dialog, "exitBtn")->isEnabled());
    }

    void progress_data()
    {
        QTest::addColumn<qint64>("received");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("value");
        QTest::newRow("a quarter") << qint64(250) << qint64(1000) << 1000 << 250;
        // A range of 0 to 0 is how QProgressBar shows a busy indicator, used when the total isn't
        // known.
        QTest::newRow("unknown total: busy") << qint64(5000) << qint64(-1) << 0 << 0;
        QTest::newRow("nothing announced yet") << qint64(0) << qint64(0) << 0 << 0;
        // QProgressBar counts in int, and 3221225472 bytes don't fit. The range becomes 1000
        // steps: 1610612736 of 3221225472 gives 500.
        QTest::newRow("3 GiB, half") << (qint64(3) << 29) << (qint64(3) << 30) << 1000 << 500;
        // 2147483648 is one more than INT_MAX, so this is the smallest total that must be scaled.
        // One byte of it rounds down to step 0.
        QTest::newRow("just above 2 GiB") << qint64(1) << (qint64(1) << 31) << 1000 << 0;
        // The largest total that still fits an int keeps its byte counts unscaled.
        QTest::newRow("all of 2 GiB - 1") << qint64(INT_MAX) << qint64(INT_MAX) << INT_MAX << INT_MAX;
    }
    void progress()
    {
        UpdateProcessDialog dialog;
        QFETCH(qint64, received);
        QFETCH(qint64, total);
        dialog.onUpgradePercentChange(received, total);
        QCOMPARE(msg(dialog), QString("processing....."));
        QCOMPARE(bar(dialog)->minimum(), 0);
        QTEST(bar(dialog)->maximum(), "maximum");
        QTEST(bar(dialog)->value(), "value");
    }

    void downloadEnd_data()
    {
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("md5"); // of the metadata; "ok" for the package's own
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("canRestart");
        QTest::addColumn<QString>("event");
        QTest::addColumn<bool>("packageKept");
        // A failed transfer leaves the package file where it is, even though its checksum would
        // match; only a checksum that differs removes it.
        QTest::newRow("failed") << false << "ok"
                                << "download fail." << false << "wp_update_fail" << true;
        // The event tells how the transfer ended, not the check: it is "wp_update_done" although
        // the package is refused and restart stays disabled.
        QTest::newRow("checksum differs")
            << true << "0123456789abcdef0123456789abcdef"
            << "Upgrade file check failed. Please try again" << false << "wp_update_done" << false;
        QTest::newRow("verified") << true << "ok"
                                  << "Download is complete, please take the next step" << true << "wp_update_done"
                                  << true;
    }
    void downloadEnd()
    {
        QFETCH(bool, result);
        QFETCH(QString, md5);
        const QByteArray package = QuibTest::randomBytes(3000, 2);
        // The table can't know the digest of bytes made here, so "ok" stands for it and is
        // replaced by the real one.
        if (md5 == "ok")
            md5 = QString::fromLatin1(QCryptographicHash::hash(package, QCryptographicHash::Md5).toHex());
        UpgradeManager::UpgradeInfo info;
        info.versionCode = "0.4.3.0";
        info.md5 = md5;
        // Metadata and package both have to be on disk before onUpgradeFinished, as its verdict
        // depends on whether the two agree.
        QVERIFY(UpgradeManager::writeMetadata(info));
        QVERIFY(QuibTest::writeFile(UpgradeManager::packagePath(), package));

        UpdateProcessDialog dialog;
        dialog.onUpgradePercentChange(1000, 3000);
        // Taken after the progress call, so that only events from the end of the download are
        // compared.
        const int before = OnlineTest::queuedEvents().size();
        dialog.onUpgradeFinished(result);
        QTEST(msg(dialog), "text");
        QTEST(button(dialog, "restartBtn")->isEnabled(), "canRestart");
        QFETCH(QString, event);
        QCOMPARE(OnlineTest::queuedEvents().mid(before), QStringList{event});
        // A refused package is gone, so it is never offered again.
        QTEST(QFileInfo::exists(UpgradeManager::packagePath()), "packageKept");
        // The next row starts without these files. For the refused package this finds nothing and
        // just returns false.
        QFile::remove(UpgradeManager::packagePath());
        QFile::remove(UpgradeManager::metadataPath());
    }

    // "Exit" sends its event first, then the application quits.
    void exitSendsItsEventThenQuits()
    {
        UpdateProcessDialog dialog;
        dialog.show();
        const int before = OnlineTest::queuedEvents().size();
        QStringList atQuit;
        // Copies the events at the moment of quitting. Reading the queue after exec() returns
        // couldn't show that the event came before the quit.
        QMetaObject::Connection c = connect(qApp, &QCoreApplication::aboutToQuit, this,
                                            [&] { atQuit = OnlineTest::queuedEvents().mid(before); });
        // The click has to happen inside exec(): a quit asked for before the loop runs has no
        // effect, and the loop would then go on.
        QTimer::singleShot(0, button(dialog, "exitBtn"), &QPushButton::click);
        QTimer failsafe;
        failsafe.setSingleShot(true);
        // If the button doesn't quit, the loop ends after 5 seconds with code 7, which the
        // comparison with 0 reports as a failure instead of a hang.
        connect(&failsafe, &QTimer::timeout, qApp, [] { QCoreApplication::exit(7); });
        failsafe.start(5000);
        QCOMPARE(QCoreApplication::exec(), 0);
        // The lambda refers to local variables, and aboutToQuit can be emitted again when the test
        // program itself ends.
        disconnect(c);
        QCOMPARE(atQuit, QStringList{"wp_update_btn_click"});
    }

    void tipsDialogTexts()
    {
        UpgradeTipsDialog dialog;
        QCOMPARE(dialog.windowTitle(), QString("QUIB+ | New version found"));
        QCOMPARE(button(dialog, "cancelBtn")->text(), QString("Not now"));
        QCOMPARE(button(dialog, "upgradeBtn")->text(), QString("Upgrade"));
        // Qt 5 sets this hint on dialogs by default, which puts a "?" button in the title bar on
        // Windows.
        QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
    }

    void tipsDialogShowsTheOffer_data()
    {
        QTest::addColumn<bool>("isForce");
        QTest::addColumn<QString>("notices");
        QTest::addColumn<int>("contentType");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("text");
        // With no notices the view shows a line with the version instead, as plain text even
        // though type 1 otherwise means rich text.
        QTest::newRow("empty notices") << false << "" << 1 << int(Qt::PlainText) << "Upgrade version:0.4.3.0";
        QTest::newRow("forced") << true << "" << 1 << int(Qt::PlainText) << "Upgrade version:0.4.3.0";
        QTest::newRow("rich text") << false << "<b>Faster</b> video" << 1 << int(Qt::RichText) << "<b>Faster</b> video";
        QTest::newRow("Markdown") << false << "# New\n* keys" << 2 << int(Qt::MarkdownText) << "# New\n* keys";
        // Types other than 1 and 2 fall back to plain text, so tags appear as typed and aren't
        // interpreted.
        QTest::newRow("type 0 is plain") << false << "<b>x</b>" << 0 << int(Qt::PlainText) << "<b>x</b>";
        QTest::newRow("type 3 is plain") << false << "<i>y</i>" << 3 << int(Qt::PlainText) << "<i>y</i>";
    }
    void tipsDialogShowsTheOffer()
    {
        QFETCH(bool, isForce);
        QFETCH(QString, notices);
        QFETCH(int, contentType);
        UpgradeTipsDialog dialog;
        dialog.setUpgradeInfo(isForce, "0.4.3.0", notices, contentType);
        auto *view = dialog.findChild<HelpContentView *>("msgLabel");
        // The column holds an int, so the enum is converted to the same type before comparing.
        QTEST(int(view->textFormat()), "format");
        QTEST(view->text(), "text");
        // A forced upgrade leaves only "Upgrade".
        QCOMPARE(button(dialog, "cancelBtn")->isEnabled(), !isForce);
        QVERIFY(button(dialog, "upgradeBtn")->isEnabled());
    }

    // Notes shown at start-up come from the service: an image of /dev/zero or
    // tables nested 20 deep once froze the program before its first window.
    void tipsDialogHostileNotes_data()
    {
        QTest::addColumn<QString>("notices");
        QTest::addColumn<int>("contentType");
        QTest::addColumn<QString>("word");
        // The word sits in the innermost of 20 tables, so finding it later shows that the content
        // survived whatever was done to the nesting.
        QString tables = "deepest";
        for (int i = 0; i < 20; ++i)
            tables = "<table><tr><td>" + tables + "</td></tr></table>";
        QTest::newRow("html img") << "<p>New keys</p><img src=\"/dev/zero\">" << 1 << "New keys";
        QTest::newRow("markdown img") << "New keys\n\n![x](/dev/zero)\n" << 2 << "New keys";
        QTest::newRow("nested tables") << tables << 1 << "deepest";
    }
    void tipsDialogHostileNotes()
    {
        QFETCH(QString, notices);
        QFETCH(int, contentType);
        QFETCH(QString, word);
        UpgradeTipsDialog dialog;
        dialog.setUpgradeInfo(false, "0.4.3.0", notices, contentType);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *view = dialog.findChild<HelpContentView *>("msgLabel");
        // The build finishes through the event loop, so the loop has to run here; a plain sleep
        // would block it.
        QVERIFY(QTest::qWaitFor([view] { return view->isReady(); }, 20000));
        // Grabbing forces a real paint, which covers drawing as well as parsing and layout.
        QVERIFY(!view->viewport()->grab().isNull());
        QVERIFY(view->document()->toPlainText().contains(word));
        // The image reference must be gone from the document itself, not merely left undrawn.
        QVERIFY(!view->document()->toHtml().contains("/dev/zero"));
    }

    // The help texts whose parsing, layout or painting grows faster than their
    // length, as release notes: written into metadata.json by the download and
    // shown from it at start-up. The GUI loop never stands for long in its own
    // thread's time (showing, scrolling to the end, a new width), and the
    // notes, or their plain form, are there within a second.
    void tipsDialogGrowingNotes_data()
    {
        QTest::addColumn<QString>("notices");
        QTest::addColumn<int>("contentType");
        QTest::addColumn<QString>("word");
        for (const HostileHelp::Shape &shape : HostileHelp::growingShapes())
            QTest::newRow(shape.name) << shape.make(2) << shape.type << QString::fromUtf8(shape.word);
    }
    void tipsDialogGrowingNotes()
    {
        QFETCH(QString, notices);
        QFETCH(int, contentType);
        QFETCH(QString, word);
        UpgradeManager::UpgradeInfo written;
        written.versionCode = "0.4.3.0";
        written.notices = notices;
        written.contentType = contentType;
        // The notes go through the file and back, so what the dialog gets is what start-up would
        // read, escaping included.
        QVERIFY(UpgradeManager::writeMetadata(written));
        UpgradeManager::UpgradeInfo info;
        QVERIFY(UpgradeManager::readMetadata(&info));
        QCOMPARE(info.notices, notices);

        // Created before the dialog, so that its construction and setUpgradeInfo are measured too.
        QuibTest::GuiLoopWatch watch;
        QElapsedTimer clock;
        clock.start();
        UpgradeTipsDialog dialog;
        dialog.setUpgradeInfo(info.isForce, info.versionName, info.notices, info.contentType);
        dialog.show();
        auto *view = dialog.findChild<HelpContentView *>("msgLabel");
        // A negative result fails the check further down, after the timings have been logged.
        const qint64 shownMs = HostileHelp::waitUntilShown(view, clock, 20000);
        QVERIFY(HostileHelp::scrollToEnd(view));
        // A player makes the notice wider: the notes shown stay until they are
        // built again for the new width.
        dialog.resize(dialog.width() + 200, dialog.height() + 100);
        // Runs the event loop so that the resize takes effect and a rebuild can begin before
        // scrolling again.
        QTest::qWait(100);
        QVERIFY(HostileHelp::scrollToEnd(view));
        qInfo("shown after %lld ms (%s), longest stand of the GUI loop %lld ms (%.0f ms of its own work)", shownMs,
              view->rendering() == HelpDocument::Rendering::PlainText ? "plain" : "as asked", watch.longestGapMs(),
              watch.longestWorkGapMs());
        QVERIFY2(shownMs >= 0 && shownMs <= 1000 * HostileHelp::kSlowerClock, qPrintable(QString::number(shownMs)));
        // In the GUI thread's own time: the wall clock on a loaded machine also
        // counts the time other programs ran.
        QVERIFY2(watch.longestWorkGapMs() <= 100 * QuibTest::kInstrumentedSlowdown,
                 qPrintable(QString::number(watch.longestWorkGapMs())));
        // Zero-width spaces (U+200B) are taken out first, as one inside the word would hide it
        // from the search.
        QVERIFY(view->document()->toPlainText().remove(QChar(0x200B)).contains(word));
        QVERIFY(button(dialog, "upgradeBtn")->isEnabled());
        QFile::remove(UpgradeManager::metadataPath());
        // A build still running would take processor time from the next row and spoil its
        // measurements.
        QVERIFY(LingeringThreads::waitForAll(120000));
    }

    // "Not now" while the notes are still being built (held up before Qt, or
    // busy inside Qt's parser): the notice closes and is deleted as start-up's
    // slot does it, at once; the build ends on its own and goes nowhere.
    void notNowNeverWaits_data()
    {
        QTest::addColumn<bool>("inQt");
        QTest::newRow("held before Qt") << false;
        QTest::newRow("inside Qt") << true;
    }
    void notNowNeverWaits()
    {
        QFETCH(bool, inQt);
        // Stays empty in the "inside Qt" case. Otherwise the builds are held for as long as this
        // object lives.
        std::unique_ptr<HostileHelp::HeldBuilds> held;
        if (inQt) {
            // A list Qt reads in time that grows with the square of its items,
            // let through without a budget: a second or more of Qt's work.
            HelpDocument::Limits unlimited;
            // A quarter of the qint64 maximum, about 2.3e18, is far beyond the cost of this list
            // and leaves room for sums without overflow.
            unlimited.maxParseWork = unlimited.maxLayoutWork = std::numeric_limits<qint64>::max() / 4;
            // The limits are static, so they outlast this dialog until the defaults are set again
            // at the end.
            HelpBuild::setLimits(unlimited);
        } else {
            held = std::make_unique<HostileHelp::HeldBuilds>(HelpBuild::Form::AsRequested);
        }
        // QPointer turns null once the dialog is deleted, which is how the deletion is checked
        // below.
        QPointer<UpgradeTipsDialog> dialog = new UpgradeTipsDialog;
        connect(dialog, &UpgradeTipsDialog::on_cancel_signal, dialog, [dialog] {
            dialog->close();
            dialog->deleteLater();
        });
        dialog->setUpgradeInfo(false, "0.4.3.0", inQt ? HostileHelp::htmlList(1) : QString("<p>Held.</p>"), 1);
        dialog->show();
        QTest::qWait(300);
        // Without a build in progress the timing would prove nothing, so the test first makes sure
        // that one is running.
        QVERIFY(HelpBuild::running() > 0);
        QElapsedTimer clock;
        clock.start();
        button(*dialog, "cancelBtn")->click();
        // deleteLater() only posts an event. Sending it here deletes the dialog at once, so its
        // destructor falls within the measured time.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const qint64 goneMs = clock.elapsed();
        QVERIFY(dialog.isNull());
        qInfo("closed and deleted in %lld ms, %d builds running", goneMs, HelpBuild::running());
        QVERIFY2(goneMs <= 100 * HostileHelp::kSlowerClock, qPrintable(QString::number(goneMs)));
        // Released only after the measurement, and before the wait below, which would otherwise
        // wait for a build that can't go on.
        held.reset();
        HelpBuild::setLimits(HelpDocument::Limits());
        QVERIFY(LingeringThreads::waitForAll(120000));
        // Gives anything the finished build posted time to arrive, now that the dialog it was
        // meant for is gone.
        QTest::qWait(50);
    }

    // The buttons only speak; start-up decides and closes.
    void tipsDialogButtonsOnlySignal()
    {
        UpgradeTipsDialog dialog;
        dialog.setUpgradeInfo(false, "0.4.3.0", "", 1);
        dialog.show();
        QSignalSpy cancel(&dialog, &UpgradeTipsDialog::on_cancel_signal);
        QSignalSpy upgrade(&dialog, &UpgradeTipsDialog::on_upgrade_signal);
        button(dialog, "cancelBtn")->click();
        button(dialog, "upgradeBtn")->click();
        QCOMPARE(cancel.size(), 1);
        QCOMPARE(upgrade.size(), 1);
        // Both buttons were clicked and the dialog is still open, so closing is left to whoever
        // receives the signals.
        QVERIFY(dialog.isVisible());
        dialog.reject(); // the title bar's close: neither signal
        // Still one of each from the clicks: closing this way added none.
        QCOMPARE(cancel.size() + upgrade.size(), 2);
    }

    void tipsDialogLinks_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://quib.example/notes?v=0.4.3" << true;
        QTest::newRow("http") << "http://quib.example/notes" << true;
        // A mail link has no host in QUrl's sense and is still opened, so the demand for a host
        // applies to web links.
        QTest::newRow("mailto") << "mailto:support@quib.example" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("smb") << "smb://host/share" << false;
        QTest::newRow("another app") << "steam://run/1" << false;
        // The scheme is allowed but the host between the slashes is empty, which is enough to
        // refuse the link.
        QTest::newRow("no host") << "https:///x" << false;
    }
    // Notes come from the network: only web and mail links reach the desktop,
    // and the dialog stays open either way.
    void tipsDialogLinks()
    {
        QFETCH(QString, link);
        QFETCH(bool, opened);
        m_links.opened.clear();
        UpgradeTipsDialog dialog;
        // Escaping keeps characters such as & or quotes in the link from breaking the href
        // attribute.
        dialog.setUpgradeInfo(false, "0.4.3.0", QString("<a href=\"%1\">notes</a>").arg(link.toHtmlEscaped()), 1);
        dialog.show();
        // Emitting the signal stands in for a mouse click, so the test needs neither finished
        // notes nor the link's position on screen.
        emit dialog.findChild<HelpContentView *>("msgLabel")->linkActivated(link);
        QCOMPARE(m_links.opened.size(), opened ? 1 : 0);
        if (opened)
            QCOMPARE(m_links.opened.first(), QUrl(link));
        QVERIFY(dialog.isVisible());
    }

private:
    // These helpers return null, or dereference it in msg(), when no child has that name and type,
    // so renaming a widget in a dialog breaks them.
    static QProgressBar *bar(QWidget &w) { return w.findChild<QProgressBar *>("progressBar"); }
    // Works for the progress dialog only: in the notice, "msgLabel" is a HelpContentView and not a
    // QLabel.
    static QString msg(QWidget &w) { return w.findChild<QLabel *>("msgLabel")->text(); }
    static QPushButton *button(QWidget &w, const char *name) { return w.findChild<QPushButton *>(name); }

    // The directory and what is left in it are deleted along with the test object.
    QTemporaryDir m_upgradeDir;
    // A member, so that the object registered as URL handler lives through all the tests.
    LinkRecorder m_links;
};

QUIB_TEST_MAIN(TestUpdateDialogs)
#include "tst_updatedialogs.moc"
