#pragma once

#include "keymapping/model/keymapobj.h"
#include "propertysetting.h"

#include <QStringList>

namespace Ui {
class ScriptKeyPropertySetting;
}

// The panel of a script key: its key, the key-down and key-up scripts as text,
// a description, and a reference of the script commands. It keeps a copy of
// the node and writes back by id at Save.
class ScriptKeyPropertySetting : public PropertySetting
{
    Q_OBJECT
public:
    explicit ScriptKeyPropertySetting(QWidget *parent = nullptr);
    ~ScriptKeyPropertySetting() override;

    void setData(KeyMapObj *keyMap, KeyMapObj::Scense scense, KeyMapObj::KeyMapNode node);
    void showKey(const QString &keyName);

    // The lines of a script text that the script parser does not take.
    static QStringList rejectedScriptLines(const QString &text);

public slots:
    void on_saveButton_clicked();
    void on_backButton_clicked();
    void on_editButton_clicked();
    void on_delBtn_clicked();
    void on_tutorialLink_linkActivated(const QString &link);

private:
    Ui::ScriptKeyPropertySetting *ui;
    KeyMapObj *m_keyMap = nullptr;
    KeyMapObj::Scense m_scense;
    KeyMapObj::KeyMapNode m_node;
};
