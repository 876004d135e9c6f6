// Any bytes as a TGA picture in memory: a picture that is read must have the size and
// depth of its header and pixels for all of it.
#include "ReliefGraflibTga.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    NMap3D::CGraflibTga tga;
    const bool read = tga.ReadMem(data, unsigned(size));
    if (read) {
        if (size < 18 || !tga.mData || tga.mWidth < 1 || tga.mHeight < 1)
            std::abort();
        if (int(data[12] | data[13] << 8) != tga.mWidth || tga.mBits != data[16])
            std::abort();
        // Touch every pixel byte, so that a short buffer shows under the sanitizers.
        unsigned sum = 0;
        const int64_t bytes = int64_t(tga.mWidth) * tga.mHeight * (tga.mBits / 8);
        for (int64_t i = 0; i < bytes; ++i)
            sum += tga.mData[i];
        if (tga.mPalette)
            for (int i = 0; i < 768; ++i)
                sum += tga.mPalette[i];
        (void)sum;
    } else if (tga.mData || tga.mPalette) {
        std::abort();
    }
    tga.DeleteData();
    return 0;
}
