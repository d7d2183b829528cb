#pragma once

#include "keymapping/engine/mappinginfo.h"

#include <QList>
#include <QRect>
#include <QWidget>

class QFrame;
class QGroupBox;
class QPushButton;
class QVBoxLayout;

// The button column beside the picture: Android keys, phone cursor and audio,
// full screen, key positions, the key-mapping editor, the mapping switch and
// one button per scene of the key map. It never talks to the phone: every
// button emits a signal that the device window relays, and the window calls the
// public slots to show the current state.
class QUIBToolBox : public QWidget
{
    Q_OBJECT
public:
    explicit QUIBToolBox(QWidget *parent = nullptr);
    ~QUIBToolBox() override;

    // Where things are, for the scene guide (in this widget's coordinates).
    QRect keyMappingFrameRect() const;
    QRect defaultSceneBtnRect() const;
    QWidget *keyMappingFrame() const;
    QPushButton *defaultSceneButton() const;
    QPushButton *showMappingsButton() const;
    // The generated scene buttons, in key-map order.
    QList<QPushButton *> sceneButtons() const;
    QString keyMappingToggleKey() const { return m_keyMappingToggleKey; }
    bool isShowMappings() const { return m_showMappings; }

    // The text of a generated scene button: one ideograph of the memo, else the
    // first two characters of the name (whole characters).
    static QString sceneButtonText(const QString &name, const QString &memo);

signals:
    void androidHomeClick();
    void androidReturnClick();
    void androidTaskListClick();
    void androidPwrClick();
    void androidScreenoffClick();
    void androidVolZovo();
    void androidVolMinus();
    void androidExpandNotifyClick();
    void fullScreenPlayClick();
    void keyboardSettingClick();
    void btnHideClick();
    void changeSceneBtnClick(int sceneId);
    void showMappingsSignal(bool isShow);
    void keymappingToggleClick(QString key);
    void phoneCursorClick();
    void audioClick();

public slots:
    void on_keyMappingSceneLoaded(KeyMapChangeInfo info);
    void on_scene_changed(QString sceneId);
    void on_keymapping_toggle_changed(bool isOn);
    void on_phone_cursor_state_changed(bool isOn);
    void on_audio_state_changed(bool isOn);

private slots:
    void on_btnReturn_clicked();
    void on_btnHome_clicked();
    void on_btnTaskList_clicked();
    void on_btnVolZovo_clicked();
    void on_btnVolMinus_clicked();
    void on_btnPWR_clicked();
    void on_btnExpandNotifyPannel_clicked();
    void on_btnFullScreen_clicked();
    void on_btnShowMappings_clicked();
    void on_btnKeyboardSetting_clicked();
    void on_btnMore_clicked();
    void on_btnHide_clicked();
    void on_keyMappingPushButton_clicked(bool checked);
    void on_btnScreenoff_clicked();
    void on_btnPhoneCursor_clicked();
    void on_btnAudio_clicked();

private:
    QPushButton *addButton(QWidget *parent, QVBoxLayout *layout, const char *name, const QString &image,
                           const QString &hoverImage, const QString &toolTip);

    QWidget *m_main = nullptr;
    QFrame *m_keyMappingFrame = nullptr;
    QPushButton *m_keyMappingPushButton = nullptr;
    QGroupBox *m_keyMappingGroupBox = nullptr;
    QPushButton *m_defaultSceneBtn = nullptr;
    QPushButton *m_btnShowMappings = nullptr;
    QPushButton *m_btnExpandNotifyPannel = nullptr;
    QPushButton *m_btnPWR = nullptr;
    QPushButton *m_btnMore = nullptr;
    QPushButton *m_btnPhoneCursor = nullptr;
    QPushButton *m_btnAudio = nullptr;

    bool m_showMappings = true;
    QString m_keyMappingToggleKey;
    QVBoxLayout *m_sceneLayout = nullptr;
};
