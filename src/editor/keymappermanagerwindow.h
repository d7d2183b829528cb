#pragma once

#include "keymapping/model/keymapobj.h"
#include "panels/propertysetting.h"

#include <QImage>
#include <QList>
#include <QMainWindow>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <QVariant>

#include <functional>
#include <memory>

class FlowLayout;
class KeyIconLabel;
class KeyItemBase;
class KeysStageWidget;
class QAction;
class QListWidgetItem;
class QMenu;
class QwertyDialog;
class WpBrowser;
class QtProperty;
class QtTreePropertyBrowser;
class QtVariantEditorFactory;
class QtVariantProperty;
class QtVariantPropertyManager;

namespace Ui {
struct KeyMapperManagerWindow;
}

// The open scene's properties in the editor's tree: name, default flag (shown,
// not editable), description, wheel swiping and the red aiming dot.
struct ScenePropertyTree
{
    ScenePropertyTree(QtVariantPropertyManager *manager, QtTreePropertyBrowser *browser);
    // Makes the six properties afresh (clearing the manager deletes them).
    void createProperties();

    QtVariantPropertyManager *manager = nullptr;
    QtTreePropertyBrowser *browser = nullptr;
    QtVariantProperty *name = nullptr;
    QtVariantProperty *isDefault = nullptr;
    QtVariantProperty *description = nullptr;
    QtVariantProperty *wheelForSwipe = nullptr;
    QtVariantProperty *showDot = nullptr;
    QtVariantProperty *dotPos = nullptr;
};

// The key-mapping editor of one game package on one phone model: the phone's
// picture with the open scene's keys on it, a row per key, the scenes, and
// the file and device actions. It edits its own copy of the key map; only Save
// (and the actions that replace or delete the user's file) reaches the disk,
// each followed by keyMapSaved so that a running session reloads.
class KeyMapperManagerWindow : public QMainWindow
{
    Q_OBJECT
public:
    KeyMapperManagerWindow(QWidget *parent, QString modelName, QString packageName, QString serial);
    ~KeyMapperManagerWindow() override;

    // Scene list item data.
    static constexpr int kSceneIdRole = Qt::UserRole + 1;
    static constexpr int kSceneNameRole = Qt::UserRole + 2;
    static constexpr int kSceneDescRole = Qt::UserRole + 3;

    void loadKeyMap();
    void loadScenesList();
    void openScene(KeyMapObj::Scense *scene);
    void fitScreencap();
    void showScreencap();
    void showPropertySetting();
    void closePropertyPanel();
    void clearSceneView();
    void reloadKeyMap();
    void sendSavedStatistics();
    void offerQuickConfig();

    int currentSceneId() const;
    void markEditingScene(int sceneId);
    void markEditingSceneByName(const QString &name);
    QString nextFreeSceneHotKey();
    QString uniqueSceneName(const QString &base);
    void showSceneHotKey(const QString &keyDisplayName);

    void addTapItem(int sceneId, KeyMapObj::KeyMapNode *node, QString keyName, QPointF pos);
    void addFreeLookItem(QPointF pos, KeyMapObj::MouseMoveNode *node, KeyMapObj::Scense *scene, QString keyName,
                         bool openPanel);
    void addScriptKeyItem(KeyMapObj::Scense *scene, KeyMapObj::KeyMapNode *node, QString keyName, QPointF pos,
                          bool openPanel);
    void addSmartKeyItem(KeyMapObj::Scense *scene, KeyMapObj::KeyMapNode *node, QString keyName, QPointF pos,
                         bool openPanel);

    // Runs fn once no modal dialog is open: a reload must not pull the key map
    // from under a question, a key picker or a panel that is waiting for it.
    void whenNoModal(std::function<void()> fn);

    // For the device window and tests.
    Ui::KeyMapperManagerWindow *form() const { return ui; }
    KeyMapObj *keyMap() { return &m_keyMap; }
    KeysStageWidget *stage() const { return m_stage; }
    KeyIconLabel *dpadIcon() const { return m_dpadIcon; }
    KeyIconLabel *shootingIcon() const { return m_shootingIcon; }
    QList<KeyItemBase *> keyItems() const { return m_keyItems; }
    PropertySetting *propertyPanel() const { return m_propertySetting; }
    ScenePropertyTree *scenePropertyTree() const { return m_sceneTree; }
    QPixmap screencap() const { return m_screencap; }
    QPoint pickedPixel() const { return m_pickedPixel; }
    void setPickedPixel(QPoint pixel) { m_pickedPixel = pixel; }
    QString userKeyMappingPath() const { return m_userKeyMappingPath; }
    QString modelName() const { return m_modelName; }
    QString packageName() const { return m_packageName; }
    QString serial() const { return m_serial; }
    int dpadNodeId() const { return m_dpadNodeId; }
    WpBrowser *quickConfigPage() const;
    bool isPhoneGone() const { return m_phoneGone; }
    int shootingNodeId() const { return m_shootingNodeId; }

signals:
    void sceneChange(KeyMapObj::Scense *scene, KeyMapObj::Scense *oldScene);
    void sceneChange(KeyMapObj::Scense *scene);
    void refrashScreenshot();
    void keyMapSaved(QString modelName, QString packageName);

public slots:
    void loadScreencap(QString filePath);
    void on_appBindToFront(QString packageName);
    void on_appCloudConfigDownloaded(QString modelName, QString packageName);
    void addTapByClick(QPoint pos);
    void on_resetButton_clicked();
    void on_clearButton_clicked();
    void on_dpadGroupBox_toggled(bool arg1);
    void on_dpadSlider_valueChanged(int value);
    void on_shootingModeSlider_valueChanged(int value);
    void pickerShortcutActived();
    void on_actionImport_screencap_triggered();
    void on_scenesListWidget_itemDoubleClicked(QListWidgetItem *item);
    void on_addSceneBtn_clicked();
    void on_copySceneBtn_clicked();
    void on_deleteSceneBtn_clicked();
    void on_saveButton_clicked();
    void on_hasBoundaryCheckbox_toggled(bool checked);
    void on_dpadRadioButtonGroup_toggled(int number);
    void on_iconLabel_moved(QPointF pos);
    void on_iconLabel_enter();
    void on_iconLabel_leave();
    void on_iconLabel_rightclicked();
    void on_keytap_deleted(QString kn, KeyMapObj::KeyMapNode *node);
    void on_mousetap_deleted(QString kn, KeyMapObj::MouseMoveNode *node);
    void on_tap_setting_clicked();
    void on_shootingGroupBox_toggled(bool arg1);
    void on_refreshButton_clicked();
    void on_actionUpload_config_triggered();
    void on_editSceneFingerPrintBtn_clicked();
    void sceneValueChanged(QtProperty *property, QVariant val);
    void on_freeViewKeyBtn_clicked();
    void on_propertysetting_close();
    void on_shootingCodeButton_clicked();
    void on_dpadCodeButton_clicked();
    void on_addScriptKeyBtn_clicked();
    void on_addScriptKeyBtnActionTriggered();
    void on_addSmartKeyBtn_clicked();
    void on_settingsButton_clicked();
    void on_actionScreencap_from_devices_triggered();
    void on_editSceneShortcutButton_clicked();
    void on_actionDeleteCloudConfig_triggered();
    void on_actionDeleteCustomConfig_triggered();
    void on_actionOpen_config_folder_triggered();
    void on_actionShow_pointer_triggered();
    void on_actionHide_pointer_triggered();
    void on_actionShow_touch_triggered();
    void on_actionHide_touch_triggered();
    void on_fingerPrintLabel_linkActivated(QString link);
    void on_quickConfigButton_clicked();
    // Quick configuration: the key-mapping web page hands over a key map by
    // address or as text. Either is checked before the user's file is touched.
    void onDownloadKeyMappingConfig(QString url);
    void onLoadedKeyMappingConfig(QString jsonStr);
    void onKeyMapDownloaded();
    // The phone's session has ended: the editor says so and keeps what it
    // holds; what needs the phone is switched off.
    void onPhoneGone();
    // A new session of the same phone runs: the editor says so where it said
    // the phone had gone, and what needs the phone works again.
    void onPhoneBack();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void initUi();
    void sendButtonEvent(const QString &label);
    void setPhoneActionsEnabled(bool enabled, const QString &toolTip);
    void showPhoneNote(const QString &text, const char *styleClass);
    void setKeyControlsEnabled(bool enabled);
    void fillSceneProperties(KeyMapObj::Scense *scene);
    void resetSceneNameProperty(const QString &name);
    void updatePicker(int x, int y);
    // Key adding and the panels of the keys panel.
    QString pickKey(void (QwertyDialog::*restriction)(), int sceneId);
    int keyOwnerNodeId(const QString &keyName, int sceneId);
    KeyMapObj::KeyMapNode createDpadNode(int up, int left, int down, int right, QPointF centre, double radius);
    // Opens the row's panel; the row's settings event goes only with a request
    // from the row (its settings button or a right click), not with an add,
    // which has sent its own.
    enum class PanelEvent { Send, Skip };
    void openRowPanel(KeyItemBase *row, PanelEvent event);
    void showOccupiedMessage();
    void drawRangeCircle(KeyIconLabel *centre, double range);
    // The picker.
    void pickOnHover(const QPoint &windowPos);
    void showEmptyPicker();
    void rebuildPaddedScreencap();
    void placeFixedIcon(KeyIconLabel *icon, QPointF pos);
    void refreshShootingKey();
    void connectRow(KeyItemBase *row, bool mouseNode);
    void removeRow(KeyItemBase *row);
    void runAdbSettings(const QStringList &args, const QString &logName);
    void processModalQueue();
    // A reload of the whole key map, run once no modal dialog is open and
    // after the open panel has been closed.
    void requestReload();
    // Writes a checked key map over the user's file and reloads; false (and
    // nothing written) when the bytes are no key map or the write failed.
    bool adoptKeyMap(const QByteArray &json, bool asSent);
    void endHandover();

    Ui::KeyMapperManagerWindow *ui;
    QString m_modelName;
    QString m_packageName;
    QString m_serial;
    QString m_keyMappingPath;
    QString m_userKeyMappingPath;
    KeyMapObj m_keyMap;
    int m_openSceneId = -1;
    int m_defaultSceneId = -1;
    bool m_shownOnce = false;
    int m_dpadNodeId = -1;
    int m_shootingNodeId = -1;
    QPoint m_pickedPixel = QPoint(0, 0);
    QPixmap m_screencap;
    // The screenshot inside a white margin of the zoom radius, so that the
    // magnifier's square around any pixel lies within it.
    QImage m_paddedScreencap;
    static constexpr int kZoomRadius = 20;
    KeysStageWidget *m_stage = nullptr;
    KeyIconLabel *m_dpadIcon = nullptr;
    KeyIconLabel *m_shootingIcon = nullptr;
    FlowLayout *m_tapLayout = nullptr;
    QList<KeyItemBase *> m_keyItems;
    QtVariantPropertyManager *m_variantManager = nullptr;
    QtVariantEditorFactory *m_variantFactory = nullptr;
    ScenePropertyTree *m_sceneTree = nullptr;
    QMenu *m_scriptMenu = nullptr;
    QList<QAction *> m_scriptActions;
    QPointer<PropertySetting> m_propertySetting;
    // Bumped by every reload: a modal question answered after a reload must not
    // write what it read before it.
    int m_reloadGeneration = 0;
    QList<std::function<void()>> m_modalQueue;
    QTimer m_modalWait;
    // The quick-configuration page, and the one handover it may have running.
    QPointer<QObject> m_quickConfigPage;
    bool m_handoverBusy = false;
    bool m_phoneGone = false;
    std::unique_ptr<QTemporaryDir> m_downloadDir;

    const QString m_iconHoverStyle = QStringLiteral("border: 1px solid #5F92B2;");
    const QString m_iconNormalStyle;
    const QString m_noColorStyle = QStringLiteral("image:url(:/assets/images/nocolor.png)");
    const QString m_dpadIconPath = QStringLiteral(":/assets/images/ico_dpad_small.png");
    const QString m_quoteLeftIconPath = QStringLiteral(":/assets/images/key-icons/quoteleft.png");
    const QString m_altIconPath = QStringLiteral(":/assets/images/key-icons/lalt.png");
};
