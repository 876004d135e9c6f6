// What the menus, the end dialog, the switches of the main menu and the scene activation
// ask of the engine, the overlay and the dialogs.
#include "CG3D_Engine.h"
#include "CG3D_SymbolEntry.h"
#include "CG3D_SymbolTable.h"
#include "CGL_ToolDraw.h"
#include "CG3D_Vars.h"
#include "CGlobeServer.h"
#include "CHRZSzene.h"
#include "CQGL_HRZ_Interface.h"
#include "CQGL_HRZ_Network.h"
#include "CQGL_VelmoraRavave.h"
#include "CQtBundeslandDialog.h"
#include "CQtKeyboardMini.h"
#include "CQtModeSelectDialog.h"
#include "CQtSucheingabeDialog.h"
#include "CQtSuchergebnisDialog.h"
#include "CQtTabDialog.h"
#include "CQtVelmoraMapsControl.h"
#include "CQtWerkzeugeDialog.h"
#include "CUserTextService.h"
#include "GlobalBoxes.h"
#include "GlobalErrorLog.h"
#include "GlobalIdentity.h"
#include "GlobalMetrics.h"
#include "GlobalStartState.h"
#include "GlobeWidgetHarness.h"
#include "MainWidgetSupport.h"
#include "NColors.h"
#include "NRavaveTools.h"
#include "QLineEditFocus.h"
#include "RavaveViewFlags.h"
#include "SFlagValue.h"
#include "SNetworkSettings.h"
#include "SServerAtlasInfo.h"
#include "TraceRecorder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QListWidgetItem>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// The user texts and label categories, recording the categories switched.
class RecordingLabels : public CUserTextService
{
public:
    std::vector<std::string> mCalls;
    void SwitchLayoutKat(int category, bool on) override
    {
        mCalls.push_back(std::to_string(category) + (on ? " on" : " off"));
    }
    void GetUserText(std::vector<SUserText> &) const override {}
    void DeleteUserStrings() override { mCalls.push_back("delete texts"); }
    void AddUserString(SRavaveParams *, const SUserText &) override {}
    void CalcVisibleStrings(SRavaveParams *) override {}
};

class MainWidgetSlots : public RecordedProgramTest
{
protected:
    // The stand-in globe server over TLS, named in the configuration.
    void UseStandIn()
    {
        ASSERT_TRUE(mServer.Listen());
        ASSERT_TRUE(mServer.SetTls(GLOBESERVER_TEST_CERT, GLOBESERVER_TEST_KEY));
        mHost = "127.0.0.1:" + std::to_string(mServer.serverPort());
        WriteFile(mResources + QStringLiteral("/daten/config3.txt"),
                  QByteArray("ATLASCODE\tINT\t570310\nLANGUAGE\tSTR\tGER\nGLOBESERVER\tSTR\t")
                      + QByteArray::fromStdString(mHost) + "\nMAPXMLSERVER\tSTR\t" + QByteArray::fromStdString(mHost)
                      + "\nCAFILE\tSTR\t" GLOBESERVER_TEST_CERT "\n");
    }

    // The widget past its splash into run mode with the menu kept closed; with the stand-in,
    // its version reply taken first.
    CQGL_VelmoraRavave &Running()
    {
        CQGL_VelmoraRavave &widget = ShowWidget<CQGL_VelmoraRavave>();
        mNow = 0;
        widget.updateGL();
        CG3D_Vars::SaveVarInt("MENU_DIALOG_VISIBLE", 0);
        if (!mHost.empty()) {
            EXPECT_TRUE(WaitFor([&] { return widget.Network()->mVersionInfoLoaded; }));
            GlobalNetworkSettings().mMapXmlServer = mHost;
        }
        mNow = 2000;
        widget.updateGL();
        // The dialogs come with the tick after the first globe frame.
        widget.ShowWindowsAfterFrame();
        EXPECT_EQ(widget.mAppMode, EAPPMODE_RUN);
        return widget;
    }

    int RequestsContaining(const QByteArray &text) const
    {
        int n = 0;
        for (const CGlobeServer::SRequestRecord &request : mServer.Requests())
            n += request.mLine.contains(text);
        return n;
    }

    CGlobeServer mServer;
    std::string mHost;
};

TEST_F(MainWidgetSlots, MenusOnlyInTheRunningGlobeAndTheToolOfBefore)
{
    CQGL_VelmoraRavave &widget = Running();
    CG3D_Engine &engine = *widget.Engine();
    CQGL_HRZ_Interface &overlay = *widget.GuiInterface();
    CQtTabDialog &menu = *widget.MainDialog();
    CQtWerkzeugeDialog &tools = *widget.WerkzeugeDialog();
    ASSERT_FALSE(menu.isVisible());

    // In the end dialog neither menu opens.
    widget.mAppMode = EAPPMODE_ENDDIALOG;
    engine.SetToolMode(TOOLMODE_LINIE);
    widget.SlotShowMainMenu();
    widget.SlotShowToolMenu();
    EXPECT_FALSE(menu.isVisible());
    EXPECT_FALSE(tools.isVisible());
    widget.mAppMode = EAPPMODE_RUN;

    // The first tools menu of the run opens on the pen.
    widget.SlotShowToolMenu();
    EXPECT_TRUE(tools.isVisible());
    EXPECT_EQ(tools.CurrentPage(), int(ETABTOOLPAGE_PEN));
    EXPECT_EQ(overlay.GetToolMode(), 0);

    // The main menu remembers the drawing tool and puts the overlay on the cursor, folded
    // out and shown.
    engine.SetToolMode(TOOLMODE_POLY);
    menu.Ui().hideButton->click();
    ASSERT_TRUE(menu.mMinimized);
    widget.SlotShowMainMenu();
    EXPECT_TRUE(menu.isVisible());
    EXPECT_FALSE(menu.mMinimized);
    EXPECT_EQ(overlay.GetToolMode(), 7);
    EXPECT_FALSE(tools.isVisible());

    // The tools menu gives it back and takes the menu's place.
    engine.SetToolMode(TOOLMODE_CURSOR);
    widget.SlotShowToolMenu();
    EXPECT_TRUE(tools.isVisible());
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(overlay.GetToolMode(), int(TOOLMODE_POLY));
    EXPECT_EQ(engine.mDrawTool->mToolMode, TOOLMODE_POLY);

    // Nothing remembered: the current tool stays.
    engine.SetToolMode(TOOLMODE_MESSEN);
    widget.SlotShowToolMenu();
    EXPECT_EQ(overlay.GetToolMode(), int(TOOLMODE_MESSEN));
    EXPECT_EQ(engine.mDrawTool->mToolMode, TOOLMODE_MESSEN);
}

TEST_F(MainWidgetSlots, EndDialogAnswersOnlyWhileItAsks)
{
    CQGL_VelmoraRavave &widget = Running();
    // In the running globe both answers do nothing.
    widget.SlotJaNeinButton(false);
    widget.SlotJaNeinButton(true);
    EXPECT_EQ(widget.mAppMode, EAPPMODE_RUN);
    EXPECT_FALSE(ExitStatus().has_value());

    widget.InitEndDialog();
    ASSERT_EQ(widget.mAppMode, EAPPMODE_ENDDIALOG);
    widget.SlotJaNeinButton(false);
    EXPECT_EQ(widget.mAppMode, EAPPMODE_RUN);
    EXPECT_FALSE(ExitStatus().has_value());

    // Yes: the marker of an unclean end goes and the program ends with status 0.
    CG3D_Engine::FailSafe(GLOBAL_APP_NAME, CG3D_Engine::EFAILSAFE_TEST);
    ASSERT_TRUE(CG3D_Engine::FailSafe(GLOBAL_APP_NAME, CG3D_Engine::EFAILSAFE_TEST));
    widget.InitEndDialog();
    widget.SlotJaNeinButton(true);
    EXPECT_EQ(ExitStatus(), std::optional<int>(0));
    EXPECT_FALSE(CG3D_Engine::FailSafe(GLOBAL_APP_NAME, CG3D_Engine::EFAILSAFE_TEST));
    CG3D_Engine::FailSafe(GLOBAL_APP_NAME, CG3D_Engine::EFAILSAFE_REMOVE);
}

TEST_F(MainWidgetSlots, SchemesAndThePrimarySchoolEditionInTheRunningGlobe)
{
    CQGL_VelmoraRavave &widget = Running();
    TraceRecorder::clear();
    const auto stored = [](const char *name) {
        int value = -1;
        CG3D_Vars::GetVarInt(name, &value);
        return value;
    };
    widget.SlotSaveWhiteboardScheme();
    EXPECT_EQ(stored("MODE_WB"), 1);
    EXPECT_EQ(stored("SAVE_WB"), 1);
    widget.SlotSaveDesktopScheme();
    EXPECT_EQ(stored("MODE_WB"), 0);
    EXPECT_EQ(stored("SAVE_WB"), 1);

    // A new edition while the globe runs: stored, the user's, and a restart is asked for.
    widget.SlotBundeslandDialog();
    CQtBundeslandDialog &dialog = *widget.BundeslandDialog();
    dialog.findChild<QRadioButton *>(QStringLiteral("radioButtonLandNRW"))->setChecked(true);
    widget.Network()->mFileListReceived = true;
    widget.SlotGrundschulAtlasAuswahl();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(widget.mAppMode, EAPPMODE_RUN);
    EXPECT_EQ(stored("ATLASNUMMER"), 569542);
    EXPECT_EQ(widget.mUserAtlascode, 569542);
    EXPECT_FALSE(widget.Network()->mFileListReceived);
    const std::vector<std::string> errors = TraceRecorder::texts(TraceLine::Error);
    EXPECT_EQ(std::count(errors.begin(), errors.end(),
                         "Die Änderung der Atlasauswahl wird erst nach einem Neustart des Programms wirksam."),
              1);
}

TEST_F(MainWidgetSlots, TextureKindsAndTheTileSource)
{
    CQGL_VelmoraRavave &widget = Running();
    CG3D_Engine &engine = *widget.Engine();
    // A sentinel source shows whether a source was chosen at all.
    constexpr int kUntouched = 7;
    const struct {
        ELandscape kind;
        int source;
    } cases[] = {
        {ELANDSCAPE_PHYSICAL, EOSM_PHYSICAL},
        {ELANDSCAPE_PHYSICAL, EOSM_PHYSICAL}, // unchanged kind: the source is still chosen
        {ELANDSCAPE_SATELLITE, EOSM_SATELLITE},
        {ELANDSCAPE_PHYSICAL_OVERLAY, EOSM_PHYSICAL}, // the engine's own choice for the kind
        {ELANDSCAPE_PHYSICAL_OVERLAY, kUntouched},    // and nobody chooses again
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        widget.SwitchStereoAnaglyph();
        engine.mOsmServerKind = kUntouched;
        engine.ClrFlag(EG3D_FLAG_REDRAW);
        widget.SlotSetRavaveTextur(c.kind);
        EXPECT_EQ(engine.mLandscape, c.kind);
        EXPECT_EQ(engine.mOsmServerKind, c.source);
        EXPECT_EQ(widget.StereoMode(), int(ESTEREO_OFF));
        EXPECT_FALSE(widget.mNightView);
        EXPECT_TRUE(engine.GetFlag(EG3D_FLAG_REDRAW));
    }
}

TEST_F(MainWidgetSlots, LayerAndOptionSwitches)
{
    CQGL_VelmoraRavave &widget = Running();
    CG3D_Engine &engine = *widget.Engine();
    // 48 is no layer: only a redraw.
    engine.ClrFlag(48);
    engine.ClrFlag(EG3D_FLAG_REDRAW);
    widget.SlotClickLegendeButton(48, true);
    EXPECT_FALSE(engine.GetFlag(48));
    EXPECT_TRUE(engine.GetFlag(EG3D_FLAG_REDRAW));
    // Any other switches its layer.
    engine.ClrFlag(EG3D_FLAG_GRADNETZ);
    widget.SlotClickLegendeButton(EG3D_FLAG_GRADNETZ, true);
    EXPECT_TRUE(engine.GetFlag(EG3D_FLAG_GRADNETZ));

    engine.SetFlag(EG3D_FLAG_STARS, true);
    engine.ClrFlag(EG3D_FLAG_REDRAW);
    widget.SlotSetEngineFlag(EG3D_FLAG_STARS, false);
    EXPECT_FALSE(engine.GetFlag(EG3D_FLAG_STARS));
    EXPECT_TRUE(engine.GetFlag(EG3D_FLAG_REDRAW));

    widget.SlotAutoRotation(true);
    EXPECT_EQ(widget.mAutoRotateMode, 3);
    widget.SlotAutoRotation(false);
    EXPECT_EQ(widget.mAutoRotateMode, 0);
}

TEST_F(MainWidgetSlots, SearchFromTheKeyboard)
{
    CQGL_VelmoraRavave &widget = Running();
    CQtSucheingabeDialog &input = *widget.SearchInput();
    CQtSuchergebnisDialog &results = *widget.SearchResults();
    // The on-screen keyboard types into the menu's search field.
    widget.SlotSucheButton();
    ASSERT_NE(widget.KeyboardMini(), nullptr);
    EXPECT_TRUE(widget.KeyboardMini()->isVisible());

    // An empty text searches nothing, but the keyboard has done its work.
    input.lineEditSuche->setText(QString());
    widget.SlotSucheOkButton();
    EXPECT_FALSE(widget.KeyboardMini()->isVisible());
    EXPECT_FALSE(results.isVisible());

    // A text: the results window comes back unfolded and lists the search.
    results.SlotMinimize();
    input.lineEditSuche->setText(QStringLiteral("Kiel"));
    widget.SlotSucheOkButton();
    EXPECT_TRUE(results.isVisible());
    EXPECT_FALSE(results.mMinimized);

    // The whiteboard face folds the results away once a place is chosen.
    widget.SlotSuchergebnisClicked();
    EXPECT_FALSE(results.mMinimized);
    widget.mSmartGuiMode = 1;
    widget.SlotSuchergebnisClicked();
    EXPECT_TRUE(results.mMinimized);
    widget.mSmartGuiMode = 0;

    // The keyboard's "Eingabe" presses the menu's search button: the search starts and the
    // keyboard closes, instead of staying open beside the results.
    results.hide();
    widget.SlotSucheButton();
    ASSERT_TRUE(widget.KeyboardMini()->isVisible());
    widget.KeyboardMini()->ui()->lineEditKeyboard->setText(QStringLiteral("Köln"));
    widget.KeyboardMini()->ui()->pushButtonEingabe->click();
    EXPECT_TRUE(results.isVisible());
    EXPECT_FALSE(widget.KeyboardMini()->isVisible());
}

// A place chosen in the results comes to stand in the view's centre: the results open beside
// it, within the view, so that the place is seen and the next hit can be chosen.
TEST_F(MainWidgetSlots, TheResultsOpenBesideTheViewsCentre)
{
    CQGL_VelmoraRavave &widget = Running();
    CQtSuchergebnisDialog &results = *widget.SearchResults();
    widget.SlotSuchDialog(QStringLiteral("Gießen"));
    ASSERT_TRUE(results.isVisible());
    const int width = int(GlobalWindowWidth());
    ASSERT_GT(width, results.width() + 2 * 300) << "the test view is too narrow to tell";
    EXPECT_LT(results.x() + results.width(), width / 2);
    EXPECT_GE(results.x(), 0);
}

// A search from the menu's search tab leaves the menu in the middle of the view, where the
// chosen place comes to stand: the menu folds to its title strip and tab bar where it is. A
// menu beside the place, folded already or closed stays as it is.
TEST_F(MainWidgetSlots, AMenuOverTheChosenPlaceFolds)
{
    CQGL_VelmoraRavave &widget = Running();
    CQtTabDialog &menu = *widget.MainDialog();
    CQtSuchergebnisDialog &results = *widget.SearchResults();
    ASSERT_EQ(GlobalRetinaScaleFactor(), 1.0f);
    const QPoint centre =
        widget.mapToGlobal(QPoint(widget.width() / 2, int((widget.height() + GlobalPanelHeight()) / 2)));
    menu.GetTabWidget()->setCurrentIndex(5);
    menu.show();
    const QSize size = menu.size();
    const struct {
        QPoint topLeft;
        bool folds;
    } cases[] = {
        {centre - QPoint(size.width() / 2, size.height() / 2), true}, // centred over the place
        {centre - QPoint(size.width() / 2, size.height() - 20), true}, // its lower edge over the marker
        {centre - QPoint(size.width() + 40, size.height() / 2), false}, // left of the place
        {centre + QPoint(-size.width() / 2, 40), false},                // below it
    };
    for (const auto &c : cases) {
        menu.move(c.topLeft);
        emit results.SignalSuchergebnisClicked();
        EXPECT_EQ(menu.mMinimized, c.folds) << c.topLeft.x() << "," << c.topLeft.y();
        EXPECT_EQ(menu.Ui().hideButton->isChecked(), c.folds) << "the fold button shows it";
        EXPECT_EQ(menu.pos(), c.topLeft) << "folded where it stood";
        EXPECT_EQ(menu.height(), c.folds ? CQtTabDialog::kMinimizedHeight : size.height());
        if (menu.mMinimized)
            menu.Ui().hideButton->click();
        ASSERT_EQ(menu.size(), size);
    }

    menu.move(cases[0].topLeft);
    emit results.SignalSuchergebnisClicked();
    emit results.SignalSuchergebnisClicked();
    EXPECT_TRUE(menu.mMinimized) << "a second place leaves it folded";
    menu.Ui().hideButton->click();
    menu.hide();
    emit results.SignalSuchergebnisClicked();
    EXPECT_FALSE(menu.mMinimized) << "a closed menu is not folded";
}

// A place chosen in the results moves the camera far: the zoom knob and the position texts go along.
TEST_F(MainWidgetSlots, APlaceChosenInTheResultsMovesTheZoomSlider)
{
    CQGL_VelmoraRavave &widget = Running();
    CG3D_Engine &engine = *widget.Engine();
    CQtSuchergebnisDialog &results = *widget.SearchResults();
    engine.SetAbstandErde(12800.0);
    widget.GuiInterface()->SetZoomSlider();
    const double far = widget.GuiInterface()->ZoomSliderPos();
    // What a click on a town row does to the camera before the dialog tells the widget.
    engine.GotoPosition(13.4, 52.5);
    engine.SetAbstandErde(40.0);
    emit results.SignalSuchergebnisClicked();
    EXPECT_NE(widget.GuiInterface()->ZoomSliderPos(), far);
    EXPECT_NEAR(widget.GuiInterface()->ZoomSliderPos(), CQGL_HRZ_Interface::ZoomSliderFor(40.0, engine.mLandscape),
                1e-9);
}

TEST_F(MainWidgetSlots, SceneFlagsInAscendingOrderAndOnlyNamedOnes)
{
    CQGL_VelmoraRavave &widget = Running();
    CG3D_Engine &engine = *widget.Engine();
    RecordingLabels labels;
    engine.AttachUserTextService(&labels);
    // 45 has no name: it is no layer of a scene.
    ASSERT_EQ(engine.GetMapName(45), nullptr);
    engine.ClrFlag(45);
    std::set<SFlagValue> flags;
    for (const SFlagValue flag : {SFlagValue{45, true}, SFlagValue{EG3D_FLAG_REGIONNAMEN, false},
                                  SFlagValue{EG3D_FLAG_STAATSNAMEN, true}})
        flags.insert(flag);
    // The menu switches its own buttons through the engine too: here only the widget may.
    CQtTabDialog &menu = *widget.MainDialog();
    menu.SetEngine(nullptr);
    widget.ActivateSceneInterfaceButtons(flags);
    menu.SetEngine(&engine);
    EXPECT_FALSE(engine.GetFlag(45));
    EXPECT_EQ(labels.mCalls, (std::vector<std::string>{"1 on", "2 on", "3 on", "4 off"}));
    // The menu's layer list follows the scene.
    ASSERT_NE(menu.SearchItemType(EG3D_FLAG_STAATSNAMEN), nullptr);
    ASSERT_NE(menu.SearchItemType(EG3D_FLAG_REGIONNAMEN), nullptr);
    EXPECT_EQ(menu.SearchItemType(EG3D_FLAG_STAATSNAMEN)->checkState(), Qt::Checked);
    EXPECT_EQ(menu.SearchItemType(EG3D_FLAG_REGIONNAMEN)->checkState(), Qt::Unchecked);
    engine.AttachUserTextService(nullptr);
}

TEST_F(MainWidgetSlots, ScenesFromTheServerKeepDrawingsLocalOnesStartEmpty)
{
    UseStandIn();
    CQGL_VelmoraRavave &widget = Running();
    CG3D_Engine &engine = *widget.Engine();
    CGL_ToolDraw &drawing = *engine.mDrawTool;
    const auto userLine = [&] {
        drawing.NewPolygon(drawing.NewProperty(NColors::Rot, 1));
        drawing.EndPolygon();
    };
    SServerAtlasInfo atlas;
    ASSERT_TRUE(engine.GetAtlasInfo(570310, atlas));
    // The user has looked at the menu's map list first.
    widget.SlotActivateMaps();
    ASSERT_TRUE(WaitFor([&] { return widget.ActionDeq().empty(); }));

    // A scene with the atlas map part 2, page 20, map 1 of the edition.
    CHRZSzene scene;
    scene.mName = "Karte";
    scene.mOwner = "velmora_v3_normal";
    scene.mLatitude = 50.0;
    scene.mLongitude = 8.0;
    scene.mAltitude = 900.0;
    scene.mTexture = "phy";
    scene.mAtlasCode = 570310;
    scene.mPageCode = NRavaveTools::MakeSeitencode(2, 20, 1, 0);
    const QByteArray withMap = QByteArray::fromStdString(scene.SceneText(true));
    userLine();
    const size_t lines = drawing.mPolygonList.size();
    ASSERT_GT(lines, 0u);
    widget.ActivateSzeneDataNet(withMap);
    EXPECT_EQ(drawing.mPolygonList.size(), lines) << "the server's scene keeps the drawings";
    EXPECT_EQ(widget.LastKarte().mAtlas, 570310);
    EXPECT_EQ(widget.LastKarte().mTeil, 1);
    EXPECT_EQ(widget.LastKarte().mSeite, 20);
    EXPECT_EQ(widget.LastKarte().mKarte, 1);
    const QByteArray single = "ISBN=" + QByteArray::fromStdString(atlas.mIsbn) + "&Seite=20&Karte=1";
    EXPECT_TRUE(WaitFor([&] { return RequestsContaining(single) == 1; })) << [&] {
        std::string lines;
        for (const CGlobeServer::SRequestRecord &request : mServer.Requests())
            lines += request.mLine.toStdString() + "\n";
        return lines;
    }();
    EXPECT_TRUE(widget.MapsControl()->isVisible());

    // Without an atlas map: the control goes; a local scene starts from an empty globe.
    scene.mAtlasCode = 0;
    scene.mPageCode = 0;
    ASSERT_TRUE(engine.SaveSzeneLokal("Leer", scene.SceneText(true).c_str(), int(scene.SceneText(true).size())));
    const int requests = mServer.Requests().size();
    widget.ActivateSzeneDataLokal("Leer");
    EXPECT_TRUE(drawing.mPolygonList.empty());
    EXPECT_FALSE(widget.MapsControl()->isVisible());
    WaitFor([] { return false; }, 200);
    EXPECT_EQ(mServer.Requests().size(), requests);

    // An atlas the server's list lacks loads nothing.
    SAtlasKarte unknown;
    unknown.mAtlas = 570999;
    unknown.mSeite = 3;
    widget.SlotLoadKarteExtern(&unknown);
    WaitFor([] { return false; }, 200);
    EXPECT_EQ(mServer.Requests().size(), requests);
    EXPECT_FALSE(widget.MapsControl()->isVisible());
}

// A scene from the server that cannot be read (empty, cut off before its document, not a
// scene at all) is reported and changes nothing: the user's symbols, drawings and the atlas
// map shown stay as they were.
TEST_F(MainWidgetSlots, AnUnreadableSceneChangesNothing)
{
    UseStandIn();
    CQGL_VelmoraRavave &widget = Running();
    CG3D_Engine &engine = *widget.Engine();
    CGL_ToolDraw &drawing = *engine.mDrawTool;
    widget.SlotActivateMaps();
    ASSERT_TRUE(WaitFor([&] { return widget.ActionDeq().empty(); }));
    CHRZSzene scene;
    scene.mName = "Karte";
    scene.mAtlasCode = 570310;
    scene.mPageCode = NRavaveTools::MakeSeitencode(2, 20, 1, 0);
    widget.ActivateSzeneDataNet(QByteArray::fromStdString(scene.SceneText(true)));
    ASSERT_TRUE(widget.MapsControl()->isVisible());
    ASSERT_NE(engine.GetSymbolTable(), nullptr);
    std::vector<std::unique_ptr<CG3D_SymbolEntry>> &symbols = engine.GetSymbolTable()->mSymbolList;
    symbols.push_back(std::make_unique<CG3D_SymbolEntry>());
    drawing.NewPolygon(drawing.NewProperty(NColors::Rot, 1));
    drawing.EndPolygon();
    const size_t lines = drawing.mPolygonList.size();
    const double latitude = engine.mFrontLati;

    const QByteArray texts[] = {QByteArray(), "HEADER\tSTART\nHEADER\tEND\n<?xml version=\"1.0\"?>\n<hrz-szene>\n<docu",
                                "ERROR/Karte"};
    for (const QByteArray &text : texts) {
        TraceRecorder::clear();
        widget.ActivateSzeneDataNet(text);
        EXPECT_EQ(TraceRecorder::texts(TraceLine::Error),
                  (std::vector<std::string>{"***** document tag not found", "ParseXmlContent Error"}))
            << text.constData();
        EXPECT_EQ(symbols.size(), 1u) << text.constData();
        EXPECT_EQ(drawing.mPolygonList.size(), lines) << text.constData();
        EXPECT_TRUE(widget.MapsControl()->isVisible()) << text.constData();
        EXPECT_EQ(widget.LastKarte().mSeite, 20) << text.constData();
        EXPECT_EQ(engine.mFrontLati, latitude) << text.constData();
    }
    // A readable scene still replaces the symbols.
    widget.ActivateSzeneDataNet(QByteArray::fromStdString(scene.SceneText(true)));
    EXPECT_TRUE(symbols.empty());
}

} // namespace
