// Any bytes as a map's relief file: a file that is read must give a picture with pixels
// and a profile of 2 .. 8192 samples on each side; every failure leaves no pixels behind.
#include "ReliefMapSegment.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// One scratch file per process, rewritten for every input: the reader takes a path.
const std::string &ScratchPath()
{
    static const std::string path = [] {
        char name[] = "/tmp/fuzz_g3dmapXXXXXX";
        const int fd = mkstemp(name);
        if (fd >= 0)
            close(fd);
        std::atexit([] { std::remove(ScratchPath().c_str()); });
        return std::string(name);
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string &path = ScratchPath();
    FILE *file = std::fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    NMap3D::CMapSegment segment;
    const int result = segment.ReadMapSegment(path);
    NMap3D::CDataRect *picture = segment.mTexture;
    NMap3D::CDataRect *profile = segment.mProfile;
    if (result == 0) {
        if (!picture->mData || !profile->mData || profile->mWidth < 2 || profile->mHeight < 2
            || profile->mWidth > 8192 || profile->mHeight > 8192)
            std::abort();
        // Touch the last sample, so that a short buffer shows under the sanitizers.
        const int64_t last = picture->DataSize() - 1;
        const int64_t lastSample = profile->DataSize() - 1;
        if (last < 0 || lastSample < 0 || (picture->mData[last] == 1 && profile->mData[lastSample] == 2))
            (void)0;
    }
    delete[] picture->mData;
    delete[] profile->mData;
    picture->mData = nullptr;
    profile->mData = nullptr;
    return 0;
}
