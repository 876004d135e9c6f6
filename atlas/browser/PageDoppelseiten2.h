#pragma once

#include "MapListPage.h"

// The double-page page in its least form: the catalogue's atlas pages by title, one row
// per page id.
class PageDoppelseiten2 : public MapListPage
{
    Q_OBJECT

public:
    using MapListPage::MapListPage;
    // Fills the list from the catalogue; the view number is not used yet.
    void initialize(int view);
};
