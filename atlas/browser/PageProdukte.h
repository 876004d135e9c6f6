#pragma once

#include "MapListPage.h"

// The products page in its least form: the running atlas product, chosen.
class PageProdukte : public MapListPage
{
    Q_OBJECT

public:
    using MapListPage::MapListPage;
    // Lists the running product by its atlas id.
    void initialize();
};
