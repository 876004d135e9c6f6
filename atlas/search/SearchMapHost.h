#pragma once

#include <QString>

class PathText;
class RegisterNodeInfoExt;

// What the search window needs of the main window's map views and layer page, which lie
// above the search: the main window implements it and hands it to the window.
class SearchMapHost
{
public:
    virtual ~SearchMapHost() = default;

    // The id of the map the first view shows; for a map with variants the id of the
    // variant shown (its legend's). Empty when the view shows none.
    virtual QString shownMapId() const = 0;
    // The first view outlines the place: at once, or once its next map is shown.
    virtual void showLocation(const RegisterNodeInfoExt &place, bool deferred) = 0;
    // The first view's drawings take their places on screen again.
    virtual void setItemsPosition() = 0;
    // The place highlight of the first (0) or second (1) view; null when there is none.
    virtual PathText *placeHighlight(int view) const = 0;

    // The layer page: whether there is one, whether all label and all content boxes are
    // on, and a click on its button of that id.
    virtual bool hasLayerPage() const = 0;
    virtual bool allTextSelected() const = 0;
    virtual bool allKSelected() const = 0;
    virtual void clickLayerButton(int id) = 0;
};
