#include "UbersichtenWidget2.h"

#include "MapListPage.h"
#include "PageSzenen2.h"
#include "VLMapManager.h"

UbersichtenWidget2::UbersichtenWidget2(QWidget *parent)
    : VLBasisWidget(QStringLiteral("kartenbrowserwidget2"), parent)
    , m_pageSzenen(new PageSzenen2(this))
    , m_pageFavoriten(new PageFavoriten2(this))
    , m_pageVerlauf(new PageVerlauf(this))
{
}

void UbersichtenWidget2::setMapManager(VLMapManager *manager)
{
    m_mapManager = manager;
    m_pageFavoriten->setMapManager(manager);
    m_pageVerlauf->setMapManager(manager);
}

void UbersichtenWidget2::checkFavoritenStatus()
{
    m_favouriteMarks = m_mapManager ? m_mapManager->favoriten() : QStringList();
}
