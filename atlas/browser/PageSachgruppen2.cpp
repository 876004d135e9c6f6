#include "PageSachgruppen2.h"

#include "VLMapManager.h"

void PageSachgruppen2::initialize(int group)
{
    m_group = group;
    const QStringList texts = mapManager() ? mapManager()->unterthemaList(group) : QStringList();
    QStringList ids;
    // Subject-group subtopics count from 1.
    for (int n = 1; n <= texts.size(); ++n)
        ids << QStringLiteral("%1.%2").arg(group).arg(n);
    showRows(texts, ids);
}
