#pragma once

#include <QMetaType>

// The pages of the tools dialog, in tab order. The main widget opens a page by its number and
// hears of every page change with it.
enum ETabToolPage {
    ETABTOOLPAGE_CURSOR = 0,  // select and move
    ETABTOOLPAGE_PEN = 1,     // drawing: draw mode, stroke width, colour, transparency
    ETABTOOLPAGE_MEASURE = 2, // distance measuring
    ETABTOOLPAGE_TEXT = 3,    // user texts
    ETABTOOLPAGE_OBJECTS = 4, // 3D symbols and traffic signs
    ETABTOOLPAGE_DELETE = 5   // deleting by kind
};

Q_DECLARE_METATYPE(ETabToolPage)
