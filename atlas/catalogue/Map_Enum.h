#pragma once

#include <QFlags>

// Classification flags of a catalogue entry.
enum Map_Enum {
    MapHas3D = 1,           // the map has a 3D block diagram
    MapWebLink = 2,         // the map's web link may be used
    MapInHRZ = 4,           // the map is available in the globe program
    MapVarianten = 8,       // the entry belongs to a blend group
    MapStarterEbenen = 16,  // a starter layer list is set
    MapLinkCoach = 32,      // the entry has a Coach link
    MapAufgaben = 64,       // the map has exercises
    MapKatalog = 128,       // the id names a catalogue entry (not, say, a page)
};

using MapFlags = QFlags<Map_Enum>;
Q_DECLARE_OPERATORS_FOR_FLAGS(MapFlags)
