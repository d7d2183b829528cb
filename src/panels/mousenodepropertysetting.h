/*
 * Declares a property panel whose rows live in a variant manager, are edited through a variant
 * factory and are shown in a tree browser, with all three held by value. setData takes the key
 * map, the scense and the node; edits arrive through valueChanged, and the save, back, edit and
 * delete buttons have a slot each.
 */
#pragma once

#include "keymapping/model/keymapobj.h"
#include "propertybrowser/qttreepropertybrowser.h"
#include "propertybrowser/qtvariantproperty.h"
#include "propertysetting.h"

namespace Ui {
class MouseNodePropertySetting;
}

// The panel of a free-look key: its key, centre, sensitivity, delays, boundary,
// auto release and description. It keeps a copy of the node and writes back
// by id at Save.
class MouseNodePropertySetting : public PropertySetting
{
    Q_OBJECT
public:
    explicit MouseNodePropertySetting(QWidget *parent = nullptr);
    ~MouseNodePropertySetting() override;

    void setData(KeyMapObj *keyMap, KeyMapObj::Scense scense, KeyMapObj::MouseMoveNode node);
    void showKey(const QString &keyName);

    QtTreePropertyBrowser *propertyBrowser() { return &m_browser; }

public slots:
    void on_saveButton_clicked();
    void on_backButton_clicked();
    void valueChanged(QtProperty *property, const QVariant &val);
    void on_editButton_clicked();
    void on_delBtn_clicked();

private:
    Ui::MouseNodePropertySetting *ui;
    // Members are destroyed in reverse order, so the browser goes first, then the factory, then
    // the manager that owns the properties. The property pointers below are not owning and dangle
    // once the manager is gone.
    QtVariantPropertyManager m_manager;
    QtVariantEditorFactory m_factory;
    QtTreePropertyBrowser m_browser;
    QtVariantProperty *posProperty = nullptr;
    QtVariantProperty *descProperty = nullptr;
    QtVariantProperty *boundaryProperty = nullptr;
    QtVariantProperty *boundaryRadiusProperty = nullptr;
    QtVariantProperty *recenterDelayProperty = nullptr;
    QtVariantProperty *enterDelayProperty = nullptr;
    QtVariantProperty *exitDelayProperty = nullptr;
    QtVariantProperty *autoReleaseProperty = nullptr;
    QtVariantProperty *autoReleaseDelayProperty = nullptr;
    QtVariantProperty *sensitivityProperty = nullptr;
    KeyMapObj *m_keyMap = nullptr;
    KeyMapObj::Scense m_scense;
    KeyMapObj::MouseMoveNode m_node;
};
