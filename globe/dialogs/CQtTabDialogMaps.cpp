// The main menu's map tab: the atlas editions, the map table with its topic filter and
// sorting, a map's activation, and the two queues that load its further layer variants and
// the outlines of every map of the list, one request at a time.
#include "CQtTabDialog.h"

#include "CG3D_Engine.h"
#include "CG3D_TableWidgetItem.h"
#include "CQGL_HRZ_MapsXml.h"
#include "CQtTabSzenen.h"
#include "CSimpleTableWidget.h"
#include "GlobalBoxes.h"
#include "NStringTool.h"
#include "RavaveViewFlags.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>

#include <algorithm>

// Number of the engine document that the current load goes into: 0 for the chosen map, then 1, 2
// and so on for its variants, counted up by TestMapQueue().
int CQtTabDialog::sDocumentCounter = 0;
int CQtTabDialog::sLastRow = 0;
int CQtTabDialog::sLastColumn = 0;
// Set while MapTableClicked() does its work, so that a nested click does not start a second
// activation.
bool CQtTabDialog::sMapClickBusy = false;
// Written before the map is looked up, so ReloadLastKMZFile() can repeat a request that found no
// map in the list at the time.
std::string CQtTabDialog::sLastKmzFile;

namespace {
const int kMapColumnWidths[] = {50, 300};
}

// Wraps table A and connects the tab's controls. The connections are made by name and checked at
// run time, so a renamed slot still compiles but no longer reacts. Calling this twice would make
// the slots run twice.
void CQtTabDialog::InitMapTable()
{
    mMapTable = std::make_unique<CSimpleTableWidget>(this);
    mMapTable->Init(mUi.VelmoraMapsTableWidgetA);
    connect(mUi.atlasBox, SIGNAL(activated(int)), this, SLOT(SlotAtlasActivated(int)));
    connect(mUi.atlasBoxLand, SIGNAL(activated(int)), this, SLOT(SlotAtlasLandActivated(int)));
    connect(mUi.themenBox, SIGNAL(activated(int)), this, SLOT(SlotThemaActivated(int)));
    connect(mUi.sortAlpha, SIGNAL(clicked(bool)), this, SLOT(SlotSortAlpha(bool)));
    connect(mUi.sortPage, SIGNAL(clicked(bool)), this, SLOT(SlotSortPage(bool)));
    connect(mUi.VelmoraMapsTableWidgetA->horizontalHeader(), SIGNAL(sectionClicked(int)), this,
            SLOT(SlotMapTableHeaderClicked(int)));
    DisableHeaderHighlightSelections();
    mUi.VelmoraMapsTableWidgetA->verticalHeader()->hide();
    mUi.VelmoraMapsTableWidgetB->verticalHeader()->hide();
    // Marks the button but sorts nothing, since setChecked() does not emit clicked().
    mUi.sortPage->setChecked(true);
}

// Builds the label from page, map number, variant letter and part. Page 12, map 3 gives "12-3";
// with variant 2 the letter is 'a' + 2 - 1, so "12-3b"; part 1 makes it "12-3b (r)". A variant of
// 0 or less adds no letter.
QString CQtTabDialog::MapLabel(const CMapInfoXml &map)
{
    QString label = map.mVariant <= 0
                        ? QStringLiteral("%1-%2").arg(map.mPage).arg(map.mMap)
                        : QStringLiteral("%1-%2%3").arg(map.mPage).arg(map.mMap).arg(QChar('a' + map.mVariant - 1));
    if (map.mPart == 1)
        label += QStringLiteral(" (r)");
    return label;
}

// Refills the atlas box from the given codes, without duplicates and in the engine's order, and
// returns the first sorted code. The result is 0 for a null list, an empty one or a missing
// engine.
unsigned CQtTabDialog::InitAtlasListe(const std::vector<unsigned> *codes)
{
    mUi.atlasBox->clear();
    mUi.atlasBoxLand->clear();
    mUi.atlasBoxLand->setEnabled(false);
    mUi.labelSelectAtlasLand->setEnabled(false);
    mAtlasRecords.clear();
    mCountryRecords.clear();
    if (!codes)
        return 0;
    std::vector<unsigned> unique;
    for (unsigned code : *codes)
        if (std::find(unique.begin(), unique.end(), code) == unique.end())
            unique.push_back(code);
    std::vector<unsigned> sorted;
    if (mEngine)
        mEngine->SortAtlasVec(unique, sorted);
    const unsigned first = sorted.empty() ? 0 : sorted.front();
    FillVelmora2LandList(first);
    // The engine is used unchecked here because sorted can hold codes only if an engine filled it.
    for (unsigned code : sorted) {
        SServerAtlasInfo info;
        if (!mEngine->GetAtlasInfo(code, info))
            continue;
        // Box entry and record are added as a pair, and a code without info adds neither.
        // SlotAtlasActivated() uses the box index directly on mAtlasRecords, so the two must stay
        // parallel.
        mUi.atlasBox->addItem(QString::fromUtf8(info.mName.c_str()));
        mAtlasRecords.push_back(info);
    }
    return first;
}

bool CQtTabDialog::FillVelmora2LandList(unsigned)
{
    mUi.atlasBoxLand->clear();
    mCountryRecords.clear();
    return false;
}

// Reloads the map records and rebuilds the table with at most maxRows rows; 0 or less leaves it
// empty. The current map is dropped first, because its index refers to the old list.
void CQtTabDialog::FillMapTable(int maxRows)
{
    mMapInfoVec.clear();
    mThemen.clear();
    mCurrentMap.reset();
    mCurrentMapIndex = -1;
    if (mEngine) {
        mEngine->GetMapInfoXml(mMapInfoVec);
        mEngine->CreateThemenSetXml(mMapInfoVec, mThemen);
    }
    ApplyThemenListe();
    mMapTable->Clear();
    SetBackgroundColor(this);

    QTableWidget *table = mUi.VelmoraMapsTableWidgetA;
    table->setHorizontalHeaderLabels({QStringLiteral("Seite"), QStringLiteral("Kartenname")});
    mMapTable->SetColumnWidths(kMapColumnWidths);
    // Table B stands in while A is refilled.
    mUi.stackedWidget->setCurrentIndex(1);
    // Paints at once, so table B is visible before the loop below keeps the event loop waiting.
    repaint();

    int row = 0;
    for (int i = 0; maxRows > 0 && i < int(mMapInfoVec.size()) && row < maxRows; ++i) {
        const CMapInfoXml &map = mMapInfoVec[size_t(i)];
        // Records without a KMZ file and grouped ones get no row, so row and record numbers drift
        // apart. If record 1 is grouped, rows 0 and 1 hold records 0 and 2.
        if (!map.mHasKmz || map.mGrouped)
            continue;
        // The cell stores the record index i, not the row. That keeps the way back to mMapInfoVec
        // intact after sorting and skipped records.
        mMapTable->SetItem(row, 0, i, MapLabel(map));
        mMapTable->SetItem(row, 1, i,
                           QString::fromUtf8(NStringTool::ShortenUtf8(map.mTitle, "...", 48).c_str()));
        mMapTable->setVerticalHeaderItem(row, nullptr);
        ++row;
    }
    mUi.stackedWidget->setCurrentIndex(0);
    table->horizontalHeader()->show();
    SetLanguage(mLanguage);
}

// In German and English the entry for all themes comes first, which puts theme i at box index i +
// 1; SlotThemaActivated() subtracts that 1 again.
void CQtTabDialog::ApplyThemenListe()
{
    if (mThemen.empty())
        return;
    mUi.themenBox->clear();
    if (mLanguage == ELANGUAGE_GERMAN)
        mUi.themenBox->addItem(QStringLiteral("Alle"));
    else if (mLanguage == ELANGUAGE_ENGLISH)
        mUi.themenBox->addItem(QStringLiteral("All"));
    for (const SThemenInfo &theme : mThemen)
        mUi.themenBox->addItem(QString::fromUtf8(theme.mName.c_str()));
}

// Translates the box index into an atlas code. An index outside the records, such as -1 for no
// selection, is ignored.
void CQtTabDialog::SlotAtlasActivated(int index)
{
    if (index < 0 || index >= int(mAtlasRecords.size()))
        return;
    const unsigned code = mAtlasRecords[size_t(index)].mAtlasCode;
    FillVelmora2LandList(code);
    emit SignalSetAtlascode(code, code);
}

void CQtTabDialog::SlotAtlasLandActivated(int index)
{
    if (index < 0 || index >= int(mCountryRecords.size()))
        return;
    const unsigned code = mCountryRecords[size_t(index)].mAtlasCode;
    emit SignalSetAtlascode(code, code);
}

// Filters by hiding rows, so cells, record indices and sorting stay untouched. Index 0 shows all
// rows; index 3 stands for mThemen[2] and leaves visible the rows whose page is in that theme's
// page set.
void CQtTabDialog::SlotThemaActivated(int index)
{
    QTableWidget *table = mUi.VelmoraMapsTableWidgetA;
    const int rows = table->rowCount();
    if (index <= 0) {
        for (int row = 0; row < rows; ++row)
            table->showRow(row);
        return;
    }
    if (index - 1 >= int(mThemen.size()))
        return;
    const SThemenInfo &theme = mThemen[size_t(index - 1)];
    for (int row = 0; row < rows; ++row) {
        auto *item = static_cast<CG3D_TableWidgetItem *>(mMapTable->GetItem(row, 1));
        // The page comes from the record, not from the label text. A row without a cell counts as
        // page 0.
        const int page = item ? GetPageNum(item->mIndex) : 0;
        table->setRowHidden(row, theme.mPages.count(page) == 0);
    }
}

void CQtTabDialog::SlotSortPage(bool clicked)
{
    if (!clicked)
        return;
    // The static sort mode is set before sortItems(), which sorts immediately; set afterwards, it
    // would come too late for this click.
    CSimpleTableWidget::SetNumSort(true);
    mUi.VelmoraMapsTableWidgetA->sortItems(0, Qt::AscendingOrder);
}

void CQtTabDialog::SlotSortAlpha(bool clicked)
{
    if (!clicked)
        return;
    CSimpleTableWidget::SetNumSort(false);
    mUi.VelmoraMapsTableWidgetA->sortItems(1, Qt::AscendingOrder);
}

void CQtTabDialog::SlotMapTableHeaderClicked(int section)
{
    if (section == 0)
        SlotSortPage(true);
    else if (section == 1)
        SlotSortAlpha(true);
    DisableHeaderHighlightSelections();
}

void CQtTabDialog::DisableHeaderHighlightSelections()
{
    mUi.VelmoraMapsTableWidgetA->horizontalHeader()->setHighlightSections(false);
    mUi.VelmoraMapsTableWidgetA->verticalHeader()->setHighlightSections(false);
}

// Table belonging to the open tab: scenes on tab 2, maps on tab 3, nullptr on the others. Callers
// must expect the null.
QTableWidget *CQtTabDialog::CurrentTable() const
{
    if (mCurrentTab == 2)
        return mUi.tab_Szenen->sceneTable;
    if (mCurrentTab == 3)
        return mUi.VelmoraMapsTableWidgetA;
    return nullptr;
}

// Shared entry for clicks in the scene and the map table. The focus signal and the clearing of the
// relief scale flag come before the tab decides which handler gets the cell.
void CQtTabDialog::SlotTableCellClicked(int row, int column)
{
    emit SignalSetFocus();
    if (mEngine)
        mEngine->ClrFlag(EG3D_FLAG_RELIEFSCALE);
    if (mCurrentTab == 2)
        mUi.tab_Szenen->SceneTableClicked(row, column);
    else if (mCurrentTab == 3)
        MapTableClicked(row, column);
}

void CQtTabDialog::SlotItemSelectionChanged()
{
    QTableWidget *table = CurrentTable();
    if (!table)
        return;
    const QList<QTableWidgetItem *> selected = table->selectedItems();
    // A selection moved by the keyboard onto a map label acts as a click on it.
    if (!selected.isEmpty() && selected.front()->column() == 0)
        SlotTableCellClicked(selected.front()->row(), 0);
}

void CQtTabDialog::SetMaptableFocusLeft(int row)
{
    mMapTable->SetCurrentCell(row, 0);
    mUi.VelmoraMapsTableWidgetA->setCurrentCell(row, 0);
    mUi.VelmoraMapsTableWidgetB->setCurrentCell(row, 0);
}

QTableWidgetItem *CQtTabDialog::GetCell(int row, int column)
{
    return mMapTable->GetItem(row, column);
}

// Page of a map record, or 0 if the index lies outside the current list.
int CQtTabDialog::GetPageNum(int index) const
{
    return index >= 0 && index < int(mMapInfoVec.size()) ? mMapInfoVec[size_t(index)].mPage : 0;
}

// Starts a map from a table click. The engine's document maps are cleared and document 0 selected
// before ActivateMap(), so the chosen map loads into 0 and its variants follow from 1. This
// clearing also happens when the cell leads to no valid record.
void CQtTabDialog::MapTableClicked(int row, int column)
{
    sLastRow = row;
    sLastColumn = column;
    // A click that arrives while one is handled (through a signal of its own work) only
    // leaves its cell behind.
    if (sMapClickBusy)
        return;
    const int index = mMapTable->GetIndex(row, column);
    sMapClickBusy = true;
    sDocumentCounter = 0;
    if (mEngine) {
        mEngine->ClearDocumentMaps();
        mEngine->SetActDocument(0);
    }
    if (index >= 0 && index < int(mMapInfoVec.size()))
        ActivateMap(index);
    if (index >= 0)
        repaint();
    // No path between setting the flag and this line returns early. A return added there would
    // leave the flag set and block later map clicks.
    sMapClickBusy = false;
}

// Activates the first map with this KMZ name, with the same document reset as a table click.
// Returns false, with the engine untouched, if the list has no such map.
bool CQtTabDialog::ActivateMapByKmzFile(const std::string &kmz)
{
    sLastKmzFile = kmz;
    const auto found = std::find_if(mMapInfoVec.begin(), mMapInfoVec.end(),
                                    [&](const CMapInfoXml &map) { return map.mKmzName == kmz; });
    if (found == mMapInfoVec.end())
        return false;
    sDocumentCounter = 0;
    if (mEngine) {
        mEngine->ClearDocumentMaps();
        mEngine->SetActDocument(0);
    }
    ActivateMap(int(found - mMapInfoVec.begin()));
    return true;
}

bool CQtTabDialog::ReloadLastKMZFile()
{
    // The argument refers to sLastKmzFile itself; the assignment in the called method then copies
    // the string onto itself and changes nothing.
    return ActivateMapByKmzFile(sLastKmzFile);
}

// Makes a record the current map, requests its file and queues its variants. The index is not
// checked here: both callers make sure it lies within mMapInfoVec.
void CQtTabDialog::ActivateMap(int index)
{
    // The menu and the atlas-map window keep copies: the map list is replaced whenever
    // another atlas is chosen, and the record's XML node belongs to the engine's document.
    mCurrentMapIndex = index;
    mCurrentMap = mMapInfoVec[size_t(index)];
    mCurrentMap->mElement = nullptr;
    // Copied before the signal goes out. A directly connected slot that led to FillMapTable()
    // would reset mCurrentMap, and reading the name or variants from it afterwards would fail.
    const std::string kmz = mCurrentMap->mKmzName;
    const std::vector<int> variants = mCurrentMap->mVariants;
    // The receiver gets a pointer into this dialog's copy. It holds until the map table is
    // refilled, and the next activation overwrites the record behind it.
    emit SignalMapControlDialog(&*mCurrentMap);
    if (mMapsXml) {
        mMapsXml->KartenAus();
        mMapsXml->GetSeglist(mServerName.c_str(), kmz.c_str(), true);
    }
    DisableLegende();
    if (variants.empty()) {
        ActivateProfileSwitch(true);
        return;
    }
    // Replaces whatever was left from an earlier map. Nothing is requested yet; TestMapQueue()
    // takes one entry per call.
    mMapLoadDeque.assign(variants.begin(), variants.end());
}

// Loads the next variant into a document of its own. With variants 7 and 9, the first call loads
// map 7 into document 1, the second map 9 into document 2, and the third finds the queue empty and
// resets counter and engine.
void CQtTabDialog::TestMapQueue()
{
    if (mMapLoadDeque.empty()) {
        sDocumentCounter = 0;
        if (mEngine)
            mEngine->ResetActDocument();
        return;
    }
    ++sDocumentCounter;
    if (mEngine)
        mEngine->SetActDocument(sDocumentCounter);
    const int index = mMapLoadDeque.front();
    // Removed before it is checked, so an index outside the list is dropped and cannot hold up the
    // entries behind it.
    mMapLoadDeque.pop_front();
    if (index < 0 || index >= int(mMapInfoVec.size()) || !mMapsXml)
        return;
    mMapsXml->GetSeglist(mServerName.c_str(), mMapInfoVec[size_t(index)].mKmzName.c_str(), false);
}

void CQtTabDialog::GetAllMapsInfo()
{
    // Without this return, TestSegInfoQueue() would find an empty queue and report loaded data
    // though nothing was requested.
    if (mMapInfoVec.empty())
        return;
    for (const CMapInfoXml &map : mMapInfoVec) {
        SMapInfoFile file;
        file.mTheme = map.mTheme;
        file.mTitle = map.mTitle;
        file.mKmzFile = map.mKmzName;
        mSegInfoDeque.push_back(file);
    }
    TestSegInfoQueue();
}

// Sends one waiting request per call. The message appears on the call after the last accepted
// request: with two maps, calls one and two send, and call three reports.
void CQtTabDialog::TestSegInfoQueue()
{
    if (mSegInfoDeque.empty()) {
        GlobalShowError(QStringLiteral("MapInfo-Daten wurden geladen"));
        return;
    }
    // A request the client refuses stays first and goes again with the next call.
    if (mMapsXml && mMapsXml->GetSeglistInfo(mServerName.c_str(), mSegInfoDeque.front()))
        mSegInfoDeque.pop_front();
}
