// The globe's town labels drawn with the generated town fonts and the GeoNames places of
// the sample data: German towns around Berlin seen from 500 km, written to towns.png.
#include <GL/glew.h> // before every other OpenGL header

#include "CG3D_Engine.h"
#include "CG3D_TownEngine.h"
#include "CTown.h"
#include "CartoFonts.h"
#include "GeoNamesPlaceReader.h"
#include "GlTestContext.h"
#include "GlobalMetrics.h"
#include "SampleInputs.h"
#include "TownFonts.h"
#include "TraceRecorder.h"

#include <QFileInfo>
#include <QImage>
#include <QOpenGLFramebufferObject>
#include <QTemporaryDir>

#include <GL/glu.h>

#include <algorithm>
#include <cmath>

namespace {

// Draws town labels into an offscreen framebuffer and checks both the engine's label list and the
// pixels. Generated fonts and filtered GeoNames places go into the town engine, which then builds
// its drawing vector. The engine's camera is set, a plain sphere is drawn as ground, and the
// labels follow in the projection view. The frame is read back last, so that Berlin's label
// rectangle can be searched for white text. All of it needs the current OpenGL context of the
// fixture.
class TownsRender : public GlTestContext
{
};

TEST_F(TownsRender, GermanTownsAroundBerlinFrom500Km)
{
    const SampleInputs inputs(SampleInputs::defaultGeodataFolder(), SampleInputs::defaultMarbleFolder(),
                              CartoFonts::defaultFolder());
    if (!QFileInfo::exists(inputs.places()))
        GTEST_SKIP() << "the GeoNames places are not installed (scripts/bootstrap)";
    QString error;
    ASSERT_TRUE(CartoFonts::load(CartoFonts::defaultFolder(), &error)) << error.toStdString();
    QTemporaryDir resources;
    ASSERT_TRUE(TownFonts::write(QDir(resources.path()), &error)) << error.toStdString();
    GeoNamesPlaceReader places;
    ASSERT_TRUE(places.read(inputs.places())) << places.errorString().toStdString();

    const int width = 1024, height = 768;
    QOpenGLFramebufferObject frame(width, height, QOpenGLFramebufferObject::Depth);
    ASSERT_TRUE(frame.bind());
    // Window size, panel height, scale factor and last height live outside the engine object, so
    // they are set before it is built.
    GlobalSetWindow(width, height);
    GlobalSetPanelHeight(0);
    SetGlobalRetinaScaleFactor(1.0f);
    TraceRecorder::setWindowHeight(height);
    CG3D_Engine::SetLastHeightKm(0);

    CG3D_Engine engine;
    CG3D_TownEngine &towns = *engine.mTownEngine;
    const std::string fonts = resources.filePath(QStringLiteral("Resource1x/Fonts-neu/verdana_24")).toStdString();
    ASSERT_TRUE(towns.InitFontTableau1((fonts + ".png").c_str(), (fonts + ".rects").c_str()));

    const CSegment segment(5, 1, 2, 1);
    // The segment is inserted before any town is added, and the same one is handed to
    // CreateDrawingVector afterwards.
    towns.InsertSegment(segment);
    unsigned berlin = 0;
    for (const GeoPlace &place : places.places()) {
        // Keeps longitudes 7.4 to 19.4 and latitudes 48.5 to 56.5; a town of exactly 20000 people
        // stays in.
        if (place.country != QLatin1String("DE") || place.isSection() || place.population < 20000
            || std::abs(place.lon - 13.4) > 6 || std::abs(place.lat - 52.5) > 4)
            continue;
        auto *town = new CTown;
        town->mId = unsigned(place.id);
        town->SetNameAndPopulation(place.name.toLatin1().constData(), int(place.population));
        town->mLongitude = float(place.lon);
        town->mLatitude = float(place.lat);
        town->mFlags = place.isCapital() ? CTown::kCapital
                                         : place.featureCode == QLatin1String("PPLA") ? CTown::kSecondaryCapital : 0;
        // This points into the engine's own font table, so the town is only usable while the
        // engine lives.
        town->mFontTableau = &towns.mFontTableau1;
        // A refused town still belongs to this loop and is deleted; an accepted one is left to the
        // town engine.
        if (!towns.AddTown(town)) {
            delete town;
            continue;
        }
        town->CalcRect();
        if (place.isCapital())
            berlin = town->mId;
    }
    // Zero means that the capital was filtered out or refused, and the label checks below would
    // have nothing to find.
    ASSERT_NE(berlin, 0u);
    towns.CreateDrawingVector({segment}, 2);
    for (int flag = 24; flag <= 29; ++flag)
        engine.SetFlag(flag, true);
    engine.SetFlag(32, true); // names

    // 500 km over Berlin, through the engine's own camera.
    engine.mRotLong = -90.0 - 13.4;
    // Latitude is negated, and longitude is negated with a further 90 degrees taken off: 13.4
    // becomes -103.4.
    engine.mRotLati = -52.52;
    engine.mAbstandErde = 500.0;
    engine.GetFrontSegment(nullptr);
    engine.CalcDistTranslate();
    engine.StartModelView();
    glClearColor(0.02f, 0.02f, 0.1f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    engine.StandardTransformation3D();
    // Called while the 3D transformation is still set up, before StartProjectionView changes the
    // view for the labels.
    engine.GetMatrices();
    glDisable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    // With lighting off the ground keeps this flat colour; its red is about 64 of 255, far below
    // the 200 that counts as white later.
    glColor3f(0.25f, 0.4f, 0.25f);
    GLUquadric *sphere = gluNewQuadric();
    gluSphere(sphere, 25.0, 180, 90);
    gluDeleteQuadric(sphere);
    // Labels are drawn without the depth test, so the sphere's depth values cannot hide them.
    glDisable(GL_DEPTH_TEST);

    engine.StartProjectionView();
    // The current colour is OpenGL state and would otherwise still be the sphere's green.
    glColor4f(1, 1, 1, 1);
    towns.DrawTowns(engine);

    QImage image(width, height, QImage::Format_RGB888);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (int y = 0; y < height; ++y)
        glReadPixels(0, y, width, 1, GL_RGB, GL_UNSIGNED_BYTE, image.scanLine(height - 1 - y));
    ASSERT_TRUE(image.save(QStringLiteral(VELMORA_BINARY_DIR "/towns.png")));

    int shown = 0;
    const CTown2D *capital = nullptr;
    for (const CTown2D &label : towns.Labels()) {
        // Superseded labels stay in the list, so they are left out of the count here.
        shown += !label.mSuperseded;
        if (label.mTown->mId == berlin)
            capital = &label;
    }
    EXPECT_GE(shown, 8);
    ASSERT_NE(capital, nullptr);
    EXPECT_FALSE(capital->mSuperseded);
    // Berlin's label starts at the view centre and is drawn in white over the green ground.
    EXPECT_NEAR(capital->mRect.left, width / 2.0, 12);
    int white = 0;
    // The rectangle counts y from the bottom, so the picture's row is mirrored: y = 400 is read at
    // row 367.
    for (int y = int(capital->mRect.top); y < int(capital->mRect.bottom); ++y)
        for (int x = int(capital->mRect.left); x < int(capital->mRect.right); ++x)
            white += image.pixelColor(x, height - 1 - y).red() > 200;
    EXPECT_GT(white, 30);
}

} // namespace
