/*
 * Builds and runs the menu window with its six tabs and passes the user's choices to the main
 * widget as signals. Ui_CQtTabDialog creates the controls in code and names them, and the text
 * tables find them again by these names. The constructor builds the form, Init connects it, and
 * after that SlotCurrentChanged governs each tab change: it stores the tab, renews the texts, sets
 * the height and requests maps or scenes on first use. The tab index is shared knowledge:
 * kTabTitles, TabHeight and the comparisons in the slots depend on the order in which setupUi adds
 * the pages.
 */
#include "CQtTabDialog.h"

#include "CG3D_Engine.h"
#include "CG3D_Vars.h"
#include "CQtModeSelectDialog.h"
#include "CSimpleTableWidget.h"
#include "CQtTabSuche.h"
#include "CQtTabSzenen.h"
#include "DialogTitleStrip.h"
#include "DialogWidgets.h"
#include "QLineEditFocus.h"
#include "SHRZ_Context.h"
#include "GlobalBoxes.h"
#include "GlobalStartState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSizeGrip>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A control's form caption and, when it has one, the interface text that replaces it.
struct SControlText {
    // Must equal the object name given in setupUi or by a page, since the control is looked up by
    // it.
    const char *name;
    // Null if the form sets no caption; retranslateUi then skips the entry.
    const char *caption;
    // 0 means there is no interface text; InitLanguage skips the entry, and the form caption stays
    // in both languages, as with "200%".
    unsigned id;
};

// Every control whose text the menu sets; the scene and search pages keep their own captions.
const SControlText kControlTexts[] = {
    {"WindowTitle", "Menü", 75},
    {"radioButtonPhy", "Physische Karte", 9},
    {"radioButtonSat", "Satellitenbild", 10},
    {"radioButtonNight", "Tag/Nacht", 1200},
    {"reduzurUvevevButton", nullptr, 40},
    {"eigeneSzenenButton", nullptr, 41},
    {"pushButtonSzeneAus", nullptr, 2810},
    {"szeneSpeichernButton", nullptr, 42},
    {"labelMapTheme", "Thema:", 46},
    {"labelSelectAtlas", "Atlas:", 0},
    {"labelSelectAtlasLand", "Land:", 107},
    {"sortAlpha", "Alphabetisch", 31},
    {"sortPage", "Seitenzahl", 32},
    {"groupBoxInteract", "  Interaktionen  ", 15},
    {"checkBoxInteractions", "Interaktionen aktivieren", 16},
    {"labelOnlineLink", "Beim Anklicken verbinden mit:", 17},
    {"radioButtonInterSearchengine", "Suchmaschine", 18},
    {"radioButtonInterLexicon", "Online-Lexikon", 19},
    {"radioButtonInterWeather", "Weather", 20},
    {"radioButtonInterMap", "Stadtplan", 21},
    {"radioButtonInterChangeTown", "Ort ändern", 0},
    {"groupBoxProfiles", "  Höhenprofile  ", 14},
    {"checkBoxProfileActive", "Höhenprofile aktivieren", 11},
    {"labelProfileScale", "Überhöhung:", 12},
    {"radioButtonProfile100p", "keine", 13},
    {"radioButtonProfile200p", "200%", 0},
    {"radioButtonProfile300p", "300%", 0},
    {"radioButtonProfile400p", "400%", 0},
    {"groupBoxSprache", "  Sprache - Language  ", 503},
    {"radioButtonLangGer", "Deutsch", 0},
    {"radioButtonLangEng", "English", 0},
    {"groupBox", "  Screenshot  ", 0},
    {"pushButtonSaveScreen", "Bildschirm speichern", 30},
    {"pushButtonPrintScreen", "Bildschirm Drucken", 29},
    {"groupBoxDisplay", "  Anzeige  ", 504},
    {"checkBoxHalo", "Halo", 26},
    {"checkBoxCross", "Kreuz (Mitte)", 27},
    {"checkBoxSterne", "Sterne", 28},
    {"checkBoxMauszeiger", "Mauszeiger", 0},
    {"groupBoxHRZfiles", "  HRZ Dateien öffnen  ", 502},
    {"radioButtonWhiteboardScheme", "Whiteboard Oberfläche", 501},
    {"radioButtonDesktopScheme", "Desktop Oberfläche", 500},
    {"pushButtonBundesland", "Bundesland", 0},
    {"checkNewVersion", "Beim Programmstart auf neue Version testen", 4501},
    {"groupBoxOrtSuchen", nullptr, 33},
    {"pushButtonOrtSuchen", nullptr, 34},
    {"groupBoxGotoPosition", nullptr, 35},
    {"radioButtonDezimal", nullptr, 36},
    {"radioButtonGrad", nullptr, 37},
    {"pushButtonGotoPosition", nullptr, 38},
};

// The six tabs: form caption and interface text of each title.
const SControlText kTabTitles[] = {
    {"tab_Globen", "Globen", 3}, {"tab_Legende", "Ebenen", 4},   {"tab_Szenen", "Szenen", 5},
    {"tab_Karten", "Karten", 6}, {"tab_Opt", "Optionen", 8},     {"tab", "Suchen", 7},
};

const char kLayersBlockedText[] = "Ebenen werden nicht dargestellt, solange eine Velmora-Karte geladen ist. "
                                  "Schalten Sie die Karte aus, um die Ebenen zu sehen";
const char kLayersBlockedTextEnglish[] = "Layers are not shown while a Velmora map is loaded. "
                                         "Switch the map off to see the layers";

void SetControlText(QObject *control, const QString &text)
{
    // QAbstractButton covers push buttons, radio buttons and check boxes alike. A name that was
    // not found arrives as null, for which each cast yields null, so nothing happens.
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->setText(text);
    else if (auto *label = qobject_cast<QLabel *>(control))
        label->setText(text);
    else if (auto *box = qobject_cast<QGroupBox *>(control))
        box->setTitle(text);
}

template <class T>
T *Add(QLayout *layout, QWidget *parent, const char *name)
{
    // The name is more than a label for debugging: texts, the style sheet and findChild rely on
    // it.
    auto *widget = Named(new T(parent), name);
    layout->addWidget(widget);
    return widget;
}

// A group box at its place on the options page; its controls stack in one column.
QGroupBox *Group(QWidget *page, const char *name, const QRect &geometry)
{
    auto *box = Named(new QGroupBox(page), name);
    box->setGeometry(geometry);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(6, 2, 6, 2);
    column->setSpacing(0);
    return box;
}

template <class T>
T *Cell(QGroupBox *box, const char *name)
{
    auto *widget = Named(new T(box), name);
    // Relies on the column layout that Group installs; a box made in another way would have no
    // layout to add to.
    box->layout()->addWidget(widget);
    return widget;
}

QTableWidget *MapTable(QWidget *page, const char *name)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *table = Add<QTableWidget>(layout, page, name);
    table->setColumnCount(2);
    table->setHorizontalHeaderLabels({QStringLiteral("Seitenzahl"), QStringLiteral("Kartenname")});
    // The title column takes the remaining width; FitPageColumn checks this setting before it sets
    // that width itself.
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setHighlightSections(false);
    table->verticalHeader()->hide();
    return table;
}

// The layer tab: the list is taller than the tab ever gets, so the window keeps the tab's
// height; the list's empty lower part is cut off above the all-layers button, which stays
// at the bottom of the visible page.
class LayerPage : public QWidget
{
public:
    LayerPage() : mClip(new QWidget(this)) {}
    // The list goes into the clipping frame; the button stays on the page.
    void SetControls(QWidget *list, QWidget *button)
    {
        mList = list;
        // As a child of the frame the list is cut off at the frame's edge, which a layout on the
        // page would not do.
        mList->setParent(mClip);
        mButton = button;
    }
    // Keeps the 790 pixels of the list from counting towards the smallest size of the tab widget
    // and thus of the window.
    QSize minimumSizeHint() const override { return QSize(0, 0); }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        const int margin = 6;
        const int inner = width() - 2 * margin;
        // Both controls are used without a check, so SetControls has to be called before the page
        // gets its first resize event.
        const int buttonHeight = mButton->sizeHint().height();
        // Worked from the bottom up: on a page 500 high with a button of 24 the button starts at
        // 470.
        const int buttonTop = height() - margin - buttonHeight;
        mButton->setGeometry(margin, buttonTop, inner, buttonHeight);
        // Continuing that example, the frame is 470 - 12 = 458 high and ends at 464, 6 above the
        // button. On a very low page the height stops at 0 instead of turning negative.
        mClip->setGeometry(margin, margin, inner, std::max(0, buttonTop - 2 * margin));
        // The list keeps its 790 pixels, of which 332 lie beyond the frame in the example; on a
        // taller page it grows with the frame.
        mList->setGeometry(0, 0, inner, std::max(mList->minimumHeight(), mClip->height()));
    }

private:
    QWidget *mClip;
    QWidget *mList = nullptr;
    QWidget *mButton = nullptr;
};

// The forms were laid out for a small font: the page column is never narrower than its
// heading, whatever font the desktop gives the table. The title column then takes what is
// left: a fixed width given to the stretched last column holds until the table is resized,
// and pushed past the table's edge it brought a horizontal scroll bar.
void FitPageColumn(QTableWidget *table)
{
    QHeaderView *header = table->horizontalHeader();
    // The column can only grow here, so a width that already exceeds the heading is kept.
    table->setColumnWidth(0, std::max(table->columnWidth(0), header->sectionSizeHint(0)));
    // With a viewport of 340 and a page column of 80, the title column gets 260.
    const int rest = table->viewport()->width() - table->columnWidth(0);
    // Before the table has its real size the rest can be tiny or negative; the width is then left
    // to the header.
    if (header->stretchLastSection() && rest >= header->minimumSectionSize())
        table->setColumnWidth(table->columnCount() - 1, rest);
}

} // namespace

// Static, so the scenes are requested once per program run, even if the menu is created again;
// mMapsRequested belongs to the single dialog.
bool CQtTabDialog::sScenesRequested = false;

void Ui_CQtTabDialog::setupUi(QWidget *dialog)
{
    dialog->setObjectName(QStringLiteral("CQtTabDialog"));
    dialog->resize(CQtTabDialog::kWidth, 600);
    // Equal lower and upper limits fix the width, so the user and SetDialogHeight can change just
    // the height.
    dialog->setMinimumWidth(CQtTabDialog::kWidth);
    dialog->setMaximumWidth(CQtTabDialog::kWidth);
    dialog->setAutoFillBackground(true);

    auto *outer = new QVBoxLayout(dialog);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    // Init looks this frame up by its name to colour it. The margin of 1 pixel on its layout lets
    // the colour show as a border.
    auto *frame = Named(new QWidget(dialog), "widget_2");
    outer->addWidget(frame);
    auto *column = new QVBoxLayout(frame);
    column->setSpacing(0);
    column->setContentsMargins(1, 1, 1, 1);

    auto *strip = new QHBoxLayout;
    column->addLayout(strip);
    WindowTitle = Add<QLabel>(strip, frame, "WindowTitle");
    hideButton = Add<QPushButton>(strip, frame, "hideButton");
    // The checked state means the window is folded; SlotCurrentChanged reads it to decide whether
    // to unfold.
    hideButton->setCheckable(true);
    hideButton->setFixedSize(17, 17);
    closeButton = Add<QPushButton>(strip, frame, "closeButton");
    closeButton->setFixedSize(17, 17);

    tab_1 = Add<CQtTabWidget>(column, frame, "tab_1");
    tab_1->setFont(DialogWidgets::FormFont());
    tab_1->setUsesScrollButtons(true);
    // Six tabs of 63 pixels come to 378; if the window offers less, the scroll buttons switched on
    // above appear.
    tab_1->setStyleSheet(QStringLiteral("QTabBar:tab\n{ \n  width:63px; \n  padding-left:0px;\n  padding-right:0px;\n"
                                        "  padding-top:5px;\n  padding-bottom:5px;\n}\n"));

    tab_Globen = Named(new QWidget, "tab_Globen");
    auto *globes = new QVBoxLayout(tab_Globen);
    radioButtonPhy = Add<QRadioButton>(globes, tab_Globen, "radioButtonPhy");
    radioButtonSat = Add<QRadioButton>(globes, tab_Globen, "radioButtonSat");
    radioButtonSat->setChecked(true);
    radioButtonNight = Add<QRadioButton>(globes, tab_Globen, "radioButtonNight");

    auto *layerPage = new LayerPage;
    tab_Legende = Named(layerPage, "tab_Legende");
    listLegende = Named(new QListWidget(tab_Legende), "listLegende");
    listLegende->setResizeMode(QListView::Adjust);
    // LayerPage reads this minimum as the height of the list, so it must be large enough for the
    // rows shown.
    listLegende->setMinimumHeight(790);
    pushButtonAlleAus = Named(new QPushButton(tab_Legende), "pushButtonAlleAus");
    // Hands both controls to the page before it is added to the tab widget and can be resized.
    layerPage->SetControls(listLegende, pushButtonAlleAus);

    tab_Szenen = new CQtTabSzenen;

    tab_Karten = Named(new QWidget, "tab_Karten");
    auto *maps = new QGridLayout(tab_Karten);
    labelMapTheme = Named(new QLabel(tab_Karten), "labelMapTheme");
    themenBox = Named(new QComboBox(tab_Karten), "themenBox");
    labelSelectAtlas = Named(new QLabel(tab_Karten), "labelSelectAtlas");
    atlasBox = Named(new QComboBox(tab_Karten), "atlasBox");
    labelSelectAtlasLand = Named(new QLabel(tab_Karten), "labelSelectAtlasLand");
    atlasBoxLand = Named(new QComboBox(tab_Karten), "atlasBoxLand");
    sortAlpha = Named(new QRadioButton(tab_Karten), "sortAlpha");
    sortPage = Named(new QRadioButton(tab_Karten), "sortPage");
    // Two map tables share one cell of the grid, and the stack shows one of them at a time.
    stackedWidget = Named(new QStackedWidget(tab_Karten), "stackedWidget");
    auto *page = Named(new QWidget, "page");
    auto *page2 = Named(new QWidget, "page_2");
    VelmoraMapsTableWidgetA = MapTable(page, "VelmoraMapsTableWidgetA");
    VelmoraMapsTableWidgetB = MapTable(page2, "VelmoraMapsTableWidgetB");
    stackedWidget->addWidget(page);
    stackedWidget->addWidget(page2);
    maps->addWidget(labelMapTheme, 0, 0);
    maps->addWidget(themenBox, 0, 1);
    maps->addWidget(labelSelectAtlas, 1, 0);
    maps->addWidget(atlasBox, 1, 1);
    maps->addWidget(labelSelectAtlasLand, 2, 0);
    maps->addWidget(atlasBoxLand, 2, 1);
    maps->addWidget(sortAlpha, 3, 0);
    maps->addWidget(sortPage, 3, 1);
    maps->addWidget(stackedWidget, 4, 0, 1, 2);

    tab_Opt = Named(new QWidget, "tab_Opt");
    // This page has no layout; the boxes stand at fixed places in two columns, from 10 to 171 and
    // from 180 to 361. Moving or enlarging one means checking its neighbours by hand.
    groupBoxProfiles = Group(tab_Opt, "groupBoxProfiles", QRect(10, 20, 161, 181));
    checkBoxProfileActive = Cell<QCheckBox>(groupBoxProfiles, "checkBoxProfileActive");
    // Not kept in a member, because just its text changes, and that goes through the name.
    Cell<QLabel>(groupBoxProfiles, "labelProfileScale");
    radioButtonProfile100p = Cell<QRadioButton>(groupBoxProfiles, "radioButtonProfile100p");
    radioButtonProfile200p = Cell<QRadioButton>(groupBoxProfiles, "radioButtonProfile200p");
    radioButtonProfile300p = Cell<QRadioButton>(groupBoxProfiles, "radioButtonProfile300p");
    radioButtonProfile400p = Cell<QRadioButton>(groupBoxProfiles, "radioButtonProfile400p");
    groupBoxInteract = Group(tab_Opt, "groupBoxInteract", QRect(180, 20, 181, 181));
    checkBoxInteractions = Cell<QCheckBox>(groupBoxInteract, "checkBoxInteractions");
    Cell<QLabel>(groupBoxInteract, "labelOnlineLink");
    radioButtonInterSearchengine = Cell<QRadioButton>(groupBoxInteract, "radioButtonInterSearchengine");
    radioButtonInterLexicon = Cell<QRadioButton>(groupBoxInteract, "radioButtonInterLexicon");
    radioButtonInterWeather = Cell<QRadioButton>(groupBoxInteract, "radioButtonInterWeather");
    radioButtonInterMap = Cell<QRadioButton>(groupBoxInteract, "radioButtonInterMap");
    radioButtonInterChangeTown = Cell<QRadioButton>(groupBoxInteract, "radioButtonInterChangeTown");
    groupBoxSprache = Group(tab_Opt, "groupBoxSprache", QRect(10, 210, 161, 81));
    radioButtonLangGer = Cell<QRadioButton>(groupBoxSprache, "radioButtonLangGer");
    radioButtonLangEng = Cell<QRadioButton>(groupBoxSprache, "radioButtonLangEng");
    auto *screenshot = Group(tab_Opt, "groupBox", QRect(180, 210, 181, 81));
    pushButtonSaveScreen = Cell<QPushButton>(screenshot, "pushButtonSaveScreen");
    pushButtonPrintScreen = Cell<QPushButton>(screenshot, "pushButtonPrintScreen");
    auto *display = Group(tab_Opt, "groupBoxDisplay", QRect(10, 300, 161, 101));
    checkBoxHalo = Cell<QCheckBox>(display, "checkBoxHalo");
    checkBoxCross = Cell<QCheckBox>(display, "checkBoxCross");
    checkBoxSterne = Cell<QCheckBox>(display, "checkBoxSterne");
    checkBoxMauszeiger = Cell<QCheckBox>(display, "checkBoxMauszeiger");
    auto *surface = Group(tab_Opt, "groupBoxHRZfiles", QRect(180, 300, 181, 101));
    radioButtonWhiteboardScheme = Cell<QRadioButton>(surface, "radioButtonWhiteboardScheme");
    radioButtonDesktopScheme = Cell<QRadioButton>(surface, "radioButtonDesktopScheme");
    // Placed below the last pair of boxes, which ends at 300 + 101 = 401.
    checkNewVersion = DialogWidgets::Place<QCheckBox>(tab_Opt, "checkNewVersion", 10, 410, 351, 21);
    pushButtonBundesland = DialogWidgets::Place<QPushButton>(tab_Opt, "pushButtonBundesland", 20, 500, 101, 23);

    tab = new CQtTabSuche;

    // The tab widget's style sheet keeps the pages from inheriting its small font; every
    // control takes it explicitly.
    for (QWidget *page : {tab_Globen, tab_Legende, static_cast<QWidget *>(tab_Szenen), tab_Karten, tab_Opt,
                          static_cast<QWidget *>(tab)})
        tab_1->addTab(page, QString());
    // Runs after the pages were added, because addTab makes them children of the tab widget and
    // findChildren would miss them before.
    for (QWidget *child : tab_1->findChildren<QWidget *>())
        child->setFont(tab_1->font());
    // Has to follow addTab too: the titles are set by index, and the captions are found by
    // searching the finished tree.
    retranslateUi(dialog);
    QMetaObject::connectSlotsByName(dialog);
}

// Writes the captions of the form itself. InitLanguage replaces those that have an interface text,
// so after a language change event they hold until it runs again.
void Ui_CQtTabDialog::retranslateUi(QWidget *dialog)
{
    dialog->setWindowTitle(QStringLiteral("Dialog"));
    for (const SControlText &entry : kControlTexts)
        if (entry.caption)
            SetControlText(dialog->findChild<QObject *>(QLatin1String(entry.name)), QString::fromUtf8(entry.caption));
    pushButtonAlleAus->setText(QStringLiteral("Alle Ebenen ausschalten"));
    for (int i = 0; i < 6; ++i)
        tab_1->setTabText(i, QString::fromUtf8(kTabTitles[i].caption));
}

int CQtTabDialog::TabHeight(int index)
{
    // One height per tab in tab order; tab 1, the layers, gets 562. An index outside 0 to 5, such
    // as a damaged stored value or -1 from an empty tab widget, gets 510.
    static const int kHeights[] = {220, 562, 510, 510, 500, 445};
    return index >= 0 && index < 6 ? kHeights[index] : 510;
}

CQtTabDialog::CQtTabDialog(QWidget *parent)
    : CQtStandardDialog(parent)
{
    mUi.setupUi(this);
    mMinimizeButton = mUi.hideButton;
    // Off until SlotCurrentChanged opens the map tab.
    mKeyPressEnabled = false;
    // A window of its own: as a child the menu would sit inside the OpenGL view, which paints
    // straight to the screen and leaves a child's area unpainted.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // The grip belongs to no layout; resizeEvent puts it in the corner, and it is shown on the
    // scene and map tabs alone.
    mSizeGrip = new QSizeGrip(this);
    mSizeGrip->hide();
}

CQtTabDialog::~CQtTabDialog() = default;

void CQtTabDialog::Init(const SHRZ_Context *context)
{
    mContext = context;
    // Without a context the menu behaves as on the desktop surface.
    const bool whiteboard = context && context->mSmartGuiMode != 0;
    // Must come before the connections are made: otherwise a change to tab 0 would reach
    // SlotCurrentChanged and overwrite the stored MENU_TAB.
    mUi.tab_1->setCurrentIndex(0);
    SetWhiteColor(mUi.WindowTitle);
    InitLegende();

    // Connects without a guard against repeats, so calling Init twice would run each slot twice
    // per click.
    ConnectOwnControls();
    ConnectToMainWidget();

    if (!whiteboard)
        mUi.checkBoxMauszeiger->hide();
    int checkVersion = 0;
    // Writes the default 1 just when nothing is stored yet, so a choice of 0 made by the user
    // survives the next start.
    if (!CG3D_Vars::GetVarInt("CHECKVERSION", &checkVersion))
        CG3D_Vars::SaveVarInt("CHECKVERSION", 1);
    mUi.radioButtonInterChangeTown->hide();
    (mLanguage != ELANGUAGE_GERMAN ? mUi.radioButtonLangEng : mUi.radioButtonLangGer)->setChecked(true);

    // The search page binds its fields' keyboard requests and checks the decimal input itself.
    mUi.tab->Init(mParent);

    // A missing context counts as scenes not stored locally.
    mUi.tab_Szenen->SetScenesStoredLocally(context && context->mSceneStorage != 0);
    mUi.tab_Szenen->InitSceneTable(mEngine, mParent);
    InitMapTable();
    (CQtModeSelectDialog::GetwhiteboardSavemode() == 1 ? mUi.radioButtonWhiteboardScheme
                                                      : mUi.radioButtonDesktopScheme)->setChecked(true);

    // The selector names the frame itself, so the blue background is not inherited by the controls
    // inside it.
    findChild<QWidget *>(QStringLiteral("widget_2"))
        ->setStyleSheet(QStringLiteral("QWidget#widget_2 { ") + QStringLiteral("background-color: rgb(8, 118, 178);")
                        + QStringLiteral(" }"));
    // Keys typed into the controls reach the globe while forwarding is on (the map tab); keys
    // the window itself receives go through keyPressEvent on every tab.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
    // Matches tab 0 selected above; FitOpeningTab and TestShowFirstTime bring the height of the
    // stored tab.
    SetDialogHeight(TabHeight(0));
    SetPosition(40, 100);
}

void CQtTabDialog::ConnectOwnControls()
{
    // Unlike clicked, currentChanged also fires when the program switches the tab, so code that
    // calls setCurrentIndex triggers the slot as well.
    connect(mUi.tab_1, SIGNAL(currentChanged(int)), this, SLOT(SlotCurrentChanged(int)));
    connect(mUi.listLegende, SIGNAL(itemClicked(QListWidgetItem *)), this, SLOT(SlotItemActivated(QListWidgetItem *)));
    connect(mUi.pushButtonAlleAus, SIGNAL(clicked()), this, SLOT(SlotAlleEbenen()));
    connect(mUi.radioButtonPhy, SIGNAL(clicked(bool)), this, SLOT(SlotClickedButtonPhy(bool)));
    connect(mUi.radioButtonSat, SIGNAL(clicked(bool)), this, SLOT(SlotClickedButtonSat(bool)));
    connect(mUi.hideButton, SIGNAL(clicked()), this, SLOT(SlotThisMinimize()));
    connect(mUi.closeButton, SIGNAL(clicked()), this, SLOT(SlotClose()));
    connect(mUi.checkBoxHalo, SIGNAL(clicked(bool)), this, SLOT(SlotHaloClicked(bool)));
    connect(mUi.checkBoxCross, SIGNAL(clicked(bool)), this, SLOT(SlotCrossClicked(bool)));
    connect(mUi.checkBoxSterne, SIGNAL(clicked(bool)), this, SLOT(SlotSterneClicked(bool)));
    connect(mUi.radioButtonProfile100p, SIGNAL(clicked(bool)), this, SLOT(SlotProfileScale100p(bool)));
    connect(mUi.radioButtonProfile200p, SIGNAL(clicked(bool)), this, SLOT(SlotProfileScale200p(bool)));
    connect(mUi.radioButtonProfile300p, SIGNAL(clicked(bool)), this, SLOT(SlotProfileScale300p(bool)));
    connect(mUi.radioButtonProfile400p, SIGNAL(clicked(bool)), this, SLOT(SlotProfileScale400p(bool)));
    // The language buttons use clicked because InitLanguage checks them itself; with toggled that
    // would start another language change from within the first.
    connect(mUi.radioButtonLangGer, SIGNAL(clicked()), this, SLOT(SlotLanguageGer()));
    connect(mUi.radioButtonLangEng, SIGNAL(clicked()), this, SLOT(SlotLanguageEng()));
    connect(mUi.radioButtonInterSearchengine, SIGNAL(clicked(bool)), this, SLOT(SlotInterSearchEngine(bool)));
    connect(mUi.radioButtonInterWeather, SIGNAL(clicked(bool)), this, SLOT(SlotInterWeather(bool)));
    connect(mUi.radioButtonInterLexicon, SIGNAL(clicked(bool)), this, SLOT(SlotInterLexicon(bool)));
    connect(mUi.radioButtonInterMap, SIGNAL(clicked(bool)), this, SLOT(SlotInterMap(bool)));
    connect(mUi.radioButtonInterChangeTown, SIGNAL(clicked(bool)), this, SLOT(SlotInterChangeTown(bool)));
    connect(mUi.checkBoxMauszeiger, SIGNAL(clicked(bool)), this, SLOT(SlotMauszeiger(bool)));
    connect(mUi.checkNewVersion, SIGNAL(clicked(bool)), this, SLOT(SlotNewVersion(bool)));
}

void CQtTabDialog::ConnectToMainWidget()
{
    using DialogWidgets::ConnectToParent;
    // The last argument of the calls below repeats the slot in Qt's normalized spelling, without
    // spaces and with uint for unsigned int. It has to be changed together with the SLOT text.
    QObject *main = mParent;
    ConnectToParent(this, SIGNAL(SignalClickLegendeButton(int, bool)), main, SLOT(SlotClickLegendeButton(int, bool)),
                    "SlotClickLegendeButton(int,bool)");
    ConnectToParent(this, SIGNAL(SignalSetRavaveTextur(ELandscape)), main, SLOT(SlotSetRavaveTextur(ELandscape)),
                    "SlotSetRavaveTextur(ELandscape)");
    ConnectToParent(this, SIGNAL(SignalSetProfileScale(float)), main, SLOT(SlotSetProfileScale(float)),
                    "SlotSetProfileScale(float)");
    ConnectToParent(this, SIGNAL(SignalChangeLanguage(ELanguage)), main, SLOT(SlotChangeLanguage(ELanguage)),
                    "SlotChangeLanguage(ELanguage)");
    ConnectToParent(this, SIGNAL(SignalSetEngineFlag(int, bool)), main, SLOT(SlotSetEngineFlag(int, bool)),
                    "SlotSetEngineFlag(int,bool)");
    ConnectToParent(this, SIGNAL(SignalDisableKeyboard()), main, SLOT(SlotDisableKeyboard()),
                    "SlotDisableKeyboard()");
    ConnectToParent(this, SIGNAL(SignalUpdateDraw()), main, SLOT(SlotUpdateDraw()), "SlotUpdateDraw()");
    ConnectToParent(this, SIGNAL(SignalEigeneSzenen()), main, SLOT(SlotEigeneSzenen()), "SlotEigeneSzenen()");
    ConnectToParent(this, SIGNAL(SignalReduzurUvevev()), main, SLOT(SlotReduzurUvevev()), "SlotReduzurUvevev()");
    ConnectToParent(this, SIGNAL(SignalActivateMaps()), main, SLOT(SlotActivateMaps()), "SlotActivateMaps()");
    ConnectToParent(this, SIGNAL(SignalMapControlDialog(CMapInfoXml *)), main,
                    SLOT(SlotMapControlDialog(CMapInfoXml *)), "SlotMapControlDialog(CMapInfoXml*)");
    ConnectToParent(this, SIGNAL(SignalSetAtlascode(unsigned int, unsigned int)), main,
                    SLOT(SlotSetAtlascode(unsigned int, unsigned int)), "SlotSetAtlascode(uint,uint)");
    ConnectToParent(this, SIGNAL(SignalSwitchStereoMode(EStereoMode)), main, SLOT(SlotSwitchStereoMode(EStereoMode)),
                    "SlotSwitchStereoMode(EStereoMode)");
    // The main widget has two slots of this name: this one takes the chosen link mode, and the one
    // connected to the check box below takes on or off.
    ConnectToParent(this, SIGNAL(SignalSetInteractions(ELinkMode)), main, SLOT(SlotSetInteractions(ELinkMode)),
                    "SlotSetInteractions(ELinkMode)");
    ConnectToParent(this, SIGNAL(SignalShowProfiles(bool)), main, SLOT(SlotShowProfiles(bool)),
                    "SlotShowProfiles(bool)");
    // Night view goes directly to the main widget, while the other two globe buttons go through
    // slots of this dialog.
    ConnectToParent(mUi.radioButtonNight, SIGNAL(clicked()), main, SLOT(SlotActivateNightGlobe()),
                    "SlotActivateNightGlobe()");
    ConnectToParent(mUi.checkBoxInteractions, SIGNAL(clicked(bool)), main, SLOT(SlotSetInteractions(bool)),
                    "SlotSetInteractions(bool)");
    ConnectToParent(mUi.checkBoxProfileActive, SIGNAL(clicked(bool)), main, SLOT(SlotShowProfiles(bool)),
                    "SlotShowProfiles(bool)");
    ConnectToParent(mUi.pushButtonBundesland, SIGNAL(clicked()), main, SLOT(SlotBundeslandDialog()),
                    "SlotBundeslandDialog()");
    ConnectToParent(mUi.pushButtonSaveScreen, SIGNAL(clicked()), main, SLOT(SlotSaveScreen()), "SlotSaveScreen()");
    ConnectToParent(mUi.pushButtonPrintScreen, SIGNAL(clicked()), main, SLOT(SlotPrintScreen()),
                    "SlotPrintScreen()");
    ConnectToParent(mUi.radioButtonDesktopScheme, SIGNAL(clicked()), main, SLOT(SlotSaveDesktopScheme()),
                    "SlotSaveDesktopScheme()");
    ConnectToParent(mUi.radioButtonWhiteboardScheme, SIGNAL(clicked()), main, SLOT(SlotSaveWhiteboardScheme()),
                    "SlotSaveWhiteboardScheme()");
    // The field belongs to the scene page, so it is fetched by name; if the page has none, the
    // connection is left out.
    if (auto *edit = mUi.tab_Szenen->findChild<QLineEditFocus *>(QStringLiteral("sceneNameEdit")))
        ConnectToParent(edit, SIGNAL(SignalActivateKeyboard(QLineEdit *, QPushButton *, EHrzDialog)), main,
                        SLOT(SlotActivateKeyboard(QLineEdit *, QPushButton *, EHrzDialog)),
                        "SlotActivateKeyboard(QLineEdit*,QPushButton*,EHrzDialog)");
}

void CQtTabDialog::InitLanguage(ELanguage language)
{
    // Another language changes nothing here: texts, stored language and CStr keep their state.
    if (language != ELANGUAGE_GERMAN && language != ELANGUAGE_ENGLISH)
        return;
    // Kept for the pages filled later (the map list), which give their texts this language.
    mLanguage = language;
    // Has to precede the CStr::t calls below, which would otherwise still return the texts of the
    // previous language.
    CStr::SetLanguage(language);
    // Entries with id 0 are passed over and keep the caption from retranslateUi, for example
    // "Atlas:".
    for (const SControlText &entry : kControlTexts)
        if (entry.id)
            SetControlText(findChild<QObject *>(QLatin1String(entry.name)), QString::fromUtf8(CStr::t(entry.id)));
    for (int i = 0; i < 6; ++i)
        mUi.tab_1->setTabText(i, QString::fromUtf8(CStr::t(kTabTitles[i].id)));
    // The text depends on the state of the layers, so a language change must not fall back to one
    // fixed caption.
    mUi.pushButtonAlleAus->setText(QString::fromUtf8(CStr::t(mLayersOn ? 1601 : 1602)));
    bool showMouse = false;
    int value = 0;
    // If the value has not been stored, the box stays unchecked.
    if (CG3D_Vars::GetVarInt("SHOWMOUSE", &value))
        showMouse = value != 0;
    mUi.checkBoxMauszeiger->setChecked(showMouse);
    // The version check box shows the stored choice, which the start-up reads (on when unset).
    mUi.checkNewVersion->setChecked(CG3D_Vars::GetBoolVar("CHECKVERSION", true));
    mUi.tab->SetLanguage(language);
    mUi.tab_Szenen->SetLanguage(language);
    // The headings of the scene table are set from here, after the page has taken the new
    // language.
    mUi.tab_Szenen->sceneTable->setHorizontalHeaderLabels(
        {QString::fromUtf8(CStr::t(48)), QString::fromUtf8(CStr::t(43))});
    mUi.VelmoraMapsTableWidgetA->setHorizontalHeaderLabels(
        {QString::fromUtf8(CStr::t(49)), QString::fromUtf8(CStr::t(47))});
    // Comes after the headings, because a longer word in the new language can need a wider page
    // column.
    FitPageColumn(mUi.VelmoraMapsTableWidgetA);
    // One element more than there are rows; it is not filled in the loop and so stays null at the
    // end of the list.
    const char *layerNames[kLayerRows + 1] = {};
    for (int row = 0; row < kLayerRows; ++row)
        layerNames[row] = CStr::t(LayerTextId(row));
    SetLegendeText(layerNames);
    (language == ELANGUAGE_ENGLISH ? mUi.radioButtonLangEng : mUi.radioButtonLangGer)->setChecked(true);
}

void CQtTabDialog::SetLanguage(ELanguage language)
{
    // Called on every tab change as well as for a real change of language, so everything below has
    // to bear being repeated.
    CQtStandardDialog::SetLanguage(language);
    // The engine's labels follow the menu's language; without an engine there is nothing to reload.
    if (mEngine)
        mEngine->ChangeStringListLanguage(language);
    InitLanguage(language);
}

int CQtTabDialog::OpeningTab()
{
    // Starting value for a first run: the map tab, unless MENU_TAB supplies another one.
    int tab = 3;
    CG3D_Vars::GetVarInt("MENU_TAB", &tab);
    return tab;
}

void CQtTabDialog::FitOpeningTab()
{
    // Sets the height in advance without switching the page; the switch itself follows in
    // TestShowFirstTime.
    const int tab = OpeningTab();
    if (tab != mCurrentTab)
        SetDialogHeight(TabHeight(tab));
}

void CQtTabDialog::TestShowFirstTime()
{
    const int tab = OpeningTab();
    // If the stored tab is already the current one, the steps of SlotCurrentChanged are not run
    // again.
    if (tab == mCurrentTab)
        return;
    mUi.tab_1->setCurrentIndex(tab);
    // setCurrentIndex emits nothing if the tab widget already stands on this page; the direct call
    // makes sure the steps for the tab run in that case too.
    SlotCurrentChanged(tab);
}

void CQtTabDialog::SlotCurrentChanged(int index)
{
    // Read back by OpeningTab, so the menu opens on the tab used last.
    CG3D_Vars::SaveVarInt("MENU_TAB", index);
    // Set before the window is unfolded below, because SlotThisMinimize uses it to decide whether
    // the grip is shown.
    mCurrentTab = index;
    // Renews the texts, so controls filled since the last change also get the current language.
    SetLanguage(mLanguage);
    emit SignalDisableKeyboard();
    // The click toggles the button and runs SlotThisMinimize at once, which brings back the height
    // of the old tab. It therefore has to come before the new height is set; the other way round
    // the old height would win.
    if (mUi.hideButton->isChecked())
        mUi.hideButton->click();

    SetDialogHeight(TabHeight(index));
    // Only the scene and map tabs can be resized by hand. For an index out of range the grip is
    // left as it is.
    if (index >= 0 && index < 6)
        mSizeGrip->setVisible(index == 2 || index == 3);

    // Shown on each visit to the layer tab while the layers are blocked; the tab still opens.
    if (index == 1 && mLayersBlocked)
        GlobalShowError(
            QString::fromUtf8(mLanguage == ELANGUAGE_ENGLISH ? kLayersBlockedTextEnglish : kLayersBlockedText));
    // Keys typed into the controls go to the globe on the map tab alone; on the others they stay
    // with the control.
    mKeyPressEnabled = index == 3;
    if (index == 3 && !mMapsRequested) {
        // Set before the signal is sent, so a tab change caused by the receiver does not request
        // the maps a second time.
        mMapsRequested = true;
        emit SignalActivateMaps();
    }
    if (index == 2 && !sScenesRequested) {
        // The same precaution as for the maps. Which signal loads the scenes then depends on
        // GlobalGrundschule.
        sScenesRequested = true;
        if (GlobalGrundschule)
            emit SignalEigeneSzenen();
        else
            emit SignalReduzurUvevev();
    }
}

void CQtTabDialog::SlotThisMinimize()
{
    if (!mMinimized) {
        // Taken before the window shrinks; a height the user dragged on the scene or map tab is
        // kept this way.
        mHeight = height();
        // An explicit minimum takes precedence over the one from the layout, which would stop the
        // window from shrinking to its title strip.
        setMinimumHeight(kMinimizedHeight);
        SetDialogHeight(kMinimizedHeight);
        mMinimized = true;
        // The folded window has no page to resize.
        mSizeGrip->hide();
        return;
    }
    SetDialogHeight(mHeight); // kept on the screen when unfolded near its bottom edge
    mMinimized = false;
    // Shown again just where SlotCurrentChanged would show it.
    mSizeGrip->setVisible(mCurrentTab == 2 || mCurrentTab == 3);
}

void CQtTabDialog::keyPressEvent(QKeyEvent *event)
{
    // The base class does not get the key, so it has no effect on the window itself; the receiver
    // of the signal decides what it does.
    emit SignalKeyPress(event->key());
}

void CQtTabDialog::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Brings back the captions built into the form, including the texts of tabs and the layer
    // button, until InitLanguage sets the interface texts again.
    if (event->type() == QEvent::LanguageChange)
        mUi.retranslateUi(this);
}

void CQtTabDialog::resizeEvent(QResizeEvent *event)
{
    CQtStandardDialog::resizeEvent(event);
    // Qt holds back the resize events of a hidden window until it is shown, so the grip made at
    // the end of the constructor exists by now.
    const QSize grip = mSizeGrip->sizeHint();
    // Bottom right corner: in a window 510 high a grip of 16 pixels starts at 494.
    mSizeGrip->setGeometry(width() - grip.width(), height() - grip.height(), grip.width(), grip.height());
    // The pages cover the same corner, so the grip has to be lifted above them to be seen and
    // grabbed.
    mSizeGrip->raise();
}
