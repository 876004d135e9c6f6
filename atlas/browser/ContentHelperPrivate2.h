#pragma once

#include <QModelIndex>
#include <QObject>

class ContentHelper2;

// The Qt side of a page's shared behaviour: receives the signals of the page's widgets
// and hands each to its owner, and emits the one signal the behaviour sends.
class ContentHelperPrivate2 : public QObject
{
    Q_OBJECT

public:
    ContentHelperPrivate2(ContentHelper2 *owner, QObject *parent);

signals:
    void signalChangeMapView(const QString &mapId);

public slots:
    void slotFrontFrame(const QString &id);
    void slotTopTableItemClicked(const QModelIndex &index);
    void slotTableItemClicked(const QModelIndex &index);
    void slotKartenTableItemClicked(const QModelIndex &index);
    void slotTableItemDoubleClicked(const QModelIndex &index);
    void slotViewSelection(int view);
    void slotChangeMapViewPrivate(const QString &id);
    void slotFavoriten(const QString &mapId, bool removed);
    // The value is not read: the sending bar is what counts.
    void slotScrollBarValueChanged(int value);

private:
    ContentHelper2 *mOwner;
};
