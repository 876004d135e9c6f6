#include "PageDoppelseiten2.h"

#include "VLMapManager.h"
#include "ViewsWidgetUi2.h"

#include <QListWidget>

void PageDoppelseiten2::initialize(int)
{
    QStringList texts;
    const QStringList ids = mapManager() ? mapManager()->seitenIdList() : QStringList();
    for (const QString &id : ids)
        texts << mapManager()->getSeitenTitel(id);
    showRows(texts, ids);
}

void PageDoppelseiten2::reset()
{
    if (auto *list = findChild<QListWidget *>())
        list->setCurrentRow(list->count() > 0 ? 0 : -1);
    showViewSelection(1);
}

void PageDoppelseiten2::showViewSelection(int view)
{
    if (mViews)
        mViews->showViewSelection(view);
}
