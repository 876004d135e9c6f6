#pragma once

#include <QString>

// What the map browser and the search window had open, carried across a reload of the
// running product; never stored in a file. An index of -1 and an empty text mean none.
class KartenbrowserState
{
public:
    KartenbrowserState() { clear(); }

    // Back to holding nothing: every index -1, every text empty, `cleared` set.
    void clear();

    // True while the record holds no saved state; the owner clears it after a save and
    // restores only when it is false.
    bool cleared;
    // The map browser's page button (its button-group id) and the page's selections.
    int page;
    int topRow;
    int tableRow;
    int mapTitleRow;
    int viewMode;
    QString selectedId;
    QString subThemeId;
    // The search window's query and its scope button (button-group id).
    QString searchText;
    int searchScope;
    // The maps of the first and, in split view, the second map view.
    QString mapIdView1;
    QString mapIdView2;
};
