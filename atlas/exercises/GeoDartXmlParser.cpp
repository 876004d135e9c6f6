/*
 * Turns the root element of an exercise file into an exercise record, a name-ordered map of places
 * and a numbered map of keywords. initializeParameter has to run before parseElement, which writes
 * through info and relies on the emptied maps; parseElement then works out the scale and passes
 * each keyword element to parseKeyword. setMapSize has to come before parsing, because positions
 * are scaled while they are read and are not revisited when the size changes.
 */
#include "GeoDartXmlParser.h"

#include <QDomElement>
#include <QDomNodeList>

GeoDartXmlParser::GeoDartXmlParser() = default;
GeoDartXmlParser::~GeoDartXmlParser() = default;

void GeoDartXmlParser::setMapSize(int width, int height)
{
    mapSize = QSizeF(width, height);
    mapSizeSet = true;
}

RegisterNodeInfo GeoDartXmlParser::getRegisterNodeInfoAt(int i) const
{
    if (i < 0 || i >= places.size())
        return RegisterNodeInfo();
    return *std::next(places.cbegin(), i);
}

// Later places move down one index. keywords and allPointsCount stay as parsed, so the full count
// survives removals.
void GeoDartXmlParser::removeRegisterNodeInfoAt(int i)
{
    if (i < 0 || i >= places.size())
        return;
    places.erase(std::next(places.begin(), i));
}

void GeoDartXmlParser::translatePoints(RegisterNodeInfo *entry, const QPointF &factor)
{
    const auto scaled = [&factor](const QPointF &p) { return QPointF(p.x() * factor.x(), p.y() * factor.y()); };
    entry->position = scaled(entry->position);
    entry->boxTopLeft = scaled(entry->boxTopLeft);
    entry->boxBottomRight = scaled(entry->boxBottomRight);
}

void GeoDartXmlParser::initializeParameter()
{
    // The record is reused, so a pointer from getRegisterInfo() stays valid and shows the new data
    // once another file is parsed.
    if (!info)
        info = std::make_unique<RegisterInfo>();
    places.clear();
    keywords.clear();
    allPointsCount = 0;
    keywordCount = 0;
}

void GeoDartXmlParser::parseElement(const QDomElement &root)
{
    const QString name = root.attribute(QStringLiteral("name"));
    const QString id = root.attribute(QStringLiteral("id"));
    const int width = root.attribute(QStringLiteral("width")).toInt();
    const int height = root.attribute(QStringLiteral("height")).toInt();
    const int imageWidth = root.attribute(QStringLiteral("imgwidth"), QStringLiteral("-1")).toInt();
    const int imageHeight = root.attribute(QStringLiteral("imgheight"), QStringLiteral("-1")).toInt();
    info->setInfo(name, id, float(width), float(height), float(imageWidth), float(imageHeight));

    // A file without a reference size keeps the map's own scale on that axis.
    scale.setX(width != 0 ? double(float(mapSize.width()) / float(width)) : 1.0);
    // A file 1000 high on a map 2000 high gives 2.0; a missing height reads as 0 and gives 1.0,
    // which avoids a division by zero.
    scale.setY(height != 0 ? double(float(mapSize.height()) / float(height)) : 1.0);

    info->version = root.firstChildElement(QStringLiteral("version")).text();
    const QString ebenen = root.firstChildElement(QStringLiteral("ebenen")).text();
    // Empty parts keep the later names at their positions: "a____b" gives "a", "" and "b", and an
    // empty text gives one empty name.
    layers = ebenen.split(QStringLiteral("__"), Qt::KeepEmptyParts, Qt::CaseSensitive);

    const QDomNodeList keywordElements = root.elementsByTagName(QStringLiteral("keyword"));
    for (int i = 0; i < keywordElements.size(); ++i)
        parseKeyword(keywordElements.at(i).toElement(), name);
}

void GeoDartXmlParser::parseKeyword(const QDomElement &keyword, const QString &exerciseName)
{
    RegisterNodeInfo entry;
    entry.mapId = exerciseName;
    entry.id = keyword.attribute(QStringLiteral("id")).toInt();
    entry.name = keyword.attribute(QStringLiteral("name"));
    entry.position = QPointF(double(keyword.attribute(QStringLiteral("x"), QStringLiteral("-1.0")).toFloat()),
                             double(keyword.attribute(QStringLiteral("y"), QStringLiteral("-1.0")).toFloat()));

    const QDomNodeList categories = keyword.elementsByTagName(QStringLiteral("category"));
    for (int i = 0; i < categories.size(); ++i) {
        const QDomElement category = categories.at(i).toElement();
        entry.hasCategory = true;
        entry.categoryId = category.attribute(QStringLiteral("id"));
        entry.categoryName = category.attribute(QStringLiteral("name"));
        entry.thumbnail = category.attribute(QStringLiteral("thumbnail"));
        entry.largePicture = category.attribute(QStringLiteral("large"));
        if (!entry.categoryName.isEmpty() && !entry.thumbnail.isEmpty() && !entry.largePicture.isEmpty())
            entry.hasPictures = true;
    }
    const QDomNodeList anchors = keyword.elementsByTagName(QStringLiteral("anchor"));
    for (int i = 0; i < anchors.size(); ++i) {
        const QDomElement anchor = anchors.at(i).toElement();
        const auto number = [&anchor](const char *name) {
            return double(anchor.attribute(QLatin1String(name)).toFloat());
        };
        entry.hasAnchor = true;
        entry.anchorEnd = QPointF(number("x2"), number("y2"));
        entry.anchorStart = QPointF(number("x1"), number("y1"));
    }

    // Without setMapSize the map counts as 1 x 1, and its tiny scale would draw the points towards
    // the origin, so the flag is checked too.
    if (mapSizeSet && scale.x() != 1.0 && scale.y() != 1.0)
        translatePoints(&entry, scale);
    entry.labelBoxDefault = 1;
    // Set after scaling, so the box stays 120 x 30 at any scale: position (100, 50) gives the
    // corners (80, 30) and (200, 60).
    entry.boxTopLeft = entry.position - QPointF(20, 20);
    entry.boxBottomRight = entry.boxTopLeft + QPointF(120, 30);

    places.insert(entry.name, entry);
    // A repeated name counts once here, while keywords gets a new number for it.
    allPointsCount = places.size();
    keywords.insert(keywordCount++, entry);
}
