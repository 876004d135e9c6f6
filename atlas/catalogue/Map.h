#pragma once

#include "Ebenen.h"
#include "TMapViewParameter.h"

#include <QPair>
#include <QPixmap>
#include <QPointF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

class MapInfo;
class QDomElement;
struct SKvLayer;

// One map as views, panels, exercises and tools reach it: bound to the shared catalogue
// entry of a map id, it answers file paths, sizes and scale, carries the view position and
// layer selection restored from a scene, turns a layer selection into renderer records and
// loads the thumbnail. It never owns catalogue data; missing sizes and scale are read once
// from the map's own files and stay in the shared entry.
//
// Bound or not, every accessor answers: an unbound map is the placeholder "default".
class Map : public Ebenen
{
public:
    Map();
    explicit Map(const QString &id);
    // MapExt adds its catalogue fields: deleting one through a Map pointer must free them.
    virtual ~Map();

    // Binds to the entry of `id` (a suffix from "#" on is ignored); `keepView` keeps the
    // restored view position and layer selection.
    virtual void setMap(const QString &id, bool keepView);
    virtual QString titel() const;
    virtual void reset();

    QString mapId() const;
    // The map's index can be read and names a picture of at least one pixel.
    bool mapExists() const;
    QString idxFile() const;
    QString layerPath() const;
    bool hasLesson() const;
    QString lessonPath() const;
    bool hasLegende() const;
    QString legendePath() const;

    // Kilometres and the number of map pixels they cover; (0, 0) when unbound.
    QPair<float, int> scale() const;
    bool hasMassstab() const;
    float onePixelToMeter() const;
    // The zoom at which the scale bar shows whole units; never below 1.
    float massstabFactor() const;
    QSize dimension() const;
    QSize refDimension() const;
    // A point of the reference drawing becomes a point of the map picture.
    void mapCoordinates(QPointF *p) const;

    // The reference drawing's size from the description file's first "SVG" line of at
    // least three TAB parts; (-1, -1) when there is none.
    static QSizeF svgDim(const QString &file);
    // Kilometres and map pixels from the first "SCALE" line of at least three TAB parts:
    // metres / 1000 and reference units × `ratio`; (-1, -1) when there is none.
    static QPair<float, int> massstab(const QString &file, float ratio);

    TMapViewParameter viewParameter() const { return m_viewParameter; }
    void setViewParameter(bool set, const TMapViewParameter &parameter);
    bool hasViewParameter() const { return m_viewParameterSet; }

    bool hasEbenenListe() const { return m_ebenenListeSet; }
    QStringList ebenenListe() const;
    // Only a bound map takes a layer selection.
    void setEbenenListe(const QStringList &list);
    void clearEbenenListe();

    // The view object stored a default view for one display of an empty layer list.
    bool defaultViewSet() const { return m_defaultViewSet; }
    void setDefaultViewSet(bool set) { m_defaultViewSet = set; }

    // Restores binding, view position and layer selection from a scene's "mapInfo".
    void fromXml(const QDomElement &element);

    // The layer panel's rows for the restored selection; null without a layer description.
    QList<EbenenInfo *> *ebenenContent();
    // The renderer's records of a layer selection, owned by the layer manager and valid
    // until its next request; null when the file is missing or unreadable or no layer
    // results. `*count` gets the number of records.
    SKvLayer *viewLayer(const QStringList &layers, const QString &layerFile, int *count);
    // The same for the layers a map always shows, without any chapter.
    SKvLayer *viewSilentLayer(const QString &layerFile, int *count);

    static QString thumbnailFile(const QString &id);
    bool hasThumbnail() const;
    QPixmap thumbnail() const;
    QPixmap thumbnail(const QString &id) const;

protected:
    // Fills width, height, reference size and scale of `info` where they are still unknown.
    static void setMissingMapInfo(MapInfo *info);
    QPixmap internThumbnail(const QString &id) const;
    SKvLayer *layerRecords(const QString &layerFile, const QStringList *layers, int *count);

    MapInfo *m_mapInfo = nullptr;
    TMapViewParameter m_viewParameter;
    bool m_viewParameterSet = false;
    QStringList m_ebenenListe;
    bool m_ebenenListeSet = false;
    bool m_defaultViewSet = false;
};
