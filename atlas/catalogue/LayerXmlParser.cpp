/*
 * Collects the chapters of a layer description in three tables: layers by title, titles by index,
 * and the titles flagged as radio. initializeParameter() empties them, and parseElement() then
 * fills them chapter by chapter in document order. The getters only look things up and answer with
 * empty values for what is not there.
 */
#include "LayerXmlParser.h"

#include <QDomElement>
#include <QDomNodeList>

namespace {

const QString kParserAllChapter = QStringLiteral("Alle");

} // namespace

LayerXmlParser::LayerXmlParser() = default;

LayerXmlParser::~LayerXmlParser() = default;

void LayerXmlParser::initializeParameter()
{
    m_chapters.clear();
    m_chapterTitles.clear();
    m_radioChapters.clear();
}

void LayerXmlParser::parseElement(const QDomElement &root)
{
    // Chapters may stand at any depth; their nesting means nothing.
    const QDomNodeList chapters = root.elementsByTagName(QStringLiteral("chapter"));
    for (int i = 0; i < chapters.count(); ++i)
        parseChapterElement(chapters.at(i).toElement());
}

void LayerXmlParser::parseChapterElement(const QDomElement &chapter)
{
    QList<LayerInfo> layers;
    // Finds layers at any depth, so a chapter nested in another one gives its layers to both.
    const QDomNodeList elements = chapter.elementsByTagName(QStringLiteral("layer"));
    for (int i = 0; i < elements.count(); ++i)
        layers.append(parseLayerElement(elements.at(i).toElement()));

    QString title = chapter.attribute(QStringLiteral("title"));
    title.replace(QLatin1String("[Zeilenumbruch]"), QLatin1String(" "));
    // The index counts distinct titles so far, so a repeated title overwrites the index
    // entry of the next new one.
    m_chapterTitles.insert(m_chapters.size(), title);
    // Has to follow the index entry, which uses the size before this title counts. For the titles
    // A, A, B the second A gets index 1, and B then takes that index over.
    m_chapters.insert(title, layers);
    if (chapter.attribute(QStringLiteral("radio")) == QLatin1String("R"))
        m_radioChapters.append(title);
}

LayerInfo LayerXmlParser::parseLayerElement(const QDomElement &layer)
{
    LayerInfo info;
    info.setInfo(layer.attribute(QStringLiteral("id")), layer.attribute(QStringLiteral("title")),
                 layer.attribute(QStringLiteral("mode")), layer.attribute(QStringLiteral("color")));
    return info;
}

QList<LayerInfo> LayerXmlParser::getLayer(const QString &title) const
{
    return m_chapters.value(title);
}

QList<LayerInfo> LayerXmlParser::getSelectableLayer() const
{
    QList<LayerInfo> result = m_chapters.value(kParserAllChapter);
    for (auto it = m_chapters.cbegin(); it != m_chapters.cend(); ++it) {
        if (it.key() == kParserAllChapter)
            continue;
        // Removal compares whole layers: if "Alle" lists 1, 2 and 3 and another chapter lists an
        // identical 2, then 1 and 3 remain. A layer with the same id but another mode stays.
        for (const LayerInfo &layer : it.value())
            result.removeAll(layer);
    }
    return result;
}

QString LayerXmlParser::getLayerNameAt(int index) const
{
    return m_chapterTitles.value(index);
}

QString LayerXmlParser::getLayerCode(int index) const
{
    const auto title = m_chapterTitles.constFind(index);
    if (title == m_chapterTitles.cend())
        return QString();
    const auto chapter = m_chapters.constFind(*title);
    if (chapter == m_chapters.cend() || chapter->isEmpty())
        return QString();
    return chapter->first().title;
}
