#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QString>

class VLMapManager;

// One thumbnail cell: the map and its picture once it has arrived.
struct ThumbnailItem
{
    QPixmap thumbnail; // role 259; null until the loader delivers it
    QString mapId;     // role 257
};

// The thumbnail cells of the map title table. What a cell shows about its map
// (favourite, 3D, missing, exercises, Coach, catalogue entry) is asked of the running
// product's catalogue on every call, so a new favourite or a finished download shows at
// the next repaint.
class ThumbnailListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        MapIdRole = Qt::UserRole + 1,
        ThumbnailRole = Qt::UserRole + 3,
        FavoritRole,
        Has3DRole,
        MissingRole,
        AufgabenRole,
        CoachRole,
        KatalogRole,
    };

    explicit ThumbnailListModel(QObject *parent = nullptr);
    ~ThumbnailListModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    // Takes ownership of the cell.
    void append(ThumbnailItem *item) { m_items.append(item); }
    const QList<ThumbnailItem *> &items() const { return m_items; }
    void clear();

    // The running product's catalogue, handed in by the widget that shows the model;
    // null while it has none.
    void setMapManager(VLMapManager *catalogue);
    VLMapManager *catalogue() const;

private:
    QList<ThumbnailItem *> m_items;
    QPointer<VLMapManager> m_catalogue;
};
