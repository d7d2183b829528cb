/*
 * Gathers the widgets, menus and actions of the editor window in one plain struct, so that the
 * window's code can reach each by name. Every pointer starts null and is filled by setupUi(),
 * following Qt's form convention, so that call has to come before any use of a member.
 * retranslateUi() takes the same window and works on widgets that already exist, so it comes
 * second. The struct has no destructor and deletes nothing: the lifetime of the widgets rests with
 * their Qt parents.
 */
#pragma once

#include <QCoreApplication>

// Pointers need no complete type, so these declarations keep the widget headers out of every file
// that includes this one; code that calls into a widget must include its header itself. They stand
// outside the namespace because inside it they would declare new types such as Ui::QAction.
class QAction;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QMainWindow;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSlider;
class QToolButton;
class QWidget;
class QtTreePropertyBrowser;

namespace Ui {
// The editor window's form: a tool bar of file actions, the scene column on
// the left, the picture with the open scene's settings in the middle, and the
// keys panel on the right over which property panels are laid.
struct KeyMapperManagerWindow
{
    // Gives the struct a static tr() whose translation context is the name in the brackets;
    // renaming that context would orphan the existing translations. The macro ends with a private:
    // label, so without the public: below it the members would be out of reach.
    Q_DECLARE_TR_FUNCTIONS(KeyMapperManagerWindow)

public:
    QWidget *centralwidget = nullptr;
    QFrame *header = nullptr;
    QToolButton *refreshButton = nullptr;
    QToolButton *saveButton = nullptr;
    QToolButton *clearButton = nullptr;
    QToolButton *resetButton = nullptr;
    QToolButton *quickConfigButton = nullptr;
    // Shown once the phone the editor was opened for has gone, and then that it
    // is back.
    QLabel *phoneGoneLabel = nullptr;

    QFrame *leftsider = nullptr;
    QLabel *label = nullptr;
    QPushButton *addSceneBtn = nullptr;
    QPushButton *copySceneBtn = nullptr;
    QPushButton *deleteSceneBtn = nullptr;
    QListWidget *scenesListWidget = nullptr;
    QPushButton *settingsButton = nullptr;

    QFrame *mainStageFrm = nullptr;
    QLabel *gameStage = nullptr;
    QPushButton *editSceneFingerPrintBtn = nullptr;
    QLabel *fingerPrintLabel = nullptr;
    QLabel *label_61 = nullptr;
    QLabel *sceneShortcutIcon = nullptr;
    QLabel *sceneShortcutLbl = nullptr;
    QPushButton *editSceneShortcutButton = nullptr;
    QtTreePropertyBrowser *sceneVariantEditor = nullptr;
    QLabel *zoomShowZone = nullptr;
    QLabel *label_2 = nullptr;
    QLabel *currPosPecentageLabel = nullptr;
    QLabel *currPosCoordLabel = nullptr;
    QLabel *currPosColorDemoLabel = nullptr;
    QLabel *currPosColorLabel = nullptr;
    QLabel *currPosRGB = nullptr;

    QWidget *keysPanelWidget = nullptr;
    QGroupBox *dpadGroupBox = nullptr;
    QLabel *dpadKeysLabel = nullptr;
    QRadioButton *dpadQuibRadio = nullptr;
    QRadioButton *dpadUldrRadio = nullptr;
    // A QButtonGroup is a QObject but not a widget: it draws nothing and takes no place in a
    // layout, and only keeps the buttons added to it exclusive.
    QButtonGroup *buttonGroup = nullptr;
    QPushButton *dpadCodeButton = nullptr;
    QLabel *label_32 = nullptr;
    QSlider *dpadSlider = nullptr;
    QGroupBox *shootingGroupBox = nullptr;
    QLabel *label_29 = nullptr;
    QLabel *shootingModeTriggerLbl = nullptr;
    QLabel *shootingModeDesc = nullptr;
    QPushButton *shootingCodeButton = nullptr;
    QLabel *label_42 = nullptr;
    QCheckBox *hasBoundaryCheckbox = nullptr;
    QLabel *label_43 = nullptr;
    QSlider *shootingModeSlider = nullptr;
    QLabel *label_60 = nullptr;
    QPushButton *freeViewKeyBtn = nullptr;
    QGroupBox *generalGroupBox = nullptr;
    QLabel *label_46 = nullptr;
    // A QScrollArea owns the one inner widget set into it, and setting another deletes the first,
    // which would leave a stored pointer to it dangling.
    QScrollArea *tapScrollArea = nullptr;
    QWidget *tapScrollAreaWidgetContents = nullptr;
    QPushButton *addScriptKeyBtn = nullptr;
    QPushButton *addSmartKeyBtn = nullptr;

    QMenuBar *menubar = nullptr;
    QMenu *fileMenu = nullptr;
    QMenu *sceneMenu = nullptr;
    QMenu *screencapMenu = nullptr;
    QMenu *menuDevice = nullptr;
    QMenu *cloudMenu = nullptr;
    // An action is shared by everything it is added to, so disabling or renaming it here changes
    // each menu entry made from it.
    QAction *actionOpen_config_folder = nullptr;
    QAction *actionDeleteCustomConfig = nullptr;
    QAction *actionDeleteCloudConfig = nullptr;
    QAction *actionAdd_new_scene = nullptr;
    QAction *actionImport_screencap = nullptr;
    QAction *actionScreencap_from_devices = nullptr;
    QAction *actionShow_pointer = nullptr;
    QAction *actionHide_pointer = nullptr;
    QAction *actionDownload_config = nullptr;
    QAction *actionUpload_config = nullptr;
    QAction *actionNew_keys_config = nullptr;
    QAction *actionOpen_keys_config = nullptr;
    QAction *actionSave_file = nullptr;
    QAction *actionSave_as = nullptr;
    QAction *actionShow_touch = nullptr;
    QAction *actionHide_touch = nullptr;

    void setupUi(QMainWindow *window);
    void retranslateUi(QMainWindow *window);
};
} // namespace Ui
