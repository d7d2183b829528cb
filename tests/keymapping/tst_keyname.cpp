/*
 * Checks the conversions between a key's code with its modifier mask, its stored name such as
 * Ctrl+Key_A and its display name such as Ctrl+A, and then the label, icon name and badge picture
 * derived from the display name. One test sends the whole Qt key enum through the conversions and
 * back, while the tables pin the odd cases, such as two modifiers, unknown keys or a prefix
 * without a key. The tests share no state, and the badge test inspects single pixels of the
 * rendered image.
 */
#include "keymapping/keynames/keyname.h"

#include "support/testmain.h"

#include <QFontMetricsF>
#include <QImage>
#include <QSet>

namespace {

// These equal Qt::ShiftModifier, Qt::ControlModifier and Qt::AltModifier. Mask and key travel as
// two separate numbers: the wheel codes 0x4000001 and 0x4000002 equal kCtrl | 1 and kCtrl | 2, so
// one combined number could not tell wheel up from Ctrl with the left button.
constexpr int kShift = 0x2000000;
constexpr int kCtrl = 0x4000000;
constexpr int kAlt = 0x8000000;

} // namespace

class TestKeyName : public QObject
{
    Q_OBJECT
private slots:
    // Every Qt key, mouse button and wheel direction, alone and with each single
    // modifier, survives code -> stored name -> code and code -> display name -> code.
    void everyQtKeyRoundTrips()
    {
        const QMetaEnum &e = KeyName::qtKeyMetaEnum();
        // Buttons and wheel codes are not part of the Qt::Key enum, so they are listed by hand:
        // five buttons as single bits, then wheel up and wheel down.
        QList<int> keys = {1, 2, 4, 8, 16, 0x4000001, 0x4000002};
        for (int i = 0; i < e.keyCount(); ++i)
            keys.append(e.value(i));
        QSet<int> seen;
        int checked = 0;
        for (const int key : qAsConst(keys)) {
            // Several enum names can share one value, as Key_Any and Key_Space do; such a value is
            // checked once.
            if (seen.contains(key))
                continue;
            seen.insert(key);
            for (int mods : {0, kCtrl, kAlt, kShift}) {
                const QString json = keyCodeToJsonName(mods, key);
                // -7 is neither one of the codes or masks tested nor the -1 that means no key, so
                // an output left unwritten fails the comparison. Both are set again before the
                // second direction for the same reason.
                int m = -7, k = -7;
                QVERIFY(jsonKeyNameToCode(json, &m, &k));
                QVERIFY2(m == mods && k == key, qPrintable(QString("stored %1 gave %2/%3").arg(json).arg(m).arg(k)));

                const QString display = keyCodeToDisplayName(mods, key);
                m = -7;
                k = -7;
                QVERIFY(keyDisplayNameToCode(display, &m, &k));
                QVERIFY2(m == mods && k == key,
                         qPrintable(QString("display %1 gave %2/%3").arg(display).arg(m).arg(k)));
                QCOMPARE(jsonKeyNameToDisplayName(json), display);
                QCOMPARE(keyDisplayNameToJsonName(display), json);
                ++checked;
            }
        }
        // Guards against a nearly empty enum: the seven listed codes alone give 7 x 4 = 28 checks,
        // and passing 1000 takes more than 250 distinct codes.
        QVERIFY(checked > 1000);
    }

    void displayNameToCode_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<int>("mods");
        QTest::addColumn<int>("key");
        QTest::newRow("Ctrl+A") << "Ctrl+A" << kCtrl << int(Qt::Key_A);
        QTest::newRow("Alt+F1") << "Alt+F1" << kAlt << int(Qt::Key_F1);
        QTest::newRow("Shift+/") << "Shift+/" << kShift << int(Qt::Key_Slash);
        QTest::newRow("LMB") << "LMB" << 0 << 1;
        QTest::newRow("BMB") << "BMB" << 0 << 8;
        QTest::newRow("WhlDn") << "WhlDn" << 0 << 0x4000002;
        QTest::newRow("grave") << "`" << 0 << int(Qt::Key_QuoteLeft);
        QTest::newRow("Esc") << "Esc" << 0 << int(Qt::Key_Escape);
        // An unknown or empty name still makes the function return true; key -1 is the sign that
        // nothing was found. "Ctrl+" keeps its mask beside key -1, unlike the same text read as a
        // stored name, which gives mask 0.
        QTest::newRow("unknown") << "Nope" << 0 << -1;
        QTest::newRow("empty") << "" << 0 << -1;
        QTest::newRow("Ctrl+ alone") << "Ctrl+" << kCtrl << -1;
        QTest::newRow("Ctrl+LMB") << "Ctrl+LMB" << kCtrl << 1;
        QTest::newRow("Alt+WhlDn") << "Alt+WhlDn" << kAlt << 0x4000002;
    }
    void displayNameToCode()
    {
        QFETCH(QString, display);
        QFETCH(int, mods);
        QFETCH(int, key);
        int m = -7, k = -7;
        QVERIFY(keyDisplayNameToCode(display, &m, &k));
        QCOMPARE(m, mods);
        QCOMPARE(k, key);
    }

    void codeToNames_data()
    {
        QTest::addColumn<int>("mods");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("display");
        QTest::newRow("Ctrl+A") << kCtrl << int(Qt::Key_A) << "Ctrl+Key_A"
                                << "Ctrl+A";
        QTest::newRow("wheel up") << 0 << 0x4000001 << "WheelUp"
                                  << "WhlUp";
        // Two modifiers at once cannot be expressed in a name: a key is stored without them and
        // gets an empty display name, while a button keeps its plain name in both forms.
        QTest::newRow("two modifiers, key") << (kCtrl | kShift) << int(Qt::Key_A) << "Key_A"
                                            << "";
        QTest::newRow("two modifiers, button") << (kCtrl | kShift) << 2 << "RightButton"
                                               << "RMB";
        QTest::newRow("Ctrl+button") << kCtrl << 2 << "Ctrl+RightButton"
                                     << "Ctrl+RMB";
        QTest::newRow("Alt+wheel") << kAlt << 0x4000002 << "Alt+WheelDown"
                                   << "Alt+WhlDn";
        QTest::newRow("back quote") << 0 << 0x60 << "Key_QuoteLeft"
                                    << "`";
        QTest::newRow("F12") << 0 << int(Qt::Key_F12) << "Key_F12"
                             << "F12";
        QTest::newRow("Return") << 0 << int(Qt::Key_Return) << "Key_Return"
                                << "Return";
        QTest::newRow("forward button") << 0 << 16 << "ForwardButton"
                                        << "FMB";
        QTest::newRow("no name") << 0 << 0x12345 << ""
                                 << "";
        // -1 has all bits set, yet it counts as no modifier, not as all of them together.
        QTest::newRow("negative mask") << -1 << int(Qt::Key_B) << "Key_B"
                                       << "B";
    }
    void codeToNames()
    {
        QFETCH(int, mods);
        QFETCH(int, key);
        QFETCH(QString, json);
        QFETCH(QString, display);
        QCOMPARE(keyCodeToJsonName(mods, key), json);
        QCOMPARE(keyCodeToDisplayName(mods, key), display);
    }

    void storedNameToDisplay_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("display");
        QTest::addColumn<int>("mods");
        QTest::addColumn<int>("key");
        QTest::newRow("Shift+/") << "Shift+Key_Slash"
                                 << "Shift+/" << kShift << int(Qt::Key_Slash);
        QTest::newRow("F1") << "Key_F1"
                            << "F1" << 0 << int(Qt::Key_F1);
        // A stored name with an empty piece, or with more than two pieces around the +, yields
        // neither key nor modifier.
        QTest::newRow("plus alone") << "+"
                                    << "" << 0 << -1;
        QTest::newRow("plus plus") << "++"
                                   << "" << 0 << -1;
        QTest::newRow("Ctrl+ alone") << "Ctrl+"
                                     << "" << 0 << -1;
        QTest::newRow("three pieces") << "Ctrl+Alt+Key_A"
                                      << "" << 0 << -1;
        // An unrecognised prefix is dropped while the key behind it still counts, so the result is
        // a plain comma without Ctrl.
        QTest::newRow("lower-case word") << "ctrl+Key_Comma"
                                         << "," << 0 << int(Qt::Key_Comma);
        QTest::newRow("button name") << "LeftButton"
                                     << "LMB" << 0 << 1;
        QTest::newRow("wheel") << "WheelDown"
                               << "WhlDn" << 0 << 0x4000002;
        QTest::newRow("Ctrl+button") << "Ctrl+LeftButton"
                                     << "Ctrl+LMB" << kCtrl << 1;
        QTest::newRow("Alt+wheel") << "Alt+WheelDown"
                                   << "Alt+WhlDn" << kAlt << 0x4000002;
        QTest::newRow("case matters") << "key_a"
                                      << "" << 0 << -1;
        // QMetaEnum::keyToValue would accept the scope, so a bare lookup is not enough to give
        // this result.
        QTest::newRow("scoped name refused") << "Qt::Key_A"
                                             << "" << 0 << -1;
    }
    void storedNameToDisplay()
    {
        QFETCH(QString, stored);
        QFETCH(QString, display);
        QFETCH(int, mods);
        QFETCH(int, key);
        int m = -7, k = -7;
        QVERIFY(jsonKeyNameToCode(stored, &m, &k));
        QCOMPARE(m, mods);
        QCOMPARE(k, key);
        QCOMPARE(jsonKeyNameToDisplayName(stored), display);
    }

    void textConversions()
    {
        // These functions work on the text alone and do not require a known key: "Ctrl+" passes
        // through or gains the Key_ prefix, whereas jsonKeyNameToDisplayName gives an empty string
        // for the same input.
        QCOMPARE(KeyName::storedNameToDisplayName("Ctrl+"), QString("Ctrl+"));
        QCOMPARE(KeyName::displayNameToStoredName("Ctrl+"), QString("Ctrl+Key_"));
        QCOMPARE(KeyName::displayNameToStoredName("Alt+Return"), QString("Alt+Key_Return"));
        QCOMPARE(KeyName::storedNameToDisplayName("Alt+Key_Return"), QString("Alt+Return"));
        QCOMPARE(KeyName::displayNameToStoredName("RMB"), QString("RightButton"));
        QCOMPARE(keyDisplayNameToJsonName("Ctrl+1"), QString("Ctrl+Key_1"));
    }

    void labels_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("label");
        QTest::newRow("grave") << "`"
                               << "~";
        // The swap of = for + applies only to the key on its own. In a combination the key keeps
        // its sign and the joining + gets blanks around it, so "Ctrl + =" can still be turned back
        // into "Ctrl+=".
        QTest::newRow("equal") << "="
                               << "+";
        QTest::newRow("Return") << "Return"
                                << "Enter";
        QTest::newRow("Ctrl+=") << "Ctrl+="
                                << "Ctrl + =";
        QTest::newRow("Shift+A") << "Shift+A"
                                 << "Shift + A";
        QTest::newRow("plain") << "F5"
                               << "F5";
    }
    void labels()
    {
        QFETCH(QString, display);
        QFETCH(QString, label);
        QCOMPARE(keyDisplayNameToLabel(display), label);
        QCOMPARE(keyLabelToDisplayName(label), display);
    }

    void iconNames_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("icon");
        QTest::newRow("grave") << "`"
                               << "quoteleft";
        QTest::newRow("Return") << "Return"
                                << "enter";
        QTest::newRow("Shift") << "Shift"
                               << "lshift";
        QTest::newRow("WhlDn") << "WhlDn"
                               << "wheeldown";
        // A modifier shrinks to three letters in front of the lower-cased key: Ctrl+1 becomes
        // ctr1, and Ctrl+L becomes ctr plus l, which happens to spell ctrl. Shift pressed alone is
        // a key of its own and becomes lshift.
        QTest::newRow("Ctrl+1") << "Ctrl+1"
                                << "ctr1";
        QTest::newRow("Ctrl+L") << "Ctrl+L"
                                << "ctrl";
        QTest::newRow("Alt+1") << "Alt+1"
                               << "alt1";
        QTest::newRow("Shift+1") << "Shift+1"
                                 << "sht1";
        QTest::newRow("LMB") << "LMB"
                             << "lmb";
        QTest::newRow("Up") << "Up"
                            << "up";
    }
    void iconNames()
    {
        QFETCH(QString, display);
        QFETCH(QString, icon);
        QCOMPARE(KeyName::keyIconName(display), icon);
    }

    void embeddedIcons()
    {
        for (const char *name : {"LMB", "RMB", "Up", "Left", "Down", "Right", "WhlUp", "WhlDn"}) {
            const QPixmap p = getKeyIconPixmap(name, Qt::white);
            QVERIFY2(!p.isNull(), name);
        }
    }

    void drawnBadges_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<int>("width"); // 0: as wide as the label needs
        QTest::newRow("A") << "A" << 128;
        QTest::newRow("F1") << "F1" << 128;
        QTest::newRow("Esc") << "Esc" << 160;
        QTest::newRow("Tab") << "Tab" << 160;
        QTest::newRow("Space") << "Space" << 0;
        QTest::newRow("Ctrl+1") << "Ctrl+1" << 0;
        QTest::newRow("Shift+2") << "Shift+2" << 0;
        QTest::newRow("Alt+[") << "Alt+[" << 0;
        QTest::newRow("CapsLock") << "CapsLock" << 0;
        QTest::newRow("Shift+Backspace") << "Shift+Backspace" << 0;
        QTest::newRow("Ctrl+ScrollLock") << "Ctrl+ScrollLock" << 0;
    }
    void drawnBadges()
    {
        QFETCH(QString, display);
        QFETCH(int, width);
        const QImage img = getKeyIconPixmap(display, QColor(255, 0, 0)).toImage();
        QCOMPARE(img.height(), 128);
        if (width)
            QCOMPARE(img.width(), width);
        // A badge stays a key, not a banner: at most three times as wide as high.
        QVERIFY2(img.width() >= 128 && img.width() <= 3 * 128, qPrintable(QString::number(img.width())));
        // Outside the shape stays transparent; the outline is the given colour;
        // inside is the half-transparent black fill.
        QCOMPARE(qAlpha(img.pixel(0, 0)), 0);
        const QRgb outline = img.pixel(img.width() / 2, 5);
        QVERIFY(qRed(outline) > 200 && qGreen(outline) < 50 && qAlpha(outline) > 200);
        // y = 64 is the middle of the 128-pixel height, and x = 12 lies just inside the left
        // outline. Half of 255 is about 128, so the range 100 to 160 leaves room for rounding.
        const QRgb fill = img.pixel(12, 64);
        QVERIFY(qAlpha(fill) > 100 && qAlpha(fill) < 160);

        // The badge covers its label: every pixel of the label's ink box, placed
        // where drawText centres the label (by advance and line height), lies
        // on the badge (a clipped "Ctrl + 1" showed as "trl +").
        const QString label = keyDisplayNameToLabel(display);
        const QFontMetricsF metrics(KeyName::keyIconFont(display));
        // The box is relative to a baseline at the origin, so it must be moved to where the text
        // is drawn. On a 160 x 128 badge, an advance of 60 gives x = (160 - 60) / 2 = 50; a line
        // height of 40 with an ascent of 32 gives a baseline at 44 + 32 = 76.
        const QRectF ink = metrics.tightBoundingRect(label);
        const QPointF baseline((img.width() - metrics.horizontalAdvance(label)) / 2,
                               (img.height() - metrics.height()) / 2 + metrics.ascent());
        // Rounding outwards to whole pixels includes edge pixels that are only partly covered.
        // Containment is tested before the loops because QImage::pixel needs a position inside the
        // image.
        const QRect r = ink.translated(baseline).toAlignedRect();
        QVERIFY2(QRect(QPoint(0, 0), img.size()).contains(r),
                 qPrintable(QString("label ink %1,%2 %3 x %4 on a %5 x %6 badge")
                                .arg(r.x())
                                .arg(r.y())
                                .arg(r.width())
                                .arg(r.height())
                                .arg(img.width())
                                .arg(img.height())));
        // bottom() and right() name the last pixel inside a QRect, hence <=. An alpha above 100
        // admits both the fill, at about 128, and the more opaque label.
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x)
                QVERIFY2(qAlpha(img.pixel(x, y)) > 100, qPrintable(QString("off the badge at %1,%2").arg(x).arg(y)));
        }
        // The label is drawn: the outline's colour shows inside the box.
        int drawn = 0;
        // The fill is black, so its red stays far below 200 and only pixels in the given colour
        // count. Each true condition adds 1.
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x)
                drawn += qRed(img.pixel(x, y)) > 200 && qGreen(img.pixel(x, y)) < 80;
        }
        QVERIFY(drawn > 20);
    }
};

QUIB_TEST_MAIN(TestKeyName)
#include "tst_keyname.moc"
