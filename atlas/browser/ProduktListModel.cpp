/*
 * Presents a borrowed list of product ids as rows and looks up each id in a borrowed product map
 * whenever a view asks, so no record is cached. data() and flags() both go through record(), which
 * turns a row into an id and the id into a record. The setters send no signal;
 * notifyLayoutChanged() has to follow them.
 */
#include "ProduktListModel.h"

#include "ProductDetailInfo.h"
#include "StyleServices.h"

ProduktListModel::ProduktListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void ProduktListModel::notifyLayoutChanged()
{
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

ProductDetailInfo *ProduktListModel::pdi(const QString &id) const
{
    return m_products && !id.isEmpty() ? m_products->value(id) : nullptr;
}

int ProduktListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_ids ? 0 : int(m_ids->size());
}

ProductDetailInfo *ProduktListModel::record(const QModelIndex &index) const
{
    if (!index.isValid() || index.column() != 0 || !m_ids || index.row() < 0 || index.row() >= m_ids->size())
        return nullptr;
    return pdi(m_ids->at(index.row()));
}

QVariant ProduktListModel::data(const QModelIndex &index, int role) const
{
    const ProductDetailInfo *info = record(index);
    if (!info)
        return QVariant();
    switch (role) {
    case ProductIdRole:
        return info->productId;
    case AtlasIdRole:
        return info->atlasId;
    case TitleRole:
        return info->title;
    case CoverRole:
        return info->cover.isNull() ? m_defaultCover : info->cover;
    case CoverInsetRole:
        return 36 * StyleServices::currentScale();
    default:
        return QVariant();
    }
}

Qt::ItemFlags ProduktListModel::flags(const QModelIndex &index) const
{
    // An id without a record keeps its row but cannot be selected, and ProduktListviewItemDelegate
    // draws a row without flags faded.
    return record(index) ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}
