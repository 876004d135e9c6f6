#ifndef SVGPARSER_H
#define SVGPARSER_H

#include <QColor>
#include <QDomDocument>
#include <QPainterPath>
#include <QString>

class QDomElement;
class QIODevice;

// Reads the small SVG documents in which drawn lines are stored back into one painter
// path with one stroke colour and one stroke width. Only the subset the drawing tool
// writes is understood: "g" elements under the root "svg" (nested groups too), their
// "path" ("d") and "polyline" ("points") children, and "stroke" and "stroke-width" of
// the group that directly holds a shape. Everything else is skipped.
//
// One parser is reused for many documents: each read from a device starts a new path,
// while colour and width keep their values until a later document sets them.
class SvgParser
{
public:
    SvgParser();

    // Clears the path and reads the device's XML; a null device reads the document
    // read before once more. False when the text is no XML or its root is not "svg".
    bool readXmlFile(QIODevice *device);
    // Reads the file and adds its shapes to the path collected so far. False when the
    // file cannot be opened, is no XML or its root is not "svg".
    bool readXmlFile(const QString &fileName);

    // Reads the groups of an SVG document; for another root sets message and returns false.
    bool loadContents(const QDomDocument *document, QString &message);
    void parseSvgElement(const QDomElement &root);
    void parseGroupElement(const QDomElement &group);
    // Adds the shape of "d" to the path, also the part before an error; the result of
    // reading the path data.
    bool parsePathElement(const QDomElement &element);
    bool parsePolylineElement(const QDomElement &element);

    const QPainterPath &path() const { return m_path; }
    QColor strokeColor() const { return m_strokeColor; }
    int strokeWidth() const { return m_strokeWidth; }
    // "stroke-linecap" and "stroke-linejoin" of that group; square and bevel where the
    // group names none.
    Qt::PenCapStyle capStyle() const { return m_capStyle; }
    Qt::PenJoinStyle joinStyle() const { return m_joinStyle; }

private:
    bool readDocument(QIODevice *device);
    void takeStroke(const QDomElement &group);

    QDomDocument m_document;
    QPainterPath m_path;
    QColor m_strokeColor;
    int m_strokeWidth = 1;
    Qt::PenCapStyle m_capStyle = Qt::SquareCap;
    Qt::PenJoinStyle m_joinStyle = Qt::BevelJoin;
};

#endif // SVGPARSER_H
