#pragma once

#include "LegendeFileContainer.h"
#include "PsdLayerInfoQt.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

// The legend of one legend code: the tab-separated lines of "L_" + code + ".txt" in the
// map's legend container, each with its picture (the entry's name + ".png") from the same
// container. Lines fall into legend entries ("L"), elevation bands ("H"), graphics ("G")
// and measuring symbols (lines holding "_M"); the legend entries followed by the bands
// form the combined list that the legend page shows.
class Legende2
{
public:
    using EntryList = QList<PsdLayerInfoQt *>;

    Legende2();
    ~Legende2();
    Legende2(const Legende2 &) = delete;
    Legende2 &operator=(const Legende2 &) = delete;

    // Reads the legend of `code` from the container at `containerPath`. False when the
    // container cannot be opened or has no line file for the code; the lists then keep what
    // they held (and the container stays open when only the line file was missing).
    bool getLegende(const QString &containerPath, const QString &code);

    // Builds the entry of one line that is no measuring line and appends its kind letter
    // to `kind`; null when the line gives no entry.
    PsdLayerInfoQt *processLine(QString *kind, const QString &line, const QString &code);
    PsdLayerInfoQt *processStringStandard(const QStringList &columns, const QString &code);
    PsdLayerInfoQt *processStringGrafik(const QStringList &columns);
    PsdLayerInfoQt *processStringMesswerkzeug(const QString &line);

    // Level flags and newChapter from the entry's chapter code "c-s-e"; advances the
    // current chapter. False for a null entry or a code without three parts.
    bool parseChapterCode(PsdLayerInfoQt *entry);
    // firstRow, ruleBelow and newChapter over the visible entries of `list`, again after
    // every change of the shown layers.
    void setLayoutProperty(EntryList *list);
    // Deletes every entry and empties all lists.
    void resetLists();

    // The plain files of `folder` matching `nameFilter`, sorted by name ignoring case: as
    // absolute paths, or as names up to their first dot.
    static QStringList findFiles(const QString &nameFilter, const QString &folder, bool absolute);

    EntryList *legendList() { return &m_legendList; }
    EntryList *bandList() { return &m_bandList; }
    EntryList *graphicsList() { return &m_graphicsList; }
    EntryList *combinedList() { return &m_combinedList; }
    EntryList *measuringList() { return &m_measuringList; }
    // Nominal size of a legend cell at the application's scale.
    QSize itemSize() const { return m_itemSize; }

private:
    QSize m_itemSize;
    LegendeFileContainer m_container;
    EntryList m_legendList;
    EntryList m_bandList;
    EntryList m_graphicsList;
    EntryList m_combinedList;   // the same entries as the legend and band lists; owns nothing
    EntryList m_measuringList;
    QString m_currentChapter;
};
