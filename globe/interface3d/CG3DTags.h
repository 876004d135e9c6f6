/*
 * Names the numbers that stand for description keywords and declares the tables that map the
 * keywords to them. Nothing ties the enums to the tables, so a new tag or colour slot needs an
 * entry in both.
 */
#pragma once

#include "CTagList.h"

// The keyword tables of the interface descriptions.
enum EG3DTag {
    G3DTAG_VOID = 0, G3DTAG_NAME = 1, G3DTAG_TYPE = 2, G3DTAG_POS = 3, G3DTAG_OPOS = 4, G3DTAG_REF = 5,
    G3DTAG_PARENT = 6, G3DTAG_CHILD = 7, G3DTAG_IRECT = 8, G3DTAG_FRECT = 9, G3DTAG_TEXT = 10, G3DTAG_FILES = 11,
    G3DTAG_SCALE = 12, G3DTAG_FRAMEREF = 13, G3DTAG_STATUS = 14, G3DTAG_COLOR = 15, G3DTAG_COLORREF = 16,
    G3DTAG_GROUP = 17, G3DTAG_LINE = 18, G3DTAG_PBUTTON = 20, G3DTAG_STRETCH = 21, G3DTAG_TPARAMS = 22,
    G3DTAG_JOIN = 23, G3DTAG_BTPROP = 24, G3DTAG_RADIUS = 25, G3DTAG_SEGS = 26, G3DTAG_TMINMAX = 27,
    G3DTAG_CONTENT = 28, G3DTAG_GROUPPARENT = 29, G3DTAG_SLIDERLIMIT = 30, G3DTAG_TOOLTIPP = 31,
    G3DTAG_TOOLTIPPTIME = 32, G3DTAG_PROPERTY = 33, G3DTAG_BOXMASK = 34, G3DTAG_BRADIUS = 35
};

// Colour slots of COLORREF.
enum EG3DColorSlot {
    // The same numbers as in kColorSlots.
    G3DCOL_STRCOLOR = 0, G3DCOL_SELCOLOR = 1, G3DCOL_LSTCOLOR = 2, G3DCOL_BOXCOLOR = 3,
    G3DCOL_FRAMECOLOR = 4, G3DCOL_SEPACOLOR = 5, G3DCOL_DISKCOLOR = 6
};

namespace NG3DTags {
// Declared without sizes, so sizeof does not work on them where only this header is seen; a reader
// has to walk a table until its null name.
extern const STag kTags[];
extern const STag kTypes[];
extern const STag kStatus[];
extern const STag kAlign[];
extern const STag kStretch[];
extern const STag kColorSlots[];
extern const STag kButtonProps[];
extern const STag kLanguages[];
} // namespace NG3DTags
