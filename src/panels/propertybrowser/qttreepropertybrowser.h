#pragma once

#include "qtpropertybrowser.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;
class QtVariantPropertyManager;
class QtVariantEditorFactory;
class QtPropertyEditorDelegate;

// A two-column tree of properties (name, value). Rows follow their properties:
// values, names, enabled states and sub-properties added or removed later show
// at once. Clicking a row opens the value editor that the factory registered for
// the property's manager gives. Browser, manager, factory and properties may be
// destroyed in any order.
class QtTreePropertyBrowser : public QWidget
{
    Q_OBJECT
public:
    explicit QtTreePropertyBrowser(QWidget *parent = nullptr);
    ~QtTreePropertyBrowser() override;

    void setFactoryForManager(QtVariantPropertyManager *manager, QtVariantEditorFactory *factory);

    // Adds a top-level row for the property (the existing one when it is already
    // top-level) with rows for all its sub-properties.
    QtBrowserItem *addProperty(QtProperty *property);
    void removeProperty(QtProperty *property);
    // Removes every row; the properties stay with their manager.
    void clear();

    QList<QtBrowserItem *> topLevelItems() const { return m_topLevel; }
    QList<QtBrowserItem *> items(QtProperty *property) const { return m_items.values(property); }
    QtBrowserItem *currentItem() const;
    void setCurrentItem(QtBrowserItem *item);
    bool isExpanded(QtBrowserItem *item) const;
    void setExpanded(QtBrowserItem *item, bool expanded);

    bool propertiesWithoutValueMarked() const { return m_markWithoutValue; }
    void setPropertiesWithoutValueMarked(bool mark);
    bool rootIsDecorated() const;
    void setRootIsDecorated(bool show);
    int indentation() const;
    void setIndentation(int indentation);
    bool isHeaderVisible() const;
    void setHeaderVisible(bool visible);

    // The view itself, for styling and for tests that click rows.
    QTreeWidget *treeWidget() const { return m_tree; }

private:
    friend class QtPropertyEditorDelegate;

    void watch(QtVariantPropertyManager *manager);
    QtBrowserItem *createItem(QtProperty *property, QtBrowserItem *parent, QtBrowserItem *after);
    void deleteItem(QtBrowserItem *item);
    void refresh(QtBrowserItem *item);
    void refreshTree(QtBrowserItem *item);
    bool isItemEnabled(const QtBrowserItem *item) const;
    bool hasEditor(const QtBrowserItem *item) const;
    QtBrowserItem *itemOf(const QTreeWidgetItem *row) const { return m_rowItem.value(row); }
    QWidget *createEditor(QtProperty *property, QWidget *parent) const;

    void onPropertyChanged(QtProperty *property);
    void onPropertyInserted(QtProperty *property, QtProperty *parent, QtProperty *after);
    void onPropertyRemoved(QtProperty *property, QtProperty *parent);
    void onPropertyDestroyed(QtProperty *property);
    void onRowChanged(QTreeWidgetItem *row, int column);
    void openEditor(QTreeWidgetItem *row);

    QTreeWidget *m_tree = nullptr;
    QtPropertyEditorDelegate *m_delegate = nullptr;
    QList<QtBrowserItem *> m_topLevel;
    QMultiHash<QtProperty *, QtBrowserItem *> m_items;
    QHash<const QtBrowserItem *, QTreeWidgetItem *> m_itemRow;
    QHash<const QTreeWidgetItem *, QtBrowserItem *> m_rowItem;
    QMap<QtVariantPropertyManager *, QPointer<QtVariantEditorFactory>> m_factories;
    QList<QPointer<QtVariantPropertyManager>> m_watched;
    QPointer<QWidget> m_openEditor;
    bool m_markWithoutValue = false;
    bool m_updating = false;
};
