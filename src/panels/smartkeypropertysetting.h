#pragma once

#include "fingerprintpropertysetting.h"
#include "keymapping/model/keymapobj.h"
#include "propertysetting.h"

#include <QPointer>

class FlowLayout;
class SmartKeyItem;

namespace Ui {
class SmartKeyPropertySetting;
}

// The panel of a smart key: its key, a description and the candidate positions,
// one row each. A candidate's position, description and finger print are edited
// in a finger-print panel laid over this one. The panel works on its own copy
// of the key; the key map changes only at Save (by id) and Delete.
class SmartKeyPropertySetting : public PropertySetting
{
    Q_OBJECT
public:
    explicit SmartKeyPropertySetting(QWidget *parent = nullptr);
    ~SmartKeyPropertySetting() override;

    void setData(KeyMapObj *keyMap, KeyMapObj::Scense scense, KeyMapObj::KeyMapNode node);
    void showKey(const QString &keyName);

    // The finger-print panel open for one candidate, or null; the editor's
    // picker shortcuts write into it.
    FingerPrintPropertySetting *fingerPrintPanel() const { return m_fingerPrintPanel.data(); }
    // The panel's copy of the key, for tests.
    const KeyMapObj::KeyMapNode &node() const { return m_node; }
    QList<SmartKeyItem *> items() const;

public slots:
    void on_addPosBtn_clicked();
    void on_saveButton_clicked();
    void on_backButton_clicked();
    void on_item_setting_btn_clicked();
    void on_item_delete_btn_clicked();
    void on_finger_print_saved();
    void on_finger_print_back();
    void on_editButton_clicked();
    void on_delBtn_clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void loadPositionItems();
    void addItem(const KeyMapObj::PosInfo &candidate);

    Ui::SmartKeyPropertySetting *ui;
    QPointer<FingerPrintPropertySetting> m_fingerPrintPanel;
    // The candidate record the open finger-print panel edits; it lives exactly
    // as long as that panel, outside the candidate list that rows may change.
    KeyMapObj::PosInfo *m_editedCandidate = nullptr;
    KeyMapObj *m_keyMap = nullptr;
    KeyMapObj::Scense m_scense;
    KeyMapObj::KeyMapNode m_node;
    FlowLayout *m_flowLayout = nullptr;
};
