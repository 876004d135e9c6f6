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
    m_list->clear();
    for (const QString &id : ids) {
        auto *item = new QListWidgetItem(m_manager ? m_manager->titelFrom(id) : id, m_list);
        item->setData(Qt::UserRole, id);
    }
}

void PageFavoriten2::initialize()
{
    showIds(mapManager() ? mapManager()->favoriten() : QStringList());
}

void PageVerlauf::initialize()
{
    showIds(mapManager() ? mapManager()->verlauf() : QStringList());
}
