#pragma once

#include "keymapping/model/keymapobj.h"
#include "propertybrowser/qttreepropertybrowser.h"
#include "propertybrowser/qtvariantproperty.h"
#include "propertysetting.h"

namespace Ui {
class DpadPropertySetting;
}

// The panel of a scene's D-pad: centre, key set, range, up offset, release
// delay and description. It keeps the scene and node ids and writes into the
// D-pad as it is in the key map at Save, so that the stage, the sliders and
// the rows stay usable while it is open.
class DpadPropertySetting : public PropertySetting
{
    Q_OBJECT
public:
    explicit DpadPropertySetting(QWidget *parent = nullptr);
    ~DpadPropertySetting() override;

    // Only the node's values and id are taken; the pointer is not kept.
    void setData(KeyMapObj *keyMap, KeyMapObj::Scense scense, KeyMapObj::KeyMapNode *node);

    QtTreePropertyBrowser *propertyBrowser() { return &m_browser; }

public slots:
    void on_saveButton_clicked();
    void on_backButton_clicked();

private:
    Ui::DpadPropertySetting *ui;
    QtVariantPropertyManager m_manager;
    QtVariantEditorFactory m_factory;
    QtTreePropertyBrowser m_browser;
    QtVariantProperty *posProperty = nullptr;
    QtVariantProperty *descProperty = nullptr;
    QtVariantProperty *rangeProperty = nullptr;
    QtVariantProperty *upOffsetProperty = nullptr;
    QtVariantProperty *releaseDelayProperty = nullptr;
    QtVariantProperty *typeProperty = nullptr;
    KeyMapObj *m_keyMap = nullptr;
    int m_sceneId = -1;
    int m_nodeId = -1;
    int m_loadedType = 0;
};
