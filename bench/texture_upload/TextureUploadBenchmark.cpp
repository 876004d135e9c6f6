#include "CGL_Texture.h"
#include "CGraflibJpeg.h"
#include "CGraflibTga.h"
#include "OffscreenGlContext.h"

#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 2048;

// A 2048 x 2048 RGBA picture with some structure, so no path can take shortcuts on
// uniform data.
struct Picture : CDataRect {
    Picture()
    {
        mWidth = kSize;
        mHeight = kSize;
        mBits = 32;
        mData = new unsigned char[size_t(kSize) * kSize * 4];
        for (size_t i = 0; i < size_t(kSize) * kSize * 4; ++i)
            mData[i] = static_cast<unsigned char>((i * 2654435761u) >> 24);
    }
    ~Picture() { delete[] mData; }
};

const Picture &picture()
{
    static const Picture instance;
    return instance;
}

const STextureParams kMipmaps{GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, STextureParams::FLAG_MIPMAPS, 0};

// LoadTexture(CDataRect) with flag 4: the whole chain from gluBuild2DMipmaps.
void BM_RasterWithGluMipmaps(benchmark::State &state)
{
    for (auto _ : state) {
        CGL_Texture texture;
        texture.LoadTexture(&picture(), &kMipmaps);
        glFinish();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(kSize) * kSize * 4);
}
BENCHMARK(BM_RasterWithGluMipmaps)->Unit(benchmark::kMillisecond)->UseRealTime();

// The upload of the colour-plus-alpha load: level 0 with GL_GENERATE_MIPMAP on, which
// is switched off again afterwards.
void BM_LevelZeroWithGenerateMipmap(benchmark::State &state)
{
    for (auto _ : state) {
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        CGL_Texture::SetTextureParams(&kMipmaps);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, picture().mData);
        glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_FALSE);
        glFinish();
        glDeleteTextures(1, &name);
    }
    state.SetBytesProcessed(state.iterations() * int64_t(kSize) * kSize * 4);
}
BENCHMARK(BM_LevelZeroWithGenerateMipmap)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole colour-plus-alpha load: a JPEG colour file and a TGA alpha file decoded,
// woven together and uploaded as above. Decoding dominates; the two rows above show what
// the upload itself costs.
std::string colourFile;
std::string alphaFile;

void BM_ColourPlusAlphaFiles(benchmark::State &state)
{
    const STextureParams mipmaps = kMipmaps;
    for (auto _ : state) {
        CGL_Texture texture;
        if (texture.LoadTexture(colourFile.c_str(), alphaFile.c_str(), &mipmaps) != 1) {
            state.SkipWithError("the colour and alpha files did not load");
            break;
        }
        glFinish();
    }
}
BENCHMARK(BM_ColourPlusAlphaFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

// Writes the colour and alpha planes of the picture as the files of the load above.
bool WriteColourAndAlpha(const QTemporaryDir &dir)
{
    colourFile = dir.filePath(QStringLiteral("colour.jpg")).toStdString();
    alphaFile = dir.filePath(QStringLiteral("alpha.tga")).toStdString();
    const size_t pixels = size_t(kSize) * kSize;
    std::vector<unsigned char> rgb(pixels * 3), alpha(pixels);
    for (size_t i = 0; i < pixels; ++i) {
        std::copy(picture().mData + i * 4, picture().mData + i * 4 + 3, rgb.begin() + long(i * 3));
        alpha[i] = picture().mData[i * 4 + 3];
    }
    CGraflibJpeg jpeg;
    CGraflibTga tga;
    for (CGraflib *codec : {static_cast<CGraflib *>(&jpeg), static_cast<CGraflib *>(&tga)}) {
        codec->mWidth = kSize;
        codec->mHeight = kSize;
    }
    jpeg.mBits = 24;
    jpeg.mData = rgb.data();
    tga.mBits = 8;
    tga.mData = alpha.data();
    const bool written = jpeg.Write(colourFile.c_str(), nullptr) && tga.Write(alphaFile.c_str(), nullptr);
    jpeg.mData = nullptr;
    tga.mData = nullptr;
    return written;
}

// The floor: level 0 only.
void BM_LevelZeroOnly(benchmark::State &state)
{
    for (auto _ : state) {
        CGL_Texture texture;
        texture.LoadTexture(&picture(), nullptr);
        glFinish();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(kSize) * kSize * 4);
}
BENCHMARK(BM_LevelZeroOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // Mesa's software renderer on the X display, as in the gl tests.
    qputenv("QT_QPA_PLATFORM", "xcb");
    if (qEnvironmentVariableIsEmpty("LIBGL_ALWAYS_SOFTWARE"))
        qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "xcb_glx");
    QGuiApplication app(argc, argv);

    OffscreenGlContext context;
    if (!context.isCurrent()) {
        std::fprintf(stderr, "no OpenGL context (run under xvfb-run)\n");
        return 1;
    }

    QTemporaryDir dir;
    if (!dir.isValid() || !WriteColourAndAlpha(dir)) {
        std::fprintf(stderr, "cannot write the picture files\n");
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
