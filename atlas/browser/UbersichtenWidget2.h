#pragma once

#include "VLBasisWidget.h"

#include <QStringList>

class PageFavoriten2;
class PageSzenen2;
class PageVerlauf;
class VLMapManager;

// The map browser window ("kartenbrowserwidget2"), in which the user chooses a map, a
// double page or a scene.
class UbersichtenWidget2 : public VLBasisWidget
{
    Q_OBJECT

public:
    explicit UbersichtenWidget2(QWidget *parent = nullptr);

    // The page of the saved scenes.
    PageSzenen2 *pageSzenen() const { return m_pageSzenen; }
    PageFavoriten2 *pageFavoriten() const { return m_pageFavoriten; }
    PageVerlauf *pageVerlauf() const { return m_pageVerlauf; }
    // The catalogue the pages show; not owned.
    void setMapManager(VLMapManager *manager);
    // Marks the favourites on the pages that list maps.
    void checkFavoritenStatus();
    QStringList favouriteMarks() const { return m_favouriteMarks; }

private:
    PageSzenen2 *m_pageSzenen;
    PageFavoriten2 *m_pageFavoriten;
    PageVerlauf *m_pageVerlauf;
    VLMapManager *m_mapManager = nullptr;
    QStringList m_favouriteMarks;
};
