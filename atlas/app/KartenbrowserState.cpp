/*
 * Resets the state: numbers become -1, ids and texts are emptied, and cleared turns true.
 */
#include "KartenbrowserState.h"

void KartenbrowserState::clear()
{
    cleared = true;
    page = -1;
    topRow = -1;
    tableRow = -1;
    mapTitleRow = -1;
    viewMode = -1;
    selectedId.clear();
    subThemeId.clear();
    searchText.clear();
    searchScope = -1;
    mapIdView1.clear();
    mapIdView2.clear();
}
