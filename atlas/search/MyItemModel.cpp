#include "MyItemModel.h"

#include "MapInfoExt.h"
#include "SearchHitClass.h"
#include "VLMapManager.h"

#include <QCoreApplication>

namespace {

// Catalogue hits have no signature of their own: map and page titles show the maps'
// category, themes and keywords the themes' category.
int categoryCode(int hitClass, const DBEntry &hit)
{
    if (hitClass == HitMapTitle || hitClass == HitPageTitle)
        return 99;
    if (hitClass == HitThemes || hitClass == HitKeyword)
        return 15;
    return hit.signatureCode;
}

QStandardItem *classItem(int hitClass)
{
    auto *item = new QStandardItem;
    item->setEditable(false);
    item->setData(hitClass, MyItemModel::HitClassRole);
    return item;
}

} // namespace

MyItemModel::MyItemModel(QObject *parent)
    : QStandardItemModel(0, ColumnCount, parent)
{
    setColumnTitles();
}

void MyItemModel::setColumnTitles()
{
    setHorizontalHeaderLabels({QCoreApplication::translate("ResultView2", "Kategorie"),
                               QCoreApplication::translate("ResultView2", "Name"),
                               QCoreApplication::translate("ResultView2", "Kartentyp"),
                               QCoreApplication::translate("ResultView2", "Kartentitel")});
}

int MyItemModel::showSearchResult(const DBSuche2::ResultTable *result, const VLMapManager *catalogue)
{
    removeRows(0, rowCount());
    if (!result)
        return 0;
    int hits = 0;
    for (auto it = result->cbegin(); it != result->cend(); ++it) {
        if (it.value().isEmpty())
            continue;
        appendHeader(it.key(), it.value().size());
        for (int i = 0; i < it.value().size(); ++i)
            appendHit(it.key(), i, it.value().at(i).first, it.value().at(i).second, catalogue);
        hits += it.value().size();
    }
    if (hits == 0) {
        QList<QStandardItem *> row;
        for (int column = 0; column < ColumnCount; ++column)
            row << classItem(-1);
        row[ColumnName]->setText(QCoreApplication::translate("ResultView2", "Keine Treffer"));
        row[ColumnTitle]->setText(QStringLiteral("-"));
        appendRow(row);
    }
    return hits;
}

void MyItemModel::appendHeader(int hitClass, int count)
{
    QList<QStandardItem *> row;
    for (int column = 0; column < ColumnCount; ++column) {
        QStandardItem *item = classItem(hitClass);
        item->setData(true, HeaderRole);
        item->setData(-1, HitIndexRole);
        row << item;
    }
    row[ColumnCategory]->setText(SearchHitClasses::label(hitClass).arg(count));
    QFont bold = row[ColumnCategory]->font();
    bold.setBold(true);
    row[ColumnCategory]->setFont(bold);
    appendRow(row);
}

void MyItemModel::appendHit(int hitClass, int index, const QString &mapId, const DBEntry &hit,
                            const VLMapManager *catalogue)
{
    const MapInfoExt *map = catalogue ? catalogue->mapInfoExt(mapId) : nullptr;
    QList<QStandardItem *> row;
    for (int column = 0; column < ColumnCount; ++column) {
        QStandardItem *item = classItem(hitClass);
        item->setData(index, HitIndexRole);
        if (map)
            item->setData(mapId, MapIdRole);
        row << item;
    }
    const int code = categoryCode(hitClass, hit);
    row[ColumnCategory]->setData(code, Qt::UserRole);
    row[ColumnName]->setText(hit.displayName);
    if (map) {
        row[ColumnTypes]->setText(map->kartentypen.join(QLatin1Char('|')));
        row[ColumnTypes]->setToolTip(map->kartentypen.join(QLatin1Char('|')));
        row[ColumnTitle]->setText(map->titel);
    } else {
        row[ColumnTitle]->setText(QCoreApplication::translate("ResultView2", "Keine Daten vorhanden"));
    }
    appendRow(row);
}

bool MyItemModel::isHeaderRow(int row) const
{
    return row >= 0 && row < rowCount() && index(row, 0).data(HeaderRole).toBool();
}

bool MyItemModel::isHitRow(int row) const
{
    return row >= 0 && row < rowCount() && index(row, 0).data(HitIndexRole).isValid()
        && index(row, 0).data(HitIndexRole).toInt() >= 0;
}
