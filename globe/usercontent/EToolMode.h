#pragma once

// What the pen does on the globe; shared with the in-view interface and the tools dialog.
enum EToolMode {
    TOOLMODE_FREIHAND = 0,       // freehand stroke
    TOOLMODE_LINIE = 1,          // straight line of clicked vertices
    TOOLMODE_POLY = 2,           // polyline of clicked vertices
    TOOLMODE_TEXT = 3,           // placing user texts
    TOOLMODE_FREIHAND_FUELL = 4, // freehand area
    TOOLMODE_POLY_FUELL = 5,     // polygon area
    TOOLMODE_MESSEN = 6,         // distance measuring
    TOOLMODE_CURSOR = 7,         // select and move objects
    TOOLMODE_SYMBOL = 8,         // placing symbols
    TOOLMODE_FLUGPFAD = 9,       // fly path
    TOOLMODE_SCHNEIDEN = 10,     // cutting lines under the pointer
    TOOLMODE_NONE_SAVED = 11     // not a mode: no mode is saved
};

// Flags of a drawn polygon.
enum EPolyFlag : unsigned {
    EPOLY_FLAG_POINTS = 0x01,    // the placed vertices are drawn as points (newest polygon only)
    EPOLY_FLAG_PROJECTED = 0x02, // vertices are globe-space points
    EPOLY_FLAG_FILLED = 0x04,    // filled area (scene files)
    EPOLY_FLAG_FLYPATH = 0x08,   // also drawn as a Catmull-Rom curve
    EPOLY_FLAG_SZENE = 0x10,     // belongs to the loaded scene
    EPOLY_FLAG_SELECTED = 0x20,
    EPOLY_FLAG_FADING = 0x40     // being cut away; ignored by hit tests
};

// Line kinds of the scene line record.
enum EDrawMode {
    DRAWMODE_FREIHAND = 0,
    DRAWMODE_LINIE = 1,
    DRAWMODE_ARROW = 2,
    DRAWMODE_FREIHAND_FUELL = 3,
    DRAWMODE_POLY = 4,
    DRAWMODE_POLY_FUELL = 5
};
