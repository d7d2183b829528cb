// Pictures of the editor with the key panels open and the picker on the
// picture, for a look (not a test): editorkeyshots <output folder>. Run it
// under an X server.

#include "editortestutil.h"

#include "editor/keyitembase.h"
#include "editor/keymappermanagerwindow.h"
#include "editor/keymappermanagerwindowform.h"
#include "panels/smartkeyitem.h"
#include "panels/smartkeypropertysetting.h"
#include "support/testmain.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>

// Takes one editor window through a series of panels and saves a picture after each stage,
// checking nothing and returning 0. The key map and the screenshot are in place before the editor
// is built and loads them. The stages build on each other in the same window, so their order
// matters, and the last two pictures are made only when a smart key's panel could be opened.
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
    // Runs the event loop so that layout and painting settle before a grab; the later waits do the
    // same.
    QTest::qWait(300);

    // The picker over the picture, the D-pad range being set.
    QTest::mouseMove(editor->form()->gameStage, QPoint(300, 200));
    QTest::qWait(200);
    editor->form()->dpadGroupBox->setChecked(true);
    editor->form()->dpadSlider->setValue(200);
    QTest::qWait(200);
    editor->grab().save(out + "/editor-picker-dpad.png");

    editor->form()->dpadCodeButton->click();
    QTest::qWait(200);
    editor->grab().save(out + "/editor-dpad-panel.png");

    editor->form()->settingsButton->click();
    QTest::qWait(200);
    editor->grab().save(out + "/editor-global-panel.png");

    // A smart key's candidate open, filled from the picker.
    for (KeyItemBase *row : editor->keyItems()) {
        // Picks the first smart key by type, wherever it is in the list. If there is none, the
        // panel opened earlier stays, the cast below gives null and the smart key pictures are
        // skipped.
        if (qobject_cast<KeyItemSmartTap *>(row)) {
            row->settingButton()->click();
            break;
        }
    }
    auto *smart = qobject_cast<SmartKeyPropertySetting *>(editor->propertyPanel());
    if (smart) {
        // Clicked twice, so the panel shows two candidates; the first is then opened.
        smart->findChild<QPushButton *>("addPosBtn")->click();
        smart->findChild<QPushButton *>("addPosBtn")->click();
        QTest::qWait(200);
        editor->grab().save(out + "/editor-smart-panel.png");
        smart->items().first()->findChild<QPushButton *>("settingBtn")->click();
        QTest::mouseMove(editor->form()->gameStage, QPoint(420, 260));
        QTest::qWait(200);
        // The signals are emitted directly, so the shortcuts work without keyboard focus. The
        // pointer was moved first because the picker supplies the values.
        for (QShortcut *s : editor->findChildren<QShortcut *>()) {
            if (s->key() == QKeySequence("Ctrl+Alt+2") || s->key() == QKeySequence("Ctrl+P"))
                emit s->activated();
        }
        QTest::qWait(200);
        editor->grab().save(out + "/editor-smart-candidate.png");
    }
    delete editor;
    return 0;
}
