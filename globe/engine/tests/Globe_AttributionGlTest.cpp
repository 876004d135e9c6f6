// The engine's satellite attribution: start-up reading, labels of the scheme "normal" at a
// point and the logo bar.
#include "CG3D_Engine.h"
#include "GlTestContext.h"
#include "GlobalMetrics.h"

#include <QFile>
#include <QOpenGLFramebufferObject>
#include <QTemporaryDir>

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes a small attribution file for the tests to read: the area "welt" spans the whole globe,
// "de" spans 5 to 15 degrees east and 47 to 55 north, and the label D carries a zoom range of 5 to
// 6.
class AttributionGl : public GlTestContext
{
protected:
    void SetUp() override
    {
        GlTestContext::SetUp();
        SetGlobalRetinaScaleFactor(1.0f);
        QFile file(m_dir.filePath("heremaps.xml"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"(<c><areas><area name="welt"><geoRect left="-180" top="-90" right="180" bottom="90"/></area>
<area name="de"><geoRect left="5" top="47" right="15" bottom="55"/></area></areas>
<schemes><scheme name="hybrid"><copyright area="welt">H</copyright></scheme>
<scheme name="normal"><copyright area="de" zoomMin="5" zoomMax="6">D</copyright><copyright area="welt">W</copyright></scheme></schemes></c>)");
    }

    std::string Path(const char *name) const { return m_dir.filePath(name).toStdString(); }

    QTemporaryDir m_dir;
};

// The point (13.4, 52.5) lies in both areas and gets D and W, also at zooms 0 and 18, which lie
// outside D's range: the zoom does not filter. The ocean point (-30, 0) lies in "welt" alone. The
// H of the scheme "hybrid" must not turn up.
TEST_F(AttributionGl, LabelsOfTheNormalSchemeAtAnyZoom)
{
    CG3D_Engine engine;
    engine.InitHeremapsXml(Path("heremaps.xml").c_str(), Path("none.png").c_str());
    for (int zoom : {0, 5, 18}) {
        // An entry already in the list must survive, in front of the labels that are appended.
        std::vector<std::string> labels{"vorher"};
        engine.GetHeremapsAreas(zoom, 13.4, 52.5, labels);
        EXPECT_EQ(labels, (std::vector<std::string>{"vorher", "D", "W"})) << zoom;
    }
    std::vector<std::string> ocean;
    engine.GetHeremapsAreas(3, -30.0, 0.0, ocean);
    EXPECT_EQ(ocean, std::vector<std::string>{"W"});
}

// Neither the XML file nor the picture exists here; the label list has to stay empty and the bar
// must still appear.
TEST_F(AttributionGl, MissingFilesLeaveListsEmptyAndTheBarIsStillDrawn)
{
    CG3D_Engine engine;
    engine.InitHeremapsXml(Path("none.xml").c_str(), Path("none.png").c_str());
    std::vector<std::string> labels;
    engine.GetHeremapsAreas(5, 13.4, 52.5, labels);
    EXPECT_TRUE(labels.empty());

    QOpenGLFramebufferObject fbo(400, 100);
    ASSERT_TRUE(fbo.bind());
    glViewport(0, 0, 400, 100);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit is one pixel, so the bar drawn at (0, 0) starts in the lower left corner and the
    // pixels read back can be named directly.
    glOrtho(0, 400, 0, 100, -1, 1);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    engine.DrawHereLogo(0.0f, 0.0f);
    unsigned char inside[4] = {};
    unsigned char outside[4] = {};
    glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, inside);
    glReadPixels(330, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, outside);
    // The background was cleared to 255, so about 178 at (10, 10) shows the bar, while the
    // untouched 255 at (330, 10) shows that it ends before that column.
    EXPECT_NEAR(inside[0], 178, 2);
    EXPECT_EQ(outside[0], 255);
    fbo.release();
    SetGlobalRetinaScaleFactor(2.0f);
}

} // namespace
