/*
 * Pairs the keywords of the interface descriptions with their numbers, one table per kind of
 * keyword. A table ends at the entry whose name is null; the number cannot mark the end, as 0 is
 * also a real value in several tables. The header has to be included here: without its extern
 * declarations these const arrays would be local to this source file.
 */
#include "CG3DTags.h"

namespace NG3DTags {

// Has to agree with EG3DTag; 19 is in neither.
const STag kTags[] = {
    {0, "VOID"}, {1, "NAME"}, {2, "TYPE"}, {3, "POS"}, {4, "OPOS"}, {5, "REF"}, {6, "PARENT"}, {7, "CHILD"},
    {8, "IRECT"}, {9, "FRECT"}, {10, "TEXT"}, {11, "FILES"}, {12, "SCALE"}, {13, "FRAMEREF"}, {14, "STATUS"},
    {15, "COLOR"}, {16, "COLORREF"}, {17, "GROUP"}, {18, "LINE"}, {20, "PBUTTON"}, {21, "STRETCH"},
    {22, "TPARAMS"}, {23, "JOIN"}, {24, "BTPROP"}, {25, "RADIUS"}, {26, "SEGS"}, {27, "TMINMAX"},
    {28, "CONTENT"}, {29, "GROUPPARENT"}, {30, "SLIDERLIMIT"}, {31, "TOOLTIPP"}, {32, "TOOLTIPPTIME"},
    {33, "PROPERTY"}, {34, "BOXMASK"}, {35, "BRADIUS"}, {0, nullptr}};

const STag kTypes[] = {{10, "BOX"},     {4, "BUTTON"},  {17, "CLIPFRAME"}, {5, "DIALOG"}, {8, "FONT"},
                       {9, "FRAME"},    {6, "IMAGE"},   {2, "KNOT"},       {18, "LISTBOX"}, {11, "OBUTTON"},
                       {12, "ROOT"},    {15, "SLIDER"}, {3, "STRING"},     {7, "TABL"},   {14, "TEXTFIELD"},
                       {19, "DISK"},    {0, nullptr}};

// Single bits with the values of EG3DStatusBit; the bits 512, 0x4000 and 0x20000 have no keyword.
const STag kStatus[] = {{8, "DEBUG"},        {16, "DISABLED"},     {32, "BACKDRAW"},      {1024, "FRONTDRAW"},
                        {2, "INACTIVE"},     {4, "REKURSIV"},      {256, "INHERITSCALE"}, {2048, "REFERENCE"},
                        {8192, "INVISIBLE"}, {32768, "NOROLL"},    {65536, "CLDACTIVE"},  {262144, "REVERSE"},
                        {524288, "USERSTAT"}, {1048576, "TRIGGER"}, {2097152, "LINK"},     {0, nullptr}};

// The corner and centre values are sums: 1 for centre or 4 for right, plus 8 for centre or 16 for
// bottom, so RIGHT_BOTTOM is 4 + 16 = 20. LEFT_TOP and VOID share 0.
const STag kAlign[] = {{0, "LEFT_TOP"},      {8, "LEFT_CENTER"},  {16, "LEFT_BOTTOM"},  {128, "LEFT_BOTTOM2"},
                       {1, "CENTER_TOP"},    {9, "CENTER_CENTER"}, {17, "CENTER_BOTTOM"}, {4, "RIGHT_TOP"},
                       {12, "RIGHT_CENTER"}, {20, "RIGHT_BOTTOM"}, {32, "RIGHT_OBJECT"}, {64, "BOTTOM_OBJECT"},
                       {0, "VOID"},          {0, nullptr}};

const STag kStretch[] = {{0, "STRETCH_NONE"}, {1, "STRETCH_X"}, {2, "STRETCH_Y"}, {3, "STRETCH_XY"}, {0, nullptr}};

const STag kColorSlots[] = {{0, "STRCOLOR"},   {1, "SELCOLOR"},  {2, "LSTCOLOR"},  {3, "BOXCOLOR"},
                            {4, "FRAMECOLOR"}, {5, "SEPACOLOR"}, {6, "DISKCOLOR"}, {0, nullptr}};

// Distinct powers of two, so several properties fit in one word.
const STag kButtonProps[] = {{8, "TEXTROLL"}, {1, "NOTEXTROLL"}, {32, "KLAPPBT"}, {64, "TOPDRAW"},
                             {128, "NOACTIVE"}, {256, "RADIO"},  {512, "TEXTAUTO"}, {0, nullptr}};

const STag kLanguages[] = {{0, "DE"}, {1, "EN"}, {2, "ES"}, {3, "FR"}, {0, nullptr}};

} // namespace NG3DTags
