#ifndef SVGCOLOR_H
#define SVGCOLOR_H

#include <QChar>
#include <QStringRef>

class QColor;

// Reads a "#" colour of 3, 6, 9 or 12 hex digits from NUL-terminated text into an opaque
// ARGB value. Three digits are doubled, longer forms keep the first two digits of each
// component. Any other length or a non-hex digit gives false and the value 0.
bool svg_get_hex_rgb(const char *text, unsigned int *rgb);
// The same for length characters of UTF-16 text; more than 13 characters give false.
bool svg_get_hex_rgb(const QChar *text, int length, unsigned int *rgb);

// Resolves the colour text of an SVG "stroke": "#" hex colours, "rgb(r, g, b)" with
// numbers or percentages, or a colour keyword. An empty text, a hex text that does not
// read and an rgb() text that does not hold three values return false and leave colour
// as it was; an unknown keyword makes colour invalid. Components of rgb() above 255 give
// true with an invalid colour.
bool resolveColor(const QStringRef &text, QColor &colour);

#endif // SVGCOLOR_H
