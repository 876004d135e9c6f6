// Which points the globe hides from the camera, for the model-view matrices the globe draws
// with; no OpenGL context needed.
#include "GlobeHorizon.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

constexpr double kRadius = 25.0;

using Matrix = std::array<double, 16>;

// Column-major, as OpenGL keeps it: rotation rows r, then the translation t.
Matrix ModelView(const std::array<double, 9> &r, const std::array<double, 3> &t)
{
    return {r[0], r[3], r[6], 0, r[1], r[4], r[7], 0, r[2], r[5], r[8], 0, t[0], t[1], t[2], 1};
}

const std::array<double, 9> kIdentity{1, 0, 0, 0, 1, 0, 0, 0, 1};
// Turned a quarter about the y axis: model x goes to view -z, so the camera that the
// translation puts 100 in front of the view looks at the globe from model -x.
const std::array<double, 9> kQuarterTurn{0, 0, 1, 0, 1, 0, -1, 0, 0};

struct Case
{
    const char *what;
    Matrix modelView;
    std::array<double, 3> point;
    bool hidden;
};

} // namespace

TEST(GlobeHorizon, HidesWhatLiesBehindTheGlobe)
{
    const Matrix front = ModelView(kIdentity, {0, 0, -100}); // camera at model (0, 0, 100)
    const Matrix turned = ModelView(kQuarterTurn, {0, 0, -100}); // camera at model (-100, 0, 0)
    const Case cases[] = {
        {"nearest surface point", front, {0, 0, kRadius}, false},
        {"farthest surface point", front, {0, 0, -kRadius}, true},
        {"inside the globe", front, {0, 0, 5}, true},
        {"far side lifted high past the limb", front, {40, 0, -5}, false},
        {"far side, well inside the limb", front, {10, 0, -22.9}, true},
        {"in front of the camera, nothing between", front, {0, 0, 60}, false},
        {"behind the camera", front, {0, 0, 200}, false},
        {"turned: facing side", turned, {-kRadius, 0, 0}, false},
        {"turned: far side", turned, {kRadius, 0, 0}, true},
        {"camera inside the globe hides nothing", ModelView(kIdentity, {0, 0, -10}), {0, 0, -kRadius}, false},
        {"a matrix without inverse hides nothing", Matrix{}, {0, 0, -kRadius}, false},
    };
    for (const Case &c : cases) {
        const GlobeHorizon horizon(c.modelView.data(), kRadius);
        EXPECT_EQ(horizon.Hides(c.point[0], c.point[1], c.point[2]), c.hidden) << c.what;
    }
}

TEST(GlobeHorizon, PatchIsHiddenOnlyWhenEveryVertexIs)
{
    const Matrix front = ModelView(kIdentity, {0, 0, -100});
    const GlobeHorizon horizon(front.data(), kRadius);
    const std::vector<double> farSide{0, 0, -kRadius, 5, 0, -24.4, 0, 5, -24.4};
    std::vector<double> overTheLimb = farSide;
    overTheLimb.insert(overTheLimb.end(), {kRadius, 0, 2});
    EXPECT_TRUE(horizon.HidesAll(farSide));
    EXPECT_FALSE(horizon.HidesAll(overTheLimb));
    EXPECT_FALSE(horizon.HidesAll({}));
}

TEST(GlobeHorizon, PatchCrossesTheEdgeWhenItsGroundFacesBothWays)
{
    const Matrix front = ModelView(kIdentity, {0, 0, -100}); // camera at model (0, 0, 100)
    const GlobeHorizon horizon(front.data(), kRadius);
    // The edge seen from (0, 0, 100) lies at z = r^2 / 100 = 6.25 on the globe's surface.
    const std::vector<double> facing{0, 0, kRadius, 10, 0, 22.9, 0, 10, 22.9};
    const std::vector<double> beyond{24.4, 0, 5.4, 25, 0, 0};
    std::vector<double> across = facing;
    across.insert(across.end(), beyond.begin(), beyond.end());
    struct PatchCase
    {
        const char *what;
        std::vector<double> vertices;
        bool crosses;
    };
    const PatchCase cases[] = {
        {"every vertex faces the camera", facing, false},
        {"the near side and ground past the edge", across, true},
        {"just inside and just past the edge", {24.2, 0, 6.3, 24.2, 0, 6.2}, true},
        {"wholly on the far side", {0, 0, -kRadius, 5, 0, -24.4}, false},
        {"lifted far-side ground still faces away", {0, 0, -kRadius, 0, 0, -30}, false},
        {"no vertices", {}, false},
    };
    for (const PatchCase &c : cases)
        EXPECT_EQ(horizon.CrossesEdge(c.vertices), c.crosses) << c.what;
    const GlobeHorizon inside(ModelView(kIdentity, {0, 0, -10}).data(), kRadius);
    EXPECT_FALSE(inside.CrossesEdge(across)) << "camera inside the globe";
}
