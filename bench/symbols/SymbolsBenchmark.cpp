/*
 * Times two jobs of the symbol table: loading its catalogue from picture and text files, and
 * drawing 500 symbols in window coordinates. The files are generated into a temporary folder on
 * first use and shared by the catalogue benchmarks and the scene. Each job has a floor that does
 * only part of the work, plain PNG decoding for the first, visibility tests and projection for the
 * second. The code issues GL calls directly, so a context must be current before a benchmark runs.
 */
#include "CCalcDistance.h"
#include "CG3D_SymbolTable.h"
#include "GlRatioBenchmarkMain.h"
#include "SRavaveParams.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <GL/gl.h>

#include <cmath>
#include <memory>
#include <string>

namespace {
// The sheets and sets of a program folder, written once.
struct Content {
    QTemporaryDir dir;
    std::string path(const char *name) const { return (dir.path() + "/" + name).toStdString(); }
    Content()
    {
        const auto sheet = [this](const char *name, int w, int h) {
            QImage picture(w, h, QImage::Format_ARGB32);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    picture.setPixel(x, y, qRgba(x % 256, y % 256, (x * y) % 256, 255));
            picture.save(dir.path() + "/" + name);
        };
        sheet("signs1.png", 980, 990);
        sheet("signs2.png", 707, 92);
        sheet("icons.png", 384, 64);
        sheet("wneu.png", 512, 64);
        QFile names(dir.path() + "/signs.txt");
        names.open(QIODevice::WriteOnly);
        for (int i = 0; i < 143; ++i)
            names.write("Zeichen\n");
        names.close();
        // Writes one symbol set: the head lines, the texture line, then one line per 64-pixel cell
        // from left to right. For i = 2 the rectangle is "128,0,192,64". The count must fit the
        // sheet: 6 cells fill the 384 pixels of icons.png, 8 fill the 512 of wneu.png.
        const auto set = [this](const char *name, const char *head, const char *picture, int count) {
            QFile file(dir.path() + "/" + name);
            file.open(QIODevice::WriteOnly);
            file.write(head);
            file.write(QStringLiteral("TEXTURE\t1\t%1\n").arg(picture).toUtf8());
            for (int i = 0; i < count; ++i)
                file.write(QStringLiteral("SYMBOL\t1\t2\t%1,0,%2,64\tName\tName\n").arg(64 * i).arg(64 * i + 64).toUtf8());
        };
        set("iconlist.tabsv", "SYMBOLTYPE\t1\n", "icons.png", 6);
        set("wneu.tabsv", "STARTID\t3000\nSYMBOLTYPE\t2\n", "wneu.png", 8);
    }
};

const Content &TheContent()
{
    static Content content;
    return content;
}

void LoadCatalogue(CG3D_SymbolTable &table)
{
    const Content &c = TheContent();
    // Each path() result is a temporary that lives until the end of its statement, so these
    // pointers are valid only during the call.
    table.InitTrafficSigns(c.path("signs1.png").c_str(), c.path("signs2.png").c_str(), c.path("signs.txt").c_str());
    table.ReadSymbolSet(c.path("iconlist.tabsv").c_str());
    table.ReadSymbolSet(c.path("wneu.tabsv").c_str());
}

void BM_CatalogueStart(benchmark::State &state)
{
    for (auto _ : state) {
        // A new table per iteration makes every pass load the whole catalogue again; its
        // destruction is timed too.
        CG3D_SymbolTable table;
        LoadCatalogue(table);
        // Waits until GL has carried out the commands issued by the load, so their cost falls into
        // this iteration.
        glFinish();
        benchmark::DoNotOptimize(table.mSymbolMap.size());
    }
}
BENCHMARK(BM_CatalogueStart)->Unit(benchmark::kMillisecond);

// The floor: the same four PNGs decoded by QImage.
void BM_QImageLoad(benchmark::State &state)
{
    const Content &c = TheContent();
    for (auto _ : state) {
        for (const char *name : {"signs1.png", "signs2.png", "icons.png", "wneu.png"}) {
            QImage picture(QString::fromStdString(c.path(name)));
            benchmark::DoNotOptimize(picture.constBits());
        }
    }
}
BENCHMARK(BM_QImageLoad)->Unit(benchmark::kMillisecond);

// 500 upright symbols scattered over Europe around the view centre, looked at from above.
struct Scene {
    CG3D_SymbolTable table;
    SRavaveParams params;
    Scene()
    {
        LoadCatalogue(table);
        for (int i = 0; i < 500; ++i) {
            auto entry = std::make_unique<CG3D_SymbolEntry>();
            // Cycles through the six ids 2000 to 2005.
            entry->mId = 2000 + unsigned(i % 6);
            // Longitude runs from -5 to 25 and latitude from 40 to 60, around the view centre at
            // 10, 50. The differing factors keep the points from lining up; i = 0 lands at 10, 60.
            entry->mPos.Set(10.0 + std::sin(i * 0.7) * 15.0, 50.0 + std::cos(i * 1.3) * 10.0, 25.0);
            entry->mMaxDist = 12800.0f;
            table.mSymbolList.push_back(std::move(entry));
        }
        params.mFrontLong = 10.0;
        params.mFrontLati = 50.0;
        params.mAbstandErde = 3000.0;
        glViewport(0, 0, 1024, 768);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-30, 30, -30, 30, -100, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // Read back only after the matrices and the viewport are set. The params keep this copy
        // for projecting, even after windowView() has replaced the matrices in GL.
        glGetDoublev(GL_MODELVIEW_MATRIX, params.mModelview);
        glGetDoublev(GL_PROJECTION_MATRIX, params.mProjection);
        glGetIntegerv(GL_VIEWPORT, params.mViewport);
    }
    // Maps one unit to one pixel of the 1024 x 768 viewport. Call it after the constructor, which
    // needs the other projection for its copy.
    void windowView() const
    {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 1024, 0, 768, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
};

void BM_Symbols2DPass(benchmark::State &state)
{
    Scene scene;
    scene.windowView();
    for (auto _ : state) {
        scene.table.DrawSymbols2D(&scene.params, nullptr, true);
        glFinish();
    }
}
BENCHMARK(BM_Symbols2DPass)->Unit(benchmark::kMicrosecond);

// The floor: the tests and the projection of every entry, without sorting and drawing.
void BM_Symbols2DProjectOnly(benchmark::State &state)
{
    Scene scene;
    scene.windowView();
    const float distance = float(scene.params.mAbstandErde);
    for (auto _ : state) {
        for (const auto &item : scene.table.mSymbolList) {
            CG3D_SymbolEntry &e = *item;
            // The cheap way out comes first: the distance to the view centre is computed only for
            // entries that pass both other tests.
            if (scene.table.TestSymbol(e) && e.Visible2D(distance)
                && CCalcDistance::Calc(scene.params.mFrontLong, scene.params.mFrontLati, e.mPos.x, e.mPos.y) < 6000.0)
                e.Create2DRect(&scene.params, &e.mRect2D);
        }
        // The rectangles are not read in this loop; this makes the compiler treat the stores as
        // used, so it cannot drop the projection.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Symbols2DProjectOnly)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return runGlRatioBenchmarks(argc, argv, [](const RatioReporter &reporter) {
        // The names carry no suffix because these benchmarks are registered with a unit only,
        // which does not become part of the name.
        reporter.printRatio("BM_Symbols2DPass", "BM_Symbols2DProjectOnly");
        reporter.printRatio("BM_CatalogueStart", "BM_QImageLoad");
    });
}
