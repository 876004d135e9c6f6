/*
 * Turns the lines of a legend text file into entries with pictures and layout flags. getLegende
 * drives it: each line goes to a parser for its kind, the entry gets its picture and joins the
 * list for that kind, and setLayoutProperty then marks headings and rules. Four lists own the
 * entries, while the combined list repeats pointers from two of them. The current chapter is
 * running state shared by parsing and layout, so both depend on the order of the entries and clear
 * it before they start.
 */
#include "Legende2.h"

#include "ApplicationServices.h"
#include "DirPrimitives.h"
#include "LegendeSVGXmlParser.h"

#include <QByteArray>

namespace {

// Cell size before scaling; the constructor truncates, so at scale 1.5 the cell is 151 by 45.
constexpr int kItemWidth = 101;
constexpr int kItemHeight = 30;

// Stands in a chapter code for a level that is not used.
const QString kEmptyLevel = QStringLiteral("000");
// Entries of this chapter never open a chapter of their own.
const QString kNeutralChapter = QStringLiteral("010");
// A standard or graphics line with this mark in its text column gives no entry.
const QString kDroppedLine = QStringLiteral("[Zeile_entfaellt]");
const QChar kTab = QLatin1Char('\t');

void deleteAll(Legende2::EntryList *list)
{
    // The pointers dangle after this, so the list has to be emptied at once.
    qDeleteAll(*list);
    list->clear();
}

} // namespace

Legende2::Legende2()
    : m_itemSize(int(kItemWidth * ApplicationServices::currentScale()),
                 int(kItemHeight * ApplicationServices::currentScale()))
{
}

Legende2::~Legende2()
{
    resetLists();
    m_container.closeFileContainer();
}

bool Legende2::getLegende(const QString &containerPath, const QString &code)
{
    if (!m_container.openFileContainer(containerPath))
        return false;
    QByteArray bytes;
    if (!m_container.getFileBuffer(QStringLiteral("L_") + code + QStringLiteral(".txt"), &bytes))
        return false;

    m_currentChapter.clear();
    // Done after the text has been read, so a failed read does not cost the entries already held.
    resetLists();

    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    for (QString line : lines) {
        // Lines ending in CR LF keep the CR after the split; it would end up in the last column.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        PsdLayerInfoQt *entry = nullptr;
        EntryList *list = nullptr;
        // Tested on the whole line and before the kind letter, so such a line never reaches
        // processLine.
        if (line.contains(QLatin1String("_M"))) {
            entry = processStringMesswerkzeug(line);
            list = &m_measuringList;
        } else {
            QString kind;
            entry = processLine(&kind, line, code);
            if (kind == QLatin1String("L")) {
                list = &m_legendList;
            } else if (kind == QLatin1String("H")) {
                list = &m_bandList;
            } else if (kind == QLatin1String("G")) {
                list = &m_graphicsList;
                if (entry)
                    entry->isGraphic = true;
            }
        }
        if (!entry)
            continue;
        // An entry with another kind letter has no list to own it and must be deleted here.
        if (!list) {
            delete entry;
            continue;
        }
        const QPixmap picture = m_container.getImageData(entry->name + QStringLiteral(".png"),
                                                         QStringLiteral("png"));
        // The entry is kept without its picture and flagged instead of being dropped.
        if (picture.isNull())
            entry->pictureMissing = true;
        else
            entry->picture = picture;
        list->append(entry);
    }

    setLayoutProperty(&m_legendList);
    setLayoutProperty(&m_bandList);
    setLayoutProperty(&m_graphicsList);

    // Copies pointers, not entries, so later changes to an entry's flags show in the combined list
    // too.
    m_combinedList = m_legendList;
    if (!m_bandList.isEmpty()) {
        // The bands follow the legend entries, so their first heading keeps its top rule.
        m_bandList.first()->firstRow = false;
        m_combinedList += m_bandList;
    }
    m_container.closeFileContainer();
    return true;
}

PsdLayerInfoQt *Legende2::processLine(QString *kind, const QString &line, const QString &code)
{
    if (line.contains(QLatin1String("0Size1")))
        return nullptr;
    const QStringList columns = line.split(kTab);
    if (columns.size() < 2)
        return nullptr;
    QString name = columns.first();
    // With code "ABC", "ABC_020-010-000_L" becomes "020-010-000_L", which splits into the chapter
    // code and the kind "L". Names that do not leave exactly two parts are refused.
    name.remove(code + QLatin1Char('_'));
    const QStringList parts = name.split(QLatin1Char('_'));
    if (parts.size() != 2)
        return nullptr;
    // The kind is reported even if the entry then turns out null; getLegende checks the entry
    // before it uses the list.
    kind->append(parts.at(1));
    if (parts.at(1) == QLatin1String("G"))
        return processStringGrafik(columns);
    return processStringStandard(columns, code);
}

PsdLayerInfoQt *Legende2::processStringStandard(const QStringList &columns, const QString &code)
{
    if (columns.size() != 3 || columns.at(2).contains(kDroppedLine))
        return nullptr;

    QString legendCode = code;
    legendCode.remove(QLatin1String("L_"));
    // With code "ABC", "ABC_020-010-000_L" loses the code and the underscores, leaving
    // "020-010-000L"; dropping the last letter gives "020-010-000".
    QString chapterCode = columns.first();
    chapterCode.remove(legendCode);
    chapterCode.remove(QLatin1Char('_'));
    chapterCode.chop(1);   // the kind letter

    auto *entry = new PsdLayerInfoQt;
    entry->chapterCode = chapterCode;
    // This also moves the current chapter on, but setLayoutProperty works out newChapter again
    // from a cleared state.
    if (!parseChapterCode(entry)) {
        delete entry;
        return nullptr;
    }
    entry->text = LegendeSVGXmlParser::cleanText(columns.at(2));
    entry->name = columns.first();
    entry->layers = columns.at(1).split(QLatin1Char('-'));
    return entry;
}

PsdLayerInfoQt *Legende2::processStringGrafik(const QStringList &columns)
{
    if (columns.size() < 2 || columns.at(1).contains(kDroppedLine))
        return nullptr;
    auto *entry = new PsdLayerInfoQt;
    // Graphics have no chapter code, so the flag is set by hand; a later parseChapterCode fails on
    // the empty code and leaves it alone.
    entry->isChapter = true;
    entry->text = LegendeSVGXmlParser::cleanText(columns.at(1));
    entry->name = columns.first();
    if (columns.size() == 3 && columns.at(2).contains(QLatin1Char(','))) {
        const QStringList numbers = columns.at(2).split(QLatin1Char(','));
        // "12.5,40" gives the point (12.5, 40); a part that is no number counts as 0.
        if (numbers.size() == 2)
            entry->anchorPoint = QPointF(numbers.at(0).toFloat(), numbers.at(1).toFloat());
    }
    return entry;
}

PsdLayerInfoQt *Legende2::processStringMesswerkzeug(const QString &line)
{
    const QStringList columns = line.split(kTab);
    if (columns.isEmpty())
        return nullptr;
    auto *entry = new PsdLayerInfoQt;
    entry->isChapter = true;
    // Three columns are name, layers and text; two are name and text, with no layers set. Any
    // other count still gives an entry, with its name alone.
    if (columns.size() == 3) {
        entry->text = LegendeSVGXmlParser::cleanText(columns.at(2));
        entry->layers = columns.at(1).split(QLatin1Char('-'));
    } else if (columns.size() == 2) {
        entry->text = LegendeSVGXmlParser::cleanText(columns.at(1));
    }
    entry->name = columns.first();
    return entry;
}

bool Legende2::parseChapterCode(PsdLayerInfoQt *entry)
{
    if (!entry)
        return false;
    const QStringList parts = entry->chapterCode.split(QLatin1Char('-'));
    if (parts.size() != 3)
        return false;
    const QString &chapter = parts.at(0);
    // "020-000-000" is a chapter, "020-010-000" a subchapter and "020-010-005" an entry. The flags
    // are set but never cleared, which holds as long as an entry keeps its code.
    if (parts.at(1) == kEmptyLevel && parts.at(2) == kEmptyLevel)
        entry->isChapter = true;
    else if (parts.at(2) == kEmptyLevel)
        entry->isSubchapter = true;
    else
        entry->isEntry = true;

    // The first code parsed sets the current chapter, so it does not count as a change.
    if (m_currentChapter.isEmpty())
        m_currentChapter = chapter;
    // Neutral entries leave newChapter and the current chapter alone: in the order 020, 010, 020
    // the last one opens no new chapter.
    if (chapter != kNeutralChapter) {
        entry->newChapter = chapter != m_currentChapter;
        if (entry->newChapter)
            m_currentChapter = chapter;
    }
    return true;
}

void Legende2::setLayoutProperty(EntryList *list)
{
    if (!list)
        return;
    m_currentChapter.clear();
    int visited = 0;
    PsdLayerInfoQt *previous = nullptr;
    for (PsdLayerInfoQt *entry : *list) {
        // Hidden entries are passed over, so first row and chapter changes are judged by what is
        // shown.
        if (!entry || !entry->visible)
            continue;
        parseChapterCode(entry);
        const bool heading = entry->isChapter || entry->isSubchapter;
        if (visited == 0 && heading) {
            // Takes back the mark from an entry that came first under an earlier choice of layers.
            entry->firstRow = true;
        } else if (visited != 0 && entry->firstRow) {
            entry->firstRow = false;
        } else if (!(visited == 0 && entry->firstRow)) {
            // A rule closes the previous row when this one opens a chapter without a heading.
            PsdLayerInfoQt *above = previous ? previous : entry;
            // If "030-010-005" follows "020-010-005", the second has newChapter set and is no
            // chapter heading, so the first gets the rule.
            above->ruleBelow = entry->newChapter && !entry->isChapter;
        }
        ++visited;
        previous = entry;
    }
}

void Legende2::resetLists()
{
    deleteAll(&m_legendList);
    deleteAll(&m_bandList);
    deleteAll(&m_graphicsList);
    deleteAll(&m_measuringList);
    // These pointers were deleted through the legend and band lists; deleting them again would
    // free them twice.
    m_combinedList.clear();
}

QStringList Legende2::findFiles(const QString &nameFilter, const QString &folder, bool absolute)
{
    return DirPrimitives::findFiles(nameFilter, folder, absolute);
}
