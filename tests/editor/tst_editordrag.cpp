// Dragging key icons with real X pointer events: the drag runs its own loop
// over XDND, which synthetic Qt events do not reach, so xdotool moves the
// pointer while the loop runs.

#include "editortestutil.h"

#include "editor/keyiconlabel.h"
#include "editor/keyitembase.h"
#include "editor/keymappermanagerwindow.h"
#include "editor/keysstagewidget.h"
#include "support/privatexmain.h"

#include <QDrag>
#include <QPointer>
#include <QSignalSpy>

namespace {

const QString kModel = QStringLiteral("SM-G9910");
const QString kPackage = QStringLiteral("com.example.drag");

QByteArray oneTap()
{
    return QByteArray(R"({"force_mapping_switch":"Key_F12","force_scenes_switch":"Key_F11",)"
                      R"("force_mouse_move_release":"Key_QuoteLeft","version_num":1,"match_pkg":"com.example.drag",)"
                      R"("scenes":[{"scene_name":"Main","hot_key":"Key_F1","is_default":true,"memo":"",)"
                      R"("finger_print_verion_num":1,"mouse_move_mapping":[],"key_mapping":[)"
                      R"({"node_type":"single_click","key":"Key_R","node_pos_x":0.25,"node_pos_y":0.25,)"
                      R"("display_pos_x":0.25,"display_pos_y":0.25,"memo":""}]}]})");
}

// Presses at from; once the stage's drag has started (its loop runs inside
// the press, so a timer watches from within it), moves in steps to to and
// releases there. xdotool runs in processes of its own so that the test's
// event loop keeps running.
void startDrag(QWidget *stage, QPoint from, QPoint to, QObject *parent)
{
    auto *press = new QProcess(parent);
    press->start("xdotool", {"mousemove", QString::number(from.x()), QString::number(from.y()), "mousedown", "1"});
    auto *watch = new QTimer(parent);
    watch->setInterval(20);
    QObject::connect(watch, &QTimer::timeout, parent, [stage, from, to, watch, parent]() {
        if (!stage->findChild<QDrag *>())
            return;
        watch->stop();
        QStringList args;
        for (int i = 1; i <= 6; ++i) {
            const QPoint step = from + (to - from) * i / 6;
            args << "mousemove" << QString::number(step.x()) << QString::number(step.y()) << "sleep"
                 << "0.25";
        }
        args << "sleep"
             << "0.5"
             << "mouseup"
             << "1";
        auto *move = new QProcess(parent);
        move->start("xdotool", args);
    });
    watch->start();
}

} // namespace

class TestEditorDrag : public QObject
{
    Q_OBJECT

private slots:
    void init() { EditorTest::removeKeyMaps(kPackage); }

    // A tap icon dropped with its centre on the middle of the picture moves
    // the key there: the touched point and the shown place.
    void dragMovesTheKey()
    {
        EditorTest::placeKeyMap(kModel, kPackage, "user", oneTap());
        KeyMapperManagerWindow w(nullptr, kModel, kPackage, "sim-1");
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.resize(1400, 860);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::qWait(200);
        KeyItemBase *row = w.keyItems().first();
        KeyIconLabel *icon = row->iconLabel();
        KeysStageWidget *stage = w.stage();
        QSignalSpy moved(icon, &KeyIconLabel::moveIcon);

        const QPoint grab = icon->rect().center();
        const QPoint from = icon->mapToGlobal(grab);
        const QPoint target = stage->mapToGlobal(QPoint(stage->width() / 2, stage->height() / 2));
        startDrag(stage, from, target, this);
        QTRY_COMPARE_WITH_TIMEOUT(moved.size(), 1, 20000);

        const QPointF pos = moved.first().first().toPointF();
        const double tolX = 2.0 / stage->width();
        const double tolY = 2.0 / stage->height();
        QVERIFY2(qAbs(pos.x() - 0.5) <= tolX && qAbs(pos.y() - 0.5) <= tolY,
                 qPrintable(QString("%1,%2").arg(pos.x()).arg(pos.y())));
        const KeyMapObj::KeyMapNode node = w.keyMap()->getScenseById(w.currentSceneId())->key_mapping.first();
        QCOMPARE(QPointF(node.node_pos_x, node.node_pos_y), pos);
        QCOMPARE(QPointF(node.display_pos_x, node.display_pos_y), pos);
        QCOMPARE(icon->relativeX(), pos.x());
        QVERIFY(!icon->pixmap(Qt::ReturnByValue).isNull());
    }

    // A reload during the drag's own loop deletes the dragged icon; the drag
    // ends without touching it.
    void reloadDuringADrag()
    {
        EditorTest::placeKeyMap(kModel, kPackage, "user", oneTap());
        KeyMapperManagerWindow w(nullptr, kModel, kPackage, "sim-1");
        w.resize(1400, 860);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::qWait(200);
        QPointer<KeyIconLabel> icon = w.keyItems().first()->iconLabel();
        KeysStageWidget *stage = w.stage();
        QSignalSpy saved(&w, &KeyMapperManagerWindow::keyMapSaved);
        const QPoint from = icon->mapToGlobal(icon->rect().center());
        const QPoint target = stage->mapToGlobal(QPoint(stage->width() / 2, stage->height() / 2));
        // The reload comes from inside the drag's loop, once it runs.
        auto *reload = new QTimer(this);
        reload->setInterval(20);
        connect(reload, &QTimer::timeout, &w, [&w, stage, reload]() {
            if (!stage->findChild<QDrag *>())
                return;
            reload->stop();
            w.reloadKeyMap();
        });
        reload->start();
        startDrag(stage, from, target, this);
        QTRY_COMPARE_WITH_TIMEOUT(saved.size(), 1, 20000);
        QTRY_VERIFY(!icon);
        QCOMPARE(w.keyItems().size(), 1);
        const KeyMapObj::KeyMapNode node = w.keyMap()->getScenseById(w.currentSceneId())->key_mapping.first();
        QCOMPARE(node.node_pos_x, 0.25);
    }
};

QUIB_PRIVATE_X_TEST_MAIN(TestEditorDrag)
#include "tst_editordrag.moc"
