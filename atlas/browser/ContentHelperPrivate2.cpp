/*
 * Forwards each widget signal as one direct call on the owner, keeping no state but the owner
 * pointer. Several of those calls are virtual, so a page's override is what runs.
 */
#include "ContentHelperPrivate2.h"

#include "ContentHelper2.h"

#include <QScrollBar>

// A parent, when given, deletes this object; the owner is only borrowed and must stay valid while
// signals can still arrive.
ContentHelperPrivate2::ContentHelperPrivate2(ContentHelper2 *owner, QObject *parent)
    : QObject(parent)
    , mOwner(owner)
{
    // The name as the program has always given it.
    setObjectName(QStringLiteral("ContenHelperPrivate2"));
}

void ContentHelperPrivate2::slotFrontFrame(const QString &id)
{
    mOwner->frontFrame(id);
}

void ContentHelperPrivate2::slotTopTableItemClicked(const QModelIndex &index)
{
    mOwner->topTableItemClicked(index, true);
}

void ContentHelperPrivate2::slotTableItemClicked(const QModelIndex &index)
{
    mOwner->tableItemClicked(index);
}

void ContentHelperPrivate2::slotKartenTableItemClicked(const QModelIndex &index)
{
    mOwner->kartenTableItemClicked(index);
}

void ContentHelperPrivate2::slotTableItemDoubleClicked(const QModelIndex &index)
{
    mOwner->tableItemDoubleClicked(index);
}

void ContentHelperPrivate2::slotViewSelection(int view)
{
    mOwner->viewSelection(view);
}

void ContentHelperPrivate2::slotChangeMapViewPrivate(const QString &id)
{
    mOwner->changeMapView(id);
}

void ContentHelperPrivate2::slotFavoriten(const QString &mapId, bool removed)
{
    mOwner->favoriten(mapId, removed);
}

void ContentHelperPrivate2::slotScrollBarValueChanged(int)
{
    // sender() is set only while a signal is being delivered, so a direct call of this slot would
    // hand the owner null.
    mOwner->scrollbarValueChanged(qobject_cast<QScrollBar *>(sender()));
}
