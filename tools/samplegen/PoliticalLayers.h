#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QRectF>
#include <QVector>

class MapLabeller;
class MapProjection;
class QFont;
class VectorMapPainter;

// The base and line layers of a political map: countries filled so that neighbours differ,
// borders, coasts and a graticule.
class PoliticalLayers
{
public:
    struct AreaStyle
    {
        QColor sea;
        QColor land;                     // under the countries, so no sea shows between them
        QVector<QColor> palette;         // one colour per colour number of the colouring
        QHash<QString, QColor> fixed;    // areas with a colour of their own, by feature name
    };

    struct LineStyle
    {
        QColor border;
        qreal borderWidth = 1;
        QColor coast;
        qreal coastWidth = 1;
        QColor graticule;
        qreal graticuleWidth = 1;
        double graticuleStep = 0;        // degrees; 0 draws none
        QRectF graticuleWindow = QRectF(-180, -90, 360, 180);
    };

    // The base layer (Format_RGB32). `fills` receives each shown country's colour by name.
    static QImage paintAreas(const VectorMapPainter &areas, const QSize &size, const AreaStyle &style,
                             QHash<QString, QColor> *fills);
    // The line layer (Format_ARGB32_Premultiplied, transparent where nothing is drawn).
    static QImage paintLines(const VectorMapPainter &areas, const MapProjection &projection,
                             const LineStyle &style);
    // Writes the German name of every shown country into its largest polygon, largest
    // countries first, in the first of `fonts` that fits; countries without room stay blank.
    static void labelCountries(MapLabeller *labeller, const VectorMapPainter &areas,
                               const QVector<QFont> &fonts);
    // Pastel colours that read well under black text and differ from the sea.
    static QVector<QColor> pastelPalette();
};
