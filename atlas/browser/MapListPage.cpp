/*
 * Fills a plain list widget with one text row per map and reads the ids back from those rows, so
 * the widget is the only store of what is shown.
 */
#include "MapListPage.h"

#include "VLMapManager.h"

#include <QListWidget>
#include <QVBoxLayout>

MapListPage::MapListPage(QWidget *parent)
    : QWidget(parent)
    , m_list(new QListWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
}

QStringList MapListPage::shownIds() const
{
    QStringList ids;
    for (int row = 0; row < m_list->count(); ++row)
        ids << m_list->item(row)->data(Qt::UserRole).toString();
    return ids;
}

void MapListPage::showIds(const QStringList &ids)
{
    QStringList texts;
    for (const QString &id : ids)
        texts << (m_manager ? m_manager->titelFrom(id) : id);
    showRows(texts, ids);
}

void MapListPage::showRows(const QStringList &texts, const QStringList &ids)
{
    m_list->clear();
    for (int row = 0; row < texts.size(); ++row) {
        auto *item = new QListWidgetItem(texts.at(row), m_list);
        // The texts decide the number of rows; `value` yields an empty id where `ids` is shorter.
        item->setData(Qt::UserRole, ids.value(row));
    }
}
