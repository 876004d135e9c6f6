#pragma once

#include "LabelPlacer.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QString>

// Draws the text layer of a map: place symbols and names, and area names, each placed
// greedily where it collides with nothing placed before (callers go from the most to the
// least important). Everything is drawn as coverage: the layer's colour is chosen when the
// layers are mixed.
class MapLabeller
{
public:
    enum Symbol {
        Dot,      // a filled dot
        Capital,  // a ring around a filled dot
    };

    explicit MapLabeller(const QSize &size);
    ~MapLabeller();

    // Places a symbol at `anchor` and the name beside it in the first free of eight
    // positions. False (and nothing drawn) when neither fits.
    bool placePoint(const QPointF &anchor, qreal radius, Symbol symbol, const QString &name,
                    const QFont &font);
    // Places a name inside an area, on one or two lines, trying each font in turn at
    // several heights of the area. False when it fits nowhere.
    bool placeArea(const QPainterPath &area, const QString &name, const QVector<QFont> &fonts);
    // Keeps a rectangle free of later labels.
    void reserve(const QRectF &rect) { mPlacer.occupy(rect); }

    // The drawn coverage: 0 no text, 255 full text.
    QImage coverage();
    // The labels as a colour picture with alpha (Format_ARGB32_Premultiplied): text in
    // `text`, surrounded by a halo `halo` pixels wide in `haloColour` (its alpha counts),
    // so that the labels read on photographs.
    QImage withHalo(const QColor &text, const QColor &haloColour, int halo);

private:
    void drawSymbol(const QPointF &anchor, qreal radius, Symbol symbol);

    QImage mCanvas;
    QPainter mPainter;
    LabelPlacer mPlacer;
};
