/*
 * Checks the key markers and the guide for two scenes. The marker tests write an alpha into the
 * shared Config object and then build a marker, whose style sheet must match to the letter; the
 * value outlives a test, so each one sets its own first. The guide tests pass in two names and two
 * stored keys and read the labels back through a helper that turns HTML into the text a reader
 * sees, so markup typed by a user has to come out unchanged. The last test follows the tips label
 * between two layouts as the widget's shape changes.
 */
#include "device/window/mappingnodelabel.h"
#include "device/window/scenesguidewidget.h"
#include "foundation/config/config.h"
#include "support/testmain.h"

#include <QLayout>
#include <QTextDocument>

#include <limits>

namespace {

// Every format but PlainText, AutoText included, is parsed as HTML. A label holding "&lt;b&gt;"
// gives "<b>", while an unescaped "<b>" would vanish and fail the comparison.
QString shownText(QLabel *label)
{
    if (label->textFormat() == Qt::PlainText)
        return label->text();
    QTextDocument doc;
    doc.setHtml(label->text());
    return doc.toPlainText();
}

// Tells whether a cut has split a character that takes two UTF-16 units, leaving one half without
// its partner.
bool hasLoneSurrogate(const QString &text)
{
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate()) {
            // The length is tested first, since a high half at the very end has no next unit to
            // look at.
            if (i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate())
                return true;
            // Steps over the low half just matched; otherwise the branch below would report it as
            // lone.
            ++i;
        } else if (c.isLowSurrogate()) {
            return true;
        }
    }
    return false;
}

} // namespace

class TestOverlayWidgets : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before all the tests, so the configuration is set up before any of them changes or
    // reads it.
    void initTestCase() { Config::instance()->init(); }

    void markerAlpha_data()
    {
        QTest::addColumn<double>("configured");
        QTest::addColumn<QString>("alpha");
        // The text is 0.1 more opaque than the marker, up to 0.85: 0.3 gives 0.4, while 0.8 would
        // give 0.9 and is capped.
        QTest::addColumn<QString>("textAlpha");
        QTest::newRow("above 1: default") << 1.5 << "0.75"
                                          << "0.85";
        QTest::newRow("0.3") << 0.3 << "0.3"
                             << "0.4";
        QTest::newRow("0.8: text capped") << 0.8 << "0.8"
                                          << "0.85";
        QTest::newRow("1.0") << 1.0 << "1"
                             << "0.85";
        QTest::newRow("0") << 0.0 << "0"
                           << "0.1";
        // Out-of-range values are not treated alike: below 0 becomes 0, but above 1 falls back to
        // the default 0.75.
        QTest::newRow("negative: transparent") << -0.5 << "0"
                                               << "0.1";
        // NaN compares false with every number, so it passes a check that only asks whether the
        // value is below 0 or above 1.
        QTest::newRow("not a number: default") << std::numeric_limits<double>::quiet_NaN() << "0.75"
                                               << "0.85";
    }
    void markerAlpha()
    {
        QFETCH(double, configured);
        QFETCH(QString, alpha);
        QFETCH(QString, textAlpha);
        Config::instance()->setShowKeysAlpha(configured);
        MappingNodeLabel marker;
        QCOMPARE(marker.styleSheet(),
                 QString("padding:2px; border: 1px solid rgba(0, 0, 0, %1); background-color: rgba(36, 36, 36, %1); "
                         "border-radius: 4px; color: rgba(255, 255, 255, %2); font-size:8pt;")
                     .arg(alpha, textAlpha));
        QCOMPARE(marker.m_alpha, alpha.toDouble());
        QCOMPARE(marker.m_textAlpha, textAlpha.toDouble());
    }

    void markerDefaultsAndRedDot()
    {
        // Config still holds the value from the last markerAlpha row, so it is set again here.
        Config::instance()->setShowKeysAlpha(0.75);
        QWidget video;
        auto *marker = new MappingNodeLabel(&video);
        QCOMPARE(marker->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
        QCOMPARE(marker->m_pos, QPointF());
        QVERIFY(marker->m_text.isEmpty());
        QVERIFY(!marker->isRedDot());
        // Key-map memos are text, whatever they look like.
        marker->setText("<b>F</b>");
        QCOMPARE(marker->textFormat(), Qt::PlainText);

        marker->setRedDot();
        QVERIFY(marker->isRedDot());
        // A radius of 2 on a square of 4 makes the marker round.
        QCOMPARE(marker->geometry(), QRect(0, 0, 4, 4));
        QCOMPARE(marker->styleSheet(), QString("background-color: rgb(255, 0, 0); border-radius: 2px"));
        QCOMPARE(marker->text(), QString("<b>F</b>"));
        // Neither new text nor a move may turn the dot back into a key marker.
        marker->setText("G");
        marker->move(50, 60);
        QVERIFY(marker->isRedDot());
    }

    void guideTitles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("10 characters whole") << "0123456789"
                                             << "0123456789";
        QTest::newRow("11 characters cut") << "0123456789A"
                                           << "0123456789...";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("markup shows as typed") << "<b>&amp;"
                                               << "<b>&amp;";
        // The limit counts code points. Ten of these are 20 UTF-16 units, so a cut by units would
        // keep only five.
        const QString emoji = QString::fromUtf8("\xF0\x9F\x8E\xAE"); // one code point, two UTF-16 units
        QTest::newRow("10 astral characters whole") << emoji.repeated(10) << emoji.repeated(10);
        QTest::newRow("11 astral characters cut") << emoji.repeated(11) << emoji.repeated(10) + "...";
        // The emoji is the tenth character but takes units 10 and 11; cutting after ten units
        // would split it.
        QTest::newRow("cut after 9 then astral") << "abcdefghi" + emoji + "x"
                                                 << "abcdefghi" + emoji + "...";
    }
    void guideTitles()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        ScenesGuideWidget guide;
        guide.resize(800, 400);
        guide.setScenes(name, "Key_F", "second", QString());
        auto *title = guide.findChild<QLabel *>("scene1Title");
        QCOMPARE(shownText(title), shown);
        QVERIFY(!hasLoneSurrogate(title->text()));
        QCOMPARE(shownText(guide.findChild<QLabel *>("scene2Title")), QString("second"));
    }

    void guideShortcuts_data()
    {
        QTest::addColumn<QString>("storedKey");
        QTest::addColumn<QString>("shown");
        // The stored "Key_" prefix is dropped, and the parts of a combination are shown with
        // spaces around the plus.
        QTest::newRow("letter") << "Key_F"
                                << "Shortcut [ F ]";
        QTest::newRow("combination") << "Ctrl+Key_Q"
                                     << "Shortcut [ Ctrl + Q ]";
        QTest::newRow("less-than") << "<"
                                   << "Shortcut [ < ]";
        QTest::newRow("ampersand in a combination") << "Alt+&"
                                                    << "Shortcut [ Alt + & ]";
        QTest::newRow("empty shortcut: nothing") << ""
                                                 << "";
    }
    void guideShortcuts()
    {
        QFETCH(QString, storedKey);
        QFETCH(QString, shown);
        ScenesGuideWidget guide;
        guide.resize(800, 400);
        guide.setScenes("Walk", storedKey, "Drive", "Key_Tab");
        auto *first = guide.findChild<QLabel *>("scene1Shortcut");
        QCOMPARE(shownText(first), shown);
        // Markup without any text also reads as empty through shownText(), so the raw text is
        // checked too.
        if (shown.isEmpty())
            QVERIFY(first->text().isEmpty());
        QCOMPARE(shownText(guide.findChild<QLabel *>("scene2Shortcut")), QString("Shortcut [ Tab ]"));
    }

    void guideTipPlacement_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("tipBelow");
        QTest::newRow("landscape") << QSize(800, 400) << false;
        // Equal sides count as landscape; the tip moves below only when the widget is taller than
        // wide.
        QTest::newRow("square") << QSize(500, 500) << false;
        QTest::newRow("portrait") << QSize(405, 900) << true;
    }
    void guideTipPlacement()
    {
        QFETCH(QSize, size);
        QFETCH(bool, tipBelow);
        ScenesGuideWidget guide;
        guide.resize(size);
        guide.setScenes("Walk", "Key_F", "Drive", "Key_G");
        guide.show();
        auto *main = guide.findChild<QLayout *>("mainLayout");
        auto *top = guide.findChild<QLayout *>("topDivLayout");
        auto *tips = guide.findChild<QLabel *>("tipsLabel");
        auto *scenes = guide.findChild<QWidget *>("scenesDiv");
        // indexOf() gives -1 for a widget outside the layout, so these two checks also show that
        // the tip sits in one layout and has left the other.
        QCOMPARE(main->indexOf(tips) == main->count() - 1, tipBelow);
        QCOMPARE(top->indexOf(tips) >= 0, !tipBelow);
        QCOMPARE(tips->maximumHeight(), tipBelow ? 256 : 80);
        // Positions are read only after the window is exposed, when the layouts have placed their
        // children.
        QVERIFY(QTest::qWaitForWindowExposed(&guide));
        // mapTo() gives the tip's position within the guide whatever its parent is. Equal tops
        // count as not below.
        QCOMPARE(tips->mapTo(&guide, QPoint(0, 0)).y() > scenes->geometry().top(), tipBelow);
        QCOMPARE(guide.scenesRect(), scenes->geometry());
        QVERIFY(guide.rect().contains(guide.scenesRect()));
    }
};

QUIB_TEST_MAIN(TestOverlayWidgets)
#include "tst_overlaywidgets.moc"
