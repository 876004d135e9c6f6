// The control overlay without a window: the panel's position and height texts, the zoom and
// tilt sliders' rules, the pointer's movement, the keys for text fields, the pen and move
// modes of each tool, the start tableau of each edition, the face status and the web pages.
#include "CG3D_Engine.h"
#include "CQGL_HRZ_Interface.h"
#include "CStr.h"
#include "GlobalMetrics.h"
#include "SHRZ_Context.h"
#include "SNetworkSettings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <functional>

namespace {

TEST(ControlOverlay, PanelTexts)
{
    const struct {
        double km;
        const char *text;
    } heights[] = {{4.9996, "5000m"}, {5.0, "5km"}, {12.7, "13km"}, {0.25, "250m"}, {12800.0, "12800km"}};
    for (const auto &c : heights)
        EXPECT_EQ(CQGL_HRZ_Interface::HeightText(c.km), c.text) << c.km;

    // East has a letter of each language; the table adds what it reads to what it has.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile table(folder.filePath(QStringLiteral("strings.tabsv")));
    ASSERT_TRUE(table.open(QIODevice::WriteOnly));
    table.write("1043\tO\tE\n");
    table.close();
    ASSERT_TRUE(CStr::Init(QFile::encodeName(table.fileName()).constData()));
    const struct {
        ELanguage language;
        const char *west, *north, *east, *south;
    } languages[] = {{ELANGUAGE_GERMAN, "0\xb0" "45'00\" W", "52\xb0" "30'00\" N", "8\xb0" "15'00\" O",
                      "33\xb0" "33'45\" S"},
                     {ELANGUAGE_ENGLISH, "0\xb0" "45'00\" W", "52\xb0" "30'00\" N", "8\xb0" "15'00\" E",
                      "33\xb0" "33'45\" S"}};
    for (const auto &c : languages) {
        CStr::SetLanguage(c.language);
        EXPECT_EQ(CQGL_HRZ_Interface::LongitudeText(-0.75), c.west) << c.language;
        EXPECT_EQ(CQGL_HRZ_Interface::LatitudeText(52.5), c.north) << c.language;
        EXPECT_EQ(CQGL_HRZ_Interface::LongitudeText(8.25), c.east) << c.language;
        EXPECT_EQ(CQGL_HRZ_Interface::LatitudeText(-33.5625), c.south) << c.language;
    }
    CStr::SetLanguage(ELANGUAGE_GERMAN);
}

TEST(ControlOverlay, ToolModesSetPenAndMoveModes)
{
    CG3D_Engine engine;
    CQGL_HRZ_Interface overlay(&engine);
    const struct {
        int tool, pen, move;
        bool newLine;
    } cases[] = {{0, 1, 3, true}, {1, 2, 3, true}, {2, 2, 3, true}, {3, 0, 1, true}, {4, 1, 3, true},
                 {5, 2, 3, true}, {6, 3, 3, true}, {7, 0, 1, false}, {8, 0, 3, true}, {9, 2, 3, false},
                 {10, 1, 3, true}, {11, 0, 3, true}};
    for (const auto &c : cases) {
        overlay.GetToolNewLine();
        overlay.SetToolMode(c.tool);
        EXPECT_EQ(overlay.GetToolMode(), c.tool);
        EXPECT_EQ(overlay.GetPenMode(), c.pen) << c.tool;
        if (c.tool <= 10) {
            EXPECT_EQ(overlay.GetMoveMode(), c.move) << c.tool;
        }
        EXPECT_EQ(overlay.GetToolNewLine(), c.newLine) << c.tool;
        EXPECT_FALSE(overlay.GetToolNewLine()) << "answered once";
    }
}

TEST(ControlOverlay, StartTableauAndStatus)
{
    EXPECT_STREQ(CQGL_HRZ_Interface::StartTableau(false, 0), "TabStart");
    EXPECT_STREQ(CQGL_HRZ_Interface::StartTableau(false, 1), "TabStartEng");
    EXPECT_STREQ(CQGL_HRZ_Interface::StartTableau(true, 1), "TabStartGrundschule");

    CG3D_Engine engine;
    CQGL_HRZ_Interface overlay(&engine);
    overlay.SetSmartMode(true);
    EXPECT_TRUE(overlay.GetSmartStatus());
    // The end dialog leaves the whiteboard face and comes back to it.
    overlay.ChangeStatus(2, 1);
    EXPECT_EQ(overlay.Status(), 2u);
    EXPECT_FALSE(overlay.GetSmartStatus());
    overlay.RestoreStatus();
    EXPECT_EQ(overlay.Status(), 1u);
    EXPECT_TRUE(overlay.GetSmartStatus());
    overlay.SetNightInterface(true);
    EXPECT_EQ(overlay.MainKnot(), "MinimalFrameKnot");
    overlay.SetNightInterface(false);
    EXPECT_EQ(overlay.MainKnot(), "SmartBoardKnot");
}

} // namespace

TEST(ControlOverlay, ZoomSliderDistance)
{
    struct {
        double s;
        double minimum;
        int landscape;
        bool fine;
        double km;
    } const cases[] = {
        {0.0, 5.0, ELANDSCAPE_PHYSICAL, false, 5.0},
        {-0.2, 5.0, ELANDSCAPE_PHYSICAL, false, 5.0},
        {1.0, 5.0, ELANDSCAPE_PHYSICAL, false, 12800.0},
        {0.5, 5.0, ELANDSCAPE_PHYSICAL, false, std::pow(0.5, 1.5) * 12795.0 + 5.0},
        {0.5, 0.5, ELANDSCAPE_SATELLITE, false, 0.25 * 12799.5 + 0.5},
        {0.5, 0.5, ELANDSCAPE_SATELLITE, true, 0.03125 * 12799.5 + 0.5},
        {0.1, 5000.0, ELANDSCAPE_PHYSICAL, false, std::pow(0.1, 1.5) * 7800.0 + 5000.0},
        {1.2, 5.0, ELANDSCAPE_PHYSICAL, false, 12800.0},
    };
    for (const auto &c : cases)
        EXPECT_NEAR(CQGL_HRZ_Interface::ZoomDistanceFor(c.s, c.minimum, c.landscape, c.fine), c.km, 1e-9)
            << c.s << " " << c.minimum << " " << c.landscape << " " << c.fine;
}

namespace {

SHRZ_Context RunningGlobe(bool night = false)
{
    SHRZ_Context context;
    context.mAppMode = EAPPMODE_RUN;
    context.mNightView = night;
    return context;
}

} // namespace

TEST(ControlOverlay, ZoomSliderDrivesTheViewAndRemembersWhereTheDragBegan)
{
    CG3D_Engine engine;
    CQGL_HRZ_Interface overlay(&engine);
    engine.mLandscape = ELANDSCAPE_PHYSICAL;
    engine.mAbstandErde = 8000.0;
    EXPECT_FALSE(overlay.ResetZoom()) << "no drag yet";

    overlay.ZoomSlider(1.0f, RunningGlobe());
    EXPECT_DOUBLE_EQ(engine.mAbstandErde, 12800.0);
    EXPECT_DOUBLE_EQ(engine.mAbstandErdeZoom, 8000.0) << "the first step keeps the distance before the drag";
    overlay.ZoomSlider(0.5f, RunningGlobe());
    EXPECT_DOUBLE_EQ(engine.mAbstandErdeZoom, 8000.0) << "later steps leave it";
    EXPECT_TRUE(overlay.ResetZoom());
    EXPECT_FALSE(overlay.ResetZoom()) << "answered once";

    // The night globe stays at 5000 km and beyond, whatever the slider says.
    const double left = engine.mAbstandErde;
    overlay.ZoomSlider(0.0f, RunningGlobe(true));
    EXPECT_DOUBLE_EQ(engine.mAbstandErde, 5000.0);
    EXPECT_DOUBLE_EQ(engine.mAbstandErdeZoom, left) << "a new drag begins where the last one left";
    overlay.ZoomSlider(0.1f, RunningGlobe(true));
    EXPECT_NEAR(engine.mAbstandErde, std::pow(0.1, 1.5) * 7800.0 + 5000.0, 1e-3);
}

TEST(ControlOverlay, ZoomSliderPositionForADistance)
{
    const struct {
        double km;
        int landscape;
        double position;
    } cases[] = {
        {4.9, ELANDSCAPE_PHYSICAL, 0.0},     // below the floor
        {10.0, ELANDSCAPE_PHYSICAL, 0.0},    // floor plus its whole kilometres: t = 0
        {6400.0, ELANDSCAPE_PHYSICAL, std::pow(6390.0 / 12795.0, 2.0 / 3.0)},
        {0.4, ELANDSCAPE_SATELLITE, 0.0},
        {0.5, ELANDSCAPE_SATELLITE, 0.0},
        {100.0, ELANDSCAPE_SATELLITE, std::pow(99.5 / 12800.0, 0.2)},
        {12800.5, ELANDSCAPE_SATELLITE, 1.0},
    };
    for (const auto &c : cases)
        EXPECT_NEAR(CQGL_HRZ_Interface::ZoomSliderFor(c.km, c.landscape), c.position, 1e-12)
            << c.km << " " << c.landscape;

    // The slider is not moved for a distance that is not positive.
    CG3D_Engine engine;
    CQGL_HRZ_Interface overlay(&engine);
    engine.mAbstandErde = 6400.0;
    overlay.SetZoomSlider();
    const double shown = overlay.ZoomSliderPos();
    engine.mAbstandErde = 0.0;
    overlay.SetZoomSlider();
    EXPECT_DOUBLE_EQ(overlay.ZoomSliderPos(), shown);
}

TEST(ControlOverlay, TiltSliderFollowsOnlyASidewaysDrag)
{
    CG3D_Engine engine;
    CQGL_HRZ_Interface overlay(&engine);
    overlay.SetKippSlider(45.0f);
    EXPECT_FLOAT_EQ(overlay.KippSliderValue(), 0.5f);

    overlay.SetKippSlider(90.0f); // slider value 1
    overlay.LeftMouseButtonDown(300, 40, RunningGlobe());
    engine.mTilt = 12.0;
    engine.mReloadCount = 0;
    overlay.KippSlider();
    EXPECT_DOUBLE_EQ(engine.mTilt, 12.0) << "the pointer stands where it was pressed";
    EXPECT_EQ(engine.mReloadCount, 0);
    overlay.SetMousePos(301, 40);
    overlay.KippSlider();
    EXPECT_DOUBLE_EQ(engine.mTilt, 75.0) << "80 x 1, at most 75";
    EXPECT_EQ(engine.mReloadCount, 30);
}

TEST(ControlOverlay, RingAngleOfThePointer)
{
    const struct {
        float ex, ey;
        bool found;
        float angle;
    } cases[] = {
        {3.0f, 4.0f, false, 0.0f},   // within 10 pixels of the centre
        {10.0f, 0.0f, false, 0.0f},  // exactly 10: still too near
        {20.0f, 0.0f, true, 90.0f},  // right
        {-20.0f, 0.0f, true, -90.0f}, // left
        {0.0f, 20.0f, true, 0.0f},   // straight down: no x offset, no angle
        {0.0f, -20.0f, true, 0.0f},
        {20.0f, 20.0f, true, 45.0f}, // y points down
        {20.0f, -20.0f, true, 135.0f},
    };
    for (const auto &c : cases) {
        float angle = -1.0f;
        EXPECT_EQ(CQGL_HRZ_Interface::PointerAngle(c.ex, c.ey, &angle), c.found) << c.ex << "," << c.ey;
        if (c.found)
            EXPECT_NEAR(angle, c.angle, 1e-4) << c.ex << "," << c.ey;
        else
            EXPECT_FLOAT_EQ(angle, -1.0f) << "left alone";
    }
}

TEST(ControlOverlay, PointerMovementWayAndTurn)
{
    CG3D_Engine engine;
    engine.mAbstandErde = 8000.0;
    CQGL_HRZ_Interface overlay(&engine);
    const SHRZ_Context context = RunningGlobe();
    overlay.MouseMove(100, 100, context);
    EXPECT_FLOAT_EQ(overlay.MouseDeltaX(), 0.0f) << "the first move of the run has nowhere to come from";
    EXPECT_FLOAT_EQ(overlay.MouseWay(), 0.0f);
    overlay.MouseMove(103, 96, context);
    EXPECT_FLOAT_EQ(overlay.MouseDeltaX(), 3.0f);
    EXPECT_FLOAT_EQ(overlay.MouseDeltaY(), 4.0f) << "upwards is positive";
    EXPECT_FLOAT_EQ(overlay.MouseWay(), 5.0f);
    EXPECT_FLOAT_EQ(overlay.TurnDeltaX(), 0.75f) << "0.25 x 8000 / 8000 per pixel";
    EXPECT_FLOAT_EQ(overlay.TurnDeltaY(), 1.0f);
    overlay.LeftMouseButtonDown(103, 96, context);
    EXPECT_FLOAT_EQ(overlay.MouseWay(), 0.0f) << "a press starts a new way";
    EXPECT_TRUE(overlay.LeftButtonDown());
    overlay.SetMousePos(103, 99);
    EXPECT_FLOAT_EQ(overlay.MouseWay(), 3.0f);
    overlay.LeftMouseButtonUp(103, 99);
    EXPECT_FALSE(overlay.LeftButtonDown());
}

TEST(ControlOverlay, KeysForTextFields)
{
    const struct {
        int key;
        bool shift;
        bool sent;
        int character;
    } cases[] = {
        {Qt::Key_A, false, true, 97},       {Qt::Key_A, true, true, 65},     {Qt::Key_Z, false, true, 122},
        {228, true, true, 132},             {228, false, true, 228},         {Qt::Key_Backspace, false, true, 8},
        {Qt::Key_Left, false, true, 17},    {Qt::Key_Right, false, true, 18}, {Qt::Key_Home, false, true, 19},
        {Qt::Key_End, false, true, 20},     {Qt::Key_Shift, true, false, 0},  {Qt::Key_Control, false, false, 0},
        {Qt::Key_Meta, false, false, 0},    {Qt::Key_Alt, false, false, 0},   {Qt::Key_AltGr, false, false, 0},
        {Qt::Key_5, false, true, '5'},      {Qt::Key_Space, true, true, ' '}, {Qt::Key_Return, false, true, 0x04},
        {Qt::Key_Adiaeresis, false, true, 196}, // "ä" arrives as 196: no umlauts in the fields
    };
    for (const auto &c : cases) {
        unsigned char character = 0;
        EXPECT_EQ(CQGL_HRZ_Interface::TextfieldCharCode(c.key, c.shift, &character), c.sent) << c.key;
        if (c.sent)
            EXPECT_EQ(int(character), c.character) << c.key;
        else
            EXPECT_EQ(character, 0) << "nothing for a modifier";
    }
    // Without an interface no field can take a key.
    CG3D_Engine engine;
    CQGL_HRZ_Interface overlay(&engine);
    EXPECT_FALSE(overlay.TextfieldChar(Qt::Key_A, false));
}

TEST(ControlOverlay, PenPropertiesStartANewStrokeWhileDrawing)
{
    CG3D_Engine engine;
    CQGL_HRZ_Interface overlay(&engine);
    EXPECT_FLOAT_EQ(overlay.GetToolProp().mColor[2], 1.0f) << "blue at start";
    EXPECT_FLOAT_EQ(overlay.GetToolProp().mWidth, 2.0f);
    EXPECT_EQ(overlay.GetLastDrawTool(), 0);
    EXPECT_EQ(overlay.GetLinkMode(), ELINKMODE_LEXICON);

    const float red[4] = {1.0f, 0.0f, 0.0f, 0.5f};
    const std::function<void()> changes[] = {[&] { overlay.SetToolColor(red); },
                                             [&] { overlay.SetToolLineWidth(3.0f); },
                                             [&] { overlay.SetTransparenz(0.25f); },
                                             [&] { overlay.SetToolNewline(); }};
    for (int tool = 0; tool <= 9; ++tool)
        for (const auto &change : changes) {
            overlay.SetToolMode(tool);
            overlay.GetToolNewLine();
            change();
            EXPECT_EQ(overlay.GetToolNewLine(), tool != 7 && tool != 9) << "tool " << tool;
        }
    EXPECT_FLOAT_EQ(overlay.GetToolProp().mColor[0], 1.0f);
    EXPECT_FLOAT_EQ(overlay.GetToolProp().mColor[3], 0.5f);
    EXPECT_FLOAT_EQ(overlay.GetToolProp().mWidth, 3.0f);
    EXPECT_FLOAT_EQ(overlay.GetToolProp().mTransparency, 0.25f);
    overlay.SetToolMode(2);
    EXPECT_EQ(overlay.SetToolNewline(), 2);

    overlay.ResetWhiteboardToolmode();
    EXPECT_EQ(overlay.GetToolMode(), 7);
    overlay.FinishToolMode();
    EXPECT_EQ(overlay.GetToolMode(), 7);
}

TEST(ControlOverlay, PanelHeightOfEachFace)
{
    CG3D_Engine engine;
    CQGL_HRZ_Interface overlay(&engine);
    for (const float factor : {1.0f, 2.0f}) {
        SetGlobalRetinaScaleFactor(factor);
        overlay.SetSmartMode(true);
        EXPECT_FLOAT_EQ(GlobalPanelHeight(), 0.0f);
        overlay.SetSmartMode(false);
        EXPECT_FLOAT_EQ(GlobalPanelHeight(), 62.0f * factor);
    }
    SetGlobalRetinaScaleFactor(1.0f);
}

TEST(ControlOverlay, HelpAndSchoolSearchPages)
{
    EXPECT_EQ(CQGL_HRZ_Interface::HelpUrl("globus.velmora.example", 0).toString(),
              "https://globus.velmora.example/hrz4/hilfe");
    EXPECT_EQ(CQGL_HRZ_Interface::HelpUrl("127.0.0.1:4711", 1).toString(), "https://127.0.0.1:4711/hrz4/hilfe3-en");
    // A setting that is more than a host never becomes a page.
    for (const char *host : {"", "evil.example/x", "user@host", "file:///etc/passwd", "a b", "host?x"})
        EXPECT_FALSE(CQGL_HRZ_Interface::HelpUrl(host, 0).isValid()) << host;

    const struct {
        const char *base;
        const char *url; // empty: nothing opens
    } sites[] = {
        {"https://grundschule.example", "https://grundschule.example/schulsuche.php"},
        {"http://grundschule.example/atlas/", "http://grundschule.example/atlas/schulsuche.php"},
        {"", ""},
        {"grundschule.example", ""},
        {"file:///home/pupil", ""},
        {"javascript:alert(1)", ""},
        {"https://user:secret@grundschule.example", ""},
        {"https://grundschule.example/?q=1", ""},
    };
    for (const auto &site : sites) {
        const QUrl url = CQGL_HRZ_Interface::SchoolSearchUrl(site.base);
        EXPECT_EQ(url.isValid() ? url.toString() : QString(), QString::fromLatin1(site.url)) << site.base;
    }
}

TEST(ControlOverlay, MissingCutoutAndSchoolSiteAreLoggedNotShown)
{
    QTemporaryDir logs;
    ASSERT_TRUE(logs.isValid());
    qputenv("VELMORA_GLOBE_LOG_DIR", QFile::encodeName(logs.path()));
    CG3D_Engine engine;
    CQGL_HRZ_Interface overlay(&engine);
    GlobalNetworkSettings().mSchoolSearchHost.clear();
    // Without a loaded interface no cut-out has a texture: every call writes its line.
    overlay.DrawRefRect(10.0f, 10.0f, 1);
    overlay.DrawRefRect(10.0f, 10.0f, 1);
    overlay.OpenSchoolSearch();
    qunsetenv("VELMORA_GLOBE_LOG_DIR");
    QStringList lines;
    for (const QFileInfo &file : QDir(logs.path()).entryInfoList(QDir::Files)) {
        QFile f(file.filePath());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        lines << QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    EXPECT_EQ(lines.count("***** CQGL_HRZ_Interface::DrawRefRect tref->mRefTexture == NULL"), 2) << lines.join('|').toStdString();
    EXPECT_EQ(lines.filter("school search").size(), 1) << lines.join('|').toStdString();
}
