/*
 * Holds the thumbnail cells it owns and answers for each map's state by asking the catalogue on
 * every call. Id and picture come from the cell itself and work without a catalogue. append() and
 * clear() emit no model signals, so the code that changes the cells has to tell the views.
 */
#include "ThumbnailListModel.h"

#include "ApplicationServices.h"
#include "Map_Enum.h"
#include "VLMapManager.h"

ThumbnailListModel::ThumbnailListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

ThumbnailListModel::~ThumbnailListModel()
{
    clear();
}

void ThumbnailListModel::setMapManager(VLMapManager *catalogue)
{
    m_catalogue = catalogue;
}

VLMapManager *ThumbnailListModel::catalogue() const
{
    return m_catalogue;
}

int ThumbnailListModel::rowCount(const QModelIndex &) const
{
    return m_items.size();
}

QVariant ThumbnailListModel::data(const QModelIndex &index, int role) const
{
    if (index.model() != this || index.row() < 0 || index.column() < 0 || index.row() >= m_items.size())
        return QVariant();
    const ThumbnailItem *item = m_items.at(index.row());
    if (role == MapIdRole)
        return item->mapId;
    if (role == ThumbnailRole)
        return item->thumbnail;
    // Relies on the enum running without gaps from FavoritRole to KatalogRole; a new catalogue
    // role belongs between them and needs its own case, or it gets the KatalogRole answer.
    if (role < FavoritRole || role > KatalogRole)
        return QVariant();
    const VLMapManager *maps = catalogue();
    if (!maps)
        return false;
    switch (role) {
    case FavoritRole:
        return maps->isFavorit(item->mapId);
    case Has3DRole:
        return maps->has3D(item->mapId);
    case MissingRole:
        return maps->isMissing(item->mapId);
    case AufgabenRole:
        return maps->getStatus(item->mapId, MapAufgaben);
    case CoachRole:
        return maps->getStatus(item->mapId, MapLinkCoach);
    default:
        return maps->getStatus(item->mapId, MapKatalog);
    }
}

void ThumbnailListModel::clear()
{
    // Deletes the cells, so pointers taken from items() earlier are no longer valid.
    qDeleteAll(m_items);
    m_items.clear();
}
