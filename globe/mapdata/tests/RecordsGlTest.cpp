/*
 * Checks how SRavaveParams turns scene points into window pixels and tests clicks against a
 * projected rectangle, inside a real OpenGL context. The matrices come from the stored parameters,
 * while the viewport must come from OpenGL at the time of the call, so tests call glViewport
 * before projecting. Expected pixels are worked out by hand or with gluProject.
 */
#include "GlTestContext.h"
#include "GlobalMetrics.h"
#include "SRavaveParams.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

class ViewProjectionGl : public GlTestContext
{
protected:
    void SetUp() override
    {
        GlTestContext::SetUp();
        // Steps of five run along the diagonal of a 4x4 matrix (0, 5, 10, 15), which makes both
        // matrices the identity.
        for (int i = 0; i < 4; ++i) {
            params.mModelview[i * 5] = 1.0;
            params.mProjection[i * 5] = 1.0;
        }
        // A stored viewport far from the one set in OpenGL shows which one is used.
        params.mViewport[2] = 10;
        params.mViewport[3] = 10;
    }

    SRavaveParams params;
};

TEST_F(ViewProjectionGl, ProjectUsesTheCurrentViewport)
{
    glViewport(0, 0, 200, 100);
    CVector2<double> out;
    const CVector3<double> centre(0, 0, 0), corner(1, 1, 0);
    params.Project(&centre, &out);
    // With identity matrices x from -1 to 1 spans the viewport: (0 + 1) / 2 * 200 is 100. The
    // stored 10 by 10 viewport would give 5.
    EXPECT_DOUBLE_EQ(out.x, 100.0);
    EXPECT_DOUBLE_EQ(out.y, 50.0);
    params.Project(&corner, &out);
    EXPECT_DOUBLE_EQ(out.x, 200.0);
    EXPECT_DOUBLE_EQ(out.y, 100.0);
}

TEST_F(ViewProjectionGl, ProjectBboxWidensByTheEightCorners)
{
    // A perspective view of a turned box, so that every corner lands somewhere else.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, 2.0, 1.0, 100.0);
    glGetDoublev(GL_PROJECTION_MATRIX, params.mProjection);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(0.2, -0.1, -6.0);
    glRotated(30.0, 1.0, 1.0, 0.0);
    glGetDoublev(GL_MODELVIEW_MATRIX, params.mModelview);
    // Clears OpenGL's own modelview matrix after copying it, so the result depends on the stored
    // one.
    glLoadIdentity();
    glViewport(0, 0, 200, 100);

    CBoundingBox3D<double> box;
    box.Add(CVector3<double>(-1.0, -0.5, -0.7));
    box.Add(CVector3<double>(1.2, 0.8, 0.9));

    CBoundingBox<int> expected;
    const GLint viewport[4] = {0, 0, 200, 100};
    // All eight corners are needed: after the rotation the two extreme corners of the box need not
    // be the extremes on screen.
    for (const double x : {box.mMin.x, box.mMax.x})
        for (const double y : {box.mMin.y, box.mMax.y})
            for (const double z : {box.mMin.z, box.mMax.z}) {
                double wx, wy, wz;
                gluProject(x, y, z, params.mModelview, params.mProjection, viewport, &wx, &wy, &wz);
                // Cuts off the fraction, as ProjectBbox has to do for the exact comparison below.
                expected.Add(int(wx), int(wy));
            }

    CBoundingBox<int> fromEmpty;
    params.ProjectBbox(&box, &fromEmpty);
    EXPECT_EQ(fromEmpty.mMinX, expected.mMinX);
    EXPECT_EQ(fromEmpty.mMinY, expected.mMinY);
    EXPECT_EQ(fromEmpty.mMaxX, expected.mMaxX);
    EXPECT_EQ(fromEmpty.mMaxY, expected.mMaxY);
    EXPECT_LT(expected.mMinX, expected.mMaxX);

    // Already encloses the projection, so it must come back unchanged: the call widens a box and
    // does not reset it.
    CBoundingBox<int> larger;
    larger.Add(-500, -500);
    larger.Add(900, 900);
    params.ProjectBbox(&box, &larger);
    EXPECT_EQ(larger.mMinX, -500);
    EXPECT_EQ(larger.mMinY, -500);
    EXPECT_EQ(larger.mMaxX, 900);
    EXPECT_EQ(larger.mMaxY, 900);
}

TEST_F(ViewProjectionGl, RectClickedLeavesOutThePanelStrip)
{
    glViewport(0, 0, 200, 200);
    // The height is cut to whole pixels: 200 - 55 leaves 145, so y = 145 still hits and 146
    // misses.
    GlobalSetPanelHeight(55.7f); // the strip is 55 pixels: the view is 145 high
    CVector3<double> corners[4] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    // The same corners in a mixed order must give the same answers.
    CVector3<double> *pointers[4] = {&corners[2], &corners[0], &corners[3], &corners[1]};
    const struct {
        int x, y;
        bool inside;
    } cases[] = {
        {100, 70, true}, {0, 0, true}, {200, 145, true}, {200, 146, false},
        {201, 10, false}, {-1, 10, false}, {100, 180, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(params.RectClicked(corners, c.x, c.y), c.inside) << c.x << "," << c.y;
        EXPECT_EQ(params.RectClicked(pointers, c.x, c.y), c.inside) << c.x << "," << c.y;
    }
    // The panel height is global and would shift the view in later tests.
    GlobalSetPanelHeight(0.0f);
}

} // namespace
