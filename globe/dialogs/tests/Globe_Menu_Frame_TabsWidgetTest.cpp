// The main menu: tabs and their heights, first showing, minimising, languages and wiring.
#include "CG3D_Vars.h"
#include "CQtTabDialog.h"
#include "CQtTabSuche.h"
#include "CQtTabSzenen.h"
#include "QLineEditFocus.h"
#include "GlobalBoxes.h"
#include "GlobalMetrics.h"
#include "GlobalStartState.h"
#include "MenuTestHome.h"
#include "SHRZ_Context.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSizeGrip>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The main widget's slots the menu is wired to by name.
class MenuReceiver : public QWidget
{
    Q_OBJECT

public:
    // Each counter goes up by one per slot call, so a test can tell "asked once" from "asked
    // again". Nothing here sets them back; a test that needs a fresh count writes 0 itself.
    int night = 0, maps = 0, keys = 0, disable = 0;
    QList<int> languages;

public slots:
    void SlotActivateNightGlobe() { ++night; }
    void SlotActivateMaps() { ++maps; }
    void SlotKeyPress(int) { ++keys; }
    void SlotDisableKeyboard() { ++disable; }
    // Kept in order of arrival. An empty list proves that the menu changed its language without
    // telling the main widget.
    void SlotChangeLanguage(ELanguage language) { languages << language; }
};

// Gives each test a menu made but not yet initialised, so the test can store settings first and
// then choose the context for Init.
class MainMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // One text per row: number, German, English, parted by tabs. The expected captions below
        // come from these rows. The assertion is fatal, so no test body runs without them.
        ASSERT_TRUE(home.Enter("6\tKarten\tMaps\n9\tPhysische Karte\tPhysical map\n75\tMen\xc3\xbc\tMenu\n"
                               "1601\tAlle Ebenen ausschalten\tSwitch off all layers\n"
                               "1602\tAlle Ebenen einschalten\tSwitch on all layers\n107\tLand:\tCountry:\n"));
        // The mark that scenes were requested outlives a single menu, so without this reset an
        // earlier test would use up the one request.
        CQtTabDialog::ResetScenesRequested();
        menu = std::make_unique<CQtTabDialog>(&main);
    }
    void TearDown() override
    {
        // The menu goes while the home and its parent widget still exist. Deleting a child takes
        // it off its parent's list, so main does not delete it a second time.
        menu.reset();
        home.Leave();
    }
    static int StoredTab()
    {
        // No tab has the index -100, so a value that was never read cannot pass for a stored tab.
        int tab = -100;
        CG3D_Vars::GetVarInt("MENU_TAB", &tab);
        return tab;
    }

    MenuTestHome home;
    SHRZ_Context desktop;
    // Differs from the desktop context only in mSmartGuiMode; the lambda is called on the spot to
    // set that one field.
    SHRZ_Context whiteboardContext = [] {
        SHRZ_Context context;
        context.mSmartGuiMode = 1;
        return context;
    }();
    MenuReceiver main;
    std::unique_ptr<CQtTabDialog> menu;
};

} // namespace

TEST_F(MainMenuTest, FirstShowingOpensTheMapTabAndAsksForMapsOnce)
{
    menu->Init(&desktop);
    EXPECT_EQ(menu->height(), 220);
    EXPECT_EQ(menu->GetTabWidget()->count(), 6);
    // With no tab stored, the first showing picks tab 3, stores it, asks for the maps and grows
    // the menu from 220 to 510.
    menu->TestShowFirstTime();
    EXPECT_EQ(menu->GetTabWidget()->currentIndex(), 3);
    EXPECT_EQ(StoredTab(), 3);
    EXPECT_EQ(main.maps, 1);
    EXPECT_EQ(menu->height(), 510);
    // The menu itself is not on screen here, so isVisible() would be false in any case;
    // isVisibleTo() tells whether the grip would show along with the menu.
    EXPECT_TRUE(menu->SizeGrip()->isVisibleTo(menu.get()));

    menu->TestShowFirstTime();
    // Called directly because setting the index that is already current emits no signal. The
    // request stays at one until ResetKartenListe allows another.
    menu->SlotCurrentChanged(3);
    EXPECT_EQ(main.maps, 1);
    menu->ResetKartenListe();
    menu->SlotCurrentChanged(3);
    EXPECT_EQ(main.maps, 2);
}

// Over the OpenGL view, which paints straight to the screen, a child widget is never painted
// (it showed black on the desktop); the menu must be a frameless tool window of its own.
TEST_F(MainMenuTest, StandsAsAToolWindowOverAViewThatPaintsOnScreen)
{
    QWidget view;
    view.setAttribute(Qt::WA_PaintOnScreen);
    CQtTabDialog overView(&view);
    overView.Init(&desktop);
    EXPECT_TRUE(overView.isWindow());
    // Qt::Tool is a value within the window type bits, not a single flag, so the whole type is
    // masked out and compared together with the frameless hint.
    EXPECT_EQ(overView.windowFlags() & (Qt::WindowType_Mask | Qt::FramelessWindowHint),
              Qt::Tool | Qt::FramelessWindowHint);
    EXPECT_EQ(overView.parentWidget(), &view) << "still owned by the main widget";
    EXPECT_FALSE(overView.testAttribute(Qt::WA_PaintOnScreen));
}

TEST_F(MainMenuTest, StoredTabOutsideTheTabsKeepsTheShownTab)
{
    // The tabs run from 0 to 5, so 9 selects nothing. The tab widget stays on 0 while CurrentTab()
    // still reports 9, and the height is 510 instead of the 220 of tab 0.
    CG3D_Vars::SaveVarInt("MENU_TAB", 9);
    menu->Init(&desktop);
    menu->TestShowFirstTime();
    EXPECT_EQ(menu->GetTabWidget()->currentIndex(), 0);
    EXPECT_EQ(menu->CurrentTab(), 9);
    EXPECT_EQ(menu->height(), 510);
}

TEST_F(MainMenuTest, EachTabSetsItsHeightAndGrip)
{
    menu->Init(&desktop);
    const struct {
        int tab, height;
        // Tab 0 comes last because the menu starts on it: as the first row it would be no change,
        // and no slot would run to set the height or store the tab.
        bool grip;
    } kTabs[] = {{1, 562, false}, {2, 510, true}, {3, 510, true}, {4, 500, false}, {5, 445, false}, {0, 220, false}};
    for (const auto &row : kTabs) {
        menu->GetTabWidget()->setCurrentIndex(row.tab);
        EXPECT_EQ(menu->height(), row.height) << row.tab;
        EXPECT_EQ(menu->SizeGrip()->isVisibleTo(menu.get()), row.grip) << row.tab;
        EXPECT_EQ(StoredTab(), row.tab);
    }
}

TEST_F(MainMenuTest, MinimisingKeepsTitleAndTabBar)
{
    menu->Init(&desktop);
    menu->GetTabWidget()->setCurrentIndex(2);
    menu->Ui().hideButton->click();
    EXPECT_EQ(menu->height(), CQtTabDialog::kMinimizedHeight);
    EXPECT_FALSE(menu->SizeGrip()->isVisibleTo(menu.get()));
    menu->Ui().hideButton->click();
    EXPECT_EQ(menu->height(), 510);
    EXPECT_TRUE(menu->SizeGrip()->isVisibleTo(menu.get()));

    // A tab change while minimised restores first.
    menu->Ui().hideButton->click();
    menu->GetTabWidget()->setCurrentIndex(4);
    EXPECT_FALSE(menu->mMinimized);
    EXPECT_FALSE(menu->Ui().hideButton->isChecked());
    EXPECT_EQ(menu->height(), 500);
    EXPECT_FALSE(menu->SizeGrip()->isVisibleTo(menu.get()));

    // The base's own minimising is undone by the next press.
    menu->SlotMinimize();
    EXPECT_TRUE(menu->mMinimized);
    menu->SlotThisMinimize();
    EXPECT_FALSE(menu->mMinimized);
    EXPECT_GT(menu->height(), CQtTabDialog::kMinimizedHeight);
}

// The main widget shows the menu centred the first time, then lets it open its tab. Centred
// at the globe tab's height the menu was made with, it hung below the centre once the tab
// made it taller, on a low screen past the bottom edge.
TEST_F(MainMenuTest, FirstShowingIsCentredAtTheHeightOfTheTabItOpens)
{
    // These values are global to the program, so they are kept here and put back at the end for
    // the tests that follow.
    const float width = GlobalWindowWidth(), height = GlobalWindowHeightValue(), scale = GlobalRetinaScaleFactor();
    GlobalSetWindow(1000, 600);
    SetGlobalRetinaScaleFactor(1.0f);
    const struct {
        // The case without a stored tab must run first, since showing a menu stores its tab. With
        // the centre at 500, 300, a height of 510 puts the top at 45 and 562 puts it at 19; the
        // left edge is 308 for a width of 384.
        int storedTab, height;
    } cases[] = {{-1, 510}, {1, 562}};
    for (const auto &c : cases) {
        if (c.storedTab >= 0)
            CG3D_Vars::SaveVarInt("MENU_TAB", c.storedTab);
        CQtTabDialog shown(&main);
        shown.Init(&desktop);
        // Must come before showAtLastPosition, which centres with the height the menu has at that
        // moment.
        shown.FitOpeningTab();
        shown.showAtLastPosition(0, 0);
        shown.TestShowFirstTime();
        EXPECT_EQ(shown.geometry(), QRect(500 - 192, 300 - c.height / 2, 384, c.height)) << c.storedTab;
        EXPECT_EQ(shown.mGeometry, shown.geometry()) << "remembered where it is shown";
    }
    // The globe tab is set 220 high, but its form needs more: centred at 220, the menu grew
    // downwards at its showing and hung below the centre.
    CG3D_Vars::SaveVarInt("MENU_TAB", 0);
    CQtTabDialog globes(&main);
    globes.Init(&desktop);
    globes.FitOpeningTab();
    globes.showAtLastPosition(0, 0);
    globes.TestShowFirstTime();
    const QRect shown = globes.geometry();
    // The height the form needs is not fixed here, so only its lower limit is checked, and the
    // centred position is worked out from the real height.
    EXPECT_GE(shown.height(), CQtTabDialog::TabHeight(0));
    EXPECT_EQ(shown, QRect(500 - 192, 300 - shown.height() / 2, 384, shown.height()));
    EXPECT_EQ(globes.mGeometry, shown) << "remembered at the height it is shown with";
    GlobalSetWindow(width, height);
    SetGlobalRetinaScaleFactor(scale);
}

// Folded, dragged to the screen's bottom edge and unfolded there: the size grip and the lower
// part of the map list must stay within reach.
TEST_F(MainMenuTest, UnfoldedAtTheBottomEdgeStaysOnTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // On a lower screen the unfolded menu could not fit, and the expected position would mean
    // nothing.
    ASSERT_GT(area.height(), 510);
    menu->Init(&desktop);
    menu->GetTabWidget()->setCurrentIndex(3);
    menu->show();
    menu->Ui().hideButton->click();
    menu->move(40, area.bottom() - 20);
    menu->Ui().hideButton->click();
    // QRect::bottom() is the last row inside the area, hence the + 1. With rows 0 to 1039, the
    // folded menu sits at 1019 and unfolding moves it up to 530, so its last row is 1039.
    EXPECT_EQ(menu->geometry(), QRect(40, area.bottom() + 1 - 510, 384, 510));
}

TEST_F(MainMenuTest, SceneListAskedOnceInTheRun)
{
    menu->Init(&desktop);
    QSignalSpy publisher(menu.get(), SIGNAL(SignalReduzurUvevev()));
    menu->GetTabWidget()->setCurrentIndex(2);
    // Leaves the tab so that going back to 2 is a real change; the count of one then shows that
    // the second visit asks for nothing.
    menu->GetTabWidget()->setCurrentIndex(0);
    menu->GetTabWidget()->setCurrentIndex(2);
    EXPECT_EQ(publisher.count(), 1);

    CQtTabDialog second(&main);
    // Set only around Init, so that other menus are not made with it. The second menu asks for
    // nothing either, because the first one's request counts for the whole run.
    GlobalGrundschule = true;
    second.Init(&desktop);
    GlobalGrundschule = false;
    QSignalSpy own(&second, SIGNAL(SignalEigeneSzenen()));
    second.GetTabWidget()->setCurrentIndex(2);
    EXPECT_EQ(own.count(), 0);
}

TEST_F(MainMenuTest, LayersTabWhileBlockedShowsTheError)
{
    menu->Init(&desktop);
    QStringList boxes;
    // Takes the place of a real message box, which would wait for a click, and keeps the text. It
    // refers to the local list, so it is removed at the end.
    GlobalSetBoxRunner([&](const SBoxRequest &box) {
        boxes << box.text;
        return 0;
    });
    menu->SetLayersBlocked(true);
    // In the menu's language.
    for (auto [language, start] :
         {std::pair{ELANGUAGE_GERMAN, "Ebenen werden nicht dargestellt"},
          std::pair{ELANGUAGE_ENGLISH, "Layers are not shown while a Velmora map is loaded"}}) {
        menu->SetLanguage(language);
        // Tab 1 is still current after the first round, so it must be left before it can be
        // entered again. The list is cleared afterwards so that only the box from entering tab 1
        // counts.
        menu->GetTabWidget()->setCurrentIndex(0);
        boxes.clear();
        menu->GetTabWidget()->setCurrentIndex(1);
        ASSERT_EQ(boxes.size(), 1) << language;
        EXPECT_TRUE(boxes.front().startsWith(QLatin1String(start))) << language << boxes.front().toStdString();
        // The error does not turn the user back: the layers tab stays open.
        EXPECT_EQ(menu->GetTabWidget()->currentIndex(), 1);
    }
    GlobalSetBoxRunner({});
}

TEST_F(MainMenuTest, KeysTypedInTheMenuSteerTheGlobeOnTheMapTabOnly)
{
    menu->Init(&desktop);
    auto *search = menu->Ui().tab->lineEditOrtSuchen;
    for (int tab = 0; tab < 6; ++tab) {
        menu->GetTabWidget()->setCurrentIndex(tab);
        main.keys = 0;
        // A key typed in the search field reaches the main widget only while tab 3 is current. A
        // key sent to the menu itself, as below, gets there once on every tab.
        QTest::keyClick(search, Qt::Key_A);
        EXPECT_EQ(main.keys, tab == 3 ? 1 : 0) << tab;
        main.keys = 0;
        QTest::keyClick(menu.get(), Qt::Key_B);
        EXPECT_EQ(main.keys, 1) << tab;
    }
}

TEST_F(MainMenuTest, LanguagesSetTheTextsAndTheButtons)
{
    menu->Init(&desktop);
    auto &ui = menu->Ui();
    menu->InitLanguage(ELANGUAGE_ENGLISH);
    EXPECT_EQ(ui.radioButtonPhy->text(), QStringLiteral("Physical map"));
    EXPECT_EQ(ui.WindowTitle->text(), QStringLiteral("Menu"));
    EXPECT_EQ(menu->GetTabWidget()->tabText(3), QStringLiteral("Maps"));
    EXPECT_EQ(ui.pushButtonAlleAus->text(), QStringLiteral("Switch off all layers"));
    EXPECT_EQ(ui.labelSelectAtlasLand->text(), QStringLiteral("Country:"));
    EXPECT_TRUE(ui.radioButtonLangEng->isChecked());
    ui.pushButtonAlleAus->click();
    EXPECT_EQ(ui.pushButtonAlleAus->text(), QStringLiteral("Switch on all layers"));
    // InitLanguage ticks the language button without reporting a change; only the user's click
    // further down does that.
    EXPECT_TRUE(main.languages.isEmpty());

    menu->InitLanguage(ELANGUAGE_GERMAN);
    // The button was switched to "on" in English, and the new language translates that state
    // instead of going back to the first caption.
    EXPECT_EQ(ui.pushButtonAlleAus->text(), QStringLiteral("Alle Ebenen einschalten"));
    EXPECT_EQ(ui.labelSelectAtlasLand->text(), QStringLiteral("Land:"));
    EXPECT_TRUE(ui.radioButtonLangGer->isChecked());

    ui.radioButtonLangEng->click();
    EXPECT_EQ(main.languages, QList<int>{ELANGUAGE_ENGLISH});

    menu->InitLanguage(ELANGUAGE_ENGLISH);
    // The value 2 is neither of the two languages used here, and the English texts stay.
    menu->InitLanguage(static_cast<ELanguage>(2));
    EXPECT_EQ(ui.radioButtonPhy->text(), QStringLiteral("Physical map"));

    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(menu.get(), &change);
    // The event brings back the German texts although English was set last.
    EXPECT_EQ(ui.radioButtonPhy->text(), QStringLiteral("Physische Karte"));
    EXPECT_EQ(menu->GetTabWidget()->tabText(3), QStringLiteral("Karten"));
}

TEST_F(MainMenuTest, VersionCheckAndMousePointerOption)
{
    CG3D_Vars::SaveVarInt("SHOWMOUSE", 1);
    menu->Init(&desktop);
    int check = 0;
    // Init on the desktop leaves the version check at 1, while the 0 stored below outlasts the
    // Init of the second menu.
    ASSERT_TRUE(CG3D_Vars::GetVarInt("CHECKVERSION", &check));
    EXPECT_EQ(check, 1);
    // isHidden() looks at the box's own state, so it works although the menu is not shown. The box
    // takes its tick from SHOWMOUSE even while hidden.
    EXPECT_TRUE(menu->Ui().checkBoxMauszeiger->isHidden());
    menu->InitLanguage(ELANGUAGE_GERMAN);
    EXPECT_TRUE(menu->Ui().checkBoxMauszeiger->isChecked());

    CG3D_Vars::SaveVarInt("CHECKVERSION", 0);
    CQtTabDialog whiteboard(&main);
    whiteboard.Init(&whiteboardContext);
    ASSERT_TRUE(CG3D_Vars::GetVarInt("CHECKVERSION", &check));
    EXPECT_EQ(check, 0);
    EXPECT_FALSE(whiteboard.Ui().checkBoxMauszeiger->isHidden());
}

TEST_F(MainMenuTest, WiredByNameToTheMainWidget)
{
    QStringList warnings;
    // A message handler is a plain function pointer, so the lambda may not capture anything and
    // reaches the list through this static pointer.
    static QStringList *sink = nullptr;
    sink = &warnings;
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
        *sink << text;
    });
    menu->Init(&whiteboardContext);
    qInstallMessageHandler(previous);
    // A connection by name that finds no signal or slot still compiles; Qt only prints a warning
    // starting with QObject::connect at run time.
    for (const QString &text : warnings)
        EXPECT_FALSE(text.contains(QStringLiteral("QObject::connect"))) << text.toStdString();

    menu->Ui().radioButtonNight->click();
    EXPECT_EQ(main.night, 1);
    // Only the difference counts, so calls made before the tab change do not matter.
    const int before = main.disable;
    menu->GetTabWidget()->setCurrentIndex(4);
    EXPECT_EQ(main.disable, before + 1);
}

#include "Globe_Menu_Frame_TabsWidgetTest.moc"
