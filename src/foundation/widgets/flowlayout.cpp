/*
 * Arranges items in rows that wrap at the right edge. doLayout() does all the geometry:
 * setGeometry() runs it to move the items, heightForWidth() runs it dry to learn the height, so
 * the two cannot disagree. The layout owns its items but not the widgets in them.
 */
#include "flowlayout.h"

#include <QWidget>

FlowLayout::FlowLayout(QWidget *parent, int margin, int hSpacing, int vSpacing)
    : QLayout(parent)
    , m_hSpace(hSpacing)
    , m_vSpace(vSpacing)
{
    // A negative margin leaves the margins that the style gives.
    if (margin >= 0)
        setContentsMargins(margin, margin, margin, margin);
}

FlowLayout::FlowLayout(int margin, int hSpacing, int vSpacing)
    : FlowLayout(nullptr, margin, hSpacing, vSpacing)
{}

FlowLayout::~FlowLayout()
{
    // The base class knows nothing of m_itemList, so the items must be freed here. Deleting a
    // widget's item leaves the widget alive.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem *item)
{
    m_itemList.append(item);
}

QLayoutItem *FlowLayout::itemAt(int index) const
{
    return index >= 0 && index < m_itemList.size() ? m_itemList.at(index) : nullptr;
}

QLayoutItem *FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_itemList.size())
        return nullptr;
    QLayoutItem *item = m_itemList.takeAt(index);
    // Drops cached size data, so that the next pass counts without the removed item.
    invalidate();
    return item;
}

int FlowLayout::count() const
{
    return m_itemList.size();
}

QSize FlowLayout::sizeHint() const
{
    return minimumSize();
}

QSize FlowLayout::minimumSize() const
{
    QSize size;
    // The widest and the tallest item count, not their sum, since rows can shrink to one item:
    // 50x20 and 30x40 need 50x40 plus margins. The height of several rows comes from
    // heightForWidth().
    for (const QLayoutItem *item : m_itemList)
        size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return {};
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, false);
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    return doLayout(QRect(0, 0, width, 0), true);
}

int FlowLayout::horizontalSpacing() const
{
    if (m_hSpace >= 0)
        return m_hSpace;
    // The base answers with the value of setSpacing, or else the smart spacing.
    return spacing();
}

int FlowLayout::verticalSpacing() const
{
    if (m_vSpace >= 0)
        return m_vSpace;
    const int set = spacing();
    // Without setSpacing(), spacing() returns the horizontal style value, which would be wrong for
    // rows. If the style has 6 across and 9 down, an unset spacing gives 9 here, and setSpacing(4)
    // gives 4.
    if (set >= 0 && set != smartSpacing(QStyle::PM_LayoutHorizontalSpacing))
        return set;
    return smartSpacing(QStyle::PM_LayoutVerticalSpacing);
}

int FlowLayout::smartSpacing(QStyle::PixelMetric pm) const
{
    QObject *parentObject = parent();
    // With no parent there is no style to ask; the -1 makes itemSpacing() decide for each item.
    if (!parentObject)
        return -1;
    if (parentObject->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(parentObject);
        return widget->style()->pixelMetric(pm, nullptr, widget);
    }
    // A layout's parent is either a widget or another layout, so the cast holds; a nested layout
    // takes over the outer spacing.
    return static_cast<QLayout *>(parentObject)->spacing();
}

int FlowLayout::itemSpacing(QLayoutItem *item, int layoutSpacing, Qt::Orientation orientation) const
{
    if (layoutSpacing >= 0)
        return layoutSpacing;
    // Spacers and nested layouts have no widget, hence no style to ask.
    QWidget *widget = item->widget();
    if (!widget)
        return 0;
    return widget->style()->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, orientation);
}

int FlowLayout::doLayout(const QRect &rect, bool testOnly) const
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    getContentsMargins(&left, &top, &right, &bottom);
    const QRect effectiveRect = rect.adjusted(+left, +top, -right, -bottom);
    int x = effectiveRect.x();
    int y = effectiveRect.y();
    int lineHeight = 0;

    const int hSpace = horizontalSpacing();
    const int vSpace = verticalSpacing();
    for (QLayoutItem *item : m_itemList) {
        const int spaceX = itemSpacing(item, hSpace, Qt::Horizontal);
        const int spaceY = itemSpacing(item, vSpace, Qt::Vertical);
        const QSize hint = item->sizeHint();
        // The gap after the item is included here but taken off again in the test, so a trailing
        // gap never forces a wrap. In a width of 100 with gaps of 10, items 40 wide end at 40 and
        // 90; the third would end at 140 and starts a new row.
        int nextX = x + hint.width() + spaceX;
        // An item that does not fit wraps, unless its row is still empty.
        if (nextX - spaceX > effectiveRect.right() && lineHeight > 0) {
            x = effectiveRect.x();
            y = y + lineHeight + spaceY;
            nextX = x + hint.width() + spaceX;
            // Zero marks the new row as empty, which keeps an item wider than the layout from
            // wrapping again.
            lineHeight = 0;
        }
        if (!testOnly)
            item->setGeometry(QRect(QPoint(x, y), hint));
        x = nextX;
        lineHeight = qMax(lineHeight, hint.height());
    }
    // y already includes the top margin: with margins of 5, two rows 20 high and a gap of 10, this
    // is 35 + 20 + 5 = 60.
    return y + lineHeight - rect.y() + bottom;
}

void FlowLayout::clearLayout(QLayout *layout, bool deleteWidgets)
{
    if (!layout)
        layout = this;
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (deleteWidgets) {
            // Deferred, so that a widget may trigger the clearing from its own event handler.
            if (QWidget *widget = item->widget())
                widget->deleteLater();
        }
        // For a nested layout, the item and the layout are the same object: it is emptied first,
        // then freed by the delete below.
        if (QLayout *childLayout = item->layout())
            clearLayout(childLayout, deleteWidgets);
        delete item;
    }
}
