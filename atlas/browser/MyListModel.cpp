/*
 * Serves title rows that it owns under four custom roles only. Display and decoration roles get an
 * empty value, so a view needs a delegate that reads the custom ones.
 */
#include "MyListModel.h"

MyListModel::MyListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

MyListModel::~MyListModel()
{
    clear();
}

int MyListModel::rowCount(const QModelIndex &) const
{
    return m_items.size();
}

QVariant MyListModel::data(const QModelIndex &index, int role) const
{
    // A row number left over from a longer list gives an empty value here.
    if (index.model() != this || index.row() < 0 || index.column() < 0 || index.row() >= m_items.size())
        return QVariant();
    const TitelItem *item = m_items.at(index.row());
    switch (role) {
    case IdRole:
        return item->id;
    case FullIdRole:
        return item->fullId;
    case TextRole:
        return item->text;
    case IconRole:
        return item->icon;
    default:
        return QVariant();
    }
}

void MyListModel::clear()
{
    qDeleteAll(m_items);
    m_items.clear();
}
