#pragma once

#include "CQtStandardDialog.h"
#include "CStr.h"
#include "SRavaveParams.h"

#include <QTabWidget>

class CG3D_Engine;
class CQtTabSuche;
class CQtTabSzenen;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSizeGrip;
class QStackedWidget;
class QTableWidget;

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
    QCheckBox *checkBoxInteractions = nullptr;
    QCheckBox *checkBoxProfileActive = nullptr;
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
    QCheckBox *checkNewVersion = nullptr;
    CQtTabSuche *tab = nullptr;
};

// The globe program's main menu: a frameless window of six tabs whose clicks become signals
// to the main widget. It opens on the tab last used, sets its height per tab, folds to its
// title strip and tab bar, and shows its texts in German or English.
class CQtTabDialog : public CQtStandardDialog
{
    Q_OBJECT

public:
    static constexpr int kWidth = 384;
    static constexpr int kMinimizedHeight = 48;
    // The height of each tab, 0 to 5; the size grip shows on the scene and map tabs only.
    static int TabHeight(int index);

    explicit CQtTabDialog(QWidget *parent);
    ~CQtTabDialog() override;

    // Builds the bindings to the parent main widget; `whiteboard` is the whiteboard-interface flag.
    void Init(bool whiteboard, bool primarySchool = false);
    void InitLanguage(ELanguage language);
    void SetLanguage(ELanguage language) override;
    void SetEngine(CG3D_Engine *engine) { mEngine = engine; }
    void TestShowFirstTime();
    // The map list is asked for again on the next visit of the map tab.
    void ResetKartenListe() { mMapsRequested = false; }
    void SetLayersBlocked(bool blocked) { mLayersBlocked = blocked; }

    QTabWidget *GetTabWidget() const { return mUi.tab_1; }
    int CurrentTab() const { return mCurrentTab; }
    QSizeGrip *SizeGrip() const { return mSizeGrip; }
    Ui_CQtTabDialog &Ui() { return mUi; }

    // The scene list is asked for once per run, not per menu.
    static void ResetScenesRequested() { sScenesRequested = false; }

signals:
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
    void SignalSetFocus();
    void SignalShowProfiles(bool on);
    // Shown when the layers tab is chosen while an atlas map hides the layers.
    void SignalShowError(const QString &text);

public slots:
    void SlotCurrentChanged(int index);
    void SlotThisMinimize();
    void SlotClose() { close(); }
    void SlotAlleEbenen();
    void SlotLanguageGer() { emit SignalChangeLanguage(ELANGUAGE_GERMAN); }
    void SlotLanguageEng() { emit SignalChangeLanguage(ELANGUAGE_ENGLISH); }
    void SlotClickedButtonPhy(bool on);
    void SlotClickedButtonSat(bool on);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    // Keeps the size grip in the bottom-right corner.
    void resizeEvent(QResizeEvent *event) override;

private:
    void ConnectToMainWidget();

    Ui_CQtTabDialog mUi;
    QSizeGrip *mSizeGrip = nullptr;
    CG3D_Engine *mEngine = nullptr;
    int mCurrentTab = -1;
    bool mMapsRequested = false;
    bool mLayersBlocked = false;
    bool mLayersOn = true;
    bool mPrimarySchool = false;
    bool mInitialised = false;
    static bool sScenesRequested;
};
