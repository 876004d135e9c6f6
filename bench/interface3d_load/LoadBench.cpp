// Reading the generated 2x interface as the globe program starts it: the description with its
// includes, every tableau it loads at once and both fonts, and the first layout at 1920 x 1080
// (OpenGL under Xvfb; target below 1 s). The floor decodes the same picture files alone.
//
//   xvfb-run -a interface3d_load_bench [benchmark flags]
#include "CG3DGlobals.h"
#include "CG3DReslistInterface.h"
#include "CG3DResourceList.h"
#include "CartoFonts.h"
#include "GlobalMetrics.h"
#include "GlobeInterface.h"
#include "SampleInputs.h"

#include "GlRatioBenchmarkMain.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <memory>

namespace {

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    static const bool written = [] {
        QString error;
        const SampleInputs inputs(SampleInputs::defaultGeodataFolder(), SampleInputs::defaultMarbleFolder(),
                                  CartoFonts::defaultFolder());
        const bool ok = GlobeInterface(inputs.dayTexture()).write(QDir(dir.path()), &error);
        if (!ok)
            std::fprintf(stderr, "cannot write the interface: %s\n", qPrintable(error));
        return ok;
    }();
    (void)written;
    return dir;
}

void BM_Floor_DecodePictures(benchmark::State &state)
{
    const QDir dir(folder().filePath(QStringLiteral("Resource2x")));
    const QStringList files = {QStringLiteral("Tab1.png"), QStringLiteral("TabFaecher.png"),
                               QStringLiteral("TabEnd.png"), QStringLiteral("TabEndEng.png"),
                               QStringLiteral("Fonts/verdana12.png"), QStringLiteral("Fonts/verdana13.png")};
    for (auto _ : state) {
        for (const QString &file : files) {
            QImage picture(dir.filePath(file));
            benchmark::DoNotOptimize(picture.constBits());
        }
    }
}
BENCHMARK(BM_Floor_DecodePictures)->Unit(benchmark::kMillisecond);

void BM_LoadInterface2x(benchmark::State &state)
{
    const QByteArray path = QFile::encodeName(folder().filePath(QStringLiteral("Resource2x/RavaveResource.r3d")));
    SetGlobalRetinaScaleFactor(2.0f);
    CG3DGlobals globals;
    globals.mWindowWidth = 1920;
    globals.mWindowHeight = 1080;
    for (auto _ : state) {
        auto list = std::make_unique<CG3DResourceList>();
        CG3DReslistInterface interface;
        interface.Init(path.constData(), &globals);
        interface.SendCommand(EG3DcomAdjust, nullptr);
        benchmark::DoNotOptimize(list->mRoot);
        state.PauseTiming();
        list.reset(); // the textures go outside the measurement
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadInterface2x)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runGlRatioBenchmarks(argc, argv, [](const RatioReporter &reporter) {
        reporter.printRatio("BM_LoadInterface2x", "BM_Floor_DecodePictures");
    });
}
