#pragma once

#include <QList>
#include <QString>

class QtVariantPropertyManager;
class QtTreePropertyBrowser;

// One row of a property tree: a name, an enabled state and an ordered list of
// sub-properties. Its value lives in the manager that created it, which also
// owns it. A property may hang under several parents and show in several
// browsers; deleting it (or its manager) takes it out of all of them.
class QtProperty
{
public:
    virtual ~QtProperty();

    QString propertyName() const { return m_name; }
    void setPropertyName(const QString &name);

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    QList<QtProperty *> subProperties() const { return m_subs; }
    // Appends a sub-property. Adding a property to itself, to one of its own
    // descendants or twice to the same parent changes nothing: a loop would make
    // every walk of the tree endless.
    void addSubProperty(QtProperty *property);
    void removeSubProperty(QtProperty *property);

    QtVariantPropertyManager *propertyManager() const { return m_manager; }

protected:
    explicit QtProperty(QtVariantPropertyManager *manager);

private:
    friend class QtVariantPropertyManager;
    bool isDescendant(const QtProperty *other) const;

    QtVariantPropertyManager *m_manager = nullptr;
    QString m_name;
    bool m_enabled = true;
    QList<QtProperty *> m_subs;
    QList<QtProperty *> m_parents;
};

// One occurrence of a property in a browser: the same property under two parents
// has two items. Items belong to their browser and die with their row.
class QtBrowserItem
{
public:
    QtProperty *property() const { return m_property; }
    QtBrowserItem *parent() const { return m_parent; }
    QList<QtBrowserItem *> children() const { return m_children; }
    QtTreePropertyBrowser *browser() const { return m_browser; }

private:
    friend class QtTreePropertyBrowser;
    QtBrowserItem(QtTreePropertyBrowser *browser, QtProperty *property, QtBrowserItem *parent)
        : m_browser(browser)
        , m_property(property)
        , m_parent(parent)
    {}

    QtTreePropertyBrowser *m_browser;
    QtProperty *m_property;
    QtBrowserItem *m_parent;
    QList<QtBrowserItem *> m_children;
};
