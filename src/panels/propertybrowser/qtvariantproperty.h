#pragma once

#include "qtpropertybrowser.h"

#include <QColor>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVariant>

class QWidget;

// A property whose value is a QVariant of the type it was created with.
class QtVariantProperty : public QtProperty
{
public:
    QVariant value() const;
    void setValue(const QVariant &value);
    QVariant attributeValue(const QString &attribute) const;
    void setAttribute(const QString &attribute, const QVariant &value);
    int valueType() const;
    int propertyType() const;

private:
    friend class QtVariantPropertyManager;
    explicit QtVariantProperty(QtVariantPropertyManager *manager)
        : QtProperty(manager)
    {}
};

// Creates and owns typed properties and holds their values. Supported types:
// QVariant::Int, Double, Bool, String, PointF, Color, enumTypeId() and
// groupTypeId(). Numbers have no range: a delay of -5 ms or a position of
// 100.5 % is stored as given, and a limit is the caller's rule to apply.
// A PointF has Double sub-properties "x" and "y", a Color Int sub-properties
// "Red", "Green", "Blue" and "Alpha" (0..255); editing one of them changes the
// parent, and valueChanged comes for the sub-property first, then the parent.
class QtVariantPropertyManager : public QObject
{
    Q_OBJECT
public:
    explicit QtVariantPropertyManager(QObject *parent = nullptr);
    ~QtVariantPropertyManager() override;

    static int enumTypeId();
    static int groupTypeId();
    static bool isPropertyTypeSupported(int propertyType);
    // The QVariant type of a property type's values (Int for an enum), or
    // QVariant::Invalid for a group and an unsupported type.
    static int valueType(int propertyType);

    // A new property of the type, or null when the type is not supported.
    QtVariantProperty *addProperty(int propertyType, const QString &name = QString());
    QSet<QtProperty *> properties() const;
    bool hasProperty(const QtProperty *property) const { return m_data.contains(property); }
    QtVariantProperty *variantProperty(const QtProperty *property) const;

    int propertyType(const QtProperty *property) const;
    int valueType(const QtProperty *property) const;
    QVariant value(const QtProperty *property) const;
    QString valueText(const QtProperty *property) const;
    QVariant attributeValue(const QtProperty *property, const QString &attribute) const;

    // Deletes every property; browsers showing them lose their rows.
    void clear();

public slots:
    // Converts the value to the property's type (a colour name text becomes a
    // colour); a value that does not convert, or an enum index outside the
    // names, is ignored. Nothing is signalled when the value stays the same.
    void setValue(QtProperty *property, const QVariant &value);
    // "enumNames" (a QStringList) of an enum property is the one attribute:
    // setting it resets the value to 0, or -1 without names.
    void setAttribute(QtProperty *property, const QString &attribute, const QVariant &value);

signals:
    void valueChanged(QtProperty *property, const QVariant &value);

    // What browsers and editor factories follow; not part of a caller's business.
    void propertyChanged(QtProperty *property);
    void propertyInserted(QtProperty *property, QtProperty *parent, QtProperty *after);
    void propertyRemoved(QtProperty *property, QtProperty *parent);
    void propertyDestroyed(QtProperty *property);

private:
    friend class QtProperty;
    friend class QtVariantEditorFactory;

    struct Data
    {
        int type = 0;
        QVariant value;
        QStringList enumNames;
        QtProperty *composite = nullptr; // set on the x/y and colour-channel rows
        int channel = -1;
        QList<QtVariantProperty *> channels;
    };

    QtVariantProperty *createProperty(int type, const QString &name);
    void propertyDestroying(QtProperty *property);
    void syncChannels(QtProperty *property);
    void setChannel(QtProperty *property, const QVariant &value);
    bool isChannel(const QtProperty *property) const;

    QHash<const QtProperty *, Data> m_data;
    bool m_clearing = false;
};

// Makes the value editors of the tree: a line edit for texts, spin boxes for
// numbers, a combo box for enums and a colour button. Editors write into the
// manager as the user types and follow values set from elsewhere.
class QtVariantEditorFactory : public QObject
{
    Q_OBJECT
public:
    explicit QtVariantEditorFactory(QObject *parent = nullptr);
    ~QtVariantEditorFactory() override;

    void addPropertyManager(QtVariantPropertyManager *manager);
    void removePropertyManager(QtVariantPropertyManager *manager);

    // The editor of the property, or null when it has none (groups, points,
    // booleans, which the tree toggles itself) or its manager is not registered.
    QWidget *createEditor(QtProperty *property, QWidget *parent);

private slots:
    void onValueChanged(QtProperty *property, const QVariant &value);
    void onPropertyChanged(QtProperty *property);

private:
    void updateEditor(QWidget *editor, QtVariantPropertyManager *manager, QtProperty *property);
    void forgetEditor(QObject *editor);

    QSet<QtVariantPropertyManager *> m_managers;
    QMultiHash<QtProperty *, QWidget *> m_editors;
    QHash<QObject *, QtProperty *> m_editorProperty;
};

Q_DECLARE_METATYPE(QtProperty *)
