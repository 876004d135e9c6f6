/*
 * Represents one map on display: the catalogue's record for an id, plus the view position and
 * layer list chosen for it. setMap() or fromXml() fetches the record and fills its missing sizes
 * and scale from the picture index and the description file; the getters then read it and fall
 * back to neutral values while there is none. The view and the layer list count only while their
 * flags are set. Renderer records come from the map's own LayerManager, thumbnails from the
 * catalogue's thumbnail folder.
 */
#include "Map.h"

#include "ApplicationServices.h"
#include "CPictureContainer.h"
#include "LayerManager.h"
#include "MapCatalogue.h"
#include "MapInfoExt.h"
#include "ZEPH_CGraflibAlpha.h"

#include <QDir>
#include <QRegularExpression>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTextStream>
#include <QVector>

#include <algorithm>
#include <cmath>

namespace {

const QString kDefaultId = QStringLiteral("default");

// Reads a view attribute as a float; a scene written from a map without size may hold
// "nan" or "inf", which must never become a view position.
double finiteAttribute(const QDomElement &element, const QString &name)
{
    // A missing attribute or one that is not a number also comes out as 0.
    const float value = element.attribute(name).toFloat();
    return std::isfinite(value) ? double(value) : 0.0;
}

// The first line containing `key` that splits at tabs into at least three parts.
QStringList firstLineWith(const QString &file, const QString &key)
{
    // Entries without a description file (the placeholder map) have nothing to read.
    if (file.isEmpty())
        return {};
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream stream(&in);
    QString line;
    while (stream.readLineInto(&line)) {
        if (!line.contains(key))
            continue;
        const QStringList parts = line.split(QLatin1Char('\t'));
        // A line that has the key but too few parts does not end the search; a later line may
        // still fit.
        if (parts.size() >= 3)
            return parts;
    }
    return {};
}

} // namespace

Map::Map() = default;

Map::~Map() = default;

Map::Map(const QString &id)
{
    Map::setMap(id, false);
}

void Map::setMap(const QString &id, bool keepView)
{
    MapCatalogue *catalogue = MapCatalogue::instance();
    m_mapInfo = catalogue ? catalogue->mapInfoExt(id) : nullptr;
    // Writes into the record the catalogue returned, not into a copy, so values found here are not
    // looked up again while that record lives.
    setMissingMapInfo(m_mapInfo);
    // With `keepView` the next map takes over the position and layer list of the one before.
    // m_defaultViewSet is left alone either way; reset() clears it.
    if (!keepView) {
        m_viewParameterSet = false;
        m_ebenenListeSet = false;
        m_ebenenListe.clear();
    }
}

QString Map::titel() const
{
    return m_mapInfo ? m_mapInfo->titel : QString();
}

void Map::reset()
{
    m_mapInfo = nullptr;
    m_viewParameterSet = false;
    m_ebenenListeSet = false;
    m_defaultViewSet = false;
    m_ebenenListe.clear();
}

QString Map::mapId() const
{
    // Without a record the id is "default", so thumbnail() then looks for the picture
    // "T_default.ialpha".
    return m_mapInfo ? m_mapInfo->id : kDefaultId;
}

bool Map::mapExists() const
{
    if (!m_mapInfo || m_mapInfo->idxFile.isEmpty())
        return false;
    // An index that cannot be read or names a picture without pixels would leave the map
    // area blank: to the user such a map is as missing as one without a file.
    int width = 0;
    int height = 0;
    return Tile::CPictureContainer().GetOrigDim(QFile::encodeName(m_mapInfo->idxFile).constData(), &width, &height) == 0
        && width > 0 && height > 0;
}

QString Map::idxFile() const
{
    return m_mapInfo ? m_mapInfo->idxFile : QString();
}

QString Map::layerPath() const
{
    return m_mapInfo ? m_mapInfo->layerPath : QString();
}

bool Map::hasLesson() const
{
    return m_mapInfo && !m_mapInfo->lessonPath.isEmpty() && QFileInfo::exists(m_mapInfo->lessonPath);
}

QString Map::lessonPath() const
{
    // Empty when the file is not on disk, whereas legendePath() answers the stored path in any
    // case and needs hasLegende() asked first.
    return hasLesson() ? m_mapInfo->lessonPath : QString();
}

bool Map::hasLegende() const
{
    return m_mapInfo && !m_mapInfo->legendePath.isEmpty() && QFileInfo::exists(m_mapInfo->legendePath);
}

QString Map::legendePath() const
{
    return m_mapInfo ? m_mapInfo->legendePath : QString();
}

QPair<float, int> Map::scale() const
{
    if (!m_mapInfo)
        return {0.0f, 0};
    return {m_mapInfo->scaleKm, m_mapInfo->scalePx};
}

bool Map::hasMassstab() const
{
    // Only the exact pairs (0, 0) and (-1, -1) mean that there is no scale; the second is what
    // massstab() answers when it finds none.
    const QPair<float, int> s = scale();
    const bool none = s.first == 0.0f && s.second == 0;
    const bool unknown = s.first == -1.0f && s.second == -1;
    return !none && !unknown;
}

float Map::onePixelToMeter() const
{
    if (!m_mapInfo || m_mapInfo->scalePx == 0)
        return 1.0f;
    // Single precision, divided first: the scale bar and the measuring tool rely on the
    // same rounding.
    float metres = m_mapInfo->scaleKm / float(m_mapInfo->scalePx);
    metres *= 1000.0f;
    return metres;
}

float Map::massstabFactor() const
{
    if (!m_mapInfo || m_mapInfo->scalePx == 0)
        return 1.0f;
    // 755 pixels for 1000 km give 1 * 1000 * 0.2 / 100 = 2. The same length for 100 km gives 0.2,
    // which is raised to the lower limit of 1.
    float factor = float(m_mapInfo->scalePx) / 755.0f;
    factor *= m_mapInfo->scaleKm;
    factor *= 0.2f;
    factor /= 100.0f;
    return std::max(1.0f, factor);
}

QSize Map::dimension() const
{
    if (!m_mapInfo)
        return QSize(-1, -1);
    return QSize(m_mapInfo->width, m_mapInfo->height);
}

QSize Map::refDimension() const
{
    if (!m_mapInfo)
        return QSize(-1, -1);
    return QSize(int(m_mapInfo->refWidth), int(m_mapInfo->refHeight));
}

void Map::mapCoordinates(QPointF *p) const
{
    if (!m_mapInfo || !p)
        return;
    // Scales a point of the reference drawing to picture pixels, in place: with a width of 4000
    // and a reference width of 1000, x = 250 becomes 1000. A reference side that truncates to 0
    // leaves its coordinate unchanged.
    const int refWidth = int(m_mapInfo->refWidth);
    const int refHeight = int(m_mapInfo->refHeight);
    const double fx = refWidth != 0 ? double(m_mapInfo->width) / refWidth : 1.0;
    const double fy = refHeight != 0 ? double(m_mapInfo->height) / refHeight : 1.0;
    p->setX(p->x() * fx);
    p->setY(p->y() * fy);
}

QSizeF Map::svgDim(const QString &file)
{
    const QStringList parts = firstLineWith(file, QStringLiteral("SVG"));
    if (parts.isEmpty())
        return QSizeF(-1, -1);
    // Expects a line such as "SVG", 1200, 800, separated by tabs. Text that is not a number gives
    // 0, which setMissingMapInfo() treats like a missing size.
    return QSizeF(parts.at(1).toFloat(), parts.at(2).toFloat());
}

QPair<float, int> Map::massstab(const QString &file, float ratio)
{
    const QStringList parts = firstLineWith(file, QStringLiteral("SCALE"));
    if (parts.isEmpty())
        return {-1.0f, -1};
    // The file gives metres, and reference-drawing units that `ratio` turns into pixels.
    const float km = parts.at(1).toFloat() / 1000.0f;
    // Stays a float until the range test is done, because converting a float beyond the range of
    // int is undefined.
    const float pixels = parts.at(2).toFloat() * ratio;
    // A damaged line (or a ratio from a damaged drawing size) gives no scale at all
    // rather than a length no int can hold.
    if (!std::isfinite(km) || !std::isfinite(pixels) || std::fabs(pixels) >= 2147483520.0f)
        return {-1.0f, -1};
    // The values 50000 and 100 with a ratio of 4 give 50 km and 400 pixels; a fraction of a pixel
    // is cut off.
    return {km, int(pixels)};
}

void Map::setMissingMapInfo(MapInfo *info)
{
    if (!info)
        return;
    // The order of the three steps matters: the scale needs the picture width from this step and
    // the reference width from the next. Each step runs only while its value is missing, so what
    // the catalogue already supplied is kept.
    if (info->width <= 0) {
        int width = 0;
        int height = 0;
        Tile::CPictureContainer().GetOrigDim(QFile::encodeName(info->idxFile).constData(), &width, &height);
        info->width = width;
        info->height = height;
    }
    if (info->refWidth <= 0) {
        const QSizeF reference = svgDim(info->iniFile);
        if (reference.width() > 0) {
            // The height follows the width, which alone decides whether the reference size is
            // missing.
            info->refWidth = float(reference.width());
            info->refHeight = float(reference.height());
        }
    }
    if (info->scaleKm == 0.0f && info->refWidth > 0) {
        const QPair<float, int> s = massstab(info->iniFile, float(info->width) / info->refWidth);
        // If no scale is found the record keeps its 0, and the next setMap() for it searches the
        // description file again.
        if (s.first > 0) {
            info->scaleKm = s.first;
            info->scalePx = s.second;
        }
    }
}

void Map::setViewParameter(bool set, const TMapViewParameter &parameter)
{
    m_viewParameterSet = set;
    m_viewParameter = parameter;
}

QStringList Map::ebenenListe() const
{
    return m_ebenenListeSet ? m_ebenenListe : QStringList();
}

void Map::setEbenenListe(const QStringList &list)
{
    if (!m_mapInfo)
        return;
    // An empty list counts as set too, although ebenenListe() answers the same empty list for one
    // that was never set.
    m_ebenenListe = list;
    m_ebenenListeSet = true;
}

void Map::clearEbenenListe()
{
    m_ebenenListeSet = false;
    m_ebenenListe.clear();
}

void Map::fromXml(const QDomElement &element)
{
    if (element.isNull())
        return;
    // An element without a map id leaves the current map, view and layer list as they are.
    const QString id = element.attribute(QStringLiteral("mapId"));
    if (id.isEmpty())
        return;

    TMapViewParameter parameter;
    parameter.zoom = 0;
    const QDomElement view = element.firstChildElement(QStringLiteral("view"));
    if (!view.isNull()) {
        // Any text in "rel" switches this on, even "0", while "colored" needs a number other than
        // 0.
        parameter.relative = !view.attribute(QStringLiteral("rel")).isEmpty();
        parameter.zoom = finiteAttribute(view, QStringLiteral("zoom"));
        parameter.x = finiteAttribute(view, QStringLiteral("x1"));
        parameter.y = finiteAttribute(view, QStringLiteral("y1"));
        parameter.colored = view.attribute(QStringLiteral("colored")).toInt() != 0;
    }

    // Has to come before the view is stored, since setMap() clears the view flag. The view counts
    // as set afterwards even if the element had no "view" child; zoom is then 0.
    setMap(id, false);
    m_viewParameter = parameter;
    m_viewParameterSet = true;

    clearEbenenListe();
    const QDomElement layers = element.firstChildElement(QStringLiteral("ebenen"));
    if (!layers.isNull() && m_mapInfo) {
        // "A__B" becomes the two names A and B. Without a map record the list is dropped, as in
        // setEbenenListe().
        m_ebenenListe = layers.text().split(QStringLiteral("__"));
        m_ebenenListeSet = true;
    }
}

QList<EbenenInfo *> *Map::ebenenContent()
{
    int count = 0;
    return Ebenen::ebenenContent(&count, layerPath(), ebenenListe());
}

SKvLayer *Map::layerRecords(const QString &layerFile, const QStringList *layers, int *count)
{
    const QFileInfo file(layerFile);
    if (layerFile.isEmpty() || !file.exists())
        return nullptr;
    // fillRecord() builds the picture paths from this folder, so it has to be set before any
    // records are requested.
    m_layerManager->setLayerFilePath(file.absolutePath());
    if (!m_layerManager->readLayerFile(file.absoluteFilePath()))
        return nullptr;

    QVector<QString> codes;
    // A null `layers` asks for the base set alone, and an empty list gives the same result. The
    // array belongs to m_layerManager and must not be deleted by the caller.
    SKvLayer *records = layers ? m_layerManager->getSKvLayer(layers->toVector(), count, &codes)
                               : m_layerManager->getSilentSKvLayer(count, &codes);
    // Without records the previous array stays valid, and so do its picture ids.
    if (records)
        m_psdIds = psdIdList(codes.toList());
    return records;
}

SKvLayer *Map::viewLayer(const QStringList &layers, const QString &layerFile, int *count)
{
    return layerRecords(layerFile, &layers, count);
}

SKvLayer *Map::viewSilentLayer(const QString &layerFile, int *count)
{
    return layerRecords(layerFile, nullptr, count);
}

QString Map::thumbnailFile(const QString &id)
{
    // The id becomes part of a file name: one that could leave the folder gives none.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_.-]+$"));
    if (!plain.match(id).hasMatch() || id == QLatin1String(".") || id == QLatin1String(".."))
        return QString();
    MapCatalogue *catalogue = MapCatalogue::instance();
    if (!catalogue)
        return QString();
    const QString folder = catalogue->thumbnailFolder();
    if (folder.isEmpty())
        return QString();
    // Only builds the name; whether the file exists is checked by hasThumbnail() or shows when it
    // is read.
    return QDir::toNativeSeparators(folder + QLatin1Char('/') + QStringLiteral("T_") + id
                                    + QStringLiteral(".ialpha"));
}

bool Map::hasThumbnail() const
{
    const QString file = thumbnailFile(mapId());
    return !file.isEmpty() && QFileInfo::exists(file);
}

QPixmap Map::thumbnail() const
{
    return thumbnail(mapId());
}

QPixmap Map::thumbnail(const QString &id) const
{
    return internThumbnail(id);
}

QPixmap Map::internThumbnail(const QString &id) const
{
    const QString file = thumbnailFile(id);
    if (file.isEmpty())
        return QPixmap();
    ZEPH_CGraflibAlpha picture;
    if (!picture.Read(QFile::encodeName(file).constData()))
        return QPixmap();
    // The file holds red, green, blue, alpha; a little-endian ARGB32 image wants blue first.
    picture.SwapRedBlue();
    picture.RemoveAlphaBorder();

    // Wraps the picture's memory without copying it, at four bytes per pixel and with no padding
    // between rows. `picture` therefore has to stay alive until the conversion below has made its
    // own copy.
    const QImage wrapped(picture.mData, picture.mWidth, picture.mHeight, picture.mWidth * 4,
                         QImage::Format_ARGB32);
    const QPixmap pixmap = QPixmap::fromImage(wrapped.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    // At a scale of 1.5 the side is 384, so a picture of 200 by 100 becomes 384 by 192: smaller
    // pictures are enlarged as well.
    const int side = int(256 * ApplicationServices::currentScale());
    return pixmap.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}
