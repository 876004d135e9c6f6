/*
 * Walks an SVG document two group levels deep and collects its texts in two maps. readXmlFile
 * opens and parses the file, loadContents checks the root, parseSvgElement visits the top-level
 * groups, and parseGroupElement reads each group inside them and passes its entry texts through
 * cleanText. The child count starts anew with each document, while both maps keep growing, so an
 * id met again replaces its earlier text.
 */
#include "LegendeSVGXmlParser.h"

#include <QDomDocument>
#include <QDomElement>
#include <QRegularExpression>

namespace {

const QString kGroup = QStringLiteral("g");
const QString kText = QStringLiteral("text");
const QString kId = QStringLiteral("id");

// An empty text element still stands for one blank between its neighbours.
QString textOrBlank(const QDomElement &element)
{
    const QString text = element.text();
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

} // namespace

LegendeSVGXmlParser::LegendeSVGXmlParser() = default;

bool LegendeSVGXmlParser::readXmlFile(const QString &path)
{
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QDomDocument document;
    // Namespace processing is off, so tag names are compared as written: a prefixed "svg:g" does
    // not count as a group.
    if (!document.setContent(&m_file, false)) {
        m_file.close();
        return false;
    }
    QString errorText;
    const bool loaded = loadContents(&document, errorText);
    m_file.close();
    return loaded;
}

bool LegendeSVGXmlParser::loadContents(const QDomDocument *document, QString &errorText)
{
    const QDomElement root = document->documentElement();
    if (root.tagName() != QLatin1String("svg")) {
        errorText = QStringLiteral("Error: Not a SVG file");
        return false;
    }
    parseSvgElement(root);
    return true;
}

void LegendeSVGXmlParser::parseSvgElement(const QDomElement &root)
{
    m_childCount = 0;
    for (QDomElement top = root.firstChildElement(); !top.isNull(); top = top.nextSiblingElement()) {
        if (top.tagName() != kGroup)
            continue;
        const QString key = top.attribute(kId);
        for (QDomNode child = top.firstChild(); !child.isNull(); child = child.nextSibling()) {
            if (child.isElement() && child.toElement().tagName() == kGroup)
                parseGroupElement(child.toElement(), key);
            // Counts child nodes of any kind, so texts and comments raise the number as well as
            // groups.
            ++m_childCount;
        }
    }
}

void LegendeSVGXmlParser::parseGroupElement(const QDomElement &group, const QString &key)
{
    const QString blockKey = key.isEmpty() ? group.attribute(kId) : key;
    QMap<QString, QString> entries;
    QString blockText;
    for (QDomElement child = group.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() == kGroup) {
            QString text;
            for (QDomElement part = child.firstChildElement(kText); !part.isNull();
                 part = part.nextSiblingElement(kText))
                text += textOrBlank(part);
            const QString entryId = child.attribute(kId);
            // Cleaned after joining, so a pattern split over two text elements is still found:
            // "Wald" and "(km2)" become "Wald (km²)".
            text = cleanText(text);
            m_textTable.insert(entryId, text);
            entries.insert(entryId, text);
        } else if (child.tagName() == kText) {
            blockText += textOrBlank(child);
        }
    }

    if (!blockText.isEmpty() && !entries.isEmpty()) {
        // The map sorts by id, so the heading's key comes from the smallest id, not the first in
        // the file: B12 followed by B03 gives B000. An entry without an id sorts first, and then
        // no heading is stored.
        const QString firstId = entries.firstKey();
        if (!firstId.isEmpty())
            entries.insert(firstId.left(1) + QStringLiteral("000"), blockText + QLatin1Char('~'));
    }

    // Groups below the same top-level id share one block key, so new entries are merged into what
    // earlier groups left. Inserting `entries` directly would drop those.
    QMap<QString, QString> block = m_groupTable.value(blockKey);
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        block.insert(it.key(), it.value());
    m_groupTable.insert(blockKey, block);
}

QString LegendeSVGXmlParser::cleanText(const QString &text)
{
    static const QRegularExpression letterBeforeBracket(QStringLiteral("([a-z])[(]"));
    static const QRegularExpression commaBetweenWords(QStringLiteral("([a-z]),([A-Z])"));

    // White space first, so the line feeds put in below survive.
    QString result = text.simplified();
    // Matches a to z only, so "5(" and "ü(" stay as they are.
    result.replace(letterBeforeBracket, QStringLiteral("\\1 ("));
    result.replace(QLatin1String("-und"), QLatin1String("- und"));
    // "Kohle,Erz" gets its blank, while "1,5" and "rot,blau" stay unchanged.
    result.replace(commaBetweenWords, QStringLiteral("\\1, \\2"));
    result.replace(QLatin1String("m3"), QStringLiteral("m\u00B3"));
    result.replace(QLatin1String("m2"), QStringLiteral("m\u00B2"));
    result.replace(QLatin1String("[Zeilenumbruch]"), QLatin1String("\n"));
    result.replace(QLatin1String("[Grafik_einbinden]"), QLatin1String(" "));
    result.replace(QLatin1String("[Grafik einbinden]"), QLatin1String(" "));
    result.replace(QLatin1String("[entspricht]"), QStringLiteral("\u2259"));
    return result;
}
