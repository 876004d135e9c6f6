#pragma once

#include "TSizes.h"

#include <QDomElement>
#include <QImage>
#include <QPointF>
#include <QPolygonF>
#include <QSize>
#include <QString>
#include <QVector>

class MapProjection;
class Topology;

// The drawing of the supplied Europe scene on the political world map, made with the atlas
// program's own drawing classes on an offscreen map scene and written by its drawing
// manager: a distance path Berlin – Paris – Rome drawn with the distance tool, the text
// "Hauptstädte" laid on a curve, a stamp, a locked note anchored on Berlin, a cut-out card
// of the map itself, a pop-up of a legend picture and the border of Germany as a polygon.
class SampleDrawing
{
public:
    struct Inputs
    {
        QString mapId;
        // The full map picture; its size is the map's pixel size.
        QImage mapPicture;
        const MapProjection *projection = nullptr;
        // Metres per map pixel as the atlas program's catalogue reads them from the map's
        // description file.
        float metresPerPixel = 0;
        // The view centre as a fraction of the map size and the view's zoom, as the scene stores them.
        QPointF centre;
        double zoom = 1.0;
        QImage stamp;
        // The map's legend container; the pop-up shows one of its pictures.
        QString legendPath;
        // The outer ring of Germany in longitude / latitude.
        QVector<QPointF> germanyRing;
    };

    // The map view the drawing is made in.
    static QSize viewSize() { return QSize(1000, 700); }
    // The capitals the distance path runs through, in longitude / latitude.
    static QVector<QPointF> capitals();
    static QString popUpEntry() { return QStringLiteral("Hauptstadt"); }

    // The sizes the drawing's positions are written against.
    static TSizes sizes(const QSize &mapSize);
    // The outer ring of the largest area of a country ("countries" collection, by its name);
    // empty when there is none.
    static QVector<QPointF> largestRing(const Topology &topology, const QString &country);
    // The ring projected into map pixels.
    static QPolygonF projectedRing(const QVector<QPointF> &ring, const MapProjection &projection);
    // Metres per map pixel as the catalogue computes them from a description file's "SCALE"
    // line: kilometres over whole pixels, in single precision; 0 without a scale.
    static float metresPerPixel(const QString &descriptionFile, double pixelsPerUnit);

    // Fills the "info" element of the view with the drawing.
    static bool write(const Inputs &inputs, QDomElement info, QString *error);
};
