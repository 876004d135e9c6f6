#pragma once

#include "MapListPage.h"

// The subject-group page in its least form: the subtopics of one group of the contents.
class PageSachgruppen2 : public MapListPage
{
    Q_OBJECT

public:
    using MapListPage::MapListPage;
    // Lists the subtopics of the group.
    void initialize(int group);
    int group() const { return m_group; }

private:
    int m_group = -1;
};
