#pragma once

#include "keymapping/model/keymapobj.h"
#include "propertybrowser/qttreepropertybrowser.h"
#include "propertybrowser/qtvariantproperty.h"
#include "propertysetting.h"

namespace Ui {
class GunSightPropertySetting;
}

// The panel of a scene's shooting mode (gun sight): centre, sensitivity,
// boundary, re-centring, auto release and description. Its switch key belongs
// to the whole key map and is only shown here. Like the D-pad panel it keeps
// ids and writes into the node as it is in the key map at Save.
class GunSightPropertySetting : public PropertySetting
{
    Q_OBJECT
public:
    explicit GunSightPropertySetting(QWidget *parent = nullptr);
    ~GunSightPropertySetting() override;

    // Only the node's values and id are taken; the pointer is not kept.
    void setData(KeyMapObj *keyMap, KeyMapObj::Scense scense, KeyMapObj::MouseMoveNode *node);

    QtTreePropertyBrowser *propertyBrowser() { return &m_browser; }

public slots:
    void on_saveButton_clicked();
    void valueChanged(QtProperty *property, const QVariant &val);
    void on_backButton_clicked();
    void on_editButton_clicked();

private:
    Ui::GunSightPropertySetting *ui;
    QtVariantPropertyManager m_manager;
    QtVariantEditorFactory m_factory;
    QtTreePropertyBrowser m_browser;
    QtVariantProperty *posProperty = nullptr;
    QtVariantProperty *descProperty = nullptr;
    QtVariantProperty *boundaryProperty = nullptr;
    QtVariantProperty *boundaryRadiusProperty = nullptr;
    QtVariantProperty *recenterDelayProperty = nullptr;
    QtVariantProperty *autoReleaseProperty = nullptr;
    QtVariantProperty *autoReleaseDelayProperty = nullptr;
    QtVariantProperty *sensitivityProperty = nullptr;
    QtVariantProperty *recenterTypeProperty = nullptr;
    KeyMapObj *m_keyMap = nullptr;
    int m_sceneId = -1;
    int m_nodeId = -1;
};
