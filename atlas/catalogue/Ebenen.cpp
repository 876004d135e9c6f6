/*
 * Turns a map's layer description into the rows of the layer panel. ebenenContent drops the old
 * rows, lets the layer manager read the file, makes a row for each usable chapter and sets its
 * boxes from the selection handed in. Two passes over the finished rows then mark the starter
 * layers and the default among the exclusive ones. The rows and the layer manager belong to this
 * object.
 */
#include "Ebenen.h"

#include "LayerManager.h"

#include <QFileInfo>

namespace {
const QString kLabelSuffix = QStringLiteral(" Beschriftung");
const QString kMapPart = QStringLiteral("K");
const QString kTextPart = QStringLiteral("T");
} // namespace

Ebenen::Ebenen()
    : m_layerManager(new LayerManager)
{
}

Ebenen::~Ebenen()
{
    qDeleteAll(m_rows);
    delete m_layerManager;
}

void Ebenen::resetEbenenInfoList()
{
    qDeleteAll(m_rows);
    m_rows.clear();
}

QStringList Ebenen::psdIdList(const QStringList &codes) const
{
    QStringList ids;
    for (const QString &code : codes) {
        // The code "a_b_c_d_e_f_g_h_i" has nine parts and gives "f_g".
        const QStringList parts = code.split(QLatin1Char('_'));
        if (parts.size() >= 9)
            ids.append(parts.at(5) + QLatin1Char('_') + parts.at(6));
    }
    return ids;
}

bool Ebenen::isListShown(const QStringList &list) const
{
    return !m_shownList.isEmpty() && m_shownList == list;
}

QList<EbenenInfo *> *Ebenen::ebenenContent(int *count, const QString &layerFile, const QStringList &shown)
{
    // The old rows go before the file is checked, so row pointers from an earlier call are invalid
    // even when this one returns null.
    resetEbenenInfoList();
    const QFileInfo file(layerFile);
    if (layerFile.isEmpty() || !file.exists())
        return nullptr;

    m_layerManager->setLayerFilePath(file.absolutePath());
    bool exclusiveChosen = false;
    if (m_layerManager->readLayerFile(file.absoluteFilePath())) {
        m_layerManager->resetData();
        const QStringList radio = m_layerManager->radioList();
        const int layers = m_layerManager->getLayerCount();
        *count = layers - 1;

        for (int i = 0; i < layers; ++i) {
            const QString layerName = m_layerManager->getLayerNameAt(i);
            if (layerName == QLatin1String("Alle") || layerName == QLatin1String("Stumme Karte"))
                continue;
            bool hasText = false;
            bool textOnly = false;
            if (!m_layerManager->hasTextLayerFromCode(m_layerManager->getLayerCode(i), &hasText, &textOnly))
                continue;

            auto *row = new EbenenInfo;
            row->hasText = hasText;
            row->textOnly = textOnly;
            row->name = QString(layerName).remove(kLabelSuffix);
            // hasText and textOnly must be set by now: setChecked looks at them and ignores a part
            // the row does not have.
            row->setChecked(kMapPart, true);
            row->setChecked(kTextPart, true);

            const bool isRadio = radio.contains(layerName);
            if (shown.isEmpty()) {
                if (isRadio) {
                    row->exclusive = true;
                    row->setChecked(kMapPart, false);
                    row->setChecked(kTextPart, false);
                }
            } else {
                if (isRadio) {
                    row->exclusive = true;
                    if (row->mapChecked || row->textChecked)
                        exclusiveChosen = true;
                }
                if (!shown.contains(row->name))
                    row->setChecked(kMapPart, false);
                // A separate labelling is listed in the selection under the layer name plus
                // suffix; a label-only row already carries the suffix in its layer name, so that
                // name is looked up unchanged.
                if (row->hasText)
                    row->setChecked(kTextPart, shown.contains(layerName + kLabelSuffix));
                else if (row->textOnly)
                    row->setChecked(kTextPart, shown.contains(layerName));
            }
            m_rows.append(row);
        }
    }

    if (m_starterListe) {
        for (int i = m_rows.size() - 1; i >= 0; --i) {
            EbenenInfo *row = m_rows.at(i);
            if (row->isText() && m_starterListe->contains(row->name + kLabelSuffix))
                row->starterText = true;
            if (!row->textOnly && m_starterListe->contains(row->name))
                row->starterMap = true;
        }
    }

    // Walking backwards and stopping at the first match makes the last exclusive row the default.
    // On a fresh map all exclusive rows were unchecked above, so just this one ends up checked.
    for (int i = m_rows.size() - 1; i >= 0; --i) {
        EbenenInfo *row = m_rows.at(i);
        if (!row->exclusive)
            continue;
        row->exclusiveDefault = true;
        if (!exclusiveChosen) {
            row->setChecked(kMapPart, true);
            row->setChecked(kTextPart, true);
        }
        break;
    }
    return &m_rows;
}
