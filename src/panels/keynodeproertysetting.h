#pragma once

#include "keymapping/model/keymapobj.h"
#include "propertybrowser/qttreepropertybrowser.h"
#include "propertybrowser/qtvariantproperty.h"
#include "propertysetting.h"

namespace Ui {
class KeyNodeProertySetting;
}

// The panel of one tap key (press_release or single_click): the touched point,
// whether the key taps or holds, the key and a description. It keeps a copy of
// the node and the ids, and writes back by id on Save.
class KeyNodeProertySetting : public PropertySetting
{
    Q_OBJECT
public:
    explicit KeyNodeProertySetting(QWidget *parent = nullptr);
    ~KeyNodeProertySetting() override;

    void setData(KeyMapObj *keyMap, KeyMapObj::Scense scense, KeyMapObj::KeyMapNode node);
    void showKey(const QString &keyName);

    // The tree, for the editor and tests.
    QtTreePropertyBrowser *propertyBrowser() { return &m_browser; }

public slots:
    void on_saveButton_clicked();
    void on_backButton_clicked();
    void on_editButton_clicked();
    void on_delBtn_clicked();

private:
    Ui::KeyNodeProertySetting *ui;
    QtVariantPropertyManager m_manager;
    QtVariantEditorFactory m_factory;
    QtTreePropertyBrowser m_browser;
    QtVariantProperty *posProperty = nullptr;
    QtVariantProperty *descProperty = nullptr;
    QtVariantProperty *typeProperty = nullptr;
    KeyMapObj *m_keyMap = nullptr;
    KeyMapObj::Scense m_scense;
    KeyMapObj::KeyMapNode m_node;
};
