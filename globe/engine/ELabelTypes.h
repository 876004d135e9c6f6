#pragma once

// Ids of the label fonts (font tableaux) of the globe's string lists. The fonts 0, 1, 2
// and 12 belong to the physical base texture, 5, 7, 8 and 13 are their counterparts for
// the satellite image.
enum ETexTableau {
    ETEXTAB_NORMAL = 0,         // names on the physical map
    ETEXTAB_MEERBODEN = 1,      // sea-floor names on the physical map
    ETEXTAB_RIVERS = 2,         // rivers and lakes on the physical map
    ETEXTAB_NORMAL_SAT = 5,     // names on the satellite image (white with shadow)
    ETEXTAB_MEERBODEN_SAT = 7,  // sea-floor names on the satellite image
    ETEXTAB_RIVERS_SAT = 8,     // rivers and lakes on the satellite image
    ETEXTAB_ITALIC = 12,        // landscapes and seas on the physical map
    ETEXTAB_ITALIC_SAT = 13     // landscapes and seas on the satellite image
};

// Label categories (CGL_TextString::mKategorie); the names are the interface texts of
// CGL_TextString::GetKategorie.
enum EStringKat {
    ESTRKAT_NONE = 0,
    ESTRKAT_STATES = 1,
    ESTRKAT_LANDSCAPES = 5,
    ESTRKAT_RIVERS = 7,
    ESTRKAT_LANDSCAPES_RIVERS = 8,
    ESTRKAT_OCEANS = 9,
    ESTRKAT_FIXED1 = 19,
    ESTRKAT_FIXED2 = 20,
    ESTRKAT_MEERBODEN = 21,
    ESTRKAT_LAST = 22
};

// Border display of a string list (kept in its layout parameters).
enum EBorderStatus {
    EBORDER_NONE = 0,
    EBORDER_SHOWN = 1,
    EBORDER_HIGHLIGHTED = 2
};
