/*
 * Mirrors a graph of properties as rows of a tree widget and carries edits back to the managers
 * that hold the values. An item stands for one occurrence of a property, and the maps between
 * properties, items and rows must change together, which createItem and deleteItem see to. Manager
 * signals, connected by watch, add, remove or refresh rows. User edits go the other way, through a
 * factory's editor or a row's check box. m_updating marks changes the browser makes itself, so
 * that onRowChanged does not take them for user input.
 */
#include "qttreepropertybrowser.h"

#include "qtcoloreditor.h"
#include "qtvariantproperty.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>

// The view, with the row of a model index open to the delegate.
class QtPropertyTreeWidget : public QTreeWidget
{
public:
    using QTreeWidget::closeEditor;
    using QTreeWidget::itemFromIndex;
    using QTreeWidget::QTreeWidget;
    // Called after the base class has handled the change. The row is null when the view no longer
    // has a current index.
    std::function<void(QTreeWidgetItem *)> currentRowChanged;

    // Half the width for the names while the longest shown name fits in it; a
    // longer one (as translations can be) takes what it needs, up to two thirds.
    void fitNameColumn()
    {
        // In a viewport 300 wide the bounds are 150 and 200: a name needing 120 gets 150, one
        // needing 180 gets 180, and one needing 260 is held to 200.
        const int width = viewport()->width();
        setColumnWidth(0, qBound(width / 2, sizeHintForColumn(0), width * 2 / 3));
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QTreeWidget::resizeEvent(event);
        fitNameColumn();
    }

    // The row's editor opens once the view has closed the previous one: a view
    // still editing refuses to start another editor.
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override
    {
        QTreeWidget::currentChanged(current, previous);
        if (currentRowChanged)
            currentRowChanged(itemFromIndex(current));
    }
};

// Opens the factory's editors in the value column. The editors write into the
// manager themselves, so there is no model data to commit.
class QtPropertyEditorDelegate : public QStyledItemDelegate
{
public:
    explicit QtPropertyEditorDelegate(QtTreePropertyBrowser *browser)
        : QStyledItemDelegate(browser)
        , m_browser(browser)
    {}

    // Returning null leaves the cell without an editor. The enabled state is tested for the whole
    // chain of parents, not just for the property itself.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        if (index.column() != 1)
            return nullptr;
        // The cast holds because the browser's constructor creates m_tree as a
        // QtPropertyTreeWidget; itemFromIndex is opened up there for this use.
        QTreeWidgetItem *row = static_cast<QtPropertyTreeWidget *>(m_browser->m_tree)->itemFromIndex(index);
        QtBrowserItem *item = m_browser->itemOf(row);
        if (!item || !m_browser->isItemEnabled(item))
            return nullptr;
        QWidget *editor = m_browser->createEditor(item->property(), parent);
        if (editor)
            editor->setAutoFillBackground(true);
        // Remembered so that openEditor can close this editor before it starts the next one.
        m_browser->m_openEditor = editor;
        return editor;
    }

    // The base versions would copy the cell's text into the editor and the editor's content back
    // into the cell, past the manager. Both stay empty so that the manager remains the one source
    // of the value.
    void setEditorData(QWidget *, const QModelIndex &) const override {}
    void setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const override {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(qMax(size.height(), 22));
        return size;
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        // A modal dialog opened from the editor (the colour dialog) takes the
        // window focus; the editor must stay until it returns.
        if (event->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent *>(event)->reason() == Qt::ActiveWindowFocusReason)
            return false;
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    QtTreePropertyBrowser *m_browser;
};

QtTreePropertyBrowser::QtTreePropertyBrowser(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *tree = new QtPropertyTreeWidget(this);
    tree->currentRowChanged = [this](QTreeWidgetItem *row) { openEditor(row); };
    m_tree = tree;
    m_tree->setColumnCount(2);
    m_tree->setHeaderLabels({tr("Property"), tr("Value")});
    // With the view's own triggers off, editing starts from openEditor, where the enabled state
    // and the editor type are checked first.
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setAlternatingRowColors(true);
    m_tree->setUniformRowHeights(true);
    m_tree->header()->setSectionResizeMode(0, QHeaderView::Interactive);
    m_tree->header()->setStretchLastSection(true);
    // Inserted rows, changed texts and opened branches can each bring a longer name into sight, so
    // the name column is measured again after them.
    const auto fit = [tree]() { tree->fitNameColumn(); };
    connect(m_tree->model(), &QAbstractItemModel::rowsInserted, this, fit);
    connect(m_tree->model(), &QAbstractItemModel::dataChanged, this, fit);
    connect(m_tree, &QTreeWidget::itemExpanded, this, fit);
    m_delegate = new QtPropertyEditorDelegate(this);
    m_tree->setItemDelegate(m_delegate);
    layout->addWidget(m_tree);

    connect(m_tree, &QTreeWidget::itemChanged, this, &QtTreePropertyBrowser::onRowChanged);
    // A click on the row that is already current causes no current change, so this connection is
    // what reopens an editor closed earlier.
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *row) { openEditor(row); });
}

QtTreePropertyBrowser::~QtTreePropertyBrowser()
{
    // Managers may outlive the browser, so their signals are cut before the items go. Entries
    // whose manager has already died read as null and are skipped.
    for (const QPointer<QtVariantPropertyManager> &m : qAsConst(m_watched)) {
        if (m)
            disconnect(m, nullptr, this, nullptr);
    }
    m_updating = true;
    // deleteItem takes the item out of m_topLevel, so the loop walks a copy of the list.
    const QList<QtBrowserItem *> top = m_topLevel;
    for (QtBrowserItem *item : top)
        deleteItem(item);
}

void QtTreePropertyBrowser::watch(QtVariantPropertyManager *manager)
{
    // A manager is connected once, however often it is passed in. A second set of connections
    // would make onPropertyInserted run twice and add two rows for one property.
    for (const QPointer<QtVariantPropertyManager> &m : qAsConst(m_watched)) {
        if (m == manager)
            return;
    }
    m_watched.append(manager);
    connect(manager, &QtVariantPropertyManager::valueChanged, this, [this](QtProperty *p) { onPropertyChanged(p); });
    connect(manager, &QtVariantPropertyManager::propertyChanged, this, &QtTreePropertyBrowser::onPropertyChanged);
    connect(manager, &QtVariantPropertyManager::propertyInserted, this, &QtTreePropertyBrowser::onPropertyInserted);
    connect(manager, &QtVariantPropertyManager::propertyRemoved, this, &QtTreePropertyBrowser::onPropertyRemoved);
    connect(manager, &QtVariantPropertyManager::propertyDestroyed, this, &QtTreePropertyBrowser::onPropertyDestroyed);
    // By now the object is down to its QObject part, so the pointer serves as a map key and for
    // comparison and is not dereferenced. Guarded pointers to it may already read null, hence the
    // double test. Walking backwards keeps the remaining indexes valid while entries are removed.
    connect(manager, &QObject::destroyed, this, [this, manager]() {
        m_factories.remove(manager);
        for (int i = m_watched.size() - 1; i >= 0; --i) {
            if (!m_watched.at(i) || m_watched.at(i) == manager)
                m_watched.removeAt(i);
        }
    });
}

void QtTreePropertyBrowser::setFactoryForManager(QtVariantPropertyManager *manager, QtVariantEditorFactory *factory)
{
    if (!manager)
        return;
    watch(manager);
    if (factory)
        factory->addPropertyManager(manager);
    // A null factory is stored as well and makes the manager's rows read-only. Rows that already
    // exist are refreshed because their editable flag depends on the factory.
    m_factories.insert(manager, factory);
    for (auto it = m_itemRow.cbegin(); it != m_itemRow.cend(); ++it)
        refresh(const_cast<QtBrowserItem *>(it.key()));
}

QWidget *QtTreePropertyBrowser::createEditor(QtProperty *property, QWidget *parent) const
{
    QtVariantEditorFactory *factory = m_factories.value(property->propertyManager());
    return factory ? factory->createEditor(property, parent) : nullptr;
}

QtBrowserItem *QtTreePropertyBrowser::addProperty(QtProperty *property)
{
    if (!property || !property->propertyManager())
        return nullptr;
    // A property already at the top level keeps its row, and its existing item is returned. A new
    // one goes after the last: with two top rows it gets index 2.
    for (QtBrowserItem *item : qAsConst(m_topLevel)) {
        if (item->property() == property)
            return item;
    }
    watch(property->propertyManager());
    return createItem(property, nullptr, m_topLevel.isEmpty() ? nullptr : m_topLevel.last());
}

void QtTreePropertyBrowser::removeProperty(QtProperty *property)
{
    const QList<QtBrowserItem *> top = m_topLevel;
    for (QtBrowserItem *item : top) {
        if (item->property() == property)
            deleteItem(item);
    }
}

void QtTreePropertyBrowser::clear()
{
    const QList<QtBrowserItem *> top = m_topLevel;
    for (QtBrowserItem *item : top)
        deleteItem(item);
}

// Creates the item and its row, then recurses into the sub-properties, passing the last created
// item so that they keep their order. The property graph must be free of loops, or the recursion
// would not end.
QtBrowserItem *QtTreePropertyBrowser::createItem(QtProperty *property, QtBrowserItem *parent, QtBrowserItem *after)
{
    auto *item = new QtBrowserItem(this, property, parent);
    QList<QtBrowserItem *> &siblings = parent ? parent->m_children : m_topLevel;
    // Without a predecessor the item goes first. After the third sibling, indexOf gives 2 and the
    // new index is 3. Items and rows are inserted at the same index, which keeps both lists in
    // step.
    const int index = after ? siblings.indexOf(after) + 1 : 0;
    siblings.insert(index, item);

    auto *row = new QTreeWidgetItem;
    m_updating = true;
    if (parent)
        m_itemRow.value(parent)->insertChild(index, row);
    else
        m_tree->insertTopLevelItem(index, row);
    m_updating = false;
    // The maps are filled before refresh, which looks up the row through m_itemRow and would
    // otherwise return without drawing it.
    m_items.insert(property, item);
    m_itemRow.insert(item, row);
    m_rowItem.insert(row, item);
    refresh(item);

    QtBrowserItem *last = nullptr;
    const QList<QtProperty *> subs = property->subProperties();
    for (QtProperty *sub : subs)
        last = createItem(sub, item, last);
    // New rows show open; the view ignores opening a row without children.
    row->setExpanded(true);
    // A parent that had no children when it was created could not be opened then, so its first
    // child opens it. Later children leave it alone, so a branch the user has closed stays closed.
    if (parent && parent->m_children.size() == 1)
        m_itemRow.value(parent)->setExpanded(true);
    return item;
}

// Children go first, because deleting a tree row also deletes the rows below it and would leave
// their map entries pointing at freed memory. The child list is copied since each call removes its
// item from it.
void QtTreePropertyBrowser::deleteItem(QtBrowserItem *item)
{
    const QList<QtBrowserItem *> children = item->m_children;
    for (QtBrowserItem *child : children)
        deleteItem(child);
    if (item->m_parent)
        item->m_parent->m_children.removeOne(item);
    else
        m_topLevel.removeOne(item);
    m_items.remove(item->m_property, item);
    QTreeWidgetItem *row = m_itemRow.take(item);
    m_rowItem.remove(row);
    // The earlier value is put back rather than false, so a caller that has set the flag, such as
    // the destructor, keeps it set through the nested calls.
    const bool was = m_updating;
    m_updating = true;
    delete row;
    m_updating = was;
    delete item;
}

// One disabled ancestor disables the whole branch. The answer belongs to the item and not to the
// property: the same property may be enabled under one parent and disabled under another.
bool QtTreePropertyBrowser::isItemEnabled(const QtBrowserItem *item) const
{
    for (const QtBrowserItem *i = item; i; i = i->parent()) {
        if (!i->property()->isEnabled())
            return false;
    }
    return true;
}

// Bool is missing from the types because such a row is edited through its check box. A type not
// listed here gives a row that can be read but not edited.
bool QtTreePropertyBrowser::hasEditor(const QtBrowserItem *item) const
{
    QtVariantPropertyManager *manager = item->property()->propertyManager();
    if (!manager || !m_factories.value(manager))
        return false;
    const int type = manager->propertyType(item->property());
    return type == QVariant::Int || type == QVariant::Double || type == QVariant::String || type == QVariant::Color ||
           type == QtVariantPropertyManager::enumTypeId();
}

// Redraws one row from its property and manager, leaving the children to refreshTree. The row must
// already be in the tree, since spanning the first column has no effect on a row outside a view.
void QtTreePropertyBrowser::refresh(QtBrowserItem *item)
{
    QTreeWidgetItem *row = m_itemRow.value(item);
    QtVariantPropertyManager *manager = item->property()->propertyManager();
    if (!row || !manager)
        return;
    // Writing texts, flags and check states makes the view report item changes. Without the flag,
    // onRowChanged would send a check state set here back to the manager as if the user had
    // clicked it.
    const bool was = m_updating;
    m_updating = true;
    QtProperty *p = item->property();
    const int type = manager->propertyType(p);
    const bool enabled = isItemEnabled(item);

    Qt::ItemFlags flags = Qt::ItemIsSelectable;
    if (enabled)
        flags |= Qt::ItemIsEnabled;
    if (enabled && hasEditor(item))
        flags |= Qt::ItemIsEditable;
    if (type == QVariant::Bool && enabled)
        flags |= Qt::ItemIsUserCheckable;
    row->setFlags(flags);

    row->setText(0, p->propertyName());
    // Texts from a key map are shown as they are, never as markup.
    row->setText(1, manager->valueText(p));
    row->setToolTip(1, manager->valueText(p));
    // The box is drawn for a disabled row too; without the checkable flag it shows the value but
    // cannot be toggled.
    if (type == QVariant::Bool)
        row->setCheckState(1, manager->value(p).toBool() ? Qt::Checked : Qt::Unchecked);
    if (type == QVariant::Color)
        row->setIcon(1, QIcon(QtColorEditor::swatch(manager->value(p).value<QColor>(), 14)));

    const bool withoutValue = manager->valueType(p) == QVariant::Invalid;
    // A row without value has its whole width for its name.
    row->setFirstColumnSpanned(withoutValue);
    if (withoutValue && m_markWithoutValue) {
        const QBrush marked = palette().brush(QPalette::Midlight);
        row->setBackground(0, marked);
        row->setBackground(1, marked);
        QFont bold = row->font(0);
        bold.setBold(true);
        row->setFont(0, bold);
    } else {
        // The mark is cleared explicitly because a row drawn earlier as marked may lose it, for
        // instance through setPropertiesWithoutValueMarked(false).
        row->setBackground(0, QBrush());
        row->setBackground(1, QBrush());
        row->setFont(0, QFont());
    }
    m_updating = was;
}

// Descendants are redrawn as well, because their enabled state depends on the items above them.
void QtTreePropertyBrowser::refreshTree(QtBrowserItem *item)
{
    refresh(item);
    for (QtBrowserItem *child : item->m_children)
        refreshTree(child);
}

void QtTreePropertyBrowser::onPropertyChanged(QtProperty *property)
{
    const QList<QtBrowserItem *> list = m_items.values(property);
    for (QtBrowserItem *item : list)
        refreshTree(item);
}

// The new row appears under each occurrence of the parent in this browser; a parent not shown here
// yields an empty list and nothing happens. If no child matches after, afterItem stays null and
// the row goes first.
void QtTreePropertyBrowser::onPropertyInserted(QtProperty *property, QtProperty *parent, QtProperty *after)
{
    const QList<QtBrowserItem *> parents = m_items.values(parent);
    for (QtBrowserItem *parentItem : parents) {
        QtBrowserItem *afterItem = nullptr;
        for (QtBrowserItem *child : qAsConst(parentItem->m_children)) {
            if (child->property() == after)
                afterItem = child;
        }
        createItem(property, parentItem, afterItem);
    }
}

void QtTreePropertyBrowser::onPropertyRemoved(QtProperty *property, QtProperty *parent)
{
    const QList<QtBrowserItem *> parents = m_items.values(parent);
    for (QtBrowserItem *parentItem : parents) {
        const QList<QtBrowserItem *> children = parentItem->m_children;
        for (QtBrowserItem *child : children) {
            if (child->property() == property)
                deleteItem(child);
        }
    }
}

void QtTreePropertyBrowser::onPropertyDestroyed(QtProperty *property)
{
    // A row may already have gone with an ancestor's, so look again each time.
    while (QtBrowserItem *item = m_items.value(property))
        deleteItem(item);
}

// Takes a check box click to the manager. Other columns and the browser's own writes are dropped
// first; a valueChanged the manager sends in answer returns through onPropertyChanged, where
// refresh sets m_updating and so stops the echo.
void QtTreePropertyBrowser::onRowChanged(QTreeWidgetItem *row, int column)
{
    if (m_updating || column != 1)
        return;
    QtBrowserItem *item = itemOf(row);
    if (!item)
        return;
    QtVariantPropertyManager *manager = item->property()->propertyManager();
    if (manager && manager->propertyType(item->property()) == QVariant::Bool)
        manager->setValue(item->property(), row->checkState(1) == Qt::Checked);
}

void QtTreePropertyBrowser::openEditor(QTreeWidgetItem *row)
{
    QtBrowserItem *item = itemOf(row);
    // A row that cannot be edited returns before the open editor is touched.
    if (!item || !isItemEnabled(item) || !hasEditor(item))
        return;
    // The view keeps one editor open; a row made current by its name column does
    // not close the value editor of the row before.
    if (m_openEditor)
        static_cast<QtPropertyTreeWidget *>(m_tree)->closeEditor(m_openEditor, QAbstractItemDelegate::NoHint);
    m_tree->editItem(row, 1);
}

QtBrowserItem *QtTreePropertyBrowser::currentItem() const
{
    return itemOf(m_tree->currentItem());
}

// Making a row current also runs currentRowChanged, so a call from code can open that row's value
// editor. Null clears the current row.
void QtTreePropertyBrowser::setCurrentItem(QtBrowserItem *item)
{
    m_tree->setCurrentItem(item ? m_itemRow.value(item) : nullptr);
}

bool QtTreePropertyBrowser::isExpanded(QtBrowserItem *item) const
{
    QTreeWidgetItem *row = m_itemRow.value(item);
    return row && row->isExpanded();
}

void QtTreePropertyBrowser::setExpanded(QtBrowserItem *item, bool expanded)
{
    if (QTreeWidgetItem *row = m_itemRow.value(item))
        row->setExpanded(expanded);
}

void QtTreePropertyBrowser::setPropertiesWithoutValueMarked(bool mark)
{
    if (m_markWithoutValue == mark)
        return;
    m_markWithoutValue = mark;
    // Starting from the top-level items reaches the rest, as refreshTree goes down through the
    // children.
    for (QtBrowserItem *item : qAsConst(m_topLevel))
        refreshTree(item);
}

bool QtTreePropertyBrowser::rootIsDecorated() const
{
    return m_tree->rootIsDecorated();
}

void QtTreePropertyBrowser::setRootIsDecorated(bool show)
{
    m_tree->setRootIsDecorated(show);
}

int QtTreePropertyBrowser::indentation() const
{
    return m_tree->indentation();
}

void QtTreePropertyBrowser::setIndentation(int indentation)
{
    m_tree->setIndentation(indentation);
}

bool QtTreePropertyBrowser::isHeaderVisible() const
{
    return !m_tree->isHeaderHidden();
}

void QtTreePropertyBrowser::setHeaderVisible(bool visible)
{
    m_tree->setHeaderHidden(!visible);
}
