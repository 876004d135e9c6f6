#pragma once

#include <QColor>
#include <QPoint>
#include <QString>

// Builds style-sheet text from colour ids of the colour table and the display scale.
// The texts are fixed to the character; pixel sizes are scaled, point sizes are not.
class QssSkin
{
public:
    // "rgb(r, g, b)" for an opaque colour, else "rgba(r, g, b, a)".
    static QString rgb(const QColor &colour);
    static QString rgb(int id);
    static QString bkg(int id);
    static QString bkg(const QColor &colour);
    static QString color(int id);
    // "font: [bold ]12pt \"Verdana\"", without a closing semicolon.
    static QString font(bool bold);
    // n times the scale in pixels; "0px" below 0.
    static QString sizePx(int n);
    // A linear background gradient from colour id `from` at `start` to `to` at `end`, as
    // one declaration ending in a semicolon. The points are the gradient's own
    // coordinates (0 and 1 are the edges of the widget), so they are not scaled.
    static QString bkgGradient(int from, int to, const QPoint &start, const QPoint &end);

    static QString pushbutton();
    static QString dialogButtonBox();
    static QString progressBar();
};
