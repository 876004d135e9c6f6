// Reads arbitrary bytes as a PNG through every PNG reader: the globe's codec, the atlas
// program's picture codec (cover-flow frames) and the tile helpers. A read picture must
// hold the pixels its sizes promise; nothing may allocate beyond the readers' caps.
#include "CGraflibPng.h"
#include "FuzzInputFile.h"
#include "PictureImages.h"
#include "PngFileHelpers.h"

#include <cstdint>
#include <cstdlib>

namespace {

template <class Codec>
struct Owned : Codec {
    ~Owned() override
    {
        this->DeleteData();
    }
};

template <class Codec>
void readWith(const char *path)
{
    Owned<Codec> codec;
    if (!codec.Read(path, nullptr) || !codec.mData)
        return;
    const size_t bytes = size_t(codec.mWidth) * size_t(codec.mHeight) * size_t((codec.mBits + 7) / 8);
    if (bytes > 0) {
        volatile unsigned char last = static_cast<unsigned char>(codec.mData[bytes - 1]);
        (void)last;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const FuzzInputFile input("png");
    input.Write(data, size);
    readWith<CGraflibPng>(input.Path());
    readWith<ZEPH_CGraflibPng>(input.Path());
    char *pixels = nullptr;
    int width = 0;
    unsigned height = 0;
    int bits = 0;
    if (mv_graphics_png_read(input.Path(), &pixels, &width, &height, &bits)) {
        const size_t bytes = size_t(width) * height * size_t(bits / 8);
        if (bytes > 0) {
            volatile char last = pixels[bytes - 1];
            (void)last;
        }
    }
    std::free(pixels);
    return 0;
}
