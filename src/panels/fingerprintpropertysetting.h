#pragma once

#include "keymapping/model/keymapobj.h"
#include "propertybrowser/qttreepropertybrowser.h"
#include "propertybrowser/qtvariantproperty.h"
#include "propertysetting.h"

#include <QList>

namespace Ui {
class FingerPrintPropertySetting;
}

// Edits a finger print: up to ten sampling points, each a position with one or
// two colours and their tolerances. It serves a scene (Save writes the scene's
// points into the key map, in place) or a smart-key candidate (with a tap
// position and description; Save writes into the candidate record it was given).
class FingerPrintPropertySetting : public PropertySetting
{
    Q_OBJECT
public:
    struct SamplingPoint
    {
        QtVariantProperty *group = nullptr;
        int number = 0;
        QtVariantProperty *point = nullptr;
        QtVariantProperty *color1 = nullptr;
        QtVariantProperty *offset1 = nullptr;
        QtVariantProperty *color2 = nullptr;
        QtVariantProperty *offset2 = nullptr;
        QtBrowserItem *browserItem = nullptr;
    };

    FingerPrintPropertySetting(QWidget *parent, bool withTapPosition);
    ~FingerPrintPropertySetting() override;

    // The editor passes its key map, the scene and a null candidate; the smart-key
    // panel a null key map, a default scene and the candidate, which must outlive
    // this panel.
    void setData(KeyMapObj *keyMap, KeyMapObj::Scense scense, KeyMapObj::PosInfo *candidate);
    // Appends a point; -1 numbers it after the last one.
    void addSamplingPoint(int number);

    // What the editor's picker shortcuts write into.
    const QList<SamplingPoint *> &samplingPoints() const { return m_samplingPoints; }
    QtVariantProperty *tapPositionProperty() const { return m_tapPosition; }
    QtVariantProperty *descriptionProperty() const { return m_description; }
    QtTreePropertyBrowser *propertyBrowser() { return &m_browser; }

    // The points Save would keep: on the screen, with at least one opaque pair.
    QVector<KeyMapObj::FingerPrintPoint> collectPoints() const;

public slots:
    void on_addButton_clicked();
    void on_saveButton_clicked();
    void on_backButton_clicked();
    void on_delButton_clicked();

private:
    void createTapPosition();
    void fill(const QVector<KeyMapObj::FingerPrintPoint> &points);
    void dropPoints();

    Ui::FingerPrintPropertySetting *ui;
    QtVariantPropertyManager m_manager;
    QtVariantEditorFactory m_factory;
    QtTreePropertyBrowser m_browser;
    QList<SamplingPoint *> m_samplingPoints;
    bool m_withTapPosition = false;
    QtVariantProperty *m_tapPosition = nullptr;
    QtVariantProperty *m_description = nullptr;
    KeyMapObj *m_keyMap = nullptr;
    KeyMapObj::Scense m_scense;
    KeyMapObj::PosInfo *m_candidate = nullptr;
};
