#pragma once

#include "CMapInfoXml.h"
#include "CQTDialogHelper.h"
#include "CQtStandardDialog.h"
#include "CStr.h"
#include "ELinkMode.h"
#include "EStereoMode.h"
#include "SFlagValue.h"
#include "SMapInfoFile.h"
#include "SRavaveParams.h"
#include "SServerAtlasInfo.h"
#include "SThemenInfo.h"

#include <QTabWidget>

#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class CG3D_Engine;
class CQGL_HRZ_MapsXml;
class CSimpleTableWidget;
struct SHRZ_Context;
class QListWidgetItem;
class CQtTabSuche;
class CQtTabSzenen;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSizeGrip;
class QStackedWidget;
class QAbstractButton;
class QTableWidget;
class QTableWidgetItem;

// The menu's tab widget; its own class so style sheets can address it.
class CQtTabWidget : public QTabWidget
{
    Q_OBJECT

public:
    using QTabWidget::QTabWidget;
};

// The controls of the main menu: the title strip, the six tab pages and what lies on them.
struct Ui_CQtTabDialog {
    void setupUi(QWidget *dialog);
    // The form's own (German) captions, set when built and again on a language change.
    void retranslateUi(QWidget *dialog);

    QLabel *WindowTitle = nullptr;
    QPushButton *hideButton = nullptr;
    QPushButton *closeButton = nullptr;
    CQtTabWidget *tab_1 = nullptr;
    QWidget *tab_Globen = nullptr;
    QRadioButton *radioButtonPhy = nullptr;
    QRadioButton *radioButtonSat = nullptr;
    QRadioButton *radioButtonNight = nullptr;
    QWidget *tab_Legende = nullptr;
    QListWidget *listLegende = nullptr;
    QPushButton *pushButtonAlleAus = nullptr;
    CQtTabSzenen *tab_Szenen = nullptr;
    QWidget *tab_Karten = nullptr;
    QLabel *labelMapTheme = nullptr;
    QComboBox *themenBox = nullptr;
    QLabel *labelSelectAtlas = nullptr;
    QComboBox *atlasBox = nullptr;
    QLabel *labelSelectAtlasLand = nullptr;
    QComboBox *atlasBoxLand = nullptr;
    QRadioButton *sortAlpha = nullptr;
    QRadioButton *sortPage = nullptr;
    QStackedWidget *stackedWidget = nullptr;
    QTableWidget *VelmoraMapsTableWidgetA = nullptr;
    QTableWidget *VelmoraMapsTableWidgetB = nullptr;
    QWidget *tab_Opt = nullptr;
    QGroupBox *groupBoxInteract = nullptr;
    QCheckBox *checkBoxInteractions = nullptr;
    QRadioButton *radioButtonInterSearchengine = nullptr;
    QRadioButton *radioButtonInterLexicon = nullptr;
    QRadioButton *radioButtonInterWeather = nullptr;
    QRadioButton *radioButtonInterMap = nullptr;
    QGroupBox *groupBoxProfiles = nullptr;
    QCheckBox *checkBoxProfileActive = nullptr;
    QRadioButton *radioButtonProfile100p = nullptr;
    QRadioButton *radioButtonProfile200p = nullptr;
    QRadioButton *radioButtonProfile300p = nullptr;
    QRadioButton *radioButtonProfile400p = nullptr;
    QGroupBox *groupBoxSprache = nullptr;
    QRadioButton *radioButtonLangGer = nullptr;
    QRadioButton *radioButtonLangEng = nullptr;
    QPushButton *pushButtonSaveScreen = nullptr;
    QPushButton *pushButtonPrintScreen = nullptr;
    QCheckBox *checkBoxHalo = nullptr;
    QCheckBox *checkBoxCross = nullptr;
    QCheckBox *checkBoxSterne = nullptr;
    QCheckBox *checkBoxMauszeiger = nullptr;
    QRadioButton *radioButtonWhiteboardScheme = nullptr;
    QRadioButton *radioButtonDesktopScheme = nullptr;
    QRadioButton *radioButtonInterChangeTown = nullptr;
    QPushButton *pushButtonBundesland = nullptr;
    QCheckBox *checkNewVersion = nullptr;
    CQtTabSuche *tab = nullptr;
};

// The globe program's main menu: a frameless window of six tabs whose clicks become signals
// to the main widget. It opens on the tab last used, sets its height per tab, folds to its
// title strip and tab bar, and shows its texts in German or English.
class CQtTabDialog : public CQtStandardDialog, public CQTDialogHelper
{
    Q_OBJECT

public:
    static constexpr int kWidth = 384;
    static constexpr int kMinimizedHeight = 48;
    // The rows of the layer list; the last one carries no check box.
    static constexpr int kLayerRows = 23;
    // The height of each tab, 0 to 5; the size grip shows on the scene and map tabs only.
    static int TabHeight(int index);

    explicit CQtTabDialog(QWidget *parent);
    ~CQtTabDialog() override;

    // Builds the bindings to the parent main widget; the context is read for the
    // whiteboard interface and where the user's scenes are kept.
    void Init(const SHRZ_Context *context);
    void InitLanguage(ELanguage language);
    void SetLanguage(ELanguage language) override;
    // The engine, the map-XML client and the globe server's host, set after Init.
    void SetEngine(CG3D_Engine *engine) { mEngine = engine; }
    void SetMapsXml(CQGL_HRZ_MapsXml *client) { mMapsXml = client; }
    void SetServerName(const std::string &host) { mServerName = host; }
    // Opens the tab of the last run (the map tab the first time) when the menu does not show it yet.
    void TestShowFirstTime();
    // Gives the menu, before a showing that opens another tab, that tab's height: it is centred
    // at the height it is shown with, not at the globe tab's it was made with, which left it
    // hanging below the centre and, on a low screen, past the bottom edge.
    void FitOpeningTab();
    void InitStyleSheets() { InitMainStylesheet(); }
    void SetButtonColors();

    QTabWidget *GetTabWidget() const { return mUi.tab_1; }
    QWidget *GetTabWidget(int index) const { return mUi.tab_1->widget(index); }
    int CurrentTab() const { return mCurrentTab; }
    QSizeGrip *SizeGrip() const { return mSizeGrip; }
    Ui_CQtTabDialog &Ui() { return mUi; }

    // The scene list is asked for once per run, not per menu.
    static void ResetScenesRequested() { sScenesRequested = false; }

    // --- Textures and layers (CQtTabDialogLayers.cpp) ----------------------------------------

    void InitLegende();
    // Item i gets texts[i], up to the first null entry or the last item.
    void SetLegendeText(const char *const *texts);
    void SetLandscape(ELandscape landscape);
    // The day-and-night view ended: the texture button of the engine's base texture.
    void EndNightMode();
    // Switches the checked layers off and remembers them, or the remembered ones on again.
    void ClearSelectedItems(bool off);
    // Checks the layer's item or control and switches the layer on in the engine.
    void SetLegendeButton(int number);
    QListWidgetItem *UnsetLegendeButton(int number);
    QListWidgetItem *SearchItemType(int number) const;
    void InitLegendeButtons(const std::vector<int> &numbers);
    void SetButtons(const std::set<SFlagValue> &flags);
    void SetLegendeTowns();
    void DisableLegende();
    void EnableLegende();
    void SetLayersBlocked(bool blocked) { mLayersBlocked = blocked; }
    bool LayersBlocked() const { return mLayersBlocked; }

    // --- Atlases and atlas maps (CQtTabDialogMaps.cpp) ---------------------------------------

    // Fills the atlas box; the first atlas code of the server's order, or 0.
    unsigned InitAtlasListe(const std::vector<unsigned> *codes);
    void FillMapTable(int maxRows);
    // Starts the next waiting layer variant in the next document slot; with none waiting the
    // slot counter and the engine's active document are reset.
    void TestMapQueue();
    void GetAllMapsInfo();
    void TestSegInfoQueue();
    bool ActivateMapByKmzFile(const std::string &kmz);
    // Activates again the map last asked for by its KMZ name.
    bool ReloadLastKMZFile();
    void LastMapTableClicked() { MapTableClicked(sLastRow, sLastColumn); }
    void MapTableClicked(int row, int column);
    // The map list is asked for again on the next visit of the map tab.
    void ResetKartenListe() { mMapsRequested = false; }
    void ApplyThemenListe();
    bool FillVelmora2LandList(unsigned code);
    void DisableHeaderHighlightSelections();
    void SetMaptableFocusLeft(int row);
    QTableWidgetItem *GetCell(int row, int column);
    int GetPageNum(int index) const;
    // The map activated last: a copy of its record, so it stays valid when the map list is
    // replaced; none after FillMapTable.
    const CMapInfoXml *CurrentMap() const { return mCurrentMap ? &*mCurrentMap : nullptr; }
    // Its index in MapInfoVec(), or -1.
    int CurrentMapIndex() const { return mCurrentMapIndex; }
    const std::vector<CMapInfoXml> &MapInfoVec() const { return mMapInfoVec; }
    const std::deque<int> &MapLoadDeque() const { return mMapLoadDeque; }
    const std::deque<SMapInfoFile> &SegInfoDeque() const { return mSegInfoDeque; }
    static int DocumentCounter() { return sDocumentCounter; }
    static const std::string &LastKmzFile() { return sLastKmzFile; }
    // The map table's label of a map: page-figure, the variant's letter, " (r)" for the
    // regional part.
    static QString MapLabel(const CMapInfoXml &map);

    // --- Options, profiles and language (CQtTabDialogOptions.cpp) ----------------------------

    void SetInteractionLink(int link);
    void EnableRedMode();
    void SwitchProfiles(bool on);
    bool SetProfileButton(int n);
    void ActivateProfileSwitch(bool on);
    void GrundschulModus();

signals:
    void SignalActivateMapsDialog(bool on);
    void SignalClickLegendeButton(int buttonId, bool on);
    void SignalSetRavaveTextur(ELandscape landscape);
    void SignalSetProfileScale(float scale);
    void SignalChangeLanguage(ELanguage language);
    void SignalSetEngineFlag(int flag, bool on);
    void SignalDisableKeyboard();
    void SignalUpdateDraw();
    void SignalEigeneSzenen();
    void SignalReduzurUvevev();
    void SignalActivateMaps();
    void SignalMapControlDialog(CMapInfoXml *map);
    void SignalSetAtlascode(unsigned int atlasCode, unsigned int atlasListCode);
    void SignalSetFocus();
    void SignalSwitchStereoMode(EStereoMode mode);
    void SignalSetInteractions(ELinkMode mode);
    void SignalShowProfiles(bool on);

public slots:
    void SlotCurrentChanged(int index);
    void SlotThisMinimize();
    void SlotClose() { close(); }

    void SlotClickedButtonPhy(bool on);
    void SlotClickedButtonSat(bool on);
    void SlotItemActivated(QListWidgetItem *item);
    void SlotAlleEbenen();

    void SlotAtlasActivated(int index);
    void SlotAtlasLandActivated(int index);
    void SlotThemaActivated(int index);
    void SlotSortPage(bool clicked);
    void SlotSortAlpha(bool clicked);
    void SlotMapTableHeaderClicked(int section);
    void SlotTableCellClicked(int row, int column);
    void SlotItemSelectionChanged();

    void SlotHaloClicked(bool on) { emit SignalSetEngineFlag(42, on); }
    void SlotCrossClicked(bool on) { emit SignalSetEngineFlag(43, on); }
    void SlotSterneClicked(bool on) { emit SignalSetEngineFlag(44, on); }
    void SlotMauszeiger(bool on);
    void SlotNewVersion(bool on);
    bool SlotProfileScale100p(bool) { return ProfileScaleClicked(1.0f); }
    bool SlotProfileScale200p(bool) { return ProfileScaleClicked(2.0f); }
    bool SlotProfileScale300p(bool) { return ProfileScaleClicked(3.0f); }
    bool SlotProfileScale400p(bool) { return ProfileScaleClicked(4.0f); }
    void SlotInterLexicon(bool) { emit SignalSetInteractions(ELINKMODE_LEXICON); }
    void SlotInterSearchEngine(bool) { emit SignalSetInteractions(ELINKMODE_SEARCHENGINE); }
    void SlotInterMap(bool) { emit SignalSetInteractions(ELINKMODE_TOWNMAP); }
    void SlotInterWeather(bool) { emit SignalSetInteractions(ELINKMODE_WEATHER); }
    void SlotInterChangeTown(bool) { emit SignalSetInteractions(ELINKMODE_CHANGETOWN); }
    void SlotLanguageGer();
    void SlotLanguageEng();
    void SlotStereoRedCyan(bool) { emit SignalSwitchStereoMode(ESTEREO_ANAGLYPH); }
    void SlotStereoOff(bool) { emit SignalSwitchStereoMode(ESTEREO_OFF); }
    // Bound by object name when the form is built; nothing to do.
    void on_radioButtonProfile300p_clicked() {}
    void on_checkBoxProfileActive_clicked() {}

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    // Keeps the size grip in the bottom-right corner.
    void resizeEvent(QResizeEvent *event) override;

private:
    // The tab a showing opens: the one stored at the last change, else the map tab.
    static int OpeningTab();
    void ConnectToMainWidget();
    void ConnectOwnControls();
    void InitMapTable();
    // The interface text of a row of the layer list.
    static unsigned LayerTextId(int row);
    // The map shown by a click or by its KMZ name: the control window, its segment list,
    // the layers greyed and its further variants queued.
    void ActivateMap(int index);
    bool ProfileScaleClicked(float scale);
    QList<QAbstractButton *> ProfileScaleButtons() const;
    QTableWidget *CurrentTable() const;

    Ui_CQtTabDialog mUi;
    QSizeGrip *mSizeGrip = nullptr;
    const SHRZ_Context *mContext = nullptr;
    CG3D_Engine *mEngine = nullptr;
    CQGL_HRZ_MapsXml *mMapsXml = nullptr;
    std::string mServerName;
    int mCurrentTab = -1;
    bool mMapsRequested = false;
    bool mLayersBlocked = false;
    bool mLayersOn = true;
    QList<QListWidgetItem *> mRememberedLayers;

    std::vector<CMapInfoXml> mMapInfoVec;
    std::vector<SThemenInfo> mThemen;
    std::vector<SServerAtlasInfo> mAtlasRecords;
    std::vector<SServerAtlasInfo> mCountryRecords;
    std::optional<CMapInfoXml> mCurrentMap;
    int mCurrentMapIndex = -1;
    std::deque<int> mMapLoadDeque;
    std::deque<SMapInfoFile> mSegInfoDeque;
    std::unique_ptr<CSimpleTableWidget> mMapTable;

    static bool sScenesRequested;
    static int sDocumentCounter;
    static int sLastRow;
    static int sLastColumn;
    static bool sMapClickBusy;
    static std::string sLastKmzFile;
};
