/*
 * Builds the tool palette with its six tab pages and translates clicks into signals that the main
 * widget acts on. The form class creates and names the widgets; the dialog connects them in Init
 * and looks captions up by object name. SlotCurrentChanged is the centre: a page change goes
 * through it, which sends the tool mode, and the colour on the pen page, and sets the page's
 * height. Fixed tables tie button, tab and list positions to modes, widths, colours and heights,
 * so their order must match the layout. The selected stroke and draw buttons are the ones shown
 * flat.
 */
#include "CQtWerkzeugeDialog.h"

#include "CG3D_SymbolTable.h"
#include "DialogWidgets.h"
#include "GlobalStartState.h"
#include "NColors.h"
#include "QLineEditFocus.h"
#include "ResourcePaths.h"
#include "SymbolPicture.h"
#include "ToolPictograms.h"
#include "TraceHooks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <memory>

namespace {

// A control's form caption and the interface text that replaces it (-1: none).
struct SControlText {
    // The object name given in setupUi. findChild looks the control up by it, so both spellings
    // must stay the same.
    const char *name;
    const char *caption;
    int id;
};

// Every caption of the form. The hint on the text page has no text of its own in the form;
// it says the same as the pen page's hint, so it takes that text too.
const SControlText kControlTexts[] = {
    {"WindowTitle", "Werkzeuge", 97},
    {"labelStaerke", "Stärke:", 92},
    {"labelArt", "Art:", 93},
    {"labelToolColor", "Farbe:", 80},
    {"labelToolTransparency", "Transparenz:", 95},
    {"pushButtonDeleteLastLine", "Letzte Linie löschen", 96},
    {"pushButtonFinishPolyline", "Linie abschließen", 5002},
    {"labelMoveObjectHint", "Objekt verschieben: Maustaste+Shift-Taste", 5003},
    {"labelSmartboardHinweis1", "Die Werkzeug-Einstellungen gelten nicht für", 101},
    {"labelSmartboardHinweis2", "Smartboard-Stifte", 102},
    {"pushButtonNeueMessung", "Messung löschen", 83},
    {"checkBoxGrosskreis", "Großkreis zeichen", 88},
    {"groupBoxEinheiten", "  Einheiten  ", 91},
    {"radioButtonKilometer", "Kilometer", 81},
    {"radioButtonMeilen", "Meilen", 0},
    {"groupBoxTextRotation", "  Text drehen  ", 87},
    {"groupBoxTextSize", "  Textgröße  ", 86},
    {"pushButtonDeleteLastText", "Letzten Text löschen", 89},
    {"groupBoxEnterText", "  Text eingeben:  ", 90},
    {"pushButtonUserText", "Text einsetzen", 85},
    {"labelSymbolText_3", "Objekt verschieben: Maustaste+Shift-Taste", 5003},
    {"labelLoeschenAuswahl", "Löschen Auswahl:", 84},
    {"checkBoxLoeschenZeichnungen", "Zeichnungen", 76},
    {"checkBoxLoeschenTexte", "Texte", 77},
    {"checkBoxLoeschenObjekte", "Objekte", 78},
    {"checkBoxLoeschenSelected", "Ausgewähltes Objekt", 1550},
    {"pushButtonLoeschen", "Jetzt löschen", 43},
};

// The symbol-type list: 3D symbols, then traffic signs.
const char *const kSymbolTypeCaptions[2] = {"Wirtschaftssignaturen", "Verkehrszeichen"};
// CStr text numbers for the entries of kSymbolTypeCaptions, in the same order: 0 is the 3D
// symbols, 1 the traffic signs.
const unsigned kSymbolTypeTexts[2] = {1800, 1801};

const char *const kTabIcons[] = {"daten/icons/01_cursor.png", "daten/icons/02_stift.png",
                                 "daten/icons/03_messen.png", "daten/icons/04_text.png",
                                 "daten/icons/05_objekte.png", "daten/icons/06_papierkorb.png"};

// One pen colour: the picture shown in the colour list and the value sent to the tool. The
// position in kPenColors is the list entry's index.
struct SPenColor {
    const char *icon;
    const float *rgba;
};
// Blue has to stay first: InitColorSelector starts mColor with it, and entry 0 is the one the
// filled list shows.
const SPenColor kPenColors[CQtWerkzeugeDialog::kColorCount] = {
    {"daten/icons/color_blue.png", NColors::Blau},       {"daten/icons/color_red.png", NColors::Rot},
    {"daten/icons/color_green.png", NColors::Gruen},     {"daten/icons/color_yellow.png", NColors::Gelb},
    {"daten/icons/color_orange.png", NColors::Orange},   {"daten/icons/color_magenta.png", NColors::Magenta},
    {"daten/icons/color_cyan.png", NColors::Cyan},       {"daten/icons/color_black.png", NColors::Schwarz},
    {"daten/icons/color_white.png", NColors::Weiss},
};

// By stroke button, 0 to 5. Init marks button 2, which stands for 2.0.
const float kStrokeWidths[6] = {1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.5f};

// Draw-mode buttons in button order: pen, line, polyline, filled freehand, filled polygon.
const EToolMode kDrawModes[5] = {TOOLMODE_FREIHAND, TOOLMODE_LINIE, TOOLMODE_POLY, TOOLMODE_FREIHAND_FUELL,
                                 TOOLMODE_POLY_FUELL};

// The delete flags of the delete page's boxes; the measuring page deletes measurements alone.
constexpr unsigned kDeleteDrawings = 0x01;
constexpr unsigned kDeleteTexts = 0x02;
constexpr unsigned kDeleteObjects = 0x04;
constexpr unsigned kDeleteMeasurement = 0x08;
// Each flag is a bit of its own, so boxes combine by OR: drawings and selected object give 0x01 |
// 0x20 = 0x21.
constexpr unsigned kDeleteSelected = 0x20;

// Control captions on the light pages: RGB (0, 69, 139).
constexpr float kCaptionRed = 0.0f;
// The channels are divided by 255: 69 / 255 = 0.2706 and 139 / 255 = 0.5451.
constexpr float kCaptionGreen = 0.2706f;
constexpr float kCaptionBlue = 0.5451f;

QString FormText(const char *text)
{
    return QCoreApplication::translate("CQtWerkzeugeDialog", text);
}

// Creates a child of parent, names it and appends it to the layout. T needs a constructor that
// takes just the parent; the parent also owns the widget.
template <class T>
T *Add(QBoxLayout *layout, QWidget *parent, const char *name)
{
    auto *widget = Named(new T(parent), name);
    layout->addWidget(widget);
    return widget;
}

QFrame *Separator(QBoxLayout *layout, QWidget *parent, const char *name)
{
    auto *line = Add<QFrame>(layout, parent, name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    // A plain HLine frame is painted in the foreground colour, so the style's color property makes
    // the line white.
    line->setStyleSheet(QStringLiteral("color: #FFFFFF;"));
    return line;
}

QLabel *Hint(QBoxLayout *layout, QWidget *parent, const char *name)
{
    auto *label = Add<QLabel>(layout, parent, name);
    QFont font = label->font();
    font.setPointSize(8);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

// A new tab page named `name`, icon only; its controls stack from the top of the column.
QVBoxLayout *AddPage(QTabWidget *tabs, QWidget **page, const char *name)
{
    *page = Named(new QWidget, name);
    // The tab widget becomes the parent of the page. Pages are numbered in the order of these
    // calls, and PageHeight, kTabIcons and the ETABTOOLPAGE cases depend on that order.
    tabs->addTab(*page, QString());
    auto *column = new QVBoxLayout(*page);
    column->setContentsMargins(6, 6, 6, 4);
    column->setSpacing(4);
    return column;
}

QHBoxLayout *Row(QBoxLayout *column)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(3);
    column->addLayout(row);
    return row;
}

QPushButton *PictureButton(QHBoxLayout *row, QWidget *parent, const char *name, const QIcon &icon,
                           const QSize &iconSize)
{
    auto *button = Add<QPushButton>(row, parent, name);
    button->setIcon(icon);
    button->setIconSize(iconSize);
    // Eight pixels more than the icon each way: a 20 by 20 icon gives a 28 by 28 button.
    button->setFixedSize(iconSize + QSize(8, 8));
    return button;
}

} // namespace

// Shared by the dialogs of a run and not owned: nothing here deletes the table, so it has to live
// as long as a palette uses it.
const CG3D_SymbolTable *CQtWerkzeugeDialog::sSymbolTable = nullptr;
bool CQtWerkzeugeDialog::sShowFirst = false;

// Creates the widgets page by page, with object names because captions and styles are looked up by
// them. The order of the pages fixes their index. Captions come last, when the controls they are
// looked up for exist.
void Ui_CQtWerkzeugeDialog::setupUi(QWidget *dialog)
{
    dialog->setObjectName(QStringLiteral("CQtWerkzeugeDialog"));
    dialog->setWindowTitle(QStringLiteral("Dialog"));
    dialog->resize(CQtWerkzeugeDialog::kWidth, CQtWerkzeugeDialog::kFormHeight);
    dialog->setMinimumWidth(CQtWerkzeugeDialog::kWidth);

    // Three nested frames, the innermost carrying the program's blue.
    auto *outer = new QVBoxLayout(dialog);
    outer->setContentsMargins(0, 0, 0, 0);
    // The dialog folds to its strip and takes the height of each page: the pages' contents
    // must not hold it open.
    outer->setSizeConstraint(QLayout::SetNoConstraint);
    widget1 = Named(new QWidget(dialog), "widget1");
    outer->addWidget(widget1);
    auto *middle = new QVBoxLayout(widget1);
    middle->setContentsMargins(0, 0, 0, 0);
    widget = Named(new QWidget(widget1), "widget");
    middle->addWidget(widget);
    auto *inner = new QVBoxLayout(widget);
    inner->setContentsMargins(0, 0, 0, 0);
    widget_2 = Named(new QWidget(widget), "widget_2");
    inner->addWidget(widget_2);
    auto *column = new QVBoxLayout(widget_2);
    column->setContentsMargins(1, 0, 1, 1);
    column->setSpacing(0);
    title.Build(widget_2, column);

    tabWidget = Named(new QTabWidget(widget_2), "tabWidget");
    tabWidget->setIconSize(QSize(27, 27));
    tabWidget->setUsesScrollButtons(false);
    // Six icon tabs share the narrow palette: the tabs keep little room beside their icons.
    tabWidget->setStyleSheet(QStringLiteral(
        "QTabBar::tab { width: 31px; padding: 3px 2px; background-color: rgb(4, 90, 140); border: 1px solid rgb(2, 60, 100); }"
        "QTabBar::tab:selected { background-color: rgb(8, 118, 178); border-color: white; border-bottom: none; }"));
    column->addWidget(tabWidget, 1);

    // The cursor page at index 0 has no controls; its height of 57 leaves room for little more
    // than the strip and the tabs.
    widget_4 = Named(new QWidget, "widget_4");
    tabWidget->addTab(widget_4, QString());

    // Pen.
    QVBoxLayout *pen = AddPage(tabWidget, &tab_2, "tab_2");
    labelStaerke = Add<QLabel>(pen, tab_2, "labelStaerke");
    QHBoxLayout *strokes = Row(pen);
    static const char *const kStrokeNames[6] = {"buttonStrich1", "buttonStrich2", "buttonStrich3",
                                                "buttonStrich4", "buttonStrich5", "buttonStrich6"};
    for (int i = 0; i < 6; ++i)
        buttonStrich[i] = PictureButton(strokes, tab_2, kStrokeNames[i], ToolPictograms::StrokeWidth(kStrokeWidths[i]),
                                        ToolPictograms::kStrokeSize);
    strokes->addStretch();
    line_1 = Separator(pen, tab_2, "line_1");
    labelArt = Add<QLabel>(pen, tab_2, "labelArt");
    QHBoxLayout *modes = Row(pen);
    // Addresses of the members, so that the loop can fill them. Names, members and kDrawModes must
    // be in the same order, or a button would select another mode.
    QPushButton **drawButtons[5] = {&buttonDrawPen, &buttonDrawLine, &buttonDrawPolyline, &buttonDrawPenFill,
                                    &buttonDrawLineFill};
    static const char *const kDrawNames[5] = {"buttonDrawPen", "buttonDrawLine", "buttonDrawPolyline",
                                              "buttonDrawPenFill", "buttonDrawLineFill"};
    for (int i = 0; i < 5; ++i)
        *drawButtons[i] = PictureButton(modes, tab_2, kDrawNames[i], ToolPictograms::DrawMode(kDrawModes[i]),
                                        ToolPictograms::kDrawModeSize);
    modes->addStretch();
    line_2 = Separator(pen, tab_2, "line_2");
    auto *choices = new QGridLayout;
    choices->setHorizontalSpacing(6);
    choices->setVerticalSpacing(4);
    pen->addLayout(choices);
    labelToolColor = Named(new QLabel(tab_2), "labelToolColor");
    comboBoxColor = Named(new QComboBox(tab_2), "comboBoxColor");
    comboBoxColor->setIconSize(QSize(56, 14));
    labelToolTransparency = Named(new QLabel(tab_2), "labelToolTransparency");
    comboBoxTransparency = Named(new QComboBox(tab_2), "comboBoxTransparency");
    choices->addWidget(labelToolColor, 0, 0);
    choices->addWidget(comboBoxColor, 0, 1);
    choices->addWidget(labelToolTransparency, 1, 0);
    choices->addWidget(comboBoxTransparency, 1, 1);
    choices->setColumnStretch(1, 1);
    line_3 = Separator(pen, tab_2, "line_3");
    pushButtonDeleteLastLine = Add<QPushButton>(pen, tab_2, "pushButtonDeleteLastLine");
    pushButtonFinishPolyline = Add<QPushButton>(pen, tab_2, "pushButtonFinishPolyline");
    labelSmartboardHinweis1 = Add<QLabel>(pen, tab_2, "labelSmartboardHinweis1");
    labelSmartboardHinweis1->setWordWrap(true);
    labelSmartboardHinweis2 = Add<QLabel>(pen, tab_2, "labelSmartboardHinweis2");
    labelMoveObjectHint = Hint(pen, tab_2, "labelMoveObjectHint");
    pen->addStretch();

    // Measuring.
    QVBoxLayout *measure = AddPage(tabWidget, &tab_3, "tab_3");
    pushButtonNeueMessung = Add<QPushButton>(measure, tab_3, "pushButtonNeueMessung");
    checkBoxGrosskreis = Add<QCheckBox>(measure, tab_3, "checkBoxGrosskreis");
    groupBoxEinheiten = Add<QGroupBox>(measure, tab_3, "groupBoxEinheiten");
    auto *units = new QHBoxLayout(groupBoxEinheiten);
    radioButtonKilometer = Named(new QRadioButton(groupBoxEinheiten), "radioButtonKilometer");
    radioButtonMeilen = Named(new QRadioButton(groupBoxEinheiten), "radioButtonMeilen");
    units->addWidget(radioButtonKilometer);
    units->addWidget(radioButtonMeilen);
    measure->addStretch();

    // Text.
    QVBoxLayout *text = AddPage(tabWidget, &tab_4, "tab_4");
    QHBoxLayout *held = Row(text);
    groupBoxTextRotation = Named(new QGroupBox(tab_4), "groupBoxTextRotation");
    auto *rotation = new QHBoxLayout(groupBoxTextRotation);
    buttonRotateLeft = PictureButton(rotation, groupBoxTextRotation, "buttonRotateLeft",
                                     ToolPictograms::Modify(EMODIFY_ROTATE_LEFT), ToolPictograms::kModifySize);
    buttonRotateRight = PictureButton(rotation, groupBoxTextRotation, "buttonRotateRight",
                                      ToolPictograms::Modify(EMODIFY_ROTATE_RIGHT), ToolPictograms::kModifySize);
    groupBoxTextSize = Named(new QGroupBox(tab_4), "groupBoxTextSize");
    auto *size = new QHBoxLayout(groupBoxTextSize);
    buttonScaleMinus = PictureButton(size, groupBoxTextSize, "buttonScaleMinus", ToolPictograms::Modify(EMODIFY_SHRINK),
                                     ToolPictograms::kModifySize);
    buttonScalePlus = PictureButton(size, groupBoxTextSize, "buttonScalePlus", ToolPictograms::Modify(EMODIFY_ENLARGE),
                                    ToolPictograms::kModifySize);
    held->addWidget(groupBoxTextRotation);
    held->addWidget(groupBoxTextSize);
    pushButtonDeleteLastText = Add<QPushButton>(text, tab_4, "pushButtonDeleteLastText");
    groupBoxEnterText = Add<QGroupBox>(text, tab_4, "groupBoxEnterText");
    auto *entry = new QHBoxLayout(groupBoxEnterText);
    lineEditUserText = Named(new QLineEditFocus(groupBoxEnterText), "lineEditUserText");
    pushButtonUserText = Named(new QPushButton(groupBoxEnterText), "pushButtonUserText");
    entry->addWidget(lineEditUserText, 1);
    entry->addWidget(pushButtonUserText);
    lineEditUserText->mDialogType = EHRZDIALOG_TOOLS;
    lineEditUserText->mPartnerButton = pushButtonUserText;
    labelSymbolText_3 = Hint(text, tab_4, "labelSymbolText_3");
    text->addStretch();

    // Objects.
    QVBoxLayout *objects = AddPage(tabWidget, &tab_5, "tab_5");
    comboBoxSymbolSelect = Add<QComboBox>(objects, tab_5, "comboBoxSymbolSelect");
    for (const char *caption : kSymbolTypeCaptions)
        comboBoxSymbolSelect->addItem(FormText(caption));
    listSymbols = Add<QListWidget>(objects, tab_5, "listSymbols");
    listSymbols->setViewMode(QListView::IconMode);
    listSymbols->setMovement(QListView::Static);
    listSymbols->setResizeMode(QListView::Adjust);
    listSymbols->setWrapping(true);
    listSymbols->setWordWrap(true);
    // A cell of 72 by 90 leaves room below the 48 pixel icon for a wrapped name.
    listSymbols->setGridSize(QSize(72, 90));
    listSymbols->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    objects->setStretchFactor(listSymbols, 1);

    // Delete.
    QVBoxLayout *remove = AddPage(tabWidget, &tab_6, "tab_6");
    labelLoeschenAuswahl = Add<QLabel>(remove, tab_6, "labelLoeschenAuswahl");
    checkBoxLoeschenZeichnungen = Add<QCheckBox>(remove, tab_6, "checkBoxLoeschenZeichnungen");
    checkBoxLoeschenTexte = Add<QCheckBox>(remove, tab_6, "checkBoxLoeschenTexte");
    checkBoxLoeschenObjekte = Add<QCheckBox>(remove, tab_6, "checkBoxLoeschenObjekte");
    checkBoxLoeschenSelected = Add<QCheckBox>(remove, tab_6, "checkBoxLoeschenSelected");
    pushButtonLoeschen = Add<QPushButton>(remove, tab_6, "pushButtonLoeschen");
    remove->addStretch();

    retranslateUi(dialog);
}

void Ui_CQtWerkzeugeDialog::retranslateUi(QWidget *dialog)
{
    for (const SControlText &control : kControlTexts)
        DialogWidgets::SetCaption(dialog->findChild<QObject *>(QLatin1String(control.name)), FormText(control.caption));
}

CQtWerkzeugeDialog::CQtWerkzeugeDialog(QWidget *parent)
    : CQtStandardDialog(parent)
{
    mUi.setupUi(this);
    // The trailing null ends the list: SetPushButton and SetSmartboardMode walk until they meet it
    // and get no count.
    QPushButton *const strokes[7] = {mUi.buttonStrich[0], mUi.buttonStrich[1], mUi.buttonStrich[2],
                                     mUi.buttonStrich[3], mUi.buttonStrich[4], mUi.buttonStrich[5], nullptr};
    std::copy(std::begin(strokes), std::end(strokes), mStrokeButtons);
    QPushButton *const draws[6] = {mUi.buttonDrawPen,     mUi.buttonDrawLine,     mUi.buttonDrawPolyline,
                                   mUi.buttonDrawPenFill, mUi.buttonDrawLineFill, nullptr};
    std::copy(std::begin(draws), std::end(draws), mDrawButtons);
    mMinimizeButton = mUi.title.hideButton;
}

CQtWerkzeugeDialog::~CQtWerkzeugeDialog() = default;

// Dialog height for a tab index: 1, the pen page, gives 370, while the objects page and an index
// out of range give kFormHeight.
int CQtWerkzeugeDialog::PageHeight(int page)
{
    static const int kHeights[6] = {57, 370, 230, 270, kFormHeight, 260};
    return page >= 0 && page < 6 ? kHeights[page] : kFormHeight;
}

// No range check: button must be 0 to 4, so SelectedDrawMode's -1 has to be caught before the
// call.
EToolMode CQtWerkzeugeDialog::DrawMode(int button)
{
    return kDrawModes[button];
}

// An index outside the list, such as -1, gives violet, which the list itself does not offer.
const float *CQtWerkzeugeDialog::ColorOfEntry(int index)
{
    return index >= 0 && index < kColorCount ? kPenColors[index].rgba : NColors::Violett;
}

// The two statics outlive the dialog. After this call InitSymbols accepts a table again and
// ShowFirst reports true once more.
void CQtWerkzeugeDialog::ResetRunState()
{
    sSymbolTable = nullptr;
    sShowFirst = false;
}

// Has to run once before the palette is shown; a second call would connect the controls twice, and
// a click would then send its signal twice. The defaults are set after connecting, but by calls
// that emit none of the connected signals.
void CQtWerkzeugeDialog::Init()
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    for (int page = 0; page < 6; ++page)
        mUi.tabWidget->setTabIcon(page, QIcon(QString::fromUtf8(gpa(kTabIcons[page]))));
    // Before the page signal is bound: opening on the cursor page runs no page logic.
    mUi.tabWidget->setCurrentIndex(0);
    ConnectControls();
    mUi.labelSmartboardHinweis1->hide();
    mUi.labelSmartboardHinweis2->hide();
    // Starts with freehand drawing and the 2.0 stroke. This marks the buttons; the mode goes out
    // when the pen page opens.
    SetPushButton(mDrawButtons, 0);
    SetPushButton(mStrokeButtons, 2);
    InitColorSelector();
    InitTransparencySelector();
    mUi.radioButtonKilometer->setChecked(true);
    mUi.checkBoxLoeschenSelected->setChecked(true);
    InitMainStylesheet();
    // The #widget_2 selector limits the blue to this frame; a bare background-color would pass on
    // to the controls inside it.
    mUi.widget_2->setStyleSheet(QStringLiteral("QWidget#widget_2 { ") + QStringLiteral("background-color: rgb(8, 118, 178);")
                                + QStringLiteral(" }"));
    SetDialogHeight(PageHeight(ETABTOOLPAGE_CURSOR));
    SetPosition(100, 150);
}

// Clicks that need a decision here go to the dialog's own slots, which emit signals; the others go
// straight to the main widget. The last block connects those signals.
void CQtWerkzeugeDialog::ConnectControls()
{
    const Ui_CQtWerkzeugeDialog &ui = mUi;
    connect(ui.tabWidget, SIGNAL(currentChanged(int)), this, SLOT(SlotCurrentChanged(int)));
    connect(ui.title.hideButton, SIGNAL(clicked()), this, SLOT(SlotThisMinimize()));
    connect(ui.title.closeButton, SIGNAL(clicked()), this, SLOT(SlotClose()));

    static const char *const kStrokeSlots[6] = {SLOT(SlotStrich1Clicked()), SLOT(SlotStrich2Clicked()),
                                                SLOT(SlotStrich3Clicked()), SLOT(SlotStrich4Clicked()),
                                                SLOT(SlotStrich5Clicked()), SLOT(SlotStrich6Clicked())};
    for (int i = 0; i < 6; ++i)
        connect(ui.buttonStrich[i], SIGNAL(clicked()), this, kStrokeSlots[i]);
    static const char *const kDrawSlots[5] = {SLOT(SlotDrawPenClicked()), SLOT(SlotDrawLineClicked()),
                                              SLOT(SlotDrawPolylineClicked()), SLOT(SlotDrawPenFillClicked()),
                                              SLOT(SlotDrawLineFillClicked())};
    for (int i = 0; i < 5; ++i)
        connect(mDrawButtons[i], SIGNAL(clicked()), this, kDrawSlots[i]);
    ConnectToMainWidget(ui.pushButtonFinishPolyline, SIGNAL(clicked()), mParent, SLOT(SlotFinishPolyline()));
    // activated comes from a choice by the user and not from filling the list or changing its
    // index by code.
    connect(ui.comboBoxColor, SIGNAL(activated(int)), this, SLOT(SlotComboBoxColorActivated(int)));
    connect(ui.comboBoxTransparency, SIGNAL(activated(int)), this, SLOT(SlotComboBoxTransparencyActivated(int)));
    ConnectToMainWidget(ui.pushButtonDeleteLastLine, SIGNAL(clicked()), mParent, SLOT(SlotDeleteLastLine()));

    connect(ui.pushButtonNeueMessung, SIGNAL(clicked()), this, SLOT(SlotNeueMessungClicked()));
    connect(ui.radioButtonKilometer, SIGNAL(clicked()), this, SLOT(SlotKilometerClicked()));
    connect(ui.radioButtonMeilen, SIGNAL(clicked()), this, SLOT(SlotMeilenClicked()));
    ConnectToMainWidget(ui.checkBoxGrosskreis, SIGNAL(clicked(bool)), mParent, SLOT(SlotMeasureGkreis(bool)));

    connect(ui.pushButtonUserText, SIGNAL(clicked()), this, SLOT(SlotUserTextClicked()));
    // pressed and released are used instead of clicked, so the main widget also learns when the
    // button is let go.
    connect(ui.buttonScalePlus, SIGNAL(pressed()), this, SLOT(SlotButtonScalePlus()));
    connect(ui.buttonScaleMinus, SIGNAL(pressed()), this, SLOT(SlotButtonScaleMinus()));
    connect(ui.buttonRotateLeft, SIGNAL(pressed()), this, SLOT(SlotButtonRotateLeft()));
    connect(ui.buttonRotateRight, SIGNAL(pressed()), this, SLOT(SlotButtonRotateRight()));
    for (QPushButton *button : {ui.buttonScalePlus, ui.buttonScaleMinus, ui.buttonRotateLeft, ui.buttonRotateRight})
        ConnectToMainWidget(button, SIGNAL(released()), mParent, SLOT(SlotModifierButtonReleased()));
    ConnectToMainWidget(ui.lineEditUserText, SIGNAL(SignalActivateKeyboard(QLineEdit *, QPushButton *, EHrzDialog)),
                        mParent, SLOT(SlotActivateKeyboard(QLineEdit *, QPushButton *, EHrzDialog)));
    ConnectToMainWidget(ui.pushButtonDeleteLastText, SIGNAL(clicked()), mParent, SLOT(SlotDeleteLastText()));

    connect(ui.pushButtonLoeschen, SIGNAL(clicked()), this, SLOT(SlotLoeschenClicked()));

    ConnectToMainWidget(this, SIGNAL(SignalSetToolMode(EToolMode)), mParent, SLOT(SlotSetToolMode(EToolMode)));
    ConnectToMainWidget(this, SIGNAL(SignalLoeschen(unsigned int)), mParent, SLOT(SlotLoeschen(unsigned int)));
    ConnectToMainWidget(this, SIGNAL(SignalSetToolColor(const float *, bool)), mParent,
                        SLOT(SlotSetToolColor(const float *, bool)));
    ConnectToMainWidget(this, SIGNAL(SignalAddUserText(QString)), mParent, SLOT(SlotAddUserText(QString)));
    ConnectToMainWidget(this, SIGNAL(SignalModifyString(EModifyMode)), mParent, SLOT(SlotModifyObject(EModifyMode)));
    ConnectToMainWidget(this, SIGNAL(SignalSetToolLineWidth(float)), mParent, SLOT(SlotSetToolLineWidth(float)));
    ConnectToMainWidget(this, SIGNAL(SignalSetToolTransparency(float)), mParent, SLOT(SlotSetToolTransparency(float)));
    ConnectToMainWidget(this, SIGNAL(SignalMeasureUnit(int)), mParent, SLOT(SlotMeasureUnit(int)));
    ConnectToMainWidget(this, SIGNAL(SignalMeasureGkreis(bool)), mParent, SLOT(SlotMeasureGkreis(bool)));
    ConnectToMainWidget(this, SIGNAL(SignalSetSmartButton(ETabToolPage)), mParent,
                        SLOT(SlotSetSmartButton(ETabToolPage)));
    ConnectToMainWidget(this, SIGNAL(SignalDisableKeyboard()), mParent, SLOT(SlotDisableKeyboard()));
    ConnectToMainWidget(this, SIGNAL(SignalWerkzeugDialogClosed()), mParent, SLOT(SlotWerkzeugDialogClosed()));
    ConnectToMainWidget(this, SIGNAL(SignalUnselectPoly()), mParent, SLOT(SlotUnselectPoly()));
    ConnectToMainWidget(this, SIGNAL(SignalSetArrowCursor()), mParent, SLOT(SlotSetArrowCursor()));
}

// The entries are bare pictures. Filling the empty list makes entry 0, blue, current without
// emitting activated, so mColor is set to match by hand.
void CQtWerkzeugeDialog::InitColorSelector()
{
    mUi.comboBoxColor->clear();
    for (const SPenColor &color : kPenColors)
        mUi.comboBoxColor->addItem(QIcon(QString::fromUtf8(gpa(color.icon))), QString());
    mColor = NColors::Blau;
}

void CQtWerkzeugeDialog::InitTransparencySelector()
{
    mUi.comboBoxTransparency->clear();
    // arg replaces %1 and leaves the last percent sign: entry 3 reads 30%.
    for (int i = 0; i < kTransparencyCount; ++i)
        mUi.comboBoxTransparency->addItem(QStringLiteral("%1%").arg(i * 10));
}

// Changes the page by code. The tab widget reports only a real change, so without the direct call,
// choosing the current page again would not send its tool mode.
void CQtWerkzeugeDialog::SetCurrentIndex(int page)
{
    mCurrentPage = page;
    {
        // The page logic runs once below, whether or not the tab changes.
        const QSignalBlocker quiet(mUi.tabWidget);
        mUi.tabWidget->setCurrentIndex(page);
    }
    SlotCurrentChanged(page);
}

// Runs the logic of a page, for a click on a tab as well as from SetCurrentIndex. Common steps
// come first, then the page's tool mode and its height; the main widget hears of the page at the
// end.
void CQtWerkzeugeDialog::SlotCurrentChanged(int page)
{
    emit SignalDisableKeyboard();
    setCursor(Qt::ArrowCursor);
    // Comes before the height calls, so that the page's height is the last one set.
    SlotMaximize();
    mCurrentPage = page;
    if (page == ETABTOOLPAGE_CURSOR) {
        SetDialogHeight(PageHeight(page));
        emit SignalSetToolMode(TOOLMODE_CURSOR);
        mToolMode = TOOLMODE_CURSOR;
    } else {
        switch (page) {
        case ETABTOOLPAGE_PEN: {
            // Sent here too because with no draw button selected the block below is skipped and
            // the colour would not go out.
            emit SignalSetToolColor(mColor, false);
            const int selected = SelectedDrawMode();
            if (selected >= 0) {
                const EToolMode mode = kDrawModes[selected];
                ShowFinishButtonFor(mode);
                emit SignalSetToolMode(mode);
                emit SignalSetToolColor(mColor, false);
                mToolMode = mode;
            }
            break;
        }
        case ETABTOOLPAGE_MEASURE:
            emit SignalSetToolMode(TOOLMODE_MESSEN);
            break;
        case ETABTOOLPAGE_TEXT:
            emit SignalSetToolMode(TOOLMODE_TEXT);
            break;
        case ETABTOOLPAGE_OBJECTS:
            // With a table set, this reloads the symbol list on each visit and returns the
            // selection to the first type.
            InitSymbols();
            emit SignalSetToolMode(TOOLMODE_SYMBOL);
            emit SignalObjectTab();
            break;
        case ETABTOOLPAGE_DELETE:
            emit SignalSetToolMode(TOOLMODE_CURSOR);
            break;
        default:
            break;
        }
        SetDialogHeight(PageHeight(page));
    }
    emit SignalSetSmartButton(ETabToolPage(page));
    emit SignalSetArrowCursor();
}

// The parent hears of the closing first. Going back to the cursor page then ends the current tool
// and leaves the palette on that page for the next time.
void CQtWerkzeugeDialog::SlotClose()
{
    emit SignalWerkzeugDialogClosed();
    SetCurrentIndex(ETABTOOLPAGE_CURSOR);
    close();
}

// Answers true on the first call and false afterwards, until ResetRunState; asking is what uses up
// the answer.
bool CQtWerkzeugeDialog::ShowFirst()
{
    const bool first = !sShowFirst;
    sShowFirst = true;
    return first;
}

void CQtWerkzeugeDialog::SlotUserTextClicked()
{
    emit SignalAddUserText(mUi.lineEditUserText->text());
}

void CQtWerkzeugeDialog::SlotSizeMinus()
{
    GlobalShowError("SlotSizeMinus");
}

// index comes unchecked and must be 0 to 5; SetStrichStaerke is the variant that accepts other
// values.
void CQtWerkzeugeDialog::StrokeClicked(int index)
{
    SetPushButton(mStrokeButtons, index);
    emit SignalSetToolLineWidth(kStrokeWidths[index]);
}

// Example: button 4 marks the filled polygon, shows the finish button and sends
// TOOLMODE_POLY_FUELL, then the current colour. index must be 0 to 4.
void CQtWerkzeugeDialog::DrawModeClicked(int index)
{
    SetPushButton(mDrawButtons, index);
    ShowFinishButtonFor(kDrawModes[index]);
    emit SignalSetToolMode(kDrawModes[index]);
    emit SignalSetToolColor(mColor, false);
}

// The flat look serves as the record of the chosen draw button: SetPushButton sets it and this
// reads it back. -1 means that none is flat, so callers test the result before using it as an
// index.
int CQtWerkzeugeDialog::SelectedDrawMode() const
{
    // The filled polygon is looked at before the filled freehand area.
    static const int kSearchOrder[5] = {0, 1, 2, 4, 3};
    for (int index : kSearchOrder) {
        if (mDrawButtons[index]->isFlat())
            return index;
    }
    return -1;
}

void CQtWerkzeugeDialog::ShowFinishButtonFor(EToolMode mode)
{
    // Only the modes that are built vertex by vertex need to be told that the line is done.
    mUi.pushButtonFinishPolyline->setVisible(mode == TOOLMODE_POLY || mode == TOOLMODE_POLY_FUELL);
}

void CQtWerkzeugeDialog::SlotComboBoxColorActivated(int index)
{
    mColor = ColorOfEntry(index);
    // The second argument is true for a colour the user just picked; page and mode changes send
    // the same signal with false.
    emit SignalSetToolColor(mColor, true);
}

void CQtWerkzeugeDialog::SlotComboBoxTransparencyActivated(int index)
{
    // Entry 3, shown as 30%, sends 0.3.
    emit SignalSetToolTransparency(float(index) / 10.0f);
}

void CQtWerkzeugeDialog::SlotNeueMessungClicked()
{
    emit SignalLoeschen(kDeleteMeasurement);
}

// Collects the checked boxes into one value: texts and selected object give 0x02 | 0x20 = 0x22.
// With no box checked, 0 is still sent.
void CQtWerkzeugeDialog::SlotLoeschenClicked()
{
    unsigned flags = 0;
    if (mUi.checkBoxLoeschenZeichnungen->isChecked())
        flags |= kDeleteDrawings;
    if (mUi.checkBoxLoeschenTexte->isChecked())
        flags |= kDeleteTexts;
    if (mUi.checkBoxLoeschenObjekte->isChecked())
        flags |= kDeleteObjects;
    if (mUi.checkBoxLoeschenSelected->isChecked())
        flags |= kDeleteSelected;
    emit SignalLoeschen(flags);
}

// The item's type holds the symbol's id, put there by LoadSymbols, so no separate lookup is
// needed.
void CQtWerkzeugeDialog::SlotSymbolClicked(QListWidgetItem *item)
{
    if (item)
        emit SignalShowSymbolProperties(uint(item->type()), true);
}

// The first table given stays in use until ResetRunState; later calls change nothing. After a call
// with null the table can still be supplied, and UniqueConnection keeps the repeated connect from
// doubling the slot.
void CQtWerkzeugeDialog::InitSymbols(const CG3D_SymbolTable *table)
{
    if (sSymbolTable)
        return;
    sSymbolTable = table;
    connect(mUi.comboBoxSymbolSelect, SIGNAL(currentIndexChanged(int)), this, SLOT(SlotChangedSignType(int)),
            Qt::UniqueConnection);
}

void CQtWerkzeugeDialog::InitSymbols()
{
    if (!sSymbolTable) {
        GlobalDebug("***** StaticSymbolTable=NULL!", 0);
        return;
    }
    // If entry 0 is already current, no change is reported, so the list is loaded directly below.
    mUi.comboBoxSymbolSelect->setCurrentIndex(0);
    LoadSymbols(GlobalGrundschule ? ESYMBOLTYPE_TRAFFIC_SIGN : ESYMBOLTYPE_3D, mLanguage);
    mUi.listSymbols->setIconSize(QSize(48, 48));
    // Bound on every visit of the page: once is enough.
    ConnectToMainWidget(this, SIGNAL(SignalShowSymbolProperties(uint, bool)), mParent,
                        SLOT(SlotShowSymbolProperties(unsigned int, bool)), Qt::UniqueConnection);
    connect(mUi.listSymbols, SIGNAL(itemClicked(QListWidgetItem *)), this, SLOT(SlotSymbolClicked(QListWidgetItem *)),
            Qt::UniqueConnection);
}

// Loads the list for the chosen entry unless it is already shown. Index -1, which arrives while
// the entries are cleared, matches neither case. With GlobalGrundschule the index is ignored,
// since there entry 0 can be the traffic signs.
void CQtWerkzeugeDialog::SlotChangedSignType(int index)
{
    if (GlobalGrundschule) {
        LoadSymbols(ESYMBOLTYPE_TRAFFIC_SIGN, mLanguage);
        return;
    }
    if (index == 0 && mSymbolType != ESYMBOLTYPE_3D)
        LoadSymbols(ESYMBOLTYPE_3D, mLanguage);
    else if (index == 1 && mSymbolType != ESYMBOLTYPE_TRAFFIC_SIGN)
        LoadSymbols(ESYMBOLTYPE_TRAFFIC_SIGN, mLanguage);
}

// Refills the list from the table's stock symbols of one type. Symbols without a picture are left
// out, and without a table the list stays empty.
void CQtWerkzeugeDialog::LoadSymbols(ESymbolType type, ELanguage language)
{
    mUi.listSymbols->clear();
    if (sSymbolTable) {
        // Symbols carry German and English names; any other language shows the German ones.
        const int name = language == ELANGUAGE_ENGLISH ? 1 : 0;
        CG3D_Symbol symbol;
        for (bool more = sSymbolTable->GetFirstStockSymbol(type, &symbol); more;
             more = sSymbolTable->GetNextStockSymbol(type, &symbol)) {
            // The unique_ptr owns the picture object and deletes it on both continue paths as
            // well.
            std::unique_ptr<CDataRect> picture(symbol.GetSymbolData());
            if (!picture)
                continue;
            const QImage image = SymbolPictureImage(*picture);
            // Runs before the icon is built, so image must not depend on the picture's data any
            // more.
            picture->DeleteData();
            if (image.isNull())
                continue;
            // Created with the list as parent, the item inserts itself and belongs to the list;
            // the id travels as its type.
            new QListWidgetItem(QIcon(QPixmap::fromImage(image)), QString::fromUtf8(symbol.mNames[name].c_str()),
                                mUi.listSymbols, int(symbol.mId));
        }
    }
    // Remembered even when no table was there, so that SetLanguage asks for the same type later.
    mSymbolType = type;
}

// Replaces captions by the interface texts and rebuilds the symbol types: German gets both,
// English the 3D symbols, and German with GlobalGrundschule the traffic signs. Other languages
// stop after the base class.
void CQtWerkzeugeDialog::SetLanguage(ELanguage language)
{
    // Goes first because the symbol names below are loaded with mLanguage, not with the argument.
    CQtStandardDialog::SetLanguage(language);
    if (language != ELANGUAGE_GERMAN && language != ELANGUAGE_ENGLISH)
        return;
    for (const SControlText &control : kControlTexts) {
        if (control.id >= 0)
            DialogWidgets::SetCaption(findChild<QObject *>(QLatin1String(control.name)), QString::fromUtf8(CStr::t(unsigned(control.id))));
    }
    // The 3D symbols have English names; the traffic signs are German road signs.
    QComboBox *types = mUi.comboBoxSymbolSelect;
    // Clearing and refilling move the current index, so SlotChangedSignType may run in between and
    // change mSymbolType.
    types->clear();
    if (language == ELANGUAGE_GERMAN && !GlobalGrundschule)
        types->addItem(QString::fromUtf8(CStr::t(kSymbolTypeTexts[0])));
    if (language == ELANGUAGE_GERMAN)
        types->addItem(QString::fromUtf8(CStr::t(kSymbolTypeTexts[1])));
    if (language == ELANGUAGE_ENGLISH && !GlobalGrundschule)
        types->addItem(QString::fromUtf8(CStr::t(kSymbolTypeTexts[0])));
    types->setCurrentIndex(0);
    // Loads the list again even if the type is unchanged, since the symbol names depend on the
    // language.
    LoadSymbols(mSymbolType, mLanguage);
    // setChecked does not emit clicked, so the main widget is told by the signal below.
    mUi.checkBoxGrosskreis->setChecked(true);
    emit SignalMeasureGkreis(true);
}

// Swaps the pen page between its settings and the two smartboard notes. Buttons are hidden, not
// reset, so the choice is still there when the mode ends.
void CQtWerkzeugeDialog::SetSmartboardMode(bool on)
{
    mUi.labelSmartboardHinweis1->setVisible(on);
    mUi.labelSmartboardHinweis2->setVisible(on);
    QWidget *const penSettings[] = {mUi.labelStaerke,         mUi.labelArt,         mUi.labelToolColor,
                                    mUi.comboBoxColor,        mUi.line_1,           mUi.line_2,
                                    mUi.line_3,               mUi.labelToolTransparency, mUi.comboBoxTransparency,
                                    mUi.pushButtonDeleteLastLine};
    for (QWidget *control : penSettings)
        control->setVisible(!on);
    for (int i = 0; mStrokeButtons[i]; ++i)
        mStrokeButtons[i]->setVisible(!on);
    for (int i = 0; mDrawButtons[i]; ++i)
        mDrawButtons[i]->setVisible(!on);
    const int selected = SelectedDrawMode();
    // On hides the finish button; off shows it when no draw button is selected and otherwise
    // leaves it to the selected mode.
    if (on || selected < 0)
        mUi.pushButtonFinishPolyline->setVisible(!on);
    else
        ShowFinishButtonFor(kDrawModes[selected]);
}

void CQtWerkzeugeDialog::SetButtonColors()
{
    QWidget *captions[] = {mUi.groupBoxTextRotation,        mUi.groupBoxTextSize,      mUi.radioButtonKilometer,
                           mUi.radioButtonMeilen,           mUi.checkBoxGrosskreis,    mUi.checkBoxLoeschenZeichnungen,
                           mUi.checkBoxLoeschenTexte,       mUi.checkBoxLoeschenObjekte, mUi.checkBoxLoeschenSelected,
                           mUi.labelToolTransparency,       nullptr};
    SetWidgetsColor(captions, kCaptionRed, kCaptionGreen, kCaptionBlue);
}

// Sends mode and colour without marking a draw button; SetToolModeButton does the marking and
// sends nothing, so a complete change from outside needs both.
void CQtWerkzeugeDialog::SetToolMode(EToolMode mode)
{
    ShowFinishButtonFor(mode);
    emit SignalSetToolMode(mode);
    emit SignalSetToolColor(mColor, false);
}

void CQtWerkzeugeDialog::SetToolModeButton(int index)
{
    SetPushButton(mDrawButtons, index);
}

void CQtWerkzeugeDialog::SetStrichStaerke(int index)
{
    // An entry outside the six falls back to the thinnest stroke, button and width alike.
    const int entry = index >= 0 && index < 6 ? index : 0;
    // Example: index 9 becomes entry 0, so the first button is marked and 1.0 is sent.
    SetPushButton(mStrokeButtons, entry);
    emit SignalSetToolLineWidth(kStrokeWidths[entry]);
}

// Marks one button by making it flat and the others raised. The array must end in null, and an
// index that matches none, such as -1, clears the selection.
void CQtWerkzeugeDialog::SetPushButton(QPushButton **buttons, int index)
{
    for (int i = 0; buttons[i]; ++i)
        buttons[i]->setFlat(i == index);
}

// retranslateUi writes the form's captions back, so SetLanguage has to follow for the interface
// texts to return.
void CQtWerkzeugeDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        mUi.retranslateUi(this);
    CQtStandardDialog::changeEvent(event);
}
