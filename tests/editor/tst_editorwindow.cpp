// The key-mapping editor as a user meets it: real windows under Xvfb, key-map
// files in the test's own key-map folder, message boxes answered from inside
// their own loops.

#include "editortestutil.h"

#include "editor/keyiconlabel.h"
#include "editor/keyitembase.h"
#include "editor/keymappermanagerwindow.h"
#include "editor/keymappermanagerwindowform.h"
#include "editor/keysstagewidget.h"
#include "keymapping/keynames/keyname.h"
#include "panels/fingerprintpropertysetting.h"
#include "panels/keynodeproertysetting.h"
#include "panels/qwertydialog.h"
#include "qtvariantproperty.h"
#include "support/privatexmain.h"

#include <QAction>
#include <QDesktopServices>
#include <QFrame>
#include <QGraphicsView>
#include <QGroupBox>
#include <QImage>
#include <QJsonDocument>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QToolButton>

using EditorTest::BoxAnswerer;

namespace {

// open() and each placeKeyMap call with a fixed model use this pair, so the folder a test fills is
// the one the editor reads. cloudOffer also passes other names, to show that a notice for another
// phone or game is ignored.
const QString kModel = QStringLiteral("SM-G9910");
const QString kPackage = QStringLiteral("com.example.shooter");

// The shooter key map in its stored form (finger prints and smart-key
// candidates ciphered), made from the clear fixture by the enciphering tool.
QByteArray shooter()
{
    // Kept for the whole run, so the tool is started once however many tests want the key map. An
    // empty result is not remembered: if the tool wrote nothing, the next call starts it again.
    static QByteArray stored;
    if (stored.isEmpty()) {
        QTemporaryDir dir;
        QProcess p;
        p.start(QuibTest::buildDir() + "/tests/keymapping/keymap_encipher",
                {QuibTest::fixturePath("keymapping/data/shooter.clear.json"), dir.filePath("s.json")});
        p.waitForFinished(30000);
        // Read while the temporary folder still exists; it is removed with its content at the end
        // of this block.
        stored = QuibTest::readFile(dir.filePath("s.json"));
    }
    return stored;
}

// Only for counting. saveRoundTrip takes its expected numbers from here, where the finger prints
// can be read as plain arrays.
QByteArray shooterClear()
{
    return QuibTest::readFile(QuibTest::fixturePath("keymapping/data/shooter.clear.json"));
}

// A minimal key map: scenes given as (name, is_default, memo, key nodes JSON).
QByteArray keyMapJson(const QList<std::tuple<QString, bool, QString, QString>> &scenes)
{
    QStringList parts;
    // Hot keys are numbered by position, so the first scene gets Key_F1 and the second Key_F2.
    // copyScene depends on this when it expects the copy of a two-scene map to get Key_F3.
    int n = 1;
    for (const auto &s : scenes) {
        // Each arg() call fills the lowest marker still left, so the calls must stay in the order
        // of the numbers. The key nodes go in last, when no later call can search their text for
        // markers.
        parts << QString(R"({"scene_name":"%1","hot_key":"Key_F%2","is_default":%3,"memo":"%4",)"
                         R"("finger_print_verion_num":1,"key_mapping":[%5],"mouse_move_mapping":[]})")
                     .arg(std::get<0>(s))
                     .arg(n++)
                     .arg(std::get<1>(s) ? "true" : "false")
                     .arg(std::get<2>(s))
                     .arg(std::get<3>(s));
    }
    // Both values go in with a single call, which does not look for markers inside the text it has
    // just inserted. A percent sign in a scene therefore stays as it is.
    return QString(R"({"force_mapping_switch":"Key_F12","force_scenes_switch":"Key_F11",)"
                   R"("force_mouse_move_release":"Key_QuoteLeft","version_num":1,"match_pkg":"%1","scenes":[%2]})")
        .arg(kPackage, parts.join(','))
        .toUtf8();
}

// Builds one key node. The markers for x and y each stand twice in the text and one arg() call
// fills both, so the tap position and the display position always start equal. Tests that move an
// icon can then tell which of the two was written.
QString tapJson(const QString &key, double x, double y, const QString &type = "single_click")
{
    return QString(R"({"node_type":"%1","key":"%2","node_pos_x":%3,"node_pos_y":%4,)"
                   R"("display_pos_x":%3,"display_pos_y":%4,"memo":""})")
        .arg(type, key)
        .arg(x)
        .arg(y);
}

// A file that is absent or is not JSON gives an empty object, so a test that expects content fails
// on its comparison.
QJsonObject readJson(const QString &path)
{
    return QJsonDocument::fromJson(QuibTest::readFile(path)).object();
}

// Gives the texts as shown, in list order: scene name, the marker when the scene is open, then the
// description. Tests compare the whole text, so a marker on the wrong row shows up too.
QStringList itemTexts(KeyMapperManagerWindow *w)
{
    QStringList texts;
    for (int i = 0; i < w->form()->scenesListWidget->count(); ++i)
        texts << w->form()->scenesListWidget->item(i)->text();
    return texts;
}

// Searches by the name stored in the item's data, since the visible text also carries the marker
// and the description. Returns null when no scene has that name.
QListWidgetItem *itemNamed(KeyMapperManagerWindow *w, const QString &name)
{
    QListWidget *list = w->form()->scenesListWidget;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->data(KeyMapperManagerWindow::kSceneNameRole).toString() == name)
            return list->item(i);
    }
    return nullptr;
}

// Expects the display name, such as "E" or "Ctrl+A", and not the stored form "Key_E" or
// "Ctrl+Key_A". Returns the first match, or null when the scene has no such row.
KeyItemBase *rowWithKey(KeyMapperManagerWindow *w, const QString &keyName)
{
    for (KeyItemBase *row : w->keyItems()) {
        if (row->keyName() == keyName)
            return row;
    }
    return nullptr;
}

// One flat colour is enough, because the tests that load these pictures look only at sizes and
// pixel coordinates.
QImage solidImage(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    return image;
}

// Stands in for the system's file browser.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // Must stay a slot with this signature: QDesktopServices finds it by the name "open" given in
    // openConfigFolder and calls it with the URL.
    void open(const QUrl &url) { urls << url; }
};

} // namespace

// Drives the editor through its slots, signals and widgets and checks three results: the key map
// in memory, the saved file and what the window shows. Most tests place key-map files first and
// then call open(), because the editor loads its key map while it is being built. init() empties
// the key-map folder before each test and cleanup() destroys the editor after it, so no test
// depends on another. A few tests work on a KeysStageWidget alone, without an editor.
class TestEditorWindow : public QObject
{
    Q_OBJECT

    QPointer<KeyMapperManagerWindow> m_editor;

    // Pass false when a test needs only the key map, the rows or the signals. Tests on geometry,
    // visibility or real mouse and key events need the shown window. The editor has no parent and
    // is held by a QPointer, so a test can see whether it has destroyed itself.
    KeyMapperManagerWindow *open(bool show = true)
    {
        m_editor = new KeyMapperManagerWindow(nullptr, kModel, kPackage, "sim-1");
        if (show) {
            m_editor->resize(1400, 860);
            m_editor->show();
            // A window that is not exposed in time gives only a warning here; the test goes on and
            // is judged by its own checks.
            if (!QTest::qWaitForWindowExposed(m_editor))
                qWarning("editor not exposed");
        }
        return m_editor;
    }

private slots:
    // Runs before each test function and each data row. Files from the test before would be loaded
    // by the next editor, and leftover event names would end up in the lists that the save tests
    // compare.
    void init()
    {
        EditorTest::removeKeyMaps(kPackage);
        EditorTest::takeEventNames();
    }

    void cleanup()
    {
        // Harmless when the editor has already destroyed itself, as in closeDestroysTheEditor: the
        // pointer is then null and deleting null does nothing.
        delete m_editor.data();
        // Objects given to deleteLater() wait for an event loop. Flushing them here keeps them
        // from living on into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The picture keeps its aspect ratio inside the frame; pictures that give
    // no ratio show the blank 960 x 540 picture.
    void fitTable_data()
    {
        QTest::addColumn<QSize>("picture"); // an empty size writes a file that does not decode
        QTest::addColumn<QRect>("stage");
        // The 960 x 540 picture is scaled by 400/960 to 400 x 225. The free height of 175 is split
        // in two, 87.5 above and below, and the top edge falls on 87. The portrait row is the same
        // sum turned on its side.
        QTest::newRow("landscape") << QSize(960, 540) << QRect(0, 87, 400, 225);
        QTest::newRow("portrait") << QSize(540, 960) << QRect(87, 0, 225, 400);
        QTest::newRow("square") << QSize(500, 500) << QRect(0, 0, 400, 400);
        // The smallest picture that still has a ratio. It is 1:1, so it fills the frame just like
        // the 500 x 500 one.
        QTest::newRow("one pixel") << QSize(1, 1) << QRect(0, 0, 400, 400);
        // The same rectangle as the landscape row, because the blank picture used instead has the
        // same ratio.
        QTest::newRow("undecodable") << QSize() << QRect(0, 87, 400, 225);
    }
    void fitTable()
    {
        QFETCH(QSize, picture);
        QFETCH(QRect, stage);
        KeyMapperManagerWindow *w = open();
        w->form()->mainStageFrm->setFixedSize(400, 400);
        // The new size may take effect only after events have run. The picture is loaded after
        // that, so it is fitted to the 400 x 400 frame and not to the earlier one.
        QTRY_COMPARE(w->form()->mainStageFrm->size(), QSize(400, 400));
        QTemporaryDir dir;
        const QString path = dir.path() + "/shot.png";
        // A default QSize is -1 x -1 and counts as empty, which selects the row with the
        // unreadable file.
        if (picture.isEmpty())
            QuibTest::writeFile(path, "not a picture");
        else
            solidImage(picture.width(), picture.height()).save(path);
        w->loadScreencap(path);
        QCOMPARE(w->form()->gameStage->geometry(), stage);
        // The stage lies inside gameStage, so it starts at (0, 0) there and must cover it fully;
        // the offset within the frame belongs to gameStage alone.
        QCOMPARE(w->stage()->geometry(), QRect(QPoint(0, 0), stage.size()));
        if (picture.isEmpty())
            QCOMPARE(w->screencap().size(), QSize(960, 540));
    }

    // With neither a user nor a cloud file the editor makes a key map of its own, with one default
    // scene that is open from the start.
    void loadWithoutFiles()
    {
        KeyMapperManagerWindow *w = open(false);
        QCOMPARE(itemTexts(w), QStringList{"Default [Editing] - Default scene"});
        KeyMapObj::Scense *scene = w->keyMap()->getScenseByIndex(0);
        QVERIFY(scene->is_default);
        QCOMPARE(scene->hot_key, QString("Key_F1"));
        QCOMPARE(w->currentSceneId(), scene->id);
        QCOMPARE(w->keyMap()->getForceMouseMoveReleaseKey(), int(Qt::Key_QuoteLeft));
        QCOMPARE(w->form()->sceneShortcutLbl->text(), QString("F1"));
    }

    // Both scenes are marked as default. The later one wins, and only its rows are built: one row
    // for E and none for Q.
    void lastDefaultSceneOpens()
    {
        EditorTest::placeKeyMap(kModel, kPackage, "user",
                                keyMapJson({{"A", true, "first", tapJson("Key_Q", 0.1, 0.1)},
                                            {"B", true, "second", tapJson("Key_E", 0.2, 0.2)}}));
        KeyMapperManagerWindow *w = open(false);
        QCOMPARE(w->currentSceneId(), w->keyMap()->getScenseByName("B")->id);
        QCOMPARE(itemTexts(w), (QStringList{"A - first", "B [Editing] - second"}));
        QCOMPARE(w->keyItems().size(), 1);
        QCOMPARE(w->keyItems().first()->keyName(), QString("E"));
    }

    // Without a default scene nothing is open: the key controls are off and
    // a click on the picture adds nothing (no picker opens either).
    void noDefaultSceneOpensNothing()
    {
        // Placed as the cloud copy with no user copy beside it, so this also shows that the editor
        // falls back to the cloud file.
        EditorTest::placeKeyMap(kModel, kPackage, "cloud",
                                keyMapJson({{"A", false, "", tapJson("Key_Q", 0.1, 0.1)}, {"B", false, "", ""}}));
        KeyMapperManagerWindow *w = open();
        QCOMPARE(w->currentSceneId(), -1);
        QVERIFY(!itemTexts(w).join('|').contains("[Editing]"));
        QVERIFY(w->keyItems().isEmpty());
        QVERIFY(!w->form()->generalGroupBox->isEnabled());
        QVERIFY(!w->form()->clearButton->isEnabled());
        // Called directly, without the mouse, so that the check inside the method itself is
        // tested. With no scene open it must return before a picker starts.
        w->addTapByClick(QPoint(10, 10));
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(w->keyMap()->getScenseByName("A")->key_mapping.size(), 1);
        QCOMPARE(w->keyMap()->getScenseByName("B")->key_mapping.size(), 0);
        // Opening one by double-click enables the controls.
        w->on_scenesListWidget_itemDoubleClicked(itemNamed(w, "A"));
        // The double-click slot opens a scene whether or not it is the default one. From here on
        // the window's record holds a real id instead of -1.
        QCOMPARE(w->currentSceneId(), w->keyMap()->getScenseByName("A")->id);
        QVERIFY(w->form()->generalGroupBox->isEnabled());
        QCOMPARE(w->keyItems().size(), 1);
    }

    // A key the key-name functions cannot name has no row and is gone from the
    // model, so a save writes the scene without it.
    void unknownKeysAreDropped()
    {
        // The key without a name stands between two good ones. Dropping it must not disturb its
        // neighbours, so the saved file is expected to hold Q and then E in that order.
        EditorTest::placeKeyMap(kModel, kPackage, "user",
                                keyMapJson({{"A", true, "",
                                             tapJson("Key_Q", 0.1, 0.1) + "," + tapJson("Key_NoSuchKey", 0.3, 0.3) +
                                                 "," + tapJson("Key_E", 0.2, 0.2, "press_release")}}));
        KeyMapperManagerWindow *w = open(false);
        QCOMPARE(w->keyItems().size(), 2);
        QCOMPARE(w->keyMap()->getScenseByName("A")->key_mapping.size(), 2);
        // Must exist before the save: the message box runs its own loop and the call would not
        // return until someone answered it. The tests that delete or clear show that the default
        // answer is to go ahead.
        BoxAnswerer answer;
        w->on_saveButton_clicked();
        const QJsonArray nodes = readJson(w->userKeyMappingPath())
                                     .value("scenes")
                                     .toArray()
                                     .first()
                                     .toObject()
                                     .value("key_mapping")
                                     .toArray();
        QCOMPARE(nodes.size(), 2);
        QCOMPARE(nodes.at(0).toObject().value("key").toString(), QString("Key_Q"));
        QCOMPARE(nodes.at(1).toObject().value("key").toString(), QString("Key_E"));
    }

    // Opening every scene and saving without edits writes what was read: the
    // sliders are filled without writing radii back.
    void openThenSaveKeepsTheKeyMap()
    {
        QByteArray json = shooter();
        // Makes sure the replacement below finds something. Without this check a changed fixture
        // would leave the radius as it was and the test would prove less.
        QVERIFY(json.contains("\"radius\": 0.09"));
        // Gives the radius more digits than the fixture has. If a slider wrote it back rounded to
        // two decimals, 0.0755 would turn into 0.08 and the comparison of key_mapping would fail.
        json.replace("\"radius\": 0.09", "\"radius\": 0.0755");
        EditorTest::placeKeyMap(kModel, kPackage, "user", json);
        const QJsonObject before = QJsonDocument::fromJson(json).object();
        KeyMapperManagerWindow *w = open();
        // Both scenes are opened so that the rows and sliders of each have been filled once before
        // the save. The default scene comes second and is open again at the end.
        w->on_scenesListWidget_itemDoubleClicked(itemNamed(w, "Vehicle"));
        w->on_scenesListWidget_itemDoubleClicked(itemNamed(w, "Infantry"));
        BoxAnswerer answer;
        w->on_saveButton_clicked();
        QCOMPARE(answer.texts, QStringList{"Successfully saved"});
        const QJsonObject after = readJson(w->userKeyMappingPath());
        QCOMPARE(after.value("scenes").toArray().size(), before.value("scenes").toArray().size());
        // Scenes are matched by position, so a change of their order fails too. key_mapping and
        // mouse_move_mapping are compared as whole arrays, with each field of each node. A field
        // absent on both sides counts as equal, one absent on a single side does not. The finger
        // prints are not in the list.
        for (int s = 0; s < before.value("scenes").toArray().size(); ++s) {
            const QJsonObject a = before.value("scenes").toArray().at(s).toObject();
            const QJsonObject b = after.value("scenes").toArray().at(s).toObject();
            for (const QString &field :
                 QStringList{"scene_name", "hot_key", "memo", "is_default", "wheel_for_swipe", "is_show_dot",
                             "dot_pos_x", "dot_pos_y", "key_mapping", "mouse_move_mapping"})
                QVERIFY2(a.value(field) == b.value(field),
                         qPrintable(a.value("scene_name").toString() + "/" + field + "\n" +
                                    QJsonDocument(QJsonObject{{"x", a.value(field)}}).toJson(QJsonDocument::Compact) +
                                    "\n" +
                                    QJsonDocument(QJsonObject{{"x", b.value(field)}}).toJson(QJsonDocument::Compact)));
        }
        // The three switches sit beside the scenes at the top of the file, so the loop over the
        // scenes does not reach them.
        for (const QString &field :
             QStringList{"force_mapping_switch", "force_scenes_switch", "force_mouse_move_release"})
            QCOMPARE(after.value(field), before.value(field));
    }

    void arrowKeysMoveThePickedPixel()
    {
        KeyMapperManagerWindow *w = open();
        QTemporaryDir dir;
        solidImage(40, 30).save(dir.path() + "/p.png");
        w->loadScreencap(dir.path() + "/p.png");
        QCOMPARE(w->pickedPixel(), QPoint(0, 0));
        // At the first pixel, left and up have nowhere to go: the position stays and does not
        // become negative, which would look like no pixel at all.
        QTest::keyClick(w, Qt::Key_Left);
        QTest::keyClick(w, Qt::Key_Up);
        QCOMPARE(w->pickedPixel(), QPoint(0, 0));
        QTest::keyClick(w, Qt::Key_Right);
        QTest::keyClick(w, Qt::Key_Down);
        QCOMPARE(w->pickedPixel(), QPoint(1, 1));
        // The last pixel of a 40 x 30 picture is (39, 29), so right and down must stop there. The
        // label shows the position first and the picture size in brackets.
        w->setPickedPixel(QPoint(39, 29));
        QTest::keyClick(w, Qt::Key_Right);
        QTest::keyClick(w, Qt::Key_Down);
        QCOMPARE(w->pickedPixel(), QPoint(39, 29));
        QCOMPARE(w->form()->currPosCoordLabel->text(), QString("39, 29 (40, 30)"));
        // (-1, -1) stands for no picked pixel. An arrow key must leave it alone and not move it
        // onto the picture.
        w->setPickedPixel(QPoint(-1, -1));
        QTest::keyClick(w, Qt::Key_Left);
        QCOMPARE(w->pickedPixel(), QPoint(-1, -1));
    }

    // Icon height follows the stage height; the centre stays on its fraction.
    void iconGeometry_data()
    {
        QTest::addColumn<int>("stageHeight");
        QTest::addColumn<int>("iconHeight");
        // The icon is one fifteenth of the stage height: 360 / 15 = 24, 720 / 15 = 48 and 1080 /
        // 15 = 72.
        QTest::newRow("360") << 360 << 24;
        QTest::newRow("720") << 720 << 48;
        QTest::newRow("1080") << 1080 << 72;
    }
    void iconGeometry()
    {
        QFETCH(int, stageHeight);
        QFETCH(int, iconHeight);
        KeysStageWidget stage;
        stage.resize(stageHeight * 16 / 9, stageHeight);
        stage.show();
        auto *icon = new KeyIconLabel;
        QPixmap pixmap(160, 128);
        pixmap.fill(Qt::red);
        icon->setIconPixmap(pixmap);
        icon->setRelativePos(QPointF(0.25, 0.5));
        stage.addIcon(icon);
        // The icon already has its size from addIcon, which the checks just below rely on. The
        // later resize reaches it through this connection.
        connect(&stage, &KeysStageWidget::stageResize, icon, &KeyIconLabel::doStageIconReGeo);
        QCOMPARE(icon->height(), iconHeight);
        // The width keeps the ratio of the 160 x 128 picture. With a height of 24 it is 160 * 24 /
        // 128 = 30.
        QCOMPARE(icon->width(), 160 * iconHeight / 128);
        // QRect::center() lies one pixel low for an even width. On the 640 wide stage a 30 wide
        // icon around x = 160 covers 145 to 174, whose centre is given as 159, so 1 is added. An
        // odd width has a true middle pixel and needs the second correction.
        QCOMPARE(icon->geometry().center().x() + 1, stage.width() / 4 + (icon->width() % 2 ? 1 : 0));
        // A resize keeps the fraction and scales the height.
        stage.resize(stage.width() * 2, stageHeight * 2);
        QCOMPARE(icon->height(), iconHeight * 2);
        QCOMPARE(icon->relativeX(), 0.25);
        // The stage is now twice as high and the icon sits at half its height, so the centre
        // should be at the old stage height. One pixel is allowed for rounding.
        QVERIFY(qAbs(icon->geometry().center().y() - stageHeight) <= 1);
        // At (0, 0) the icon is centred on the corner, half outside.
        icon->setRelativePos(QPointF(0, 0));
        // The stage keeps its size here, so no resize signal comes. The slot is called by hand,
        // with the same size as old and new, to place the icon at its new fraction.
        icon->doStageIconReGeo(stage.size(), stage.size());
        QCOMPARE(icon->geometry().topLeft(), QPoint(-icon->width() / 2, -icon->height() / 2));
    }

    // An icon dropped half over an edge keeps its key on the picture.
    void droppedPositionsAreClamped()
    {
        KeysStageWidget stage;
        stage.resize(400, 200);
        stage.show();
        auto *icon = new KeyIconLabel;
        QPixmap pixmap(64, 64);
        pixmap.fill(Qt::red);
        icon->setIconPixmap(pixmap);
        stage.addIcon(icon);
        QSignalSpy moved(icon, &KeyIconLabel::moveIcon);
        // 200 * 48 / 720 is 13.33, cut to 13. The icon is thus small beside the offsets used
        // below, which put its centre clearly outside the stage.
        QCOMPARE(icon->height(), 13); // 48 units on a stage 200 high
        icon->move(-20, 195);
        // With (-1, -1) the icon's own position is used. The result shows it: the icon stands at y
        // = 195, which gives 1.0 down, while a real point at -1 would have given 0.0.
        icon->doMoveIcon(QPoint(-1, -1));
        QCOMPARE(moved.last().first().toPointF(), QPointF(0.0, 1.0));
        // A given point takes the place of the icon's own position: -30 is above the stage and
        // becomes 0.0, although the icon itself was moved to the bottom edge.
        icon->doMoveIcon(QPoint(399, -30));
        QCOMPARE(moved.last().first().toPointF(), QPointF(1.0, 0.0));
    }

    void stagePresses()
    {
        KeysStageWidget stage;
        stage.resize(640, 360);
        stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage));
        QSignalSpy taps(&stage, &KeysStageWidget::tryAddTap);
        QTest::mousePress(&stage, Qt::LeftButton, Qt::NoModifier, QPoint(100, 50));
        QCOMPARE(taps.size(), 1);
        // The signal carries the position in stage pixels. Turning it into a fraction of the
        // picture is left to the receiver.
        QCOMPARE(taps.first().first().toPoint(), QPoint(100, 50));
        QTest::mouseRelease(&stage, Qt::LeftButton, Qt::NoModifier, QPoint(100, 50));
        // Left and right held together: nothing.
        QMouseEvent both(QEvent::MouseButtonPress, QPointF(120, 60), Qt::LeftButton, Qt::LeftButton | Qt::RightButton,
                         Qt::NoModifier);
        // Sent by hand so that the event reports left as the button pressed while both buttons are
        // held. It goes to the label that covers the stage, where a real press would arrive.
        QApplication::sendEvent(stage.backgroundLabel(), &both);
        QCOMPARE(taps.size(), 1);
        // While a range preview is shown, the picture takes no taps.
        stage.graphicsView()->show();
        QTest::mousePress(&stage, Qt::LeftButton, Qt::NoModifier, QPoint(200, 100));
        QCOMPARE(taps.size(), 1);
    }

    // Drops come only from our own stage; foreign drag data is refused unread.
    void foreignDropsAreRefused()
    {
        KeysStageWidget stage;
        stage.resize(640, 360);
        stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage));
        QMimeData data;
        // The data has the stage's own type name, so a check of the type alone would let it in. An
        // event built by hand comes from no drag of this program, and that is what must decide.
        data.setData(KeysStageWidget::dragDataType(), QByteArray("\xff\xff\xff\xff garbage"));
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&stage, &enter);
        QVERIFY(!enter.isAccepted());
        // The drop is sent even though the enter event was refused. The drop handler has to refuse
        // on its own and may not count on the earlier answer.
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&stage, &drop);
        QVERIFY(!drop.isAccepted());
    }

    // What a dragged icon writes into the key map, by node kind.
    void rowDrags()
    {
        // The four nodes cover the kinds a drag treats differently: a plain tap with a modifier, a
        // script with a click in it, a script without one, and a smart key that has a display
        // position but no tap position of its own.
        const QString script = R"({"node_type":"script_key","key":"Key_Tab","display_pos_x":0.5,"display_pos_y":0.5,)"
                               R"("memo":"","key_press_script":"click 0.4,0.6\nexit shooting",)"
                               R"("key_up_script":"click 0.4,0.6"})";
        const QString bare = R"({"node_type":"script_key","key":"Key_Y","display_pos_x":0.5,"display_pos_y":0.5,)"
                             R"("memo":"","key_press_script":"exit shooting","key_up_script":"enter shooting"})";
        const QString smart = R"({"node_type":"dymaic_pos_key","node_sub_type":"single_click","key":"Key_F",)"
                              R"("display_pos_x":0.5,"display_pos_y":0.5,"memo":"","pos_info":[]})";
        QByteArray json =
            keyMapJson({{"A", true, "", QStringList{tapJson("Ctrl+Key_A", 0.1, 0.2), script, bare, smart}.join(',')}});
        EditorTest::placeKeyMap(kModel, kPackage, "user", json);
        KeyMapperManagerWindow *w = open(false);
        const int sceneId = w->currentSceneId();
        // Looks the node up anew on each call and returns a copy, so each check sees the key map
        // as it is after the move. A key that is not found gives a default node, which then fails
        // the comparison.
        auto nodeOf = [w, sceneId](const QString &key) -> KeyMapObj::KeyMapNode {
            for (const auto &n : w->keyMap()->getScenseById(sceneId)->key_mapping) {
                if (keyCodeToDisplayName(n.key.modifiers, n.key.key) == key)
                    return n;
            }
            return {};
        };
        // The button puts blanks around the plus sign, while keyName() has none.
        QCOMPARE(rowWithKey(w, "Ctrl+A")->textButton()->text(), QString("Ctrl + A"));

        // Calling the signal runs the same connected slots as a finished drag, without any mouse
        // events. For a plain tap both the tap position and the display position must follow.
        rowWithKey(w, "Ctrl+A")->iconLabel()->moveIcon(QPointF(0.25, 0.5));
        QCOMPARE(QPointF(nodeOf("Ctrl+A").node_pos_x, nodeOf("Ctrl+A").node_pos_y), QPointF(0.25, 0.5));
        QCOMPARE(QPointF(nodeOf("Ctrl+A").display_pos_x, nodeOf("Ctrl+A").display_pos_y), QPointF(0.25, 0.5));

        rowWithKey(w, "Tab")->iconLabel()->moveIcon(QPointF(0.7, 0.3));
        const KeyMapObj::KeyMapNode tab = nodeOf("Tab");
        // For a script with a click the drag changes the click inside the script. The script must
        // still have its two statements afterwards, so the click is changed in place and nothing
        // is added.
        QCOMPARE(KeyMapObj::getScriptClickPos(tab), QPointF(0.7, 0.3));
        QCOMPARE(tab.key_press_script.size(), 2);
        QCOMPARE(QPointF(tab.display_pos_x, tab.display_pos_y), QPointF(0.7, 0.3));

        rowWithKey(w, "Y")->iconLabel()->moveIcon(QPointF(0.1, 0.9));
        const KeyMapObj::KeyMapNode y = nodeOf("Y");
        // With no click in the script there is only the display position to move. The first
        // statement must still be the one that leaves shooting mode.
        QCOMPARE(QPointF(y.display_pos_x, y.display_pos_y), QPointF(0.1, 0.9));
        QCOMPARE(y.key_press_script.first().type, KeyMapObj::SIT_EXIST_SHOTTING_MODE);

        rowWithKey(w, "F")->iconLabel()->moveIcon(QPointF(0.6, 0.6));
        const KeyMapObj::KeyMapNode f = nodeOf("F");
        // A smart key gets only its display position. The tap position was not in the JSON and
        // must stay at zero.
        QCOMPARE(QPointF(f.display_pos_x, f.display_pos_y), QPointF(0.6, 0.6));
        QCOMPARE(f.node_pos_x, 0.0);
    }

    // A drag writes only positions, fetched by id: a panel's saved key stays.
    void rowDragKeepsWhatAPanelSaved()
    {
        EditorTest::placeKeyMap(kModel, kPackage, "user", keyMapJson({{"A", true, "", tapJson("Key_Q", 0.1, 0.1)}}));
        KeyMapperManagerWindow *w = open(false);
        KeyItemBase *row = w->keyItems().first();
        KeyMapObj::KeyMapNode *node = w->keyMap()->getKeyMapNode(w->currentSceneId(), row->keyNode().id);
        // Written straight into the key map, behind the row's back. If the drag put back a whole
        // node that the row had kept since it was built, this text would be lost.
        node->memo = "saved by a panel";
        row->iconLabel()->moveIcon(QPointF(0.3, 0.3));
        // Fetched again after the move, so the check does not depend on the old pointer still
        // being good.
        node = w->keyMap()->getKeyMapNode(w->currentSceneId(), row->keyNode().id);
        QCOMPARE(node->memo, QString("saved by a panel"));
        QCOMPARE(node->node_pos_x, 0.3);
    }

    // The fixed icons move their nodes; the D-pad icon of a scene without a
    // D-pad moves nothing.
    void fixedIconMoves()
    {
        EditorTest::placeKeyMap(kModel, kPackage, "user", shooter());
        KeyMapperManagerWindow *w = open(false);
        const int sceneId = w->currentSceneId();
        emit w->dpadIcon()->moveIcon(QPointF(0.3, 0.6));
        // The D-pad is an ordinary key node, found by the id that the window keeps for it. The
        // fire button is found the same way, but among the mouse nodes.
        const KeyMapObj::KeyMapNode *dpad = w->keyMap()->getKeyMapNode(sceneId, w->dpadNodeId());
        QCOMPARE(QPointF(dpad->node_pos_x, dpad->node_pos_y), QPointF(0.3, 0.6));
        QCOMPARE(QPointF(dpad->display_pos_x, dpad->display_pos_y), QPointF(0.3, 0.6));
        emit w->shootingIcon()->moveIcon(QPointF(0.55, 0.45));
        const KeyMapObj::MouseMoveNode *fire = w->keyMap()->getMouseMoveNode(sceneId, w->shootingNodeId());
        QCOMPARE(QPointF(fire->pos_x, fire->pos_y), QPointF(0.55, 0.45));
        emit rowWithKey(w, "Alt")->iconLabel()->moveIcon(QPointF(0.2, 0.2));
        // The free look has a row of its own but is stored with the mouse nodes, so its new
        // position is looked for there and not in key_mapping.
        const KeyMapObj::MouseMoveNode look = w->keyMap()->getScenseById(sceneId)->mouse_move_mapping.last();
        QCOMPARE(QPointF(look.pos_x, look.pos_y), QPointF(0.2, 0.2));

        w->form()->scenesListWidget->setCurrentRow(0);
        w->on_addSceneBtn_clicked();
        // Adding a scene does not open it, so it is opened here. It has no nodes, and the window
        // must give up the D-pad id of the scene before.
        w->on_scenesListWidget_itemDoubleClicked(itemNamed(w, "New_scene_1"));
        QCOMPARE(w->dpadNodeId(), -1);
        QVERIFY(w->dpadIcon()->isHidden());
        // A hidden icon can still send its signal. With -1 as its node id, the slot must neither
        // fail nor create a node in the empty scene.
        emit w->dpadIcon()->moveIcon(QPointF(0.9, 0.9));
        QVERIFY(w->keyMap()->getScenseById(w->currentSceneId())->key_mapping.isEmpty());
    }

    // The scene's finger-print panel: Back removes it after its own signal
    // and the scene's rows come back.
    void sceneFingerPrintPanel()
    {
        EditorTest::placeKeyMap(kModel, kPackage, "user", shooter());
        KeyMapperManagerWindow *w = open();
        const int rows = w->keyItems().size();
        w->form()->editSceneFingerPrintBtn->click();
        // A guarded pointer, because the test has to see the panel disappear. It turns null as
        // soon as the panel is destroyed.
        QPointer<PropertySetting> panel = w->propertyPanel();
        QVERIFY(qobject_cast<FingerPrintPropertySetting *>(panel));
        QVERIFY(panel->isVisible());
        QCOMPARE(static_cast<FingerPrintPropertySetting *>(panel.data())->samplingPoints().size(), 2);
        static_cast<FingerPrintPropertySetting *>(panel.data())->on_backButton_clicked();
        // The panel may not be destroyed while its own button slot is still running, so its
        // deletion is put off. This call carries it out, and the pointer can be checked next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!panel);
        QCOMPARE(w->keyItems().size(), rows);
        QCOMPARE(w->keyMap()->getScenseById(w->currentSceneId())->finger_print_points.size(), 2);
    }

    void openConfigFolder()
    {
        KeyMapperManagerWindow *w = open(false);
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler("file", &catcher, "open");
        w->form()->actionOpen_config_folder->trigger();
        // The handler is global and points to the local catcher. It is removed before the
        // comparison, because a failing QCOMPARE leaves the function at once and the handler would
        // outlive its object.
        QDesktopServices::unsetUrlHandler("file");
        QCOMPARE(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(getAppKeyMappingPath(kModel, kPackage))});
    }

    void freeLookRowDeletesTheMouseNode()
    {
        EditorTest::placeKeyMap(kModel, kPackage, "user", shooter());
        KeyMapperManagerWindow *w = open(false);
        KeyItemBase *row = rowWithKey(w, "Alt");
        QVERIFY(qobject_cast<KeyItemFreeLook *>(row));
        // Rows have two delete signals, one for key nodes and one for mouse nodes. Watching both
        // shows that this row uses only the second; the first would send its id to the wrong list.
        QSignalSpy keys(row, &KeyItemBase::deleteKeyTap);
        QSignalSpy mice(row, &KeyItemBase::deleteMouseTap);
        const int before = w->keyMap()->getScenseById(w->currentSceneId())->mouse_move_mapping.size();
        row->deleteButton()->click();
        QCOMPARE(keys.size(), 0);
        QCOMPARE(mice.size(), 1);
        QCOMPARE(w->keyMap()->getScenseById(w->currentSceneId())->mouse_move_mapping.size(), before - 1);
        // Only compares pointers and never looks into the row, which may no longer exist by now.
        QVERIFY(!w->keyItems().contains(row));
    }

    void hoverShowsTheRowButtons()
    {
        EditorTest::placeKeyMap(kModel, kPackage, "user", keyMapJson({{"A", true, "", tapJson("Key_Q", 0.5, 0.5)}}));
        // Puts the pointer in the corner before the window appears, so that the icon does not
        // start out hovered.
        QCursor::setPos(0, 0);
        KeyMapperManagerWindow *w = open();
        KeyItemBase *row = w->keyItems().first();
        QTest::mouseMove(w->form()->scenesListWidget);
        // Enter and leave events arrive through the event loop, so the state is waited for and not
        // read at once. The move to the list before it makes sure the row starts without hover.
        QTRY_VERIFY(row->settingButton()->isHidden());
        QTest::mouseMove(row->iconLabel(), row->iconLabel()->rect().center());
        QTRY_VERIFY(!row->settingButton()->isHidden());
        QVERIFY(!row->deleteButton()->isHidden());
        QCOMPARE(row->styleSheet(), row->focusedStyle());
        QTest::mouseMove(w->form()->scenesListWidget);
        QTRY_VERIFY(row->settingButton()->isHidden());
    }

    // Clicking the picture picks a key and adds a tap there.
    void tapByClick()
    {
        KeyMapperManagerWindow *w = open();
        const QSize size = w->stage()->size();
        // The position is divided by the size minus one, as the results below show. A stage one
        // pixel wide would leave nothing to divide by.
        QVERIFY(size.width() > 1 && size.height() > 1);
        EditorTest::BoxAnswerer boxes;
        QTimer::singleShot(0, [] {});
        // Has to be called before the click. The click opens a modal picker and does not return
        // until it closes, so the timer must already be running to choose a key from inside that
        // loop.
        auto pick = [](const QString &key) {
            QTimer::singleShot(50, [key]() {
                auto *dialog = qobject_cast<QwertyDialog *>(QApplication::activeModalWidget());
                if (dialog)
                    dialog->keyRadio(key)->click();
            });
        };
        pick("Ctrl+1");
        // The last pixel must give exactly 1.0. On a stage 800 wide that is 799 / 799; dividing by
        // the full width would give a little less.
        QTest::mouseClick(w->stage(), Qt::LeftButton, Qt::NoModifier, QPoint(size.width() - 1, size.height() - 1));
        QTRY_COMPARE(w->keyItems().size(), 1);
        const KeyMapObj::KeyMapNode node = w->keyMap()->getScenseById(w->currentSceneId())->key_mapping.first();
        QCOMPARE(node.node_type, KeyMapObj::single_click);
        QCOMPARE(node.key.modifiers, int(Qt::ControlModifier));
        QCOMPARE(node.key.type, KeyMapObj::AT_KEY);
        QCOMPARE(QPointF(node.node_pos_x, node.node_pos_y), QPointF(1.0, 1.0));
        pick("WhlDn");
        // (QTest reads a null point as the widget's centre.)
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(0, 0), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // The opposite corner must give exactly 0.0. The wheel key also shows that the picker's
        // choice sets the key type: it is stored as a mouse key, while the node is a single click
        // as before.
        QApplication::sendEvent(w->stage()->backgroundLabel(), &press);
        QTRY_COMPARE(w->keyItems().size(), 2);
        const KeyMapObj::KeyMapNode wheel = w->keyMap()->getScenseById(w->currentSceneId())->key_mapping.last();
        QCOMPARE(wheel.node_type, KeyMapObj::single_click);
        QCOMPARE(wheel.key.type, KeyMapObj::AT_MOUSE);
        QCOMPARE(QPointF(wheel.node_pos_x, wheel.node_pos_y), QPointF(0.0, 0.0));
    }

    // Scene names and hot keys of new and copied scenes.
    void sceneNamesAndHotKeys()
    {
        KeyMapperManagerWindow *w = open(false);
        for (int i = 0; i < 3; ++i)
            w->on_addSceneBtn_clicked();
        QStringList names;
        QStringList keys;
        // Scenes are read by index, so the order is checked as well: new ones go to the end. Each
        // takes the lowest free number for its name and the next free function key.
        for (int i = 0; i < w->keyMap()->getScenseCount(); ++i) {
            names << w->keyMap()->getScenseByIndex(i)->scene_name;
            keys << w->keyMap()->getScenseByIndex(i)->hot_key;
        }
        QCOMPARE(names, (QStringList{"Default", "New_scene_1", "New_scene_2", "New_scene_3"}));
        QCOMPARE(keys, (QStringList{"Key_F1", "Key_F2", "Key_F3", "Key_F4"}));
        // A new scene has no description, but its text still ends with the separator.
        QCOMPARE(itemTexts(w).last(), QString("New_scene_3 - "));
        // New scenes are not opened.
        QCOMPARE(w->currentSceneId(), w->keyMap()->getScenseByName("Default")->id);

        // F5..F10 taken as hot keys: the next scene has none.
        for (int i = 0; i < 6; ++i)
            w->on_addSceneBtn_clicked();
        // Default has F1, so the scene with number n has F(n+1), and number 9 gets the last key
        // handed out. Later scenes are still made, but with an empty hot key.
        QCOMPARE(w->keyMap()->getScenseByName("New_scene_9")->hot_key, QString("Key_F10"));
        w->on_addSceneBtn_clicked();
        QCOMPARE(w->keyMap()->getScenseByName("New_scene_10")->hot_key, QString());
    }

    void copyScene()
    {
        // Boss_1 is already there, so the copy has to skip that number and become Boss_2. F1 and
        // F2 are used by the two scenes, which leaves F3.
        EditorTest::placeKeyMap(
            kModel, kPackage, "user",
            keyMapJson({{"Boss", true, "big one", tapJson("Key_Q", 0.1, 0.1)}, {"Boss_1", false, "", ""}}));
        KeyMapperManagerWindow *w = open(false);
        w->form()->scenesListWidget->setCurrentItem(itemNamed(w, "Boss"));
        w->on_copySceneBtn_clicked();
        const KeyMapObj::Scense *copy = w->keyMap()->getScenseByName("Boss_2");
        QVERIFY(copy);
        QCOMPARE(copy->hot_key, QString("Key_F3"));
        // The flag is not copied along with the rest, so the key map does not end up with two
        // default scenes.
        QVERIFY(!copy->is_default);
        QCOMPARE(copy->memo, QString("big one"));
        QCOMPARE(copy->key_mapping.size(), 1);
        QCOMPARE(itemTexts(w).last(), QString("Boss_2 - big one"));
        // Its key is bound in its own tables.
        int nodeId = -1;
        // findKey() searches the lookup tables under the copy's own id. A copy whose nodes were
        // only put into key_mapping would be listed but not found here.
        QVERIFY(w->keyMap()->findKey(copy->id, 0, Qt::Key_Q, &nodeId));
    }

    void renameTable_data()
    {
        QTest::addColumn<QString>("name");
        // An empty message means that no box may appear. The stored column is the name expected
        // afterwards, so refused names keep "Day".
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored");
        QTest::newRow("hyphen") << "Night-2"
                                << "Scene name only accept a-z & 0-9 chars."
                                << "Day";
        QTest::newRow("blank") << "Night 2"
                               << "Scene name only accept a-z & 0-9 chars."
                               << "Day";
        QTest::newRow("umlaut") << "Nüit"
                                << "Scene name only accept a-z & 0-9 chars."
                                << "Day";
        QTest::newRow("empty") << ""
                               << "Scene name only accept a-z & 0-9 chars."
                               << "Day";
        QTest::newRow("taken") << "Other"
                               << "[ Other ] is already exists"
                               << "Day";
        QTest::newRow("good") << "Night2"
                              << ""
                              << "Night2";
    }
    void renameTable()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        EditorTest::placeKeyMap(kModel, kPackage, "user",
                                keyMapJson({{"Day", true, "sunny", ""}, {"Other", false, "", ""}}));
        KeyMapperManagerWindow *w = open(false);
        BoxAnswerer answer;
        // Setting the value sends the same change signal as an edit in the tree, so the name
        // check, the message and the rename all run before the call returns.
        w->scenePropertyTree()->name->setValue(name);
        QCOMPARE(answer.texts, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(w->keyMap()->getScenseById(w->currentSceneId())->scene_name, stored);
        // A refused name does not stay in the tree.
        QCOMPARE(w->scenePropertyTree()->name->value().toString(), stored);
        QCOMPARE(itemTexts(w).first(), QString("%1 [Editing] - sunny").arg(stored));
    }

    // The open scene is the window's record: a description holding the marker
    // on another scene changes nothing.
    void markerInADescription()
    {
        // Trap comes first in the list and has the marker in its description. A search for the
        // open scene by its text would stop there and never reach Main.
        EditorTest::placeKeyMap(
            kModel, kPackage, "user",
            keyMapJson({{"Trap", false, "x [Editing]", ""}, {"Main", true, "", tapJson("Key_Q", 0.1, 0.1)}}));
        KeyMapperManagerWindow *w = open(false);
        const int mainId = w->keyMap()->getScenseByName("Main")->id;
        QCOMPARE(w->currentSceneId(), mainId);
        // Adding a scene changes the list while Main is open. The edit that follows must still go
        // to Main and not to the new scene.
        w->on_addSceneBtn_clicked();
        w->scenePropertyTree()->description->setValue("edited");
        QCOMPARE(w->keyMap()->getScenseById(mainId)->memo, QString("edited"));
        QCOMPARE(w->keyMap()->getScenseByName("Trap")->memo, QString("x [Editing]"));
        QCOMPARE(w->currentSceneId(), mainId);
        QCOMPARE(itemTexts(w).at(1), QString("Main [Editing] - edited"));
    }

    void sceneProperties()
    {
        KeyMapperManagerWindow *w = open(false);
        w->scenePropertyTree()->dotPos->setValue(QPointF(50, 25));
        w->scenePropertyTree()->wheelForSwipe->setValue(true);
        const KeyMapObj::Scense *scene = w->keyMap()->getScenseById(w->currentSceneId());
        // The tree shows the dot position in percent and the key map keeps fractions: 50 becomes
        // 0.5 and 25 becomes 0.25.
        QCOMPARE(scene->dot_pos_x, 0.5f);
        QCOMPARE(scene->dot_pos_y, 0.25f);
        QVERIFY(scene->wheel_for_swipe);
        // The only scene here is the default one, and its flag cannot be changed in the tree.
        QVERIFY(!w->scenePropertyTree()->isDefault->isEnabled());
    }

    void deleteScenes()
    {
        EditorTest::placeKeyMap(kModel, kPackage, "user", shooter());
        KeyMapperManagerWindow *w = open(false);
        BoxAnswerer answer;
        w->form()->scenesListWidget->setCurrentItem(itemNamed(w, "Infantry"));
        w->on_deleteSceneBtn_clicked();
        // The default scene is refused outright. One message has been recorded, so no question was
        // asked first.
        QCOMPARE(answer.texts, QStringList{"Default scene can not be removed."});
        QCOMPARE(w->keyMap()->getScenseCount(), 2);

        // Vehicle is opened before it is deleted, so this also covers the case where the open
        // scene goes away.
        w->on_scenesListWidget_itemDoubleClicked(itemNamed(w, "Vehicle"));
        answer.setAnswer(QMessageBox::No);
        w->form()->scenesListWidget->setCurrentItem(itemNamed(w, "Vehicle"));
        w->on_deleteSceneBtn_clicked();
        QCOMPARE(answer.texts.last(), QString("Delete [ Vehicle ]"));
        QCOMPARE(w->keyMap()->getScenseCount(), 2);

        answer.setAnswer(QMessageBox::Yes);
        w->on_deleteSceneBtn_clicked();
        QCOMPARE(w->keyMap()->getScenseCount(), 1);
        // With the open scene gone the editor returns to the default one and rebuilds its icons
        // and rows; the window must not keep the id of the deleted scene.
        QCOMPARE(w->currentSceneId(), w->keyMap()->getScenseByName("Infantry")->id);
        QVERIFY(!w->dpadIcon()->isHidden());
        QVERIFY(rowWithKey(w, "Alt"));
        QCOMPARE(itemTexts(w), QStringList{"Infantry [Editing] - on foot, rifle out"});
    }

    void hotKeyPicker()
    {
        KeyMapperManagerWindow *w = open();
        // The timer fires inside the picker's own loop, since the slot below returns only after a
        // key is chosen. A scene hot key can be neither a mouse button nor a combination, so those
        // choices are switched off.
        QTimer::singleShot(50, []() {
            auto *dialog = qobject_cast<QwertyDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QVERIFY(!dialog->keyRadio("LMB")->isEnabled());
            QVERIFY(!dialog->keyRadio("Ctrl+1")->isEnabled());
            dialog->keyRadio("G")->click();
        });
        w->on_editSceneShortcutButton_clicked();
        QCOMPARE(w->keyMap()->getScenseById(w->currentSceneId())->hot_key, QString("Key_G"));
        QCOMPARE(w->form()->sceneShortcutLbl->text(), QString("G"));
    }

    // Save writes the file, then reports it, then the counts, in this order.
    void saveRoundTrip()
    {
        EditorTest::placeKeyMap(kModel, kPackage, "user", shooter());
        KeyMapperManagerWindow *w = open(false);
        QSignalSpy saved(w, &KeyMapperManagerWindow::keyMapSaved);
        // Opening the editor may already have recorded names. They are thrown away here so that
        // the list at the end holds only what the save produced.
        EditorTest::takeEventNames();
        // Changed directly in the key map and not in the tree, so the file can have the new text
        // only if the save writes the key map itself.
        w->keyMap()->getScenseById(w->currentSceneId())->memo = "changed";
        BoxAnswerer answer;
        w->on_saveButton_clicked();
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved.first(), (QList<QVariant>{kModel, kPackage}));
        QCOMPARE(readJson(w->userKeyMappingPath()).value("scenes").toArray().first().toObject().value("memo"),
                 QJsonValue("changed"));
        // Independent counts of the fixture: 2 scenes, 12 key nodes of which 2
        // smart... counted from the file itself.
        const QJsonArray scenes = QJsonDocument::fromJson(shooterClear()).object().value("scenes").toArray();
        // Each comparison adds 0 or 1. fp counts the scenes that have any finger print, not the
        // points in them; the other numbers count nodes over all scenes.
        int keys = 0, smart = 0, script = 0, fp = 0, mice = 0;
        for (const QJsonValue &s : scenes) {
            const QJsonArray nodes = s.toObject().value("key_mapping").toArray();
            keys += nodes.size();
            for (const QJsonValue &n : nodes) {
                smart += n.toObject().value("node_type") == "dymaic_pos_key";
                script += n.toObject().value("node_type") == "script_key";
            }
            fp += !s.toObject().value("finger_print").toArray().isEmpty();
            mice += s.toObject().value("mouse_move_mapping").toArray().size();
        }
        QCOMPARE(
            EditorTest::takeEventNames(),
            (QStringList{"wp_keysetter_btn_click", "wp_saved_set_key",
                         QString("wp_saved_scene_count_%1").arg(scenes.size()),
                         QString("wp_saved_key_count_%1").arg(keys), QString("wp_saved_key_smart_count_%1").arg(smart),
                         QString("wp_saved_key_script_count_%1").arg(script),
                         QString("wp_saved_scene_fp_count_%1").arg(fp), QString("wp_saved_mouse_count_%1").arg(mice)}));
    }

    void saveFailure()
    {
        KeyMapperManagerWindow *w = open(false);
        // A folder with the name of the file makes the write fail without any change of access
        // rights, which would not stop a privileged user.
        QDir().mkpath(w->userKeyMappingPath());
        QSignalSpy saved(w, &KeyMapperManagerWindow::keyMapSaved);
        EditorTest::takeEventNames();
        BoxAnswerer answer;
        w->on_saveButton_clicked();
        QCOMPARE(answer.texts, QStringList{"Failed to save"});
        QCOMPARE(saved.size(), 0);
        // Only the click is recorded. The names for the saved key map and its counts come after a
        // successful write and must be absent here.
        QCOMPARE(EditorTest::takeEventNames(), QStringList{"wp_keysetter_btn_click"});
        // The failed save must leave what was at the path untouched.
        QVERIFY(QFileInfo(w->userKeyMappingPath()).isDir());
    }

    void reset_data()
    {
        QTest::addColumn<bool>("userFile");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("openScene");
        // keyMapSaved also tells others that the key map has changed, so a confirmed reset sends
        // it even when there was no user copy to remove.
        QTest::addColumn<int>("signalCount");
        QTest::newRow("user copy") << true << true << "Cloudy" << 1;
        QTest::newRow("no user copy") << false << true << "Cloudy" << 1;
        QTest::newRow("answered no") << true << false << "Mine" << 0;
    }
    void reset()
    {
        QFETCH(bool, userFile);
        QFETCH(bool, yes);
        const QMessageBox::StandardButton answer = yes ? QMessageBox::Yes : QMessageBox::No;
        QFETCH(QString, openScene);
        QFETCH(int, signalCount);
        EditorTest::placeKeyMap(kModel, kPackage, "cloud", keyMapJson({{"Cloudy", true, "", ""}}));
        if (userFile)
            EditorTest::placeKeyMap(kModel, kPackage, "user", keyMapJson({{"Mine", true, "", ""}}));
        KeyMapperManagerWindow *w = open(false);
        // Without a user file the cloud scene is already loaded. Renaming it in memory makes the
        // reload visible: only reading the file again can bring back "Cloudy".
        if (!userFile)
            w->keyMap()->getScenseByIndex(0)->scene_name = "Mine";
        QSignalSpy saved(w, &KeyMapperManagerWindow::keyMapSaved);
        BoxAnswerer box(answer);
        w->on_resetButton_clicked();
        QCOMPARE(box.texts, QStringList{"Restore the default configuration"});
        // Waits, in case the signal comes after the slot has returned. In the row answered with No
        // the expected count is 0 and this passes at once.
        QTRY_COMPARE(saved.size(), signalCount);
        QCOMPARE(w->keyMap()->getScenseById(w->currentSceneId())->scene_name, openScene);
        // The user file survives in one case only: it was there and the answer was No.
        QCOMPARE(QFileInfo::exists(w->userKeyMappingPath()), userFile && answer == QMessageBox::No);
    }

    // Clear keeps who the scene is and drops its keys, finger-print points and
    // red-dot settings; the scene keeps its place.
    void clearScene()
    {
        EditorTest::placeKeyMap(kModel, kPackage, "user", shooter());
        KeyMapperManagerWindow *w = open(false);
        BoxAnswerer answer;
        w->on_clearButton_clicked();
        QCOMPARE(answer.texts, QStringList{"Do you want to Clear all keys of [ Infantry ]"});
        const KeyMapObj::Scense *scene = w->keyMap()->getScenseByIndex(0);
        QCOMPARE(scene->scene_name, QString("Infantry"));
        QCOMPARE(scene->hot_key, QString("Key_F1"));
        QCOMPARE(scene->memo, QString("on foot, rifle out"));
        QVERIFY(scene->is_default);
        QVERIFY(scene->key_mapping.isEmpty() && scene->mouse_move_mapping.isEmpty());
        QVERIFY(scene->finger_print_points.isEmpty());
        QVERIFY(!scene->is_show_dot);
        QVERIFY(w->keyItems().isEmpty());
        QVERIFY(w->dpadIcon()->isHidden());
        // The cleared scene keeps index 0 and the second scene keeps its three nodes, so clearing
        // neither moves nor empties its neighbour.
        QCOMPARE(w->keyMap()->getScenseByIndex(1)->scene_name, QString("Vehicle"));
        QCOMPARE(w->keyMap()->getScenseByIndex(1)->key_mapping.size(), 3);
    }

    // A reload that slips in while the Clear question is open renumbers the
    // scenes: the answer must not write what was read before it.
    void clearAfterAReload()
    {
        EditorTest::placeKeyMap(kModel, kPackage, "user", shooter());
        KeyMapperManagerWindow *w = open(false);
        BoxAnswerer answer;
        // Runs while the question is still on the screen, between the moment the slot read the
        // scene and the moment it gets its answer. Ids taken before that no longer fit.
        answer.setBeforeAnswer([w]() { w->reloadKeyMap(); });
        w->on_clearButton_clicked();
        // Nine key nodes, one of which is the D-pad. It has a fixed icon and no row, which leaves
        // eight rows; the free look adds the ninth but is stored with the mouse nodes.
        QCOMPARE(w->keyMap()->getScenseByIndex(0)->key_mapping.size(), 9);
        QCOMPARE(w->keyItems().size(), 9); // eight key rows and the free look
    }

    void deleteCustomConfig()
    {
        KeyMapperManagerWindow *w = open(false);
        BoxAnswerer answer;
        QSignalSpy saved(w, &KeyMapperManagerWindow::keyMapSaved);
        w->on_actionDeleteCustomConfig_triggered();
        QCOMPARE(answer.texts, QStringList{"Are you sure to delete the custom config?"});
        // If the slot had asked for the editor to be destroyed, it would happen here. Without a
        // user file there is nothing to delete, so the window stays and no signal is sent.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(m_editor);
        QCOMPARE(saved.size(), 0);

        // Placed after the editor was opened. The second call must therefore look at the disk
        // again and not rely on what was there at the start.
        EditorTest::placeKeyMap(kModel, kPackage, "user", shooter());
        w->on_actionDeleteCustomConfig_triggered();
        QCOMPARE(saved.size(), 1);
        QVERIFY(!QFileInfo::exists(w->userKeyMappingPath()));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // After a real deletion the editor closes itself. w is no longer usable from here on; only
        // the guarded pointer may be asked.
        QVERIFY(!m_editor);
    }

    // A user file that cannot be removed is reported, and the editor stays.
    void deleteCustomConfigFailure()
    {
        KeyMapperManagerWindow *w = open(false);
        // A folder that is not empty takes the place of the file, so removing it as a file fails.
        // The answerer then sees two boxes, the question and the report of the failure.
        QVERIFY(QDir().mkpath(w->userKeyMappingPath() + "/in-the-way"));
        BoxAnswerer answer;
        QSignalSpy saved(w, &KeyMapperManagerWindow::keyMapSaved);
        w->on_actionDeleteCustomConfig_triggered();
        QCOMPARE(answer.texts, (QStringList{"Are you sure to delete the custom config?", "Failed to restore"}));
        QCOMPARE(saved.size(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(m_editor);
    }

    void deleteCloudConfig()
    {
        EditorTest::placeKeyMap(kModel, kPackage, "cloud", shooter());
        KeyMapperManagerWindow *w = open(false);
        const int rows = w->keyItems().size();
        BoxAnswerer answer;
        QSignalSpy saved(w, &KeyMapperManagerWindow::keyMapSaved);
        w->on_actionDeleteCloudConfig_triggered();
        QVERIFY(!QFileInfo::exists(getCloudKeyMappingPath(kModel, kPackage, false)));
        // Deleting the cloud file does not touch what is being edited: the rows stay and no signal
        // is sent, since the open key map has not changed.
        QCOMPARE(w->keyItems().size(), rows);
        QCOMPARE(saved.size(), 0);
    }

    void cloudOffer_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("package");
        QTest::addColumn<bool>("userFile");
        QTest::addColumn<bool>("asked");
        QTest::newRow("this game") << kModel << kPackage << false << true;
        QTest::newRow("other model") << "Pixel" << kPackage << false << false;
        QTest::newRow("other package") << kModel << "com.other" << false << false;
        // A key map that the user has saved has priority, so a new cloud copy is not even offered.
        QTest::newRow("user copy") << kModel << kPackage << true << false;
    }
    void cloudOffer()
    {
        QFETCH(QString, model);
        QFETCH(QString, package);
        QFETCH(bool, userFile);
        QFETCH(bool, asked);
        if (userFile)
            EditorTest::placeKeyMap(kModel, kPackage, "user", keyMapJson({{"Mine", true, "", ""}}));
        KeyMapperManagerWindow *w = open(false);
        // Placed after the editor was opened, so the editor starts with its own default scene. The
        // name "Cloudy" can then come only from the reload that was agreed to.
        EditorTest::placeKeyMap(kModel, kPackage, "cloud", keyMapJson({{"Cloudy", true, "", ""}}));
        QSignalSpy saved(w, &KeyMapperManagerWindow::keyMapSaved);
        BoxAnswerer answer;
        w->on_appCloudConfigDownloaded(model, package);
        // A fixed wait, because most rows expect nothing. A check that only waits for a count of 0
        // would pass at once, before a wrong box had time to appear.
        QTest::qWait(200);
        QCOMPARE(answer.texts.size(), asked ? 1 : 0);
        QCOMPARE(saved.size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(answer.texts.first(),
                     QString("A new keymap configuration has been detected for this app, do you want to load it?"));
            QCOMPARE(w->keyMap()->getScenseByIndex(0)->scene_name, QString("Cloudy"));
        }
    }

    // A cloud key map arriving while the tap panel is open and its key picker
    // runs: the reload waits for the picker, then closes the panel first.
    void cloudReloadWhileAPanelIsOpen()
    {
        EditorTest::placeKeyMap(kModel, kPackage, "user", keyMapJson({{"A", true, "", tapJson("Key_Q", 0.1, 0.1)}}));
        KeyMapperManagerWindow *w = open();
        w->keyItems().first()->settingButton()->click();
        QPointer<PropertySetting> panel = w->propertyPanel();
        QVERIFY(qobject_cast<KeyNodeProertySetting *>(panel));
        // The user file has to go, or the notice would be ignored as in the "user copy" row of
        // cloudOffer.
        QFile::remove(w->userKeyMappingPath());
        EditorTest::placeKeyMap(kModel, kPackage, "cloud",
                                keyMapJson({{"Cloudy", true, "", tapJson("Key_Z", 0.5, 0.5)}}));
        QSignalSpy saved(w, &KeyMapperManagerWindow::keyMapSaved);
        BoxAnswerer answer;
        bool pickerWasOpen = false;
        // The sequence is: the picker opens, after 50 ms the notice arrives, 200 ms later there
        // must still be no message box, and then a key is chosen. Local variables can be captured
        // by reference because this runs while on_editButton_clicked() is still waiting in the
        // picker.
        QTimer::singleShot(50, [&]() {
            auto *picker = qobject_cast<QwertyDialog *>(QApplication::activeModalWidget());
            pickerWasOpen = picker;
            w->on_appCloudConfigDownloaded(kModel, kPackage);
            // Captures the picker by value, since the outer function has long returned when this
            // timer fires.
            QTimer::singleShot(200, [picker]() {
                QVERIFY(!qobject_cast<QMessageBox *>(QApplication::activeModalWidget()));
                if (picker)
                    picker->keyRadio("X")->click();
            });
        });
        // Blocks until the picker is closed. The question about the cloud key map, its answer and
        // the reload all come after that.
        static_cast<KeyNodeProertySetting *>(panel.data())->on_editButton_clicked();
        QVERIFY(pickerWasOpen);
        QTRY_COMPARE(saved.size(), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!panel);
        QCOMPARE(w->keyMap()->getScenseByIndex(0)->scene_name, QString("Cloudy"));
        QCOMPARE(w->keyItems().size(), 1);
        // Only the key from the cloud file is left. Neither the old Q nor the X chosen in the
        // picker was carried over into the new key map.
        QCOMPARE(w->keyItems().first()->keyName(), QString("Z"));
    }

    void importScreencapCancelled()
    {
        KeyMapperManagerWindow *w = open();
        BoxAnswerer answer;
        // Started before the slot, which waits in the file dialog. The timer cancels that dialog
        // from inside its loop, and the message that follows is left to the answerer.
        QTimer::singleShot(100, []() {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        w->on_actionImport_screencap_triggered();
        QCOMPARE(answer.texts, QStringList{"You didn't select any files."});
    }

    void screencapButtonAsksThePhone()
    {
        KeyMapperManagerWindow *w = open(false);
        QSignalSpy asked(w, &KeyMapperManagerWindow::refrashScreenshot);
        // The button and the menu entry both end in the same signal, one for each use. The editor
        // only asks for a picture; taking it is up to whoever is connected.
        w->form()->refreshButton->click();
        w->form()->actionScreencap_from_devices->trigger();
        QCOMPARE(asked.size(), 2);
    }

    void closeDestroysTheEditor()
    {
        KeyMapperManagerWindow *w = open();
        w->close();
        // Closing only schedules the destruction, so it is carried out here before the check.
        // cleanup() then finds a null pointer.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m_editor);
    }
};

// Supplies main() for this test class. The .moc file included after it holds the meta-object code
// of UrlCatcher and TestEditorWindow; both are declared in this source file and would not link
// without it.
QUIB_PRIVATE_X_TEST_MAIN(TestEditorWindow)
#include "tst_editorwindow.moc"
