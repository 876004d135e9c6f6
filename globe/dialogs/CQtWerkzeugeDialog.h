#pragma once

#include "CQTDialogHelper.h"
#include "CQtStandardDialog.h"
#include "CStr.h"
#include "DialogTitleStrip.h"
#include "EModifyMode.h"
#include "ESymbolType.h"
#include "ETabToolPage.h"
#include "EToolMode.h"

class CG3D_SymbolTable;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QLineEditFocus;

// The controls of the tools dialog: the title strip, the six pages and what lies on them.
struct Ui_CQtWerkzeugeDialog {
    void setupUi(QWidget *dialog);
    // The form's own (German) captions, set when built and again on a language change.
    void retranslateUi(QWidget *dialog);

    QWidget *widget1 = nullptr;
    QWidget *widget = nullptr;
    QWidget *widget_2 = nullptr;
    DialogTitleStrip title;
    QTabWidget *tabWidget = nullptr;

    QWidget *widget_4 = nullptr; // the cursor page has no controls
    QWidget *tab_2 = nullptr;
    QLabel *labelStaerke = nullptr;
    QPushButton *buttonStrich[6] = {};
    QFrame *line_1 = nullptr;
    QLabel *labelArt = nullptr;
    QPushButton *buttonDrawPen = nullptr;
    QPushButton *buttonDrawLine = nullptr;
    QPushButton *buttonDrawPolyline = nullptr;
    QPushButton *buttonDrawPenFill = nullptr;
    QPushButton *buttonDrawLineFill = nullptr;
    QFrame *line_2 = nullptr;
    QLabel *labelToolColor = nullptr;
    QComboBox *comboBoxColor = nullptr;
    QLabel *labelToolTransparency = nullptr;
    QComboBox *comboBoxTransparency = nullptr;
    QFrame *line_3 = nullptr;
    QPushButton *pushButtonDeleteLastLine = nullptr;
    QPushButton *pushButtonFinishPolyline = nullptr;
    QLabel *labelMoveObjectHint = nullptr;
    QLabel *labelSmartboardHinweis1 = nullptr;
    QLabel *labelSmartboardHinweis2 = nullptr;

    QWidget *tab_3 = nullptr;
    QPushButton *pushButtonNeueMessung = nullptr;
    QCheckBox *checkBoxGrosskreis = nullptr;
    QGroupBox *groupBoxEinheiten = nullptr;
    QRadioButton *radioButtonKilometer = nullptr;
    QRadioButton *radioButtonMeilen = nullptr;

    QWidget *tab_4 = nullptr;
    QGroupBox *groupBoxTextRotation = nullptr;
    QPushButton *buttonRotateLeft = nullptr;
    QPushButton *buttonRotateRight = nullptr;
    QGroupBox *groupBoxTextSize = nullptr;
    QPushButton *buttonScaleMinus = nullptr;
    QPushButton *buttonScalePlus = nullptr;
    QPushButton *pushButtonDeleteLastText = nullptr;
    QGroupBox *groupBoxEnterText = nullptr;
    QLineEditFocus *lineEditUserText = nullptr;
    QPushButton *pushButtonUserText = nullptr;
    QLabel *labelSymbolText_3 = nullptr;

    QWidget *tab_5 = nullptr;
    QComboBox *comboBoxSymbolSelect = nullptr;
    QListWidget *listSymbols = nullptr;

    QWidget *tab_6 = nullptr;
    QLabel *labelLoeschenAuswahl = nullptr;
    QCheckBox *checkBoxLoeschenZeichnungen = nullptr;
    QCheckBox *checkBoxLoeschenTexte = nullptr;
    QCheckBox *checkBoxLoeschenObjekte = nullptr;
    QCheckBox *checkBoxLoeschenSelected = nullptr;
    QPushButton *pushButtonLoeschen = nullptr;
};

// The floating tool palette for what the user places on the globe: cursor, pen, measuring,
// text, objects and delete pages. It holds no content of its own: every page and control
// becomes a signal that the main widget hands on to the in-view controls and the engine.
class CQtWerkzeugeDialog : public CQtStandardDialog, public CQTDialogHelper
{
    Q_OBJECT

public:
    static constexpr int kWidth = 260;
    static constexpr int kFormHeight = 426;
    // The dialog's height on each page; the cursor page shows only the strip and the tabs.
    static int PageHeight(int page);
    // The draw mode of each draw-mode button, in button order.
    static EToolMode DrawMode(int button);
    // The pen colour of a colour-list entry; an unknown entry draws violet.
    static const float *ColorOfEntry(int index);
    static constexpr int kColorCount = 9;
    static constexpr int kTransparencyCount = 9;

    explicit CQtWerkzeugeDialog(QWidget *parent);
    ~CQtWerkzeugeDialog() override;

    // Window flags, tab icons, the bindings to the parent main widget, the first choices of
    // the pen page and the place at (100, 150) on the cursor page. Emits nothing.
    void Init();
    void SetLanguage(ELanguage language) override;

    // The stock symbols of the objects page; only the first table given is kept.
    void InitSymbols(const CG3D_SymbolTable *table);
    // Fills the objects page from the kept table: traffic signs in primary-school mode,
    // otherwise 3D symbols.
    void InitSymbols();
    void LoadSymbols(ESymbolType type, ELanguage language);

    // Opens `page` and runs its page logic, also when it is already open.
    void SetCurrentIndex(int page);
    int CurrentPage() const { return mCurrentPage; }
    // True on the first call in the run: the first opening goes to the pen.
    static bool ShowFirst();
    EToolMode GetToolMode() const { return mToolMode; }
    ESymbolType SymbolType() const { return mSymbolType; }
    const float *ToolColor() const { return mColor; }

    // The text page's field and its button, for the on-screen keyboard.
    QLineEditFocus *GetTextToolFeld() const { return mUi.lineEditUserText; }
    QPushButton *GetTextToolButton() const { return mUi.pushButtonUserText; }

    // Called in the whiteboard layout; the palette looks the same there.
    void SetWhiteboardMode() {}
    // The pen settings do not reach whiteboard pens: with `on` the hint shows in place of them.
    void SetSmartboardMode(bool on);
    void SetButtonColors();
    // Tells the main widget `mode` with the pen colour; the buttons and GetToolMode stay.
    void SetToolMode(EToolMode mode);
    // Selects draw-mode button `index` (0 to 4, in button order).
    void SetToolModeButton(int index);
    // Selects the stroke width of entry `index` (0 to 5) and sends it; any other entry is the
    // thinnest.
    void SetStrichStaerke(int index);
    // Shows button `index` of the null-terminated array as selected (flat), the others not.
    static void SetPushButton(QPushButton **buttons, int index);

    Ui_CQtWerkzeugeDialog &Ui() { return mUi; }

    // The catalogue and the first-opening flag belong to the run; a test starts a new one.
    static void ResetRunState();

signals:
    void SignalSetToolMode(EToolMode ToolMode);
    void SignalLoeschen(unsigned int flags);
    void SignalSetToolColor(const float *Color, bool ChangeSel);
    void SignalAddUserText(QString UserText);
    void SignalModifyString(EModifyMode Mode);
    // Declared for the main widget's bindings; the held buttons send SignalModifyString.
    void SignalButtonScalePlus();
    void SignalButtonScaleMinus();
    void SignalButtonRotateLeft();
    void SignalButtonRotateRight();
    void SignalSetToolLineWidth(float lw);
    void SignalSetToolTransparency(float t);
    void SignalMeasureUnit(int Unit);
    void SignalMeasureGkreis(bool on);
    void SignalSetSmartButton(ETabToolPage page);
    void SignalDisableKeyboard();
    void SignalObjectTab();
    void SignalShowSymbolProperties(uint SymbolId, bool Mode3D);
    void SignalWerkzeugDialogClosed();
    void SignalUnselectPoly();
    void SignalSetArrowCursor();

public slots:
    void SlotCurrentChanged(int page);
    void SlotThisMinimize() { SlotMinimize(); }
    void SlotClose();

    void SlotStrich1Clicked() { StrokeClicked(0); }
    void SlotStrich2Clicked() { StrokeClicked(1); }
    void SlotStrich3Clicked() { StrokeClicked(2); }
    void SlotStrich4Clicked() { StrokeClicked(3); }
    void SlotStrich5Clicked() { StrokeClicked(4); }
    void SlotStrich6Clicked() { StrokeClicked(5); }
    void SlotDrawPenClicked() { DrawModeClicked(0); }
    void SlotDrawLineClicked() { DrawModeClicked(1); }
    void SlotDrawPolylineClicked() { DrawModeClicked(2); }
    void SlotDrawPenFillClicked() { DrawModeClicked(3); }
    void SlotDrawLineFillClicked() { DrawModeClicked(4); }
    void SlotComboBoxColorActivated(int index);
    void SlotComboBoxTransparencyActivated(int index);

    void SlotNeueMessungClicked();
    void SlotKilometerClicked() { emit SignalMeasureUnit(kUnitKilometres); }
    void SlotMeilenClicked() { emit SignalMeasureUnit(kUnitMiles); }

    void SlotUserTextClicked();
    void SlotButtonRotateLeft() { emit SignalModifyString(EMODIFY_ROTATE_LEFT); }
    void SlotButtonRotateRight() { emit SignalModifyString(EMODIFY_ROTATE_RIGHT); }
    void SlotButtonScalePlus() { emit SignalModifyString(EMODIFY_ENLARGE); }
    void SlotButtonScaleMinus() { emit SignalModifyString(EMODIFY_SHRINK); }
    // Not bound to any control.
    void SlotSizeMinus();

    void SlotSymbolClicked(QListWidgetItem *item);
    void SlotChangedSignType(int index);

    void SlotLoeschenClicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    // The units the measuring shows its lengths in, as the main widget knows them.
    static constexpr int kUnitKilometres = 74;
    static constexpr int kUnitMiles = 75;

    void InitColorSelector();
    void InitTransparencySelector();
    void ConnectControls();
    void StrokeClicked(int index);
    void DrawModeClicked(int index);
    // The index of the selected draw-mode button, -1 when none is.
    int SelectedDrawMode() const;
    void ShowFinishButtonFor(EToolMode mode);

    const float *mColor = nullptr;
    EToolMode mToolMode = TOOLMODE_CURSOR;
    ESymbolType mSymbolType = ESYMBOLTYPE_3D;
    int mCurrentPage = 0;
    Ui_CQtWerkzeugeDialog mUi;
    QPushButton *mStrokeButtons[7] = {};
    QPushButton *mDrawButtons[6] = {};

    static const CG3D_SymbolTable *sSymbolTable;
    static bool sShowFirst;
};
