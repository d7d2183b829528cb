#pragma once

#include "propertysetting.h"

class KeyMapObj;
class QLabel;
class QwertyDialog;

namespace Ui {
class GlobalPropertySetting;
}

// The key map's document-wide keys: mapping on/off, scene switch and shooting
// mode on/off. A picked key goes into the key map at once; Save and Back only
// say that the panel is done.
class GlobalPropertySetting : public PropertySetting
{
    Q_OBJECT
public:
    explicit GlobalPropertySetting(QWidget *parent = nullptr);
    ~GlobalPropertySetting() override;

    void setData(KeyMapObj *keyMap);
    void showEnableKey(const QString &keyName);
    void showSwitchKey(const QString &keyName);
    void showShootingKey(const QString &keyName);

public slots:
    void on_saveButton_clicked();
    void on_backButton_clicked();
    void on_viewConfigsButton_clicked();
    void on_enableEditButton_clicked();
    void on_switchEditButton_clicked();
    void on_shootingEditButton_clicked();

private:
    enum Row { EnableRow, SwitchRow, ShootingRow };
    void editRow(Row row);

    Ui::GlobalPropertySetting *ui;
    KeyMapObj *m_keyMap = nullptr;
};
