// The editor's position and colour picker: the real pointer moved over the
// stage under Xvfb, the arrow keys, and the shortcuts that fill the open
// finger-print panel.

#include "editortestutil.h"

#include "editor/keyitembase.h"
#include "editor/keymappermanagerwindow.h"
#include "editor/keymappermanagerwindowform.h"
#include "panels/fingerprintpropertysetting.h"
#include "panels/smartkeyitem.h"
#include "panels/smartkeypropertysetting.h"
#include "qtvariantproperty.h"
#include "support/picturesizes.h"
#include "support/privatexmain.h"

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>

using K = KeyMapObj;
using FP = FingerPrintPropertySetting;

namespace {

// placeKeyMap() stores the map under this pair and the editor is opened with the same pair, so
// both must agree for the editor to load it.
const QString kModel = QStringLiteral("SM-G9910");
const QString kPackage = QStringLiteral("com.example.picker");

// One default scene; without an argument its key_mapping is an empty array. The two-argument arg()
// fills both places in a single pass, so a percent sign and digit inside keyNodes would not be
// replaced again.
QByteArray keyMapJson(const QString &keyNodes = QString())
{
    return QString(R"({"force_mapping_switch":"Key_F12","force_scenes_switch":"Key_F11",)"
                   R"("force_mouse_move_release":"Key_QuoteLeft","version_num":1,"match_pkg":"%1",)"
                   R"("scenes":[{"scene_name":"A","hot_key":"Key_H","is_default":true,)"
                   R"("key_mapping":[%2],"mouse_move_mapping":[]}]})")
        .arg(kPackage, keyNodes)
        .toUtf8();
}

// Blue, with a red square of 100 pixels in the top-left corner.
QString writePicture(const QString &path, int w, int h)
{
    // Both sides must be at least 100 pixels, or the red square would be drawn outside the image.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 255));
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x)
            image.setPixelColor(x, y, QColor(255, 0, 0));
    }
    image.save(path);
    return path;
}

// A screenshot as a session writes one: the phone's pixels wrapped as 32-bit
// RGB, saved as PNG; each corner its own colour (one pixel may be all four).
const QColor kCorners[4] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255), QColor(255, 255, 0)};
// The corners are written in the order top left, top right, bottom left, bottom right, and a later
// one overwrites an earlier one on the same pixel. A picture of 1 by 1 therefore ends up yellow,
// and one a single pixel wide has a green top and a yellow bottom.
QString writeCornerPicture(const QString &path, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(40, 40, 40));
    const QPoint corners[4] = {
        {0, 0}, {size.width() - 1, 0}, {0, size.height() - 1}, {size.width() - 1, size.height() - 1}};
    for (int i = 0; i < 4; ++i)
        image.setPixelColor(corners[i], kCorners[i]);
    // PNG is lossless, so the exact corner colours can be compared after loading.
    image.save(path, "PNG", 100);
    return path;
}

// Divides by the last index, not by the size, so the last pixel reads 100.00%: pixel 5 of 1280 is
// 500 / 1279, shown as 0.39%. A side of one pixel would divide by zero and counts as 0.
QString percentText(int pixel, int side)
{
    return QString::number(side > 1 ? pixel * 100.0 / (side - 1) : 0.0, 'f', 2) + '%';
}

} // namespace

// Each test calls open() for its own editor and then works through the helpers, which act on
// m_editor and so must not be called before it. The picked pixel is the state that ties things
// together: the pointer and the arrow keys set it, and the labels and shortcuts use it.
class TestEditorPicker : public QObject
{
    Q_OBJECT

    QPointer<KeyMapperManagerWindow> m_editor;
    QTemporaryDir m_dir;

    // The map is put in place before the editor is constructed, and the picture is loaded once the
    // window is up. The fixed window size keeps the stage the same from run to run. The returned
    // pointer is not the caller's to delete; cleanup() does that.
    KeyMapperManagerWindow *open(int w, int h, const QByteArray &json = keyMapJson())
    {
        EditorTest::placeKeyMap(kModel, kPackage, "user", json);
        m_editor = new KeyMapperManagerWindow(nullptr, kModel, kPackage, "sim-1");
        m_editor->resize(1400, 860);
        m_editor->show();
        // Only a warning, since QVERIFY returns without a value and cannot be used in a function
        // that has to return one.
        if (!QTest::qWaitForWindowExposed(m_editor))
            qWarning("editor not exposed");
        m_editor->loadScreencap(writePicture(m_dir.filePath("shot.png"), w, h));
        return m_editor;
    }
    QString coords() const { return m_editor->form()->currPosCoordLabel->text(); }
    QString percent() const { return m_editor->form()->currPosPecentageLabel->text(); }
    // The pointer on a pixel of the stage label.
    void hover(QPoint stagePixel) { QTest::mouseMove(m_editor->form()->gameStage, stagePixel); }
    // The real pointer keeps its place between tests and may already be over the stage, so it is
    // moved onto another widget and the picker's reset to -1, -1 is awaited.
    void hoverAway()
    {
        QTest::mouseMove(m_editor->form()->scenesListWidget);
        QTRY_COMPARE(m_editor->pickedPixel(), QPoint(-1, -1));
    }
    void keys(Qt::Key key, int times)
    {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(m_editor, key);
    }
    // Emits the shortcut's signal instead of pressing keys, so the result does not depend on which
    // widget has the focus. The lookup by key sequence still proves that the shortcut is bound to
    // these keys.
    void shortcut(const QString &text)
    {
        for (QShortcut *s : m_editor->findChildren<QShortcut *>()) {
            if (s->key() == QKeySequence(text)) {
                emit s->activated();
                return;
            }
        }
        QFAIL(qPrintable("no shortcut " + text));
    }
    // Point i of the scene is put at 0.1 * (i + 1) across and 0.1 down with a single colour, and
    // the button then opens the panel on them. The panel shows percentages, so the second point
    // reads 20, 10 and the ninth 90, 10. Returns null if another kind of panel, or none, is open.
    FP *sceneFingerPrintPanel(int points)
    {
        K::Scense *scene = m_editor->keyMap()->getScenseById(m_editor->currentSceneId());
        scene->finger_print_points.clear();
        for (int i = 0; i < points; ++i)
            scene->finger_print_points.append({-1, 0.1 * (i + 1), 0.1, {{"#123456", "#101010"}}});
        m_editor->form()->editSceneFingerPrintBtn->click();
        return qobject_cast<FP *>(m_editor->propertyPanel());
    }

private slots:
    void init()
    {
        // Drops maps an earlier test stored and empties the list of recorded events, so the event
        // counts below cover one test alone.
        EditorTest::removeKeyMaps(kPackage);
        EditorTest::takeEventNames();
    }

    void cleanup()
    {
        delete m_editor.data();
        // Carries out pending deleteLater() calls now, so objects of this editor do not live on
        // into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void readOuts()
    {
        KeyMapperManagerWindow *w = open(1280, 720);
        hoverAway();
        QCOMPARE(coords(), QString("-1, -1 (1280, 720)"));
        QCOMPARE(percent(), QString("-1, -1"));
        QCOMPARE(w->form()->currPosColorLabel->text(), QString("#None"));
        QCOMPARE(w->form()->currPosRGB->text(), QString("(-1, -1, -1)"));

        // The stage's first pixel inside its border is the picture's first.
        hover(QPoint(1, 1));
        QTRY_COMPARE(coords(), QString("0, 0 (1280, 720)"));
        QCOMPARE(percent(), QString("0.00%, 0.00%"));
        QCOMPARE(w->form()->currPosColorLabel->text(), QString("#FF0000"));
        QCOMPARE(w->form()->currPosRGB->text(), QString("(255, 0, 0)"));
        QCOMPARE(w->form()->currPosColorDemoLabel->styleSheet(), QString("background-color:#ff0000"));
        // Already at the top left, so these presses must leave the pixel at 0, 0 and not go
        // negative.
        keys(Qt::Key_Left, 2);
        keys(Qt::Key_Up, 2);
        QCOMPARE(coords(), QString("0, 0 (1280, 720)"));

        // The magnifier 5 pixels from the corner: white margin outside, the
        // picture inside.
        keys(Qt::Key_Right, 5);
        keys(Qt::Key_Down, 5);
        QCOMPARE(coords(), QString("5, 5 (1280, 720)"));
        const QImage zoom = w->form()->zoomShowZone->pixmap(Qt::ReturnByValue).toImage();
        QCOMPARE(zoom.size(), QSize(160, 160));
        QCOMPARE(zoom.pixelColor(4, 4), QColor(Qt::white));
        QCOMPARE(zoom.pixelColor(150, 150), QColor(255, 0, 0));

        // The last pixel by the arrow keys, which stop there.
        const QSize stage = w->form()->gameStage->size();
        // The outermost stage pixel is border, hence 2 off the size and not 1. This hover may land
        // a few picture pixels short of the corner; the eight presses each way make up the rest,
        // provided it reached at least 1271, 711.
        hover(QPoint(stage.width() - 2, stage.height() - 2));
        QTRY_VERIFY(coords().startsWith("12"));
        keys(Qt::Key_Right, 8);
        keys(Qt::Key_Down, 8);
        QCOMPARE(coords(), QString("1279, 719 (1280, 720)"));
        QCOMPARE(percent(), QString("100.00%, 100.00%"));
        QCOMPARE(w->form()->currPosColorLabel->text(), QString("#0000FF"));
    }

    // A portrait picture in a landscape frame: the stage's last row and column
    // stay inside the picture.
    void portraitCornerStaysInThePicture()
    {
        KeyMapperManagerWindow *w = open(1080, 2400);
        const QSize stage = w->form()->gameStage->size();
        hover(QPoint(stage.width() - 2, stage.height() - 2));
        // The lower bounds wait for the pointer to arrive near the far corner, and the upper ones
        // are the last valid indexes, one less than each side.
        QTRY_VERIFY(w->pickedPixel().x() > 1000);
        QVERIFY(w->pickedPixel().y() > 2300);
        QVERIFY(w->pickedPixel().x() <= 1079);
        QVERIFY(w->pickedPixel().y() <= 2399);
        const QStringList p = percent().remove('%').split(", ");
        QVERIFY(p.at(0).toDouble() <= 100.0);
        QVERIFY(p.at(1).toDouble() <= 100.0);
        QVERIFY(coords().endsWith("(1080, 2400)"));
    }

    // Screenshots of every size a phone sends, one after another in the same
    // editor as across rotations: the picker reads each corner pixel, the
    // last as 100 %, and the pointer on the stage never picks outside the
    // picture (a picture too thin for a stage of its own picks nothing).
    void everyPictureSize()
    {
        // One editor serves the whole list, so anything kept from the previous picture's size
        // would show up in the checks on the next.
        open(1280, 720);
        const QList<QSize> sizes = QuibTest::phonePictureSizes() + QuibTest::oddPictureSizes();
        for (const QSize &size : sizes) {
            const QString name = QuibTest::sizeText(size);
            m_editor->loadScreencap(writeCornerPicture(m_dir.filePath("corners.png"), size));
            // The same file name is overwritten each time, so this also shows that the new picture
            // was read and not an earlier one reused.
            QCOMPARE(m_editor->screencap().size(), size);
            const QPoint corners[4] = {
                {0, 0}, {size.width() - 1, 0}, {0, size.height() - 1}, {size.width() - 1, size.height() - 1}};
            // Matches the order of the corners: left ones are pushed left and right ones right, so
            // a correct picker stays where it is.
            const Qt::Key towards[4] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Left, Qt::Key_Right};
            // One pixel may be several corners: the colour written last is the one it has.
            const auto colourAt = [&](int corner) {
                // Finds the highest corner index sharing this pixel. In a picture one pixel wide,
                // corner 0 is also corner 1, so green is expected there and not red. The name is
                // put in upper case because the label shows it so.
                int owner = corner;
                for (int j = corner + 1; j < 4; ++j)
                    owner = corners[j] == corners[corner] ? j : owner;
                return kCorners[owner].name().toUpper();
            };
            for (int i = 0; i < 4; ++i) {
                // The arrow key pushes against the picture's edge: the pixel stays and is shown.
                m_editor->setPickedPixel(corners[i]);
                keys(towards[i], 1);
                QVERIFY2(m_editor->pickedPixel() == corners[i], qPrintable(name));
                QCOMPARE(coords(), QStringLiteral("%1, %2 (%3, %4)")
                                       .arg(corners[i].x())
                                       .arg(corners[i].y())
                                       .arg(size.width())
                                       .arg(size.height()));
                QCOMPARE(percent(),
                         percentText(corners[i].x(), size.width()) + ", " + percentText(corners[i].y(), size.height()));
                QVERIFY2(m_editor->form()->currPosColorLabel->text() == colourAt(i),
                         qPrintable(name + ": " + m_editor->form()->currPosColorLabel->text()));
            }
            const QSize stage = m_editor->form()->gameStage->size();
            // With a border of one pixel on each side, a stage under 3 pixels has no inside to
            // hover over.
            if (stage.width() < 3 || stage.height() < 3)
                continue;
            hover(QPoint(stage.width() - 2, stage.height() - 2));
            QTRY_VERIFY2(m_editor->pickedPixel().x() >= 0, qPrintable(name));
            QVERIFY2(m_editor->pickedPixel().x() < size.width() && m_editor->pickedPixel().y() < size.height(),
                     qPrintable(name));
            hover(QPoint(1, 1));
            QTRY_COMPARE(m_editor->pickedPixel(), QPoint(0, 0));
            QVERIFY2(m_editor->form()->currPosColorLabel->text() == colourAt(0), qPrintable(name));
        }
    }

    void shortcutsFillTheSceneFingerPrint()
    {
        KeyMapperManagerWindow *w = open(1280, 720);
        FP *panel = sceneFingerPrintPanel(3);
        QVERIFY(panel);
        QCOMPARE(panel->samplingPoints().size(), 3);
        hover(QPoint(1, 1));
        QTRY_COMPARE(coords(), QString("0, 0 (1280, 720)"));
        // Pixel 64, 36 is still inside the red square, which is why red is expected from both
        // shortcuts.
        keys(Qt::Key_Right, 64);
        keys(Qt::Key_Down, 36);
        QCOMPARE(w->pickedPixel(), QPoint(64, 36));
        // Percentages of the last index, as in the labels: 6400 / 1279 is about 5.004 and 3600 /
        // 719 about 5.007.
        const QPointF at(64 * 100.0 / 1279, 36 * 100.0 / 719);

        // There are three points, so asking for the fifth adds just one, and it is numbered 4 and
        // not 5.
        shortcut("Ctrl+Alt+5");
        QCOMPARE(panel->samplingPoints().size(), 4);
        QCOMPARE(panel->samplingPoints().at(3)->number, 4);
        QCOMPARE(panel->samplingPoints().at(3)->point->value().toPointF(), at);
        QCOMPARE(panel->samplingPoints().at(3)->color1->value().toString(), QString("#ff0000"));

        // Fills only the second colour of the second point: its position stays at 20, 10, and the
        // other points keep the value shown for an unset colour.
        shortcut("Ctrl+2");
        QCOMPARE(panel->samplingPoints().at(1)->color2->value().toString(), QString("#ff0000"));
        for (int i : {0, 2, 3})
            QCOMPARE(panel->samplingPoints().at(i)->color2->value().toString(), QString("#00ffffff"));
        QCOMPARE(panel->samplingPoints().at(1)->point->value().toPointF(), QPointF(20, 10));
        QCOMPARE(EditorTest::takeEventNames().count("wp_keysetter_shortcut"), 2);

        // Saved by the panel into the scene.
        panel->findChild<QPushButton *>("saveButton")->click();
        const K::Scense *scene = w->keyMap()->getScenseById(w->currentSceneId());
        QCOMPARE(scene->finger_print_points.size(), 4);
        QCOMPARE(scene->finger_print_points.at(1).colors.size(), 2);
        QCOMPARE(scene->finger_print_points.at(3).colors.at(0).color, QString("#ff0000"));
        QCOMPARE(scene->finger_print_points.at(3).pos_x, 64.0 / 1279);
    }

    // The digit 0 stands for ten. All ten points exist already, so the shortcut overwrites the
    // last one and adds none, and the ninth keeps its 90, 10.
    void ctrlAltZeroIsTheTenthPoint()
    {
        KeyMapperManagerWindow *w = open(1280, 720);
        FP *panel = sceneFingerPrintPanel(10);
        QVERIFY(panel);
        hover(QPoint(1, 1));
        QTRY_COMPARE(w->pickedPixel(), QPoint(0, 0));
        shortcut("Ctrl+Alt+0");
        QCOMPARE(panel->samplingPoints().size(), 10);
        QCOMPARE(panel->samplingPoints().at(9)->point->value().toPointF(), QPointF(0, 0));
        QCOMPARE(panel->samplingPoints().at(9)->color1->value().toString(), QString("#ff0000"));
        QCOMPARE(panel->samplingPoints().at(8)->point->value().toPointF(), QPointF(90, 10));
    }

    // With no pixel picked, neither shortcut may touch the panel: the first would otherwise add a
    // fourth point and the second fill a colour. Both are still recorded as events, hence the
    // count of 2.
    void offTheStageOnlyTheEvent()
    {
        KeyMapperManagerWindow *w = open(1280, 720);
        FP *panel = sceneFingerPrintPanel(3);
        QVERIFY(panel);
        hoverAway();
        shortcut("Ctrl+Alt+4");
        shortcut("Ctrl+1");
        QCOMPARE(panel->samplingPoints().size(), 3);
        QCOMPARE(panel->samplingPoints().at(0)->color2->value().toString(), QString("#00ffffff"));
        QCOMPARE(EditorTest::takeEventNames().count("wp_keysetter_shortcut"), 2);
        Q_UNUSED(w)
    }

    void throughTheSmartKeyPanel()
    {
        KeyMapperManagerWindow *w = open(1280, 720,
                                         keyMapJson(R"({"node_type":"dymaic_pos_key","node_sub_type":"single_click",)"
                                                    R"("key":"Key_F","display_pos_x":0.9,"display_pos_y":0.9})"));
        QCOMPARE(w->keyItems().size(), 1);
        // Emits the item's signal directly, in place of a click on its settings button.
        emit w->keyItems().first()->settingButtonClick();
        auto *smart = qobject_cast<SmartKeyPropertySetting *>(w->propertyPanel());
        QVERIFY(smart);
        hover(QPoint(1, 1));
        QTRY_COMPARE(w->pickedPixel(), QPoint(0, 0));
        // Moves to pixel 10, 0, so that the position filled in later differs from 0, 0.
        keys(Qt::Key_Right, 10);

        // No candidate open: nothing to fill.
        shortcut("Ctrl+P");
        shortcut("Ctrl+Alt+1");
        QVERIFY(!smart->fingerPrintPanel());

        // The finger-print panel belongs to a candidate position, so one is added first and its
        // own settings button opens the panel. The same two shortcuts that did nothing above now
        // have something to fill.
        smart->findChild<QPushButton *>("addPosBtn")->click();
        smart->items().first()->findChild<QPushButton *>("settingBtn")->click();
        FP *nested = smart->fingerPrintPanel();
        QVERIFY(nested);
        shortcut("Ctrl+P");
        shortcut("Ctrl+Alt+1");
        // Pixel 10 of 1280 is 1000 / 1279, about 0.782 percent, which the candidate's text below
        // rounds to 0.78%.
        QCOMPARE(nested->tapPositionProperty()->value().toPointF(), QPointF(1000.0 / 1279, 0));
        QCOMPARE(nested->samplingPoints().at(0)->color1->value().toString(), QString("#ff0000"));
        // Saving closes the nested panel and passes the position up to the candidate's text in the
        // smart key panel.
        nested->findChild<QPushButton *>("saveButton")->click();
        QVERIFY(!smart->fingerPrintPanel());
        QCOMPARE(smart->items().first()->text()->text(), QString("Position: (0.78%, 0.00%)"));
    }
};

QUIB_PRIVATE_X_TEST_MAIN(TestEditorPicker)
#include "tst_editorpicker.moc"
