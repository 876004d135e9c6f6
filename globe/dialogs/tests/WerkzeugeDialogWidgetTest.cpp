// The tools dialog over the symbols, icons and interface texts the sample generator writes,
// wired to a stand-in of the main widget that records what reaches its slots.
#include "CG3D_SymbolTable.h"
#include "ConnectWarnings.h"
#include "CQtWerkzeugeDialog.h"
#include "CStr.h"
#include "GlobalStartState.h"
#include "GlobeInterface.h"
#include "GlobeSymbols.h"
#include "GlobeToolIcons.h"
#include "InterfaceTexts.h"
#include "NColors.h"
#include "QLineEditFocus.h"
#include "TraceRecorder.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// Readable failures of recorded calls.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// The main widget's slots the tools dialog is wired to.
class ToolsMainStandIn : public QWidget
{
    Q_OBJECT

public:
    // One entry per recorded call in the order of arrival, so that comparing the list checks
    // order, arguments and number of calls together.
    QStringList calls;

public slots:
    // Leaves no entry, so key presses do not show up in the compared lists.
    void SlotKeyPress(int) {}
    void SlotSetToolMode(EToolMode mode) { calls << QStringLiteral("mode %1").arg(int(mode)); }
    // The flags are written as at least two hex digits: 8 becomes "delete 0x08".
    void SlotLoeschen(unsigned int flags) { calls << QStringLiteral("delete 0x%1").arg(flags, 2, 16, QLatin1Char('0')); }
    void SlotSetToolColor(const float *c, bool changeSelection)
    {
        // Reads four floats from the pointer, then the flag as 0 or 1. Opaque blue that leaves the
        // selection alone gives "color 0 0 1 1 0".
        calls << QStringLiteral("color %1 %2 %3 %4 %5").arg(c[0]).arg(c[1]).arg(c[2]).arg(c[3]).arg(changeSelection);
    }
    void SlotAddUserText(const QString &text) { calls << "text " + text; }
    void SlotModifyObject(EModifyMode mode) { calls << QStringLiteral("modify %1").arg(int(mode)); }
    void SlotModifierButtonReleased() { calls << QStringLiteral("released"); }
    // Trailing zeros are dropped by the number format: 2.0 is recorded as "width 2", 1.5 as "width
    // 1.5".
    void SlotSetToolLineWidth(float width) { calls << QStringLiteral("width %1").arg(width); }
    void SlotSetToolTransparency(float t) { calls << QStringLiteral("transparency %1").arg(t); }
    void SlotMeasureUnit(int unit) { calls << QStringLiteral("unit %1").arg(unit); }
    void SlotMeasureGkreis(bool on) { calls << QStringLiteral("great circle %1").arg(on); }
    void SlotSetSmartButton(ETabToolPage page) { calls << QStringLiteral("smart %1").arg(int(page)); }
    void SlotDisableKeyboard() { calls << QStringLiteral("no keyboard"); }
    void SlotShowSymbolProperties(unsigned int id, bool mode3D)
    {
        calls << QStringLiteral("properties %1 %2").arg(id).arg(mode3D);
    }
    void SlotWerkzeugDialogClosed() { calls << QStringLiteral("closed"); }
    void SlotUnselectPoly() { calls << QStringLiteral("unselect"); }
    void SlotSetArrowCursor() { calls << QStringLiteral("arrow"); }
    void SlotFinishPolyline() { calls << QStringLiteral("finish polyline"); }
    void SlotDeleteLastLine() { calls << QStringLiteral("delete last line"); }
    void SlotDeleteLastText() { calls << QStringLiteral("delete last text"); }
    void SlotActivateKeyboard(QLineEdit *edit, QPushButton *button, EHrzDialog kind)
    {
        // The widgets are recorded by object name, so a test can tell which field and button were
        // passed.
        calls << QStringLiteral("keyboard %1 %2 %3").arg(edit->objectName(), button->objectName()).arg(int(kind));
    }
};

namespace {

// The symbols and tool icons of the sample content, written once, and its interface texts; the
// catalogue is read from them as the program reads it at start-up.
class WerkzeugeDialogTest : public ::testing::Test
{
protected:
    // Runs once before the first test. The files have to be written before ReadCatalogue opens
    // them. A failed ASSERT leaves this function early, so sCatalogue may then still be null.
    static void SetUpTestSuite()
    {
        sContent = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(sContent->isValid());
        const QDir root(sContent->path());
        QString error;
        ASSERT_TRUE(GlobeSymbols::write(root, &error)) << error.toStdString();
        ASSERT_TRUE(GlobeToolIcons::write(root, &error)) << error.toStdString();
        ASSERT_TRUE(AddInterfaceTexts(GlobeInterface::interfaceTexts()));
        sCatalogue = std::make_unique<CG3D_SymbolTable>();
        ReadCatalogue(*sCatalogue);
    }
    static void TearDownTestSuite()
    {
        // Released here rather than with the other statics at program end; the catalogue goes
        // before the folder it was read from.
        sCatalogue.reset();
        sContent.reset();
    }
    // Kept apart from the suite's set-up so that a test can fill a table of its own and change it
    // without touching the shared one.
    static void ReadCatalogue(CG3D_SymbolTable &table)
    {
        // The trailing slash is needed because the file names are appended directly. encodeName
        // gives the path in the encoding the file system expects.
        const std::string symbols = QFile::encodeName(sContent->filePath(QStringLiteral("daten/symbols/"))).toStdString();
        table.InitTrafficSigns((symbols + "signs1.png").c_str(), (symbols + "signs2.png").c_str(),
                               (symbols + "signs.txt").c_str());
        ASSERT_TRUE(table.ReadSymbolSet((symbols + "iconlist.tabsv").c_str()));
        ASSERT_TRUE(table.ReadSymbolSet((symbols + "wneu.tabsv").c_str()));
    }

    void SetUp() override
    {
        // In place before the dialog is built, so that warnings from its connections pass through
        // the handler.
        mPrevious = qInstallMessageHandler(FailOnConnectWarnings);
        mOldDir = QDir::currentPath();
        // The dialog finds its icons relative to the resource folder, as in the program.
        QDir::setCurrent(sContent->path());
        CStr::SetLanguage(ELANGUAGE_GERMAN);
        // The primary school flag is global; tests that need it set it themselves before or after
        // opening the dialog.
        GlobalGrundschule = false;
        // The dialog class keeps some state for the whole run, such as the first catalogue and
        // whether ShowFirst was asked. Without the reset, the test that opens without a catalogue
        // would see one from an earlier test.
        CQtWerkzeugeDialog::ResetRunState();
        // The tests on traces expect to find nothing from earlier tests.
        TraceRecorder::clear();
    }
    void TearDown() override
    {
        // The dialog goes first, while the main widget, the resource folder and the message
        // handler are still in place.
        mDialog.reset();
        GlobalGrundschule = false;
        CStr::SetLanguage(ELANGUAGE_GERMAN);
        // Leaves the temporary folder before the suite deletes it; some platforms refuse to remove
        // the current folder.
        QDir::setCurrent(mOldDir);
        qInstallMessageHandler(mPrevious);
    }
    // The dialog as the main widget creates it: constructor, Init and the catalogue.
    void Open(const CG3D_SymbolTable *catalogue = sCatalogue.get())
    {
        // Replaces a dialog opened earlier in the same test.
        mDialog = std::make_unique<CQtWerkzeugeDialog>(&mMain);
        mDialog->Init();
        // With nullptr InitSymbols is not called at all, which is the state of a dialog without a
        // catalogue.
        if (catalogue)
            mDialog->InitSymbols(catalogue);
        // Shown because isVisible() on a control is true only while its window is shown too.
        mDialog->show();
        // What opening sent is dropped, so each test records from here on.
        mMain.calls.clear();
    }
    Ui_CQtWerkzeugeDialog &Ui() { return mDialog->Ui(); }
    // Finds a control by object name and type. A missing one is reported under its name, but the
    // test goes on and gets null.
    template <class T = QWidget>
    T *Control(const char *name)
    {
        T *control = mDialog->findChild<T *>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    // The flat look marks the chosen button, so a count of 1 means that exactly one of the group
    // is chosen.
    int FlatButtons(std::initializer_list<QPushButton *> buttons) const
    {
        return int(std::count_if(buttons.begin(), buttons.end(), [](QPushButton *b) { return b->isFlat(); }));
    }
    int FlatStrokes() { return FlatButtons({Ui().buttonStrich[0], Ui().buttonStrich[1], Ui().buttonStrich[2],
                                            Ui().buttonStrich[3], Ui().buttonStrich[4], Ui().buttonStrich[5]}); }
    // The five drawing buttons form one group, of which one is flat at a time.
    int FlatDrawModes()
    {
        return FlatButtons({Ui().buttonDrawPen, Ui().buttonDrawLine, Ui().buttonDrawPolyline, Ui().buttonDrawPenFill,
                            Ui().buttonDrawLineFill});
    }
    QStringList ListNames()
    {
        QStringList names;
        for (int row = 0; row < Ui().listSymbols->count(); ++row)
            names << Ui().listSymbols->item(row)->text();
        return names;
    }
    QStringList SymbolTypeEntries()
    {
        QStringList entries;
        for (int i = 0; i < Ui().comboBoxSymbolSelect->count(); ++i)
            entries << Ui().comboBoxSymbolSelect->itemText(i);
        return entries;
    }

    // Shared by all tests of the suite, so tests must not change the catalogue.
    static inline std::unique_ptr<QTemporaryDir> sContent;
    static inline std::unique_ptr<CG3D_SymbolTable> sCatalogue;
    QtMessageHandler mPrevious = nullptr;
    QString mOldDir;
    // Declared before mDialog, which gets its address, and so destroyed after it.
    ToolsMainStandIn mMain;
    std::unique_ptr<CQtWerkzeugeDialog> mDialog;
};

// The colour the dialog starts with; the last 0 says that the selection is not to be recoloured.
const QString kBlueUnselected = QStringLiteral("color 0 0 1 1 0");

} // namespace

TEST_F(WerkzeugeDialogTest, InitOpensOnTheCursorPageWithoutASignal)
{
    Open();
    EXPECT_TRUE(mMain.calls.isEmpty()) << mMain.calls.join(" | ").toStdString();
    EXPECT_EQ(mDialog->windowFlags(), Qt::Tool | Qt::FramelessWindowHint);
    // Qt::Tool is 0x0B (11) and FramelessWindowHint 0x800 (2048), together 2059.
    EXPECT_EQ(int(mDialog->windowFlags()), 2059);
    // 57 is the height of the cursor page; the other pages have heights of their own.
    EXPECT_EQ(mDialog->geometry(), QRect(100, 150, 260, 57));
    EXPECT_EQ(mDialog->minimumWidth(), 260);
    EXPECT_EQ(Ui().tabWidget->currentIndex(), 0);
    EXPECT_EQ(mDialog->CurrentPage(), 0);
    EXPECT_EQ(mDialog->GetToolMode(), TOOLMODE_CURSOR);
    EXPECT_EQ(mDialog->SymbolType(), ESYMBOLTYPE_3D);
    // Compares addresses, not colour values: the dialog must point at the shared constant.
    EXPECT_EQ(mDialog->ToolColor(), NColors::Blau);
    // The folding button belongs to the title bar, which has a form of its own inside the
    // dialog's.
    EXPECT_EQ(mDialog->mMinimizeButton, Ui().title.hideButton);
    EXPECT_EQ(Ui().widget_2->styleSheet(), QStringLiteral("QWidget#widget_2 { background-color: rgb(8, 118, 178); }"));
    EXPECT_EQ(Ui().title.headline->height(), 19);
    EXPECT_EQ(Ui().tabWidget->count(), 6);
    for (int page = 0; page < 6; ++page) {
        EXPECT_TRUE(Ui().tabWidget->tabText(page).isEmpty());
        // value(0) yields an invalid size for an icon without pictures, so a missing icon file
        // fails the comparison instead of reading past an empty list.
        EXPECT_EQ(Ui().tabWidget->tabIcon(page).availableSizes().value(0), QSize(27, 27)) << page;
    }
    EXPECT_TRUE(Ui().buttonDrawPen->isFlat());
    EXPECT_TRUE(Ui().buttonStrich[2]->isFlat());
    // With the pen button checked above, a count of 1 shows that none of the others is chosen.
    EXPECT_EQ(FlatDrawModes(), 1);
    EXPECT_EQ(FlatStrokes(), 1);
    EXPECT_TRUE(Ui().radioButtonKilometer->isChecked());
    EXPECT_TRUE(Ui().checkBoxLoeschenSelected->isChecked());
    EXPECT_FALSE(Ui().checkBoxLoeschenZeichnungen->isChecked());
    // isHidden() asks whether the label itself was hidden. isVisible() would be false anyway, as
    // another page is in front.
    EXPECT_TRUE(Ui().labelSmartboardHinweis1->isHidden());
    EXPECT_TRUE(Ui().labelSmartboardHinweis2->isHidden());
    ASSERT_EQ(Ui().comboBoxColor->count(), 9);
    EXPECT_EQ(Ui().comboBoxColor->iconSize(), QSize(56, 14));
    // The colours are shown as icons alone, so the entries carry no text.
    EXPECT_TRUE(Ui().comboBoxColor->itemText(0).isEmpty());
    EXPECT_FALSE(Ui().comboBoxColor->itemIcon(8).isNull());
    // Steps of ten percent from 0% to 80% make nine entries.
    ASSERT_EQ(Ui().comboBoxTransparency->count(), 9);
    EXPECT_EQ(Ui().comboBoxTransparency->itemText(0), "0%");
    EXPECT_EQ(Ui().comboBoxTransparency->itemText(8), "80%");
    // The getters must return the very widgets of the form, not copies or others.
    EXPECT_EQ(mDialog->GetTextToolFeld(), Control<QLineEditFocus>("lineEditUserText"));
    EXPECT_EQ(mDialog->GetTextToolButton(), Control<QPushButton>("pushButtonUserText"));
}

TEST_F(WerkzeugeDialogTest, PageChangesToolModesAndHeights)
{
    Open();
    // Clicked while the cursor page is in front; the pen page remembers the choice and sends it as
    // "mode 2" when it opens.
    Ui().buttonDrawPolyline->click();
    mMain.calls.clear();
    mDialog->SetCurrentIndex(2);
    mDialog->SetCurrentIndex(1);
    // The first four calls belong to page 2, the other six to page 1. The pen page sends the
    // colour twice: once by itself and once with the tool mode, which always brings its colour
    // along, as the drawing buttons show.
    EXPECT_EQ(mMain.calls, (QStringList{"no keyboard", "mode 6", "smart 2", "arrow", "no keyboard", kBlueUnselected,
                                        "mode 2", kBlueUnselected, "smart 1", "arrow"}));
    EXPECT_TRUE(Ui().pushButtonFinishPolyline->isVisible());
    EXPECT_EQ(mDialog->height(), 370);
    // The pen page reports the chosen drawing mode, here the polyline, not a fixed value for the
    // page.
    EXPECT_EQ(mDialog->GetToolMode(), TOOLMODE_POLY);

    // Each page by a click on its tab, as the user changes it.
    const struct {
        int page;
        int height;
        const char *mode;
    } pages[] = {{0, 57, "mode 7"}, {1, 370, "mode 2"}, {2, 230, "mode 6"},
                 {3, 270, "mode 3"}, {4, 426, "mode 8"}, {5, 260, "mode 7"}};
    for (const auto &p : pages) {
        // Goes to another page first, since QTabWidget emits no change signal when the index stays
        // the same. Page 0 is reached from page 5, the others from page 0.
        mDialog->SetCurrentIndex(p.page == 0 ? 5 : 0);
        const QPoint topLeft = mDialog->pos();
        mMain.calls.clear();
        Ui().tabWidget->setCurrentIndex(p.page);
        EXPECT_EQ(mDialog->height(), p.height) << p.page;
        // The dialog grows and shrinks at its lower edge; its top left corner and its width stay
        // put.
        EXPECT_EQ(mDialog->pos(), topLeft) << p.page;
        EXPECT_EQ(mDialog->width(), 260) << p.page;
        EXPECT_EQ(mDialog->CurrentPage(), p.page);
        EXPECT_EQ(mMain.calls.first(), "no keyboard") << p.page;
        EXPECT_TRUE(mMain.calls.contains(QLatin1String(p.mode))) << p.page;
        // Whatever the page sends in between, it ends with its page number and the arrow cursor.
        EXPECT_EQ(mMain.calls.mid(mMain.calls.size() - 2), (QStringList{QStringLiteral("smart %1").arg(p.page), "arrow"}))
            << p.page;
    }
    // Only the cursor and pen pages change the reported tool mode.
    mDialog->SetCurrentIndex(1);
    // Pages 3 and 5 send modes of their own to the main widget, yet GetToolMode keeps the polyline
    // from page 1.
    mDialog->SetCurrentIndex(3);
    mDialog->SetCurrentIndex(5);
    EXPECT_EQ(mDialog->GetToolMode(), TOOLMODE_POLY);
    mDialog->SetCurrentIndex(0);
    EXPECT_EQ(mDialog->GetToolMode(), TOOLMODE_CURSOR);
}

TEST_F(WerkzeugeDialogTest, PageChangeWhileMinimisedRestoresFirst)
{
    Open();
    mDialog->SetCurrentIndex(3);
    Ui().title.hideButton->click();
    ASSERT_TRUE(mDialog->mMinimized);
    // Folded, the dialog is as high as its title bar, 19 px.
    EXPECT_EQ(mDialog->height(), 19);
    // The page change has to unfold the dialog before it sets the new height of 260.
    mDialog->SetCurrentIndex(5);
    EXPECT_FALSE(mDialog->mMinimized);
    // The button's checked state has to follow, or the next click would unfold a dialog that is
    // already open.
    EXPECT_FALSE(Ui().title.hideButton->isChecked());
    EXPECT_EQ(mDialog->height(), 260);
    // Folding again and restoring by the button gives back the page's height.
    Ui().title.hideButton->click();
    // The second click of the pair unfolds again and must bring back the height of page 5, not
    // that of page 3, where the dialog was folded first.
    Ui().title.hideButton->click();
    EXPECT_EQ(mDialog->height(), 260);
}

TEST_F(WerkzeugeDialogTest, ObjectsPageRunsItsLogicEachTime)
{
    Open();
    mDialog->SetCurrentIndex(4);
    const int shown = Ui().listSymbols->count();
    ASSERT_GT(shown, 0);
    // Emptied by hand, so that a full list afterwards proves that the page was filled again.
    Ui().listSymbols->clear();
    mMain.calls.clear();
    // The page is already in front, so the tab widget reports no change; SetCurrentIndex has to
    // run the page's logic itself.
    mDialog->SetCurrentIndex(4);
    EXPECT_EQ(Ui().listSymbols->count(), shown);
    EXPECT_EQ(mMain.calls.count(QStringLiteral("mode 8")), 1);
    // A click on a symbol reaches the main widget once, however often the page was opened.
    mMain.calls.clear();
    QListWidgetItem *first = Ui().listSymbols->item(0);
    // The click needs a position inside the viewport, so the item is scrolled into view before its
    // rectangle is taken.
    Ui().listSymbols->scrollToItem(first);
    QTest::mouseClick(Ui().listSymbols->viewport(), Qt::LeftButton, Qt::NoModifier,
                      Ui().listSymbols->visualItemRect(first).center());
    // The page was opened twice by now; a connection made at each opening would deliver this click
    // twice.
    EXPECT_EQ(mMain.calls, QStringList{"properties 3000 1"});
}

TEST_F(WerkzeugeDialogTest, DrawModeButtons)
{
    Open();
    mDialog->SetCurrentIndex(1);
    // Opened with the pen chosen, the page reports freehand drawing; the button clicks below do
    // not change this.
    ASSERT_EQ(mDialog->GetToolMode(), TOOLMODE_FREIHAND);
    const struct {
        const char *button;
        const char *mode;
        // The button that ends a polyline is offered for the two polyline modes, 2 and 5, and
        // hidden for the rest.
        bool finish;
    } cases[] = {{"buttonDrawLineFill", "mode 5", true}, {"buttonDrawPenFill", "mode 4", false},
                 {"buttonDrawPolyline", "mode 2", true}, {"buttonDrawLine", "mode 1", false},
                 {"buttonDrawPen", "mode 0", false}};
    for (const auto &c : cases) {
        mMain.calls.clear();
        auto *button = Control<QPushButton>(c.button);
        button->click();
        // A drawing button sends its mode first and then the colour, without touching the
        // selection.
        EXPECT_EQ(mMain.calls, (QStringList{QLatin1String(c.mode), kBlueUnselected})) << c.button;
        EXPECT_EQ(Ui().pushButtonFinishPolyline->isVisible(), c.finish) << c.button;
        EXPECT_TRUE(button->isFlat()) << c.button;
        EXPECT_EQ(FlatDrawModes(), 1) << c.button;
        // The reported mode is taken when the page opens, not at a click on a drawing button.
        EXPECT_EQ(mDialog->GetToolMode(), TOOLMODE_FREIHAND) << c.button;
    }
    // The main widget's own choices: a button, and a mode that leaves the buttons alone.
    mDialog->SetToolModeButton(3);
    EXPECT_TRUE(Ui().buttonDrawPenFill->isFlat());
    EXPECT_EQ(FlatDrawModes(), 1);
    mMain.calls.clear();
    // Sends mode and colour and shows the finish button, but the filled pen stays marked as
    // chosen.
    mDialog->SetToolMode(TOOLMODE_POLY_FUELL);
    EXPECT_EQ(mMain.calls, (QStringList{"mode 5", kBlueUnselected}));
    EXPECT_TRUE(Ui().pushButtonFinishPolyline->isVisible());
    EXPECT_TRUE(Ui().buttonDrawPenFill->isFlat());
    EXPECT_EQ(mDialog->GetToolMode(), TOOLMODE_FREIHAND);
    // A mode outside polyline drawing hides the finish button again.
    mDialog->SetToolMode(TOOLMODE_TEXT);
    EXPECT_FALSE(Ui().pushButtonFinishPolyline->isVisible());

    mMain.calls.clear();
    // The text mode above has hidden the button, so it is shown again for the click.
    Ui().pushButtonFinishPolyline->show();
    Ui().pushButtonFinishPolyline->click();
    Ui().pushButtonDeleteLastLine->click();
    EXPECT_EQ(mMain.calls, (QStringList{"finish polyline", "delete last line"}));
}

TEST_F(WerkzeugeDialogTest, StrokeWidths)
{
    Open();
    for (int i = 0; i < 6; ++i) {
        mMain.calls.clear();
        Ui().buttonStrich[i]->click();
        // Width 1 plus half a step per button: the last one, i = 5, gives 1.0 + 2.5 = 3.5.
        EXPECT_EQ(mMain.calls, QStringList{QStringLiteral("width %1").arg(1.0 + 0.5 * i)}) << i;
        EXPECT_TRUE(Ui().buttonStrich[i]->isFlat());
        EXPECT_EQ(FlatStrokes(), 1);
    }
    const struct {
        int index;
        const char *width;
        // The button expected to be flat. Indexes outside 0 to 5, here 9 and -1, fall back to
        // width 1 and the first button.
        int button;
    } cases[] = {{1, "width 1.5", 1}, {2, "width 2", 2}, {3, "width 2.5", 3}, {4, "width 3", 4},
                 {5, "width 3.5", 5}, {0, "width 1", 0},   {9, "width 1", 0},   {-1, "width 1", 0}};
    for (const auto &c : cases) {
        mMain.calls.clear();
        mDialog->SetStrichStaerke(c.index);
        EXPECT_EQ(mMain.calls, QStringList{QLatin1String(c.width)}) << c.index;
        EXPECT_TRUE(Ui().buttonStrich[c.button]->isFlat()) << c.index;
        EXPECT_EQ(FlatStrokes(), 1) << c.index;
    }
}

TEST_F(WerkzeugeDialogTest, ColoursAndTransparency)
{
    Open();
    const struct {
        // The list has the entries 0 to 8; values outside it, here 9 and -1, give violet.
        int entry;
        const char *color;
        const float *constant;
    } colours[] = {{4, "color 1 0.5 0 1 1", NColors::Orange}, {7, "color 0 0 0 1 1", NColors::Schwarz},
                   {0, "color 0 0 1 1 1", NColors::Blau},     {8, "color 1 1 1 1 1", NColors::Weiss},
                   {9, "color 0.5 0 1 1 1", NColors::Violett}, {-1, "color 0.5 0 1 1 1", NColors::Violett}};
    for (const auto &c : colours) {
        mMain.calls.clear();
        // The slot is called directly because 9 and -1 cannot be chosen in the list.
        mDialog->SlotComboBoxColorActivated(c.entry);
        EXPECT_EQ(mMain.calls, QStringList{QLatin1String(c.color)}) << c.entry;
        // The program's one colour constant, which the pen keeps a pointer to.
        EXPECT_EQ(mDialog->ToolColor(), c.constant) << c.entry;
    }
    // The user's choice in the list, and the pen page sends it from then on.
    mMain.calls.clear();
    // Qt emits activated for a choice by the user and not for a change by code, so the test emits
    // it itself. The final 1 in the record means that the selection is recoloured.
    emit Ui().comboBoxColor->activated(2);
    EXPECT_EQ(mMain.calls, QStringList{"color 0 1 0 1 1"});
    mMain.calls.clear();
    mDialog->SetCurrentIndex(1);
    // Entry 0 is "no keyboard"; the colour follows with 0 at the end, as opening the page must not
    // recolour the selection.
    EXPECT_EQ(mMain.calls.at(1), "color 0 1 0 1 0");

    // The value sent is the entry divided by ten: entry 3, shown as 30%, gives 0.3.
    const struct {
        int entry;
        const char *sent;
    } transparencies[] = {{3, "transparency 0.3"}, {0, "transparency 0"}, {8, "transparency 0.8"}};
    for (const auto &t : transparencies) {
        mMain.calls.clear();
        emit Ui().comboBoxTransparency->activated(t.entry);
        EXPECT_EQ(mMain.calls, QStringList{QLatin1String(t.sent)}) << t.entry;
    }
    EXPECT_EQ(Ui().comboBoxTransparency->itemText(3), "30%");
}

TEST_F(WerkzeugeDialogTest, DeleteFlags)
{
    Open();
    const struct {
        bool drawings, texts, objects, selected;
        // The boxes add up as bits: drawings and selected give 0x21, and with texts (0x02) and
        // objects (0x04) the sum is 0x27. No box checked still sends a call, with 0x00.
        const char *sent;
    } cases[] = {{true, false, false, true, "delete 0x21"}, {true, true, true, true, "delete 0x27"},
                 {false, false, false, false, "delete 0x00"}, {false, true, false, false, "delete 0x02"},
                 {false, false, true, false, "delete 0x04"}};
    for (const auto &c : cases) {
        Ui().checkBoxLoeschenZeichnungen->setChecked(c.drawings);
        Ui().checkBoxLoeschenTexte->setChecked(c.texts);
        Ui().checkBoxLoeschenObjekte->setChecked(c.objects);
        Ui().checkBoxLoeschenSelected->setChecked(c.selected);
        // Cleared after the boxes are set, so that the record holds the button's call alone.
        mMain.calls.clear();
        Ui().pushButtonLoeschen->click();
        EXPECT_EQ(mMain.calls, QStringList{QLatin1String(c.sent)}) << c.sent;
    }
    // The measuring page deletes the measurement alone, whatever the boxes say.
    mMain.calls.clear();
    Ui().pushButtonNeueMessung->click();
    // 0x08 is a bit that none of the boxes above sets, and the checked boxes must not be mixed in.
    EXPECT_EQ(mMain.calls, QStringList{"delete 0x08"});
}

TEST_F(WerkzeugeDialogTest, ObjectsPageInNormalMode)
{
    Open();
    mDialog->SetCurrentIndex(4);
    EXPECT_EQ(mDialog->SymbolType(), ESYMBOLTYPE_3D);
    // The expected number comes from the catalogue itself; on a mismatch the names in the list are
    // printed.
    ASSERT_EQ(Ui().listSymbols->count(), int(sCatalogue->GetStockSymbolCount(ESYMBOLTYPE_3D))) << ListNames().join(',').toStdString();
    EXPECT_EQ(Ui().listSymbols->iconSize(), QSize(48, 48));
    EXPECT_EQ(Ui().listSymbols->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_TRUE(Ui().listSymbols->isWrapping());
    QListWidgetItem *first = Ui().listSymbols->item(0);
    EXPECT_EQ(first->text(), "Burg");
    // The item's type carries the symbol id, which is the number a click passes on to the main
    // widget.
    EXPECT_EQ(first->type(), 3000);
    EXPECT_EQ(Ui().listSymbols->item(1)->type(), 3001);
    // The icon shows the symbol's picture.
    const QImage icon = first->icon().pixmap(QSize(48, 48)).toImage();
    // Counts the pixels that are not fully transparent; a blank icon would have none.
    int ink = 0;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            ink += qAlpha(icon.pixel(x, y)) > 0 ? 1 : 0;
    EXPECT_GT(ink, 100);

    // Entry 1 loads the traffic signs; choosing what is shown reloads nothing.
    Ui().comboBoxSymbolSelect->setCurrentIndex(1);
    EXPECT_EQ(mDialog->SymbolType(), ESYMBOLTYPE_TRAFFIC_SIGN);
    ASSERT_EQ(Ui().listSymbols->count(), 143);
    EXPECT_EQ(Ui().listSymbols->item(0)->text(), "Zulässige Höchstgeschwindigkeit 5");
    EXPECT_EQ(Ui().listSymbols->item(0)->type(), 1000);
    // Loading the list would create new items, so an unchanged pointer proves that nothing was
    // reloaded.
    QListWidgetItem *sign = Ui().listSymbols->item(0);
    mDialog->SlotChangedSignType(1);
    EXPECT_EQ(Ui().listSymbols->item(0), sign);
    // A value the slot has no use for must leave the list alone as well.
    mDialog->SlotChangedSignType(7);
    EXPECT_EQ(Ui().listSymbols->item(0), sign);
    Ui().comboBoxSymbolSelect->setCurrentIndex(0);
    EXPECT_EQ(Ui().listSymbols->item(0)->type(), 3000);

    mMain.calls.clear();
    // The second item has type 3001, which comes out as the id; the 1 stands for the 3D mode flag.
    emit Ui().listSymbols->itemClicked(Ui().listSymbols->item(1));
    EXPECT_EQ(mMain.calls, QStringList{"properties 3001 1"});
}

TEST_F(WerkzeugeDialogTest, ObjectsPageInPrimarySchoolModeShowsTrafficSigns)
{
    // Set before opening, so that the dialog starts in primary school mode.
    GlobalGrundschule = true;
    Open();
    mDialog->SetCurrentIndex(4);
    EXPECT_EQ(mDialog->SymbolType(), ESYMBOLTYPE_TRAFFIC_SIGN);
    EXPECT_EQ(Ui().listSymbols->count(), 143);
    // Must neither switch back to the 3D symbols nor empty the list.
    mDialog->SlotChangedSignType(0);
    EXPECT_EQ(mDialog->SymbolType(), ESYMBOLTYPE_TRAFFIC_SIGN);
    EXPECT_EQ(Ui().listSymbols->item(0)->type(), 1000);
}

TEST_F(WerkzeugeDialogTest, SymbolWithoutPictureIsLeftOut)
{
    // A catalogue of its own, because the test damages one symbol and the shared one has to stay
    // intact.
    CG3D_SymbolTable catalogue;
    ReadCatalogue(catalogue);
    // The pointer leads into the table, so the change to mRect below acts on the catalogue itself.
    CG3D_Symbol *outside = catalogue.FindSymbol(3001);
    ASSERT_NE(outside, nullptr);
    const QString name = QString::fromStdString(outside->mNames[0]);
    outside->mRect.right = 100000; // beyond its sheet: no picture can be cut
    Open(&catalogue);
    mDialog->SetCurrentIndex(4);
    EXPECT_EQ(Ui().listSymbols->count(), int(catalogue.GetStockSymbolCount(ESYMBOLTYPE_3D)) - 1);
    EXPECT_FALSE(ListNames().contains(name));
    // The symbols behind the missing one move up: 3002 now stands in row 1, where 3001 was.
    EXPECT_EQ(Ui().listSymbols->item(1)->type(), 3002);
}

TEST_F(WerkzeugeDialogTest, WithoutCatalogueTheListStaysEmpty)
{
    Open(nullptr);
    mDialog->SetCurrentIndex(4);
    EXPECT_EQ(Ui().listSymbols->count(), 0);
    // The page still switches the tool mode, even though it has no symbols to show.
    EXPECT_EQ(mMain.calls.count(QStringLiteral("mode 8")), 1);
    const auto traces = TraceRecorder::texts(TraceLine::Debug);
    EXPECT_NE(std::find(traces.begin(), traces.end(), "***** StaticSymbolTable=NULL!"), traces.end());
    // A language change reloads the symbols and has to cope with the missing catalogue too.
    mDialog->SetLanguage(ELANGUAGE_ENGLISH);
    EXPECT_EQ(Ui().listSymbols->count(), 0);
    // Only the first catalogue counts for the whole run.
    mDialog->InitSymbols(sCatalogue.get());
    CG3D_SymbolTable other;
    // This table is empty; if it replaced the first one, the list below would be empty as well.
    mDialog->InitSymbols(&other);
    mDialog->SetCurrentIndex(4);
    EXPECT_EQ(Ui().listSymbols->count(), int(sCatalogue->GetStockSymbolCount(ESYMBOLTYPE_3D)));
}

TEST_F(WerkzeugeDialogTest, LanguageSymbolTypesAndGreatCircle)
{
    Open();
    // Copied into QStrings while the language is German, as SetUp left it.
    const QString economic = QString::fromUtf8(CStr::t(1800));
    const QString signs = QString::fromUtf8(CStr::t(1801));
    ASSERT_EQ(economic, "Wirtschaftssignaturen");
    // Traffic signs are offered in German alone, the economic symbols outside primary school
    // alone, so English in primary school has no entry left.
    const struct {
        ELanguage language;
        bool primarySchool;
        QStringList entries;
        ESymbolType shown;
    } cases[] = {
        {ELANGUAGE_GERMAN, false, {economic, signs}, ESYMBOLTYPE_3D},
        {ELANGUAGE_GERMAN, true, {signs}, ESYMBOLTYPE_TRAFFIC_SIGN},
        {ELANGUAGE_ENGLISH, false, {economic}, ESYMBOLTYPE_3D},
        {ELANGUAGE_ENGLISH, true, {}, ESYMBOLTYPE_3D},
    };
    for (const auto &c : cases) {
        // CStr stays German during the loop, so the entries are compared with German texts in the
        // English cases too. The dialog's own language decides which entries there are.
        GlobalGrundschule = c.primarySchool;
        // Showing traffic signs before the switch, and great-circle drawing turned off by the user.
        mDialog->LoadSymbols(ESYMBOLTYPE_TRAFFIC_SIGN, ELANGUAGE_GERMAN);
        // setChecked makes sure that the box is on, so that the click after it turns it off as a
        // user would.
        Ui().checkBoxGrosskreis->setChecked(true);
        Ui().checkBoxGrosskreis->click();
        ASSERT_FALSE(Ui().checkBoxGrosskreis->isChecked());
        mMain.calls.clear();
        mDialog->SetLanguage(c.language);
        EXPECT_EQ(SymbolTypeEntries(), c.entries) << c.language << c.primarySchool;
        // An empty combo box has the current index -1.
        EXPECT_EQ(Ui().comboBoxSymbolSelect->currentIndex(), c.entries.isEmpty() ? -1 : 0);
        EXPECT_TRUE(Ui().checkBoxGrosskreis->isChecked());
        // SetLanguage turns great-circle drawing back on and tells the main widget once; no other
        // call may slip in.
        EXPECT_EQ(mMain.calls, QStringList{"great circle 1"}) << c.language << c.primarySchool;
        // In English without an entry to choose, the list keeps what it showed.
        if (!(c.language == ELANGUAGE_ENGLISH && c.primarySchool)) {
            EXPECT_EQ(mDialog->SymbolType(), c.shown) << c.language << c.primarySchool;
        }
    }
    // English names in English.
    GlobalGrundschule = false;
    // CStr supplies the texts and the dialog is told its language separately, so both have to be
    // switched.
    CStr::SetLanguage(ELANGUAGE_ENGLISH);
    mDialog->SetLanguage(ELANGUAGE_ENGLISH);
    EXPECT_EQ(ListNames().value(0), "Castle");

    // A language beyond the two changes nothing but the stored value.
    const QString title = Ui().title.WindowTitle->text();
    mMain.calls.clear();
    mDialog->SetLanguage(ELanguage(2));
    // The value is stored although captions and calls stay as they were.
    EXPECT_EQ(mDialog->mLanguage, ELanguage(2));
    EXPECT_EQ(Ui().title.WindowTitle->text(), title);
    EXPECT_TRUE(mMain.calls.isEmpty());
    // Symbol names exist in two languages; a third shows the German ones.
    mDialog->LoadSymbols(ESYMBOLTYPE_3D, ELanguage(2));
    EXPECT_EQ(ListNames().value(0), "Burg");
}

TEST_F(WerkzeugeDialogTest, CaptionsFromTheInterfaceTexts)
{
    Open();
    // The German texts are the form's captions but three.
    const QMap<QString, QString> differing = {{"checkBoxGrosskreis", "Großkreis zeichnen"},
                                              {"radioButtonMeilen", "mi"},
                                              {"pushButtonLoeschen", "Löschen"}};
    // Takes a button, a label or, for anything else, a group box. Other controls must not be
    // passed, as the last cast would give null.
    const auto caption = [](QObject *control) {
        if (auto *button = qobject_cast<QAbstractButton *>(control))
            return button->text();
        if (auto *label = qobject_cast<QLabel *>(control))
            return label->text();
        return qobject_cast<QGroupBox *>(control)->title();
    };
    // The captions are collected before SetLanguage is called, so this is the text of the form
    // itself. Buttons with an icon and no text are left out.
    QMap<QString, QString> form;
    for (QWidget *control : mDialog->findChildren<QWidget *>()) {
        if (qobject_cast<QLabel *>(control) || qobject_cast<QGroupBox *>(control)
            || (qobject_cast<QAbstractButton *>(control) && !qobject_cast<QAbstractButton *>(control)->text().isEmpty()))
            form.insert(control->objectName(), caption(control));
    }
    EXPECT_EQ(form.value("WindowTitle"), "Werkzeuge");
    EXPECT_EQ(form.value("checkBoxGrosskreis"), "Großkreis zeichen");
    EXPECT_EQ(form.value("labelMoveObjectHint"), "Objekt verschieben: Maustaste+Shift-Taste");
    mDialog->SetLanguage(ELANGUAGE_GERMAN);
    for (auto it = form.cbegin(); it != form.cend(); ++it) {
        // value() falls back to the form's caption, so a control missing from differing must keep
        // its text.
        EXPECT_EQ(caption(Control<QObject>(it.key().toLatin1().constData())), differing.value(it.key(), it.value()))
            << it.key().toStdString();
    }

    CStr::SetLanguage(ELANGUAGE_ENGLISH);
    mDialog->SetLanguage(ELANGUAGE_ENGLISH);
    const struct {
        const char *name;
        const char *text;
    } english[] = {{"WindowTitle", "Tools"},
                   {"checkBoxGrosskreis", "Draw great circle"},
                   {"pushButtonFinishPolyline", "Finish line"},
                   {"labelSymbolText_3", "Move object: mouse button+Shift key"},
                   {"groupBoxEinheiten", "  Units  "},
                   {"checkBoxLoeschenSelected", "Selected object"},
                   {"labelSmartboardHinweis2", "Smartboard pens"}};
    for (const auto &e : english)
        EXPECT_EQ(caption(Control<QObject>(e.name)), QString::fromUtf8(e.text)) << e.name;

    // A language change of Qt's own puts the form's captions back.
    QEvent change(QEvent::LanguageChange);
    // sendEvent delivers the event before it returns, so the captions can be checked right away.
    QCoreApplication::sendEvent(mDialog.get(), &change);
    EXPECT_EQ(Ui().title.WindowTitle->text(), "Werkzeuge");
    // The form and the interface texts spell this caption differently, which shows that the form's
    // text is back.
    EXPECT_EQ(Ui().checkBoxGrosskreis->text(), "Großkreis zeichen");
}

TEST_F(WerkzeugeDialogTest, CloseOnTheTextPage)
{
    Open();
    mDialog->SetCurrentIndex(3);
    mDialog->move(320, 210);
    mMain.calls.clear();
    Ui().title.closeButton->click();
    // Closing is reported first; then the dialog returns to the cursor page with the calls of a
    // normal page change.
    EXPECT_EQ(mMain.calls, (QStringList{"closed", "no keyboard", "mode 7", "smart 0", "arrow"}));
    EXPECT_FALSE(mDialog->isVisible());
    EXPECT_EQ(mDialog->height(), 57);
    EXPECT_EQ(mDialog->CurrentPage(), 0);
    // The place is kept with the height of the cursor page, 57, not with that of the text page on
    // which it was closed.
    EXPECT_EQ(mDialog->mGeometry, QRect(320, 210, 260, 57));
    // The remembered place wins over the position passed in.
    mDialog->showAtLastPosition(-300, 0);
    EXPECT_EQ(mDialog->pos(), QPoint(320, 210));

    // True for the first call of the run and false from then on; ResetRunState in SetUp makes it
    // true again.
    EXPECT_TRUE(CQtWerkzeugeDialog::ShowFirst());
    EXPECT_FALSE(CQtWerkzeugeDialog::ShowFirst());
    EXPECT_FALSE(CQtWerkzeugeDialog::ShowFirst());
}

TEST_F(WerkzeugeDialogTest, TextPage)
{
    Open();
    mDialog->SetCurrentIndex(3);
    Ui().lineEditUserText->setText(QStringLiteral("Rhein"));
    mMain.calls.clear();
    Ui().pushButtonUserText->click();
    EXPECT_EQ(mMain.calls, QStringList{"text Rhein"});
    // The text stays in the field after it was sent, so it can be placed again.
    EXPECT_EQ(Ui().lineEditUserText->text(), "Rhein");

    const struct {
        const char *button;
        const char *mode;
    } held[] = {{"buttonRotateLeft", "modify 1"}, {"buttonRotateRight", "modify 2"},
                {"buttonScalePlus", "modify 3"}, {"buttonScaleMinus", "modify 4"}};
    for (const auto &h : held) {
        mMain.calls.clear();
        auto *button = Control<QPushButton>(h.button);
        // Press and release are sent apart because the change lasts as long as the button is held:
        // the press starts it, the release ends it.
        QTest::mousePress(button, Qt::LeftButton);
        EXPECT_EQ(mMain.calls, QStringList{QLatin1String(h.mode)}) << h.button;
        QTest::mouseRelease(button, Qt::LeftButton);
        EXPECT_EQ(mMain.calls, (QStringList{QLatin1String(h.mode), "released"})) << h.button;
    }

    // The spare size slot only reports itself: no button of the page reaches it.
    EXPECT_TRUE(TraceRecorder::texts(TraceLine::Error).empty());
    mDialog->SlotSizeMinus();
    EXPECT_EQ(TraceRecorder::texts(TraceLine::Error), std::vector<std::string>{"SlotSizeMinus"});

    mMain.calls.clear();
    // A click into the field asks for the keyboard and passes the field together with the button
    // that sends its text.
    QTest::mouseClick(Ui().lineEditUserText, Qt::LeftButton);
    Ui().pushButtonDeleteLastText->click();
    EXPECT_EQ(mMain.calls, (QStringList{"keyboard lineEditUserText pushButtonUserText 1", "delete last text"}));
}

TEST_F(WerkzeugeDialogTest, MeasuringUnits)
{
    Open();
    mDialog->SetCurrentIndex(2);
    mMain.calls.clear();
    // Kilometres are checked from the start, so miles are clicked first; that way both clicks
    // change the unit.
    Ui().radioButtonMeilen->click();
    Ui().radioButtonKilometer->click();
    Ui().checkBoxGrosskreis->click();
    // Miles are sent as 75 and kilometres as 74. The great-circle box was off, so the click turns
    // it on.
    EXPECT_EQ(mMain.calls, (QStringList{"unit 75", "unit 74", "great circle 1"}));
}

TEST_F(WerkzeugeDialogTest, WhiteboardHintAndCaptionColours)
{
    Open();
    // The pen page has to be in front, or isVisible() would be false for its controls in either
    // mode.
    mDialog->SetCurrentIndex(1);
    // With the polyline chosen the finish button is visible, so the test can see it go and come
    // back.
    Ui().buttonDrawPolyline->click();
    mDialog->SetSmartboardMode(true);
    EXPECT_TRUE(Ui().labelSmartboardHinweis1->isVisible());
    EXPECT_TRUE(Ui().labelSmartboardHinweis2->isVisible());
    // In smartboard mode the hint takes the place of the controls for pen, colour and width.
    for (QWidget *pen : std::initializer_list<QWidget *>{Ui().comboBoxColor, Ui().buttonStrich[0], Ui().buttonDrawPen,
                                                         Ui().labelStaerke, Ui().line_2, Ui().comboBoxTransparency,
                                                         Ui().pushButtonDeleteLastLine, Ui().pushButtonFinishPolyline})
        EXPECT_FALSE(pen->isVisible()) << pen->objectName().toStdString();
    EXPECT_TRUE(Ui().labelMoveObjectHint->isVisible());
    mDialog->SetSmartboardMode(false);
    EXPECT_FALSE(Ui().labelSmartboardHinweis1->isVisible());
    EXPECT_TRUE(Ui().comboBoxColor->isVisible());
    EXPECT_TRUE(Ui().buttonStrich[5]->isVisible());
    EXPECT_TRUE(Ui().pushButtonFinishPolyline->isVisible());
    // With the pen chosen the finish button is hidden; leaving smartboard mode must not show it
    // along with the other controls.
    Ui().buttonDrawPen->click();
    mDialog->SetSmartboardMode(true);
    mDialog->SetSmartboardMode(false);
    EXPECT_FALSE(Ui().pushButtonFinishPolyline->isVisible());

    // The whiteboard layout leaves the palette as it is.
    const QRect before = mDialog->geometry();
    mDialog->SetWhiteboardMode();
    EXPECT_EQ(mDialog->geometry(), before);

    mDialog->SetButtonColors();
    const QColor caption(0, 69, 139);
    // One control of each kind, group box, radio button, check box and label, checked through the
    // palette's text colour.
    for (QWidget *w : std::initializer_list<QWidget *>{Ui().groupBoxTextRotation, Ui().radioButtonMeilen,
                                                       Ui().checkBoxGrosskreis, Ui().checkBoxLoeschenSelected,
                                                       Ui().labelToolTransparency})
        EXPECT_EQ(w->palette().color(QPalette::WindowText), caption) << w->objectName().toStdString();
}

#include "WerkzeugeDialogWidgetTest.moc"
