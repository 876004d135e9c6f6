#pragma once

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QObject>
#include <QToolTip>

// Event filter for the viewport of an item view: shows the tool-tip text of the item
// under the mouse, bound to that item's rectangle, so that texts cut short in narrow
// columns can be read. Its parent is the item view it serves.
//
// Defined in this header: the sortable table of the application core, which lies below
// this library, installs it without linking it.
class QToolTipper : public QObject
{
public:
    explicit QToolTipper(QObject *parent = nullptr)
        : QObject(parent)
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip)
            return QObject::eventFilter(watched, event);
        auto *viewport = qobject_cast<QWidget *>(watched);
        auto *view = viewport ? qobject_cast<QAbstractItemView *>(viewport->parent()) : nullptr;
        if (!view || !view->model())
            return false;
        const auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex index = view->indexAt(help->pos());
        if (!index.isValid())
            return false;
        const QString text = view->model()->data(index, Qt::ToolTipRole).toString();
        if (text.isEmpty()) {
            QToolTip::hideText();
        } else {
            // The item's rectangle is in viewport coordinates, and the viewport is the
            // widget that sees the mouse moves that end the tip.
            QToolTip::showText(help->globalPos(), text, viewport, view->visualRect(index));
        }
        return true;
    }
};
