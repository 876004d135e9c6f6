#pragma once

#include "CfScene.h"
#include "ContentHelper2.h"
#include "HighlightScrollBar.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QListView>
#include <QMap>
#include <QString>

#include <initializer_list>

// What the browser's list pages (map index, subject groups, double pages) share beyond the
// page behaviour of ContentHelper2.

// The constructor wiring that the browser's list pages (map index, subject groups, double
// pages) share; their forms differ in type but name the same widgets. The form is set up on
// the page, keeping a name the window gave the page; its strip, title list and view area go
// to the shared page behaviour, and the cover flow gets its page scale. `arrange` then does
// what only this page's form needs (its layouts, its strip's flow, extra views) before the
// page is styled and captioned and the form's separators are hidden.
template <typename Page, typename Form, typename Arrange>
void setUpListPage(Page &page, Form &form, const QString &defaultName, Arrange arrange)
{
    const QString given = page.objectName();
    form.setupUi(&page);
    page.setObjectName(given.isEmpty() ? defaultName : given);
    page.setTopBar(form.topBar);
    page.setTable(form.table);
    page.setViews(form.views);
    if (page.scene())
        page.scene()->setScale(1.3f);
    arrange();
    page.initUi();
    page.retranslateUi();
    form.trenner1->hide();
    form.trenner2->hide();
}

// The strip row of a category or group: its key in the strip's order map, counted from 0;
// -1 when the strip lacks it or there is no order.
inline int stripRow(const QMap<int, int> *order, int number)
{
    if (!order)
        return -1;
    for (auto it = order->constBegin(); it != order->constEnd(); ++it) {
        if (it.value() == number)
            return it.key() - 1;
    }
    return -1;
}

// Chooses the strip's row and lets the page follow it as after a press on the row; nothing
// when the strip has no such row.
inline void chooseStripRow(ContentHelper2 &page, int row)
{
    QListView *strip = page.topTable();
    if (!strip || !strip->model())
        return;
    const QModelIndex index = strip->model()->index(row, 0);
    if (!index.isValid())
        return;
    strip->selectionModel()->select(index, QItemSelectionModel::Select);
    page.topTableItemClicked(index, true);
}

// After a resize, each of the lists' highlight bars marks its list's chosen item anew.
inline void markChosenItemsAgain(ContentHelper2 &page, std::initializer_list<HighlightScrollBar *> bars)
{
    for (HighlightScrollBar *bar : bars) {
        if (!bar)
            continue;
        page.setUpdateHighlight(true);
        page.scrollbarValueChanged(bar);
    }
}
