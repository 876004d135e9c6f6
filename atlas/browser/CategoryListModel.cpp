/*
 * Answers a view's requests by fetching a copy of the row's category through the subclass on each
 * call. The constructor's arguments settle only the inset and whether the colour role is answered.
 */
#include "CategoryListModel.h"

#include "ApplicationServices.h"
#include "SgInfo.h"

#include <QPixmap>

CategoryListModel::CategoryListModel(double insetAtScaleOne, bool hasColour, QObject *parent)
    : QAbstractListModel(parent)
    , m_inset(insetAtScaleOne)
    , m_hasColour(hasColour)
{
}

int CategoryListModel::rowCount(const QModelIndex &) const
{
    return tableRowCount();
}

bool CategoryListModel::isValidIndex(const QModelIndex &index) const
{
    return index.model() == this && index.row() >= 0 && index.column() >= 0 && index.row() < tableRowCount();
}

QVariant CategoryListModel::data(const QModelIndex &index, int role) const
{
    if (!isValidIndex(index) || role < IdRole || role > InsetRole)
        return QVariant();
    // Answered before the category is fetched, so it needs no category behind the row. An inset of
    // 4 at scale 1.5 gives 6.
    if (role == InsetRole)
        return m_inset * ApplicationServices::currentScale();
    if (role == ColorRole && !m_hasColour)
        return QVariant();
    VzInfo record;
    // Row count and category are read in separate calls, so this can fail even after the range
    // check.
    if (!categoryAt(index.row(), &record))
        return QVariant();
    switch (role) {
    case IdRole:
        return record.id;
    case TextRole:
        return record.text;
    case IconRole:
        return record.icon;
    case UsedRole:
        return record.used;
    case ColorRole:
        return record.color;
    default:
        return QVariant();
    }
}

Qt::ItemFlags CategoryListModel::flags(const QModelIndex &index) const
{
    if (!isValidIndex(index))
        return Qt::NoItemFlags;
    VzInfo record;
    if (!categoryAt(index.row(), &record) || !record.used)
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}
