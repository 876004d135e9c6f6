/*
 * Times the drawing of town labels and the drawing of town points with two occlusion settings,
 * each set against the removal of overlapping labels alone. main makes a GL context and an
 * offscreen frame, loads the places around (10, 50), sorts them by population and shares the Scene
 * through gScene. Each benchmark then calls Fill for a new engine, View for the camera and depth
 * picture, and Labels for a label pass. That order matters: View needs the engine, and the label
 * list is read only after a pass has drawn.
 */
#include <GL/glew.h> // before every other OpenGL header

#include "CG3D_Engine.h"
#include "CG3D_TownEngine.h"
#include "CTown.h"
#include "CartoFonts.h"
#include "GeoNamesPlaceReader.h"
#include "GlobalMetrics.h"
#include "SampleInputs.h"
#include "RatioReporter.h"
#include "SoftwareGlContext.h"

#include <benchmark/benchmark.h>

#include <GL/glu.h>

#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

// The engine with the largest towns around (10, 50) in one drawn segment, all classes and
// names on; every glyph a 10 x 16 box of a white tableau.
struct Scene {
    std::unique_ptr<CG3D_Engine> engine;
    std::vector<GeoPlace> places;

    void Fill(size_t count)
    {
        // Each Fill replaces the engine, so pointers or references into the former one are dead
        // afterwards.
        engine = std::make_unique<CG3D_Engine>();
        CG3D_TownEngine &towns = *engine->mTownEngine;
        std::vector<unsigned char> white(256 * 256 * 4, 255);
        CDataRect picture;
        picture.mData = white.data();
        picture.mWidth = picture.mHeight = 256;
        picture.mBits = 32;
        towns.mFontTableau1.LoadTexture(&picture);
        // The pixels belong to white, so picture lets go of them before it is destroyed.
        picture.mData = nullptr;
        // The texture is white all over, so one box can serve every glyph from 32 up.
        for (int g = 32; g < 256; ++g)
            towns.mFontTableau1.Rect(g, 0, 0, 10, 16);
        const CSegment segment(5, 1, 2, 1);
        towns.InsertSegment(segment);
        // places is sorted by falling population, so the first count entries are the largest; a
        // shorter list simply gives fewer towns.
        for (size_t i = 0; i < std::min(count, places.size()); ++i) {
            auto *town = new CTown;
            town->mId = unsigned(places[i].id);
            // Latin-1 gives one byte per character, which suits the table of 256 glyphs.
            town->SetNameAndPopulation(places[i].name.toLatin1().constData(), int(places[i].population));
            town->mLongitude = float(places[i].lon);
            town->mLatitude = float(places[i].lat);
            town->mFontTableau = &towns.mFontTableau1;
            // An accepted town is left to the engine; a refused one still belongs to this loop and
            // is deleted here.
            if (towns.AddTown(town))
                town->CalcRect();
            else
                delete town;
        }
        towns.CreateDrawingVector({segment}, 2);
        for (int flag = 24; flag <= 29; ++flag)
            engine->SetFlag(flag, true);
        engine->SetFlag(32, true);
    }

    // 3D pass of a view over (10, 50); every population passes the filter.
    void View(double distance, double tilt)
    {
        CG3D_Engine &e = *engine;
        e.mRotLong = -100;
        e.mRotLati = -50;
        e.mTilt = tilt;
        e.mAbstandErde = distance;
        e.GetFrontSegment(nullptr);
        e.CalcDistTranslate();
        e.StartModelView();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        e.StandardTransformation3D();
        e.GetMatrices();
        // Set only after the matrices are taken: the picture keeps the requested distance, while
        // code that reads the field later sees 50.
        e.mAbstandErde = 50;
        glDisable(GL_LIGHTING);
        glEnable(GL_DEPTH_TEST);
        // The quadric is created once and reused. The sphere fills the depth buffer, so points
        // behind the globe can be told from those in front.
        static GLUquadric *sphere = gluNewQuadric();
        gluSphere(sphere, 25.0, 90, 45);
    }

    void Labels()
    {
        engine->StartProjectionView();
        engine->mTownEngine->DrawTowns(*engine);
        glFinish();
    }
};

Scene *gScene = nullptr;

void Towns(benchmark::State &state)
{
    gScene->Fill(size_t(state.range(0)));
    // The view is set up outside the loop, so only the label pass is timed.
    gScene->View(2500, 0);
    for (auto _ : state)
        gScene->Labels();
    state.counters["labels"] = double(gScene->engine->mTownEngine->Labels().size());
}

void SupersessionFloor(benchmark::State &state)
{
    gScene->Fill(size_t(state.range(0)));
    gScene->View(2500, 0);
    // One pass has to run first, because it fills the label list that is copied next.
    gScene->Labels();
    std::vector<CTown2D> labels = gScene->engine->mTownEngine->Labels();
    for (auto _ : state) {
        // Clears the marks of the previous pass, so that each iteration starts from the same
        // input; the reset is part of the measured time.
        for (CTown2D &label : labels)
            label.mSuperseded = false;
        CG3D_TownEngine::CalcSupersession(labels);
        benchmark::DoNotOptimize(labels.data());
    }
}

void Occlusion(benchmark::State &state)
{
    gScene->Fill(5000);
    gScene->View(600, 45);
    gScene->Labels();
    gScene->engine->mOcclusionReadback = int(state.range(0));
    for (auto _ : state) {
        // The view is drawn anew in each iteration, giving the points a fresh depth picture, so
        // its cost is included in the time.
        gScene->View(600, 45);
        gScene->engine->mTownEngine->DrawTownPoints(*gScene->engine);
        glFinish();
    }
    state.counters["labels"] = double(gScene->engine->mTownEngine->Labels().size());
}

// Arguments and the clock become part of the name, as in "Towns/1000/real_time"; the strings in
// kRatios must follow any change here.
BENCHMARK(Towns)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SupersessionFloor)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Occlusion)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Printed after the run: each measurement as a ratio to the overlap removal of its labels.
const std::pair<const char *, const char *> kRatios[] = {
    {"Towns/1000/real_time", "SupersessionFloor/1000/real_time"},
    {"Towns/5000/real_time", "SupersessionFloor/5000/real_time"},
    {"Occlusion/1/real_time", "SupersessionFloor/5000/real_time"},
    {"Occlusion/0/real_time", "SupersessionFloor/5000/real_time"},
};

} // namespace

int main(int argc, char **argv)
{
    useSoftwareGl();
    QGuiApplication app(argc, argv);
    SoftwareGlContext context;
    if (!context.makeCurrent())
        return 1;
    const OffscreenFrame frame(kWidth, kHeight, OffscreenFrame::Depth);
    GlobalSetWindow(kWidth, kHeight);
    GlobalSetPanelHeight(0);
    SetGlobalRetinaScaleFactor(1.0f);

    // The most populous places within 1,500 km of (10, 50).
    const SampleInputs inputs(SampleInputs::defaultGeodataFolder(), SampleInputs::defaultMarbleFolder(),
                              CartoFonts::defaultFolder());
    GeoNamesPlaceReader reader;
    if (!reader.read(inputs.places())) {
        std::fprintf(stderr, "cannot read %s (scripts/bootstrap installs it)\n", qPrintable(inputs.places()));
        return 1;
    }
    // Declared after the context and the frame, so the scene and its engine are destroyed while
    // both still exist.
    Scene scene;
    // The area is a box: longitudes between -5 and 25 and latitudes between 40 and 60, with the
    // limits themselves excluded.
    for (const GeoPlace &place : reader.places())
        if (!place.isSection() && std::abs(place.lon - 10) < 15 && std::abs(place.lat - 50) < 10)
            scene.places.push_back(place);
    std::sort(scene.places.begin(), scene.places.end(),
              [](const GeoPlace &a, const GeoPlace &b) { return a.population > b.population; });
    gScene = &scene;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter(true);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto &ratio : kRatios)
        reporter.printRatio(ratio.first, ratio.second);
    gScene = nullptr;
    return 0;
}
