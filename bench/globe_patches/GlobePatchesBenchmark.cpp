/*
 * Times two pairs of work: drawing a textured globe made of patches against replaying its display
 * list, and building a patch's arrays with heights against generating its bare grid. main makes
 * the GL context current and binds an 800 x 800 framebuffer before it constructs the globe,
 * because that constructor already issues GL calls. The two drawing benchmarks reach the globe
 * through gGlobe, while the two array benchmarks use patches of their own. The reporter stores
 * times by benchmark name and prints a ratio for each pair at the end.
 */
#include "CGL_EllipsoidPatched.h"
#include "SoftwareGlContext.h"

#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kPatchesX = 10, kPatchesY = 5, kTextureSize = 400, kGrid = 32;

// The level-0 globe: 80 x 40 steps in 10 x 5 patches, each with a 400 x 400 texture.
struct LevelZeroGlobe {
    std::vector<GLuint> textures;
    CGL_EllipsoidPatched globe;

    LevelZeroGlobe()
    {
        textures.resize(kPatchesX * kPatchesY);
        glGenTextures(GLsizei(textures.size()), textures.data());
        std::vector<unsigned char> pixels(size_t(kTextureSize) * kTextureSize * 3);
        for (size_t k = 0; k < textures.size(); ++k) {
            // The byte is bits 24 to 31 of the product: for k = 0, i = 1 gives 158 and i = 2 gives
            // 60, so neighbouring bytes differ widely.
            for (size_t i = 0; i < pixels.size(); ++i)
                pixels[i] = static_cast<unsigned char>((i * 2654435761u + k * 97) >> 24);
            glBindTexture(GL_TEXTURE_2D, textures[k]);
            // Only level 0 is uploaded. GL's default minifying filter reads mipmaps, which would
            // leave the texture incomplete, so a filter without them is set.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            // A row takes 400 * 3 = 1200 bytes, a multiple of 4, so the tightly packed buffer fits
            // GL's default unpack alignment.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, kTextureSize, kTextureSize, 0, GL_RGB, GL_UNSIGNED_BYTE,
                         pixels.data());
        }
        globe.CreateEllipsoid(80, 25, 40, 25, nullptr);
        globe.SetMultiTextures(textures.data(), kPatchesX, kPatchesY);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        globe.InitRotation();
    }
};

// The eye is about 82.5 units from the centre, so a globe of radius 25 spans roughly 17.6 degrees
// to each side and fits the 22.5 degree half angle. Its depth, about 57 to 108, lies well within
// the planes at 1 and 500.
void LookAtGlobe()
{
    glViewport(0, 0, 800, 800);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45, 1, 1, 500);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(-80, 20, 0, 0, 0, 0, 0, 1, 0);
    glEnable(GL_DEPTH_TEST);
}

LevelZeroGlobe *gGlobe = nullptr;

void BM_DrawAllImmediate(benchmark::State &state)
{
    LookAtGlobe();
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gGlobe->globe.DrawAll();
        // Waits until the frame is really drawn; without it the loop would mostly time the queuing
        // of commands.
        glFinish();
    }
}
// UseRealTime reports wall-clock time and appends "/real_time" to the name, which the lookup in
// Finalize has to repeat.
BENCHMARK(BM_DrawAllImmediate)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor of drawing: the same patches replayed from the display list.
void BM_DrawDisplayList(benchmark::State &state)
{
    LookAtGlobe();
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gGlobe->globe.DrawDisplayList();
        glFinish();
    }
}
BENCHMARK(BM_DrawDisplayList)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ArrayBuildWithHeights(benchmark::State &state)
{
    CGL_Patch patch;
    patch.mRadiusEquator = patch.mRadiusPolar = 25;
    patch.mPsegS = patch.mPsegT = kGrid;
    // A grid of 32 steps has 33 points a side, hence 33 * 33 = 1089 samples. The values climb by 7
    // and wrap at 4000: i = 571 gives 3997, i = 572 gives 4.
    std::vector<short> samples(size_t(kGrid + 1) * (kGrid + 1));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = short(i * 7 % 4000);
    CDataRect heights;
    heights.mData = reinterpret_cast<unsigned char *>(samples.data());
    heights.mWidth = heights.mHeight = kGrid + 1;
    heights.mBits = 16;
    CArrayListElem<double> arrays;
    for (auto _ : state) {
        patch.ArrayMakeDrawElements(&arrays, 0.1, 0.2, 0.001, 0.001, 0.3, &heights, 2.0, 0);
        benchmark::DoNotOptimize(arrays.mVertices.data());
    }
    // heights only borrows the memory of samples, which the vector frees itself, so the pointer is
    // cleared before heights is destroyed.
    heights.mData = nullptr;
}
BENCHMARK(BM_ArrayBuildWithHeights)->Unit(benchmark::kMicrosecond);

// The floor of the array build: the bare grid of the same size.
void BM_GridVerticesOnly(benchmark::State &state)
{
    CGL_Patch patch;
    patch.mRadiusEquator = patch.mRadiusPolar = 25;
    std::vector<CVector3<double>> vertices;
    for (auto _ : state) {
        // clear keeps the capacity, so later iterations can reuse the storage.
        vertices.clear();
        patch.GetVerts(0.1, 0.2, 0.001, 0.001, kGrid, kGrid, vertices);
        benchmark::DoNotOptimize(vertices.data());
    }
}
BENCHMARK(BM_GridVerticesOnly)->Unit(benchmark::kMicrosecond);

// Prints each measured pair as a ratio to its floor after the table.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            mTimes[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        Ratio("BM_DrawAllImmediate/real_time", "BM_DrawDisplayList/real_time");
        Ratio("BM_ArrayBuildWithHeights", "BM_GridVerticesOnly");
    }

private:
    void Ratio(const std::string &measured, const std::string &floor)
    {
        // The count tests skip a pair when a filter left one of its benchmarks out, and keep
        // operator[] from adding an empty entry. Both times of a pair are in the same unit, so
        // their quotient needs no conversion.
        if (mTimes.count(measured) && mTimes.count(floor) && mTimes[floor] > 0)
            std::printf("%s / %s = %.2f\n", measured.c_str(), floor.c_str(), mTimes[measured] / mTimes[floor]);
    }
    std::map<std::string, double> mTimes;
};

} // namespace

int main(int argc, char **argv)
{
    useSoftwareGl();
    QGuiApplication app(argc, argv);
    SoftwareGlContext context;
    if (!context.makeCurrent())
        return 1;
    // The depth attachment backs the depth test that LookAtGlobe enables.
    QOpenGLFramebufferObject frame(800, 800, QOpenGLFramebufferObject::Depth);
    frame.bind();
    LevelZeroGlobe globe;
    gGlobe = &globe;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    gGlobe = nullptr;
    return 0;
}
