#ifndef SVGPATHDATA_H
#define SVGPATHDATA_H

#include <QChar>
#include <QStringRef>
#include <QVector>

class QPainterPath;

// Appends the segments of SVG path data (the "d" attribute of a path) to path. Knows all
// twenty commands with implicit repetition and relative forms and converts arcs to cubic
// curves. Where it departs from the SVG grammar it does so on purpose, because stored
// drawings were written that way: exponents only with a lower-case "e", at most one comma
// between numbers, arc flags read as ordinary numbers, an arc with a zero radius adds
// nothing, an incomplete group of numbers is dropped and reading goes on, numbers after
// a close command close again, and the data need not begin with a move.
// Returns false when an unknown command with numbers stops the reading; the segments
// read before it stay in path.
bool parsePathDataFast(const QStringRef &data, QPainterPath &path);

// Reads a list of numbers, separated by whitespace and at most one comma, from position
// up to end and leaves position on the first character that cannot begin a number.
QVector<qreal> parseNumbersList(const QChar *&position, const QChar *end);
// The same for NUL-terminated text.
QVector<qreal> parseNumbersList(const QChar *&position);

#endif // SVGPATHDATA_H
