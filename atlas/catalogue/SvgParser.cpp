/*
 * Collects the shapes of an SVG document into one path, together with one set of pen settings.
 * Both readXmlFile overloads go through m_document to loadContents, which walks the groups
 * recursively in document order. Shapes are appended to m_path, while takeStroke overwrites
 * colour, width, cap and join together, so the last shape that calls it decides them.
 */
#include "SvgParser.h"

#include "SvgColor.h"
#include "SvgPathData.h"

#include <QDomElement>
#include <QFile>
#include <QObject>
#include <QPolygonF>

SvgParser::SvgParser() = default;

bool SvgParser::readXmlFile(QIODevice *device)
{
    // Cleared before anything is read, so a device read that fails leaves an empty path instead of
    // the old shapes.
    m_path = QPainterPath();
    if (device && !readDocument(device))
        return false;
    QString message;
    return loadContents(&m_document, message);
}

bool SvgParser::readXmlFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    if (!readDocument(&file))
        return false;
    QString message;
    return loadContents(&m_document, message);
}

// Parses into a separate document so that a failed read keeps the document read before.
bool SvgParser::readDocument(QIODevice *device)
{
    QDomDocument document;
    if (!document.setContent(device, false))
        return false;
    m_document = document;
    return true;
}

bool SvgParser::loadContents(const QDomDocument *document, QString &message)
{
    // A null document gives a null element, whose empty tag name fails the check below as a wrong
    // root does.
    const QDomElement root = document ? document->documentElement() : QDomElement();
    if (root.tagName() != QLatin1String("svg")) {
        message = QObject::tr("Fehler: Keine SVG-Datei");
        return false;
    }
    parseSvgElement(root);
    return true;
}

void SvgParser::parseSvgElement(const QDomElement &root)
{
    for (QDomElement group = root.firstChildElement(QStringLiteral("g")); !group.isNull();
         group = group.nextSiblingElement(QStringLiteral("g")))
        parseGroupElement(group);
}

void SvgParser::parseGroupElement(const QDomElement &group)
{
    for (QDomElement child = group.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString name = child.tagName();
        if (name == QLatin1String("g")) {
            parseGroupElement(child);
        } else if (name == QLatin1String("path")) {
            // Path data that breaks off still adds its beginning to m_path, but leaves the pen
            // settings as they were.
            if (parsePathElement(child))
                takeStroke(group);
        } else if (name == QLatin1String("polyline")) {
            parsePolylineElement(child);
            takeStroke(group);
        }
    }
}

bool SvgParser::parsePathElement(const QDomElement &element)
{
    const QString data = element.attribute(QStringLiteral("d"));
    QPainterPath shape;
    const bool ok = parsePathDataFast(QStringRef(&data), shape);
    m_path.addPath(shape);
    return ok;
}

bool SvgParser::parsePolylineElement(const QDomElement &element)
{
    const QString points = element.attribute(QStringLiteral("points"));
    const QChar *position = points.constData();
    const QVector<qreal> numbers = parseNumbersList(position, position + points.size());
    QPolygonF polygon;
    polygon.reserve(numbers.size() / 2);
    // A last number without a partner is dropped: "0,0 10,5 7" gives two points.
    for (int i = 0; i + 1 < numbers.size(); i += 2)
        polygon.append(QPointF(numbers.at(i), numbers.at(i + 1)));
    m_path.addPolygon(polygon);
    return true;
}

// Only the group that directly holds a shape counts; a colour that does not resolve
// leaves the stroke invalid, and a width that is no integer (such as 1.5) gives 0.
void SvgParser::takeStroke(const QDomElement &group)
{
    const QString stroke = group.attribute(QStringLiteral("stroke"));
    // Starts out invalid, because resolveColor leaves its argument alone on empty text; passing
    // m_strokeColor would let the previous group's colour live on.
    QColor colour;
    resolveColor(QStringRef(&stroke), colour);
    m_strokeColor = colour;
    // A missing attribute gives 0 as well, so the initial 1 lasts only until the first stroke is
    // taken.
    m_strokeWidth = group.attribute(QStringLiteral("stroke-width")).toInt(nullptr, 10);
    const QString cap = group.attribute(QStringLiteral("stroke-linecap"));
    // A missing attribute is an empty string and ends in the last branch, as does "square".
    m_capStyle = cap == QLatin1String("round") ? Qt::RoundCap
        : cap == QLatin1String("butt")         ? Qt::FlatCap
                                               : Qt::SquareCap;
    const QString join = group.attribute(QStringLiteral("stroke-linejoin"));
    m_joinStyle = join == QLatin1String("round") ? Qt::RoundJoin
        : join == QLatin1String("miter")         ? Qt::MiterJoin
                                                 : Qt::BevelJoin;
}
