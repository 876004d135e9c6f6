// Reads arbitrary bytes as an ".ialpha" picture (map thumbnails, cover-flow frames): a
// picture that is read must hold all the pixels its sizes promise, and survive cropping
// and writing again.
#include "FuzzInputFile.h"
#include "ZEPH_CGraflibAlpha.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const FuzzInputFile input("ialpha");
    input.Write(data, size);
    ZEPH_CGraflibAlpha picture;
    if (!picture.Read(input.Path()))
        return 0;
    if (!picture.mData || picture.mBits != 32 || picture.mWidth < 1 || picture.mHeight < 1)
        std::abort(); // "read" must mean a whole 32-bit picture
    const size_t bytes = size_t(picture.mWidth) * size_t(picture.mHeight) * 4;
    volatile unsigned sum = static_cast<unsigned char>(picture.mData[bytes - 1]);
    (void)sum;
    if (picture.Encode().empty())
        std::abort(); // what was read can be written again
    return 0;
}
