// The control overlay without a window: the panel's position and height texts, the pen and
// move modes of each tool, the start tableau of each edition and the face status.
#include "CG3D_Engine.h"
#include "CQGL_HRZ_Interface.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(ControlOverlay, PanelTexts)
{
    const struct {
        double km;
        const char *text;
    } heights[] = {{4.9996, "5000m"}, {5.0, "5km"}, {12.7, "13km"}, {0.25, "250m"}, {12800.0, "12800km"}};
    for (const auto &c : heights)
        EXPECT_EQ(CQGL_HRZ_Interface::HeightText(c.km), c.text) << c.km;
    EXPECT_EQ(CQGL_HRZ_Interface::LongitudeText(-0.75), "0\xb0" "45'00\" W");
    EXPECT_EQ(CQGL_HRZ_Interface::LatitudeText(52.5), "52\xb0" "30'00\" N");
    EXPECT_EQ(CQGL_HRZ_Interface::LongitudeText(8.25), "8\xb0" "15'00\" O");
    EXPECT_EQ(CQGL_HRZ_Interface::LatitudeText(-33.5625), "33\xb0" "33'45\" S");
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
                 {10, 0, 3, true}};
    for (const auto &c : cases) {
        overlay.GetToolNewLine();
        overlay.SetToolMode(c.tool);
        EXPECT_EQ(overlay.GetToolMode(), c.tool);
        EXPECT_EQ(overlay.GetPenMode(), c.pen) << c.tool;
        if (c.tool <= 9) {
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
