/*
 * Arranges items in wrapping rows and reports the height this takes at a given width. One routine,
 * doLayout, serves both purposes: heightForWidth runs it as a dry run and setGeometry runs it to
 * move the items, so the measured and the real arrangement follow the same rules. The layout owns
 * the items in its list until takeAt hands them out.
 */
#include "FlowLayout.h"

#include <QWidget>

FlowLayout::FlowLayout(QWidget *parent, int margin, int hSpacing, int vSpacing)
    : QLayout(parent)
    , m_hSpace(hSpacing)
    , m_vSpace(vSpacing)
{
    setContentsMargins(margin, margin, margin, margin);
}

FlowLayout::FlowLayout(int margin, int hSpacing, int vSpacing)
    : m_hSpace(hSpacing)
    , m_vSpace(vSpacing)
{
    setContentsMargins(margin, margin, margin, margin);
}

FlowLayout::~FlowLayout()
{
    // takeAt returns null once the list is empty, which ends the loop. Deleting a layout item does
    // not delete the widget it manages.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

int FlowLayout::horizontalSpacing() const
{
    return m_hSpace >= 0 ? m_hSpace : smartSpacing(QStyle::PM_LayoutHorizontalSpacing);
}

int FlowLayout::verticalSpacing() const
{
    return m_vSpace >= 0 ? m_vSpace : smartSpacing(QStyle::PM_LayoutVerticalSpacing);
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return {};
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    return doLayout(QRect(0, 0, width, 0), true);
}

int FlowLayout::count() const
{
    return m_items.size();
}

QLayoutItem *FlowLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem *FlowLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

QSize FlowLayout::minimumSize() const
{
    // Width and height grow separately, so the result holds the largest item, not a whole row:
    // minimums of 80 x 20 and 50 x 30 with margins of 9 give 98 x 48.
    QSize size(-1, -1);
    for (const QLayoutItem *item : m_items)
        size = size.expandedTo(item->minimumSize());
    // The one margin of the layout when all four agree, else none (-1).
    const QMargins m = contentsMargins();
    const int margin = m.left() == m.top() && m.left() == m.right() && m.left() == m.bottom() ? m.left() : -1;
    return size + QSize(2 * margin, 2 * margin);
}

QSize FlowLayout::sizeHint() const
{
    return minimumSize();
}

void FlowLayout::setGeometry(const QRect &rect)
{
    // The base class stores the rectangle that geometry() returns.
    QLayout::setGeometry(rect);
    doLayout(rect, false);
}

int FlowLayout::smartSpacing(QStyle::PixelMetric pm) const
{
    QObject *owner = parent();
    // Here -1 means that no spacing is known, and itemSpacing then goes on to the item's own
    // style.
    if (!owner)
        return -1;
    if (owner->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(owner);
        return widget->style()->pixelMetric(pm, nullptr, widget);
    }
    // A layout's parent is either a widget or another layout, which is what makes this cast valid.
    return static_cast<QLayout *>(owner)->spacing();
}

int FlowLayout::itemSpacing(QLayoutItem *item, int stored, QStyle::PixelMetric pm, Qt::Orientation orientation) const
{
    int space = stored >= 0 ? stored : smartSpacing(pm);
    if (space != -1)
        return space;
    QWidget *widget = item->widget();
    if (!widget)
        return 0;
    return widget->style()->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, orientation);
}

// With width 100, no margins, spacing 5 and three items of 40 x 20, the first two start at x = 0
// and 45. The third would reach 90 + 40 = 130, so it moves to x = 0, y = 25, and the result is 45.
int FlowLayout::doLayout(const QRect &rect, bool testOnly) const
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    getContentsMargins(&left, &top, &right, &bottom);
    const int x0 = rect.left() + left;
    const int xr = rect.right() - right;
    int x = x0;
    int y = rect.top() + top;
    // Height of the tallest item in the current row so far; zero marks a row just begun.
    int lineHeight = 0;

    for (QLayoutItem *item : m_items) {
        const int spaceX = itemSpacing(item, m_hSpace, QStyle::PM_LayoutHorizontalSpacing, Qt::Horizontal);
        // The gap between two rows is taken from the item that opens the lower one.
        const int spaceY = itemSpacing(item, m_vSpace, QStyle::PM_LayoutVerticalSpacing, Qt::Vertical);
        const QSize hint = item->sizeHint();
        // The first item of a row stays there, however wide it is.
        if (lineHeight > 0 && x + hint.width() > xr) {
            x = x0;
            y += lineHeight + spaceY;
            lineHeight = 0;
        }
        if (!testOnly)
            item->setGeometry(QRect(QPoint(x, y), hint));
        x += hint.width() + spaceX;
        lineHeight = qMax(lineHeight, hint.height());
    }
    // Subtracting the top makes the height independent of where `rect` lies.
    return y + lineHeight - rect.top() + bottom;
}
