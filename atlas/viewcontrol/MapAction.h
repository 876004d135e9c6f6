#pragma once

// The actions of a map view's toolbar, by the id its buttons report, and the one that a read
// scene file triggers. The toolbar, the view control, the scene manager and the main window,
// which carries them out, name them alike.
namespace MapAction {
enum Id : int {
    History = 0,          // the map browser on its history page
    SaveScene = 1,        // the scene save panel
    Favourite = 2,        // the shown map among the favourites, or out of them
    SplitOn = 3,          // a second map view
    SplitOff = 4,         // back to one map view
    SyncZoom = 6,         // the split views pan and zoom together, or not
    SplitVertical = 8,    // the two views side by side
    SplitHorizontal = 9,  // the two views one above the other
    Relief3D = 10,        // the shown map as a 3D relief
    Globe = 11,           // the shown map's place on the globe
    Website = 12,         // the shown map's web page
    Coach = 13,           // the shown map's Coach page
    WindowLayout = 15,    // the panels shown or hidden together
    PanelChooser = 16,    // the chooser of the panels to show
    Collapse = 17,        // the toolbar folded or unfolded
    Exercises = 18,       // the exercises of the shown map
    SceneRead = 5731      // a scene file was read: its layout is applied
};
} // namespace MapAction
