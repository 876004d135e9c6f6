/*
 * Builds the renderer's record array from a layer file and answers how content and label chapters
 * belong together. readLayerFile() has to succeed first; getSKvLayer() then stacks the base layers
 * and the selected chapters in a map keyed by layer id, from which fillRecord() writes one record
 * per id. The two pairing questions read the parser's chapters instead. They share m_keyCache,
 * which holds code keys for one and titles for the other, so resetData() has to come between them.
 */
#include "LayerManager.h"

#include "LayerXmlParser.h"
#include "SKvLayer.h"

#include <QDir>
#include <QRegularExpression>

namespace {

const QString kAllChapter = QStringLiteral("Alle");
const QString kSilentChapter = QStringLiteral("Stumme Karte");
const QString kLabelSuffix = QStringLiteral(" Beschriftung");
const QString kLabelKey = QStringLiteral("_T_");
const QString kContentKey = QStringLiteral("_K_");

constexpr int kKeyPosition = 20;
constexpr int kKeyLength = 7;

// The pairing key of a layer code; empty for codes too short to carry one.
QString pairingKey(const QString &code)
{
    return code.mid(kKeyPosition, kKeyLength);
}

// Codes come from the layer file and become file names: only a plain name may, so that
// no code reaches a picture outside the layer folder.
bool isPlainCode(const QString &code)
{
    // The dot is an allowed character, so "." and ".." need a test of their own below.
    static const QRegularExpression plain(QStringLiteral("\\A[A-Za-z0-9_.-]+\\z"));
    return plain.match(code).hasMatch() && code != QLatin1String(".") && code != QLatin1String("..");
}

} // namespace

LayerManager::LayerManager()
    : m_modeNumbers{{QStringLiteral("ADD"), SKvLayer::ADD},
                    {QStringLiteral("TEXT"), SKvLayer::TEXT},
                    {QStringLiteral("SCHUMM"), SKvLayer::SCHUMM},
                    {QStringLiteral("MULT"), SKvLayer::MULT}}
{
}

LayerManager::~LayerManager()
{
    delete m_parser;
    delete[] m_renderLayers;
}

void LayerManager::setLayerFilePath(const QString &folder)
{
    m_layerFolder = folder;
}

LayerXmlParser *LayerManager::layerXmlParser()
{
    if (!m_parser)
        m_parser = new LayerXmlParser;
    return m_parser;
}

bool LayerManager::readLayerFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    if (path == m_lastLayerFile)
        return m_loaded;
    // The path is noted before the read, so a file that failed is not tried again until another
    // path has been asked for. The layer lists change only on success: after a failure
    // exclusiveList() still answers from the earlier file.
    m_lastLayerFile = path;
    m_loaded = false;
    LayerXmlParser *parser = layerXmlParser();
    if (!parser->readXmlFile(path, QStringLiteral("layers")))
        return false;
    m_allLayers = parser->getLayer(kAllChapter);
    m_silentLayers = parser->getLayer(kSilentChapter);
    m_baseLayers = parser->getSelectableLayer();
    m_loaded = true;
    return true;
}

void LayerManager::stack(const QList<LayerInfo> &layers, QVector<QString> *codes)
{
    for (const LayerInfo &layer : layers) {
        // A later layer with the same id replaces the earlier one, so a selected chapter can
        // override a base layer, while `codes` receives the codes of both.
        m_stackLayers.insert(layer.id.toInt(), layer);   // not a number: 0
        if (!layer.title.isEmpty())
            codes->append(layer.title);
    }
}

void LayerManager::fillRecord(SKvLayer *record, const LayerInfo &layer) const
{
    const QString code = layer.title;
    if (code.isEmpty() || isPlainCode(code)) {
        const QString path = QDir::toNativeSeparators(m_layerFolder + QLatin1Char('/') + code
                                                      + QStringLiteral(".idx"));
        record->SetFile(path.toLocal8Bit().constData());
    } else {
        // A refused code keeps its record, with an empty file name, so the record count still
        // equals the number of stacked ids.
        record->SetFile("");
    }

    record->mixMode = m_modeNumbers.value(layer.mode, SKvLayer::ADD);

    if (layer.hasColor) {
        const QStringList parts = layer.color.split(QLatin1Char(' '));
        // Without exactly three parts rgb stays as constructed; two spaces in a row already make a
        // fourth part. A part of 300 ends up as 44.
        if (parts.size() == 3) {
            // Only the low eight bits of each number count.
            record->rgb.r = static_cast<unsigned char>(parts.at(0).toInt());
            record->rgb.g = static_cast<unsigned char>(parts.at(1).toInt());
            record->rgb.b = static_cast<unsigned char>(parts.at(2).toInt());
        }
    }
}

SKvLayer *LayerManager::getSKvLayer(const QVector<QString> &selection, int *count, QVector<QString> *codes)
{
    if (!m_loaded)
        return nullptr;
    m_stackLayers.clear();
    codes->clear();

    stack(m_silentLayers.isEmpty() ? m_baseLayers : m_silentLayers, codes);
    for (const QString &title : selection)
        stack(layerXmlParser()->getLayer(title), codes);

    if (m_stackLayers.isEmpty())
        return nullptr;

    // Freed only once there are layers to show: the return above must leave the caller's previous
    // array intact.
    delete[] m_renderLayers;
    m_renderLayerCount = m_stackLayers.size();
    m_renderLayers = new SKvLayer[m_renderLayerCount];
    int index = 0;
    for (const LayerInfo &layer : qAsConst(m_stackLayers))
        fillRecord(&m_renderLayers[index++], layer);

    *count = m_renderLayerCount;
    return m_renderLayers;
}

SKvLayer *LayerManager::getSilentSKvLayer(int *count, QVector<QString> *codes)
{
    return getSKvLayer(QVector<QString>(), count, codes);
}

// Counts distinct titles. Indices 0 to count - 1 hold one each, which is what the loops of the
// pairing questions rely on.
int LayerManager::getLayerCount()
{
    return layerXmlParser()->chapters().size();
}

QString LayerManager::getLayerNameAt(int index)
{
    return layerXmlParser()->getLayerNameAt(index);
}

QString LayerManager::getLayerCode(int index)
{
    return layerXmlParser()->getLayerCode(index);
}

QStringList LayerManager::radioList()
{
    return layerXmlParser()->radioChapters();
}

QList<int> LayerManager::exclusiveList() const
{
    QList<int> ids;
    for (const LayerInfo &layer : m_allLayers)
        if (layer.kind == QLatin1String("R"))
            ids.append(layer.id.toInt());
    return ids;
}

// Needed after another layer file has been read, because readLayerFile() leaves the cache alone.
void LayerManager::resetData()
{
    m_keyCache.clear();
}

bool LayerManager::hasTextLayerFromCode(const QString &code, bool *hasLabel, bool *labelOnly)
{
    *hasLabel = false;
    *labelOnly = false;
    if (m_keyCache.isEmpty()) {
        const int chapters = getLayerCount();
        for (int index = 0; index < chapters; ++index) {
            const QString key = pairingKey(getLayerCode(index));
            if (!m_keyCache.contains(key))
                m_keyCache.append(key);
        }
    }

    // With the key "AB_T_CD" the content key is "AB_K_CD": if a chapter has it, the labels get no
    // row of their own. Asked for "AB_K_CD", the answer is true, with `hasLabel` set when
    // "AB_T_CD" is cached.
    const QString key = pairingKey(code);
    if (key.contains(kLabelKey)) {
        const QString content = QString(key).replace(kLabelKey, kContentKey);
        if (!m_keyCache.contains(content)) {
            *labelOnly = true;
            return true;
        }
        return false;
    }
    // Only a content key has a label partner: a key without "_K_" (or an empty one) would
    // otherwise find itself and claim labels that do not exist.
    if (key.contains(kContentKey) && m_keyCache.contains(QString(key).replace(kContentKey, kLabelKey)))
        *hasLabel = true;
    return true;
}

bool LayerManager::hasTextLayer(const QString &name, bool *hasLabel, bool *labelOnly)
{
    *hasLabel = false;
    *labelOnly = false;
    if (m_keyCache.isEmpty()) {
        const int chapters = getLayerCount();
        for (int index = 0; index < chapters; ++index)
            m_keyCache.append(getLayerNameAt(index));
    }

    if (!name.contains(QLatin1String("Beschriftung"))) {
        const QString labels = name + kLabelSuffix;
        int found = 0;
        for (const QString &title : qAsConst(m_keyCache))
            if (title.contains(labels))
                ++found;
        // Titles are compared by substring, and only a single hit counts as the label chapter;
        // none or several leave `hasLabel` false.
        if (found == 1)
            *hasLabel = true;
        return true;
    }

    const QString base = QString(name).remove(kLabelSuffix);
    QStringList matches;
    for (const QString &title : qAsConst(m_keyCache))
        if (title.contains(base))
            matches.append(title);
    // A listed label chapter matches its own base name, so a single hit normally means that no
    // content chapter goes with it. With more hits, only a title equal to the base makes the
    // labels part of a content row.
    if (matches.size() == 1) {
        *labelOnly = true;
        return true;
    }
    if (matches.contains(base))
        return false;
    *labelOnly = true;
    return true;
}
