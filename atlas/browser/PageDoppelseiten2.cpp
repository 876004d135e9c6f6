#include "PageDoppelseiten2.h"

#include "VLMapManager.h"

void PageDoppelseiten2::initialize(int)
{
    QStringList texts;
    const QStringList ids = mapManager() ? mapManager()->seitenIdList() : QStringList();
    for (const QString &id : ids)
        texts << mapManager()->getSeitenTitel(id);
    showRows(texts, ids);
}
