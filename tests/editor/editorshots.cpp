// Pictures of the editor with a screenshot and the keys of a real key map,
// for a look (not a test): editorshots <output folder>.

#include "editortestutil.h"

#include "editor/keyitembase.h"
#include "editor/keymappermanagerwindow.h"
#include "editor/keymappermanagerwindowform.h"
#include "support/testmain.h"

#include <QListWidget>
#include <QPushButton>

int main(int argc, char *argv[])
{
    QuibTest::IsolatedHome home;
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    EditorTest::placeKeyMap("SM-G9910", "com.example.shooter", "user",
                            QuibTest::readFile(QuibTest::fixturePath("keymapping/data/shooter.clear.json")));
    const QString shot = EditorTest::makeScreenshot(home.path() + "/shot.png", 1280, 720);

    auto *editor = new KeyMapperManagerWindow(nullptr, "SM-G9910", "com.example.shooter", "sim-1");
    editor->resize(1400, 860);
    editor->show();
    editor->loadScreencap(shot);
    QTest::qWait(300);
    editor->grab().save(out + "/editor.png");

    QListWidget *list = editor->form()->scenesListWidget;
    editor->on_scenesListWidget_itemDoubleClicked(list->item(1));
    QTest::qWait(200);
    editor->grab().save(out + "/editor-vehicle.png");

    // A key's panel laid over the keys panel.
    for (KeyItemBase *row : editor->keyItems()) {
        if (qobject_cast<KeyItemTap *>(row)) {
            row->settingButton()->click();
            break;
        }
    }
    QTest::qWait(200);
    editor->grab().save(out + "/editor-panel.png");
    delete editor;
    return 0;
}
