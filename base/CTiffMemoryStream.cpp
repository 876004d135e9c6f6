#include "CTiffMemoryStream.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>

CTiffMemoryStream::CTiffMemoryStream(const char *path, int64_t offset, int64_t size)
{
    if (!path || offset < 0 || size <= 0)
        return;
    std::ifstream file(path, std::ios::in | std::ios::binary);
    if (!file)
        return;
    // The picture must lie wholly inside the file: a length past its end would leave
    // the copy partly unfilled.
    file.seekg(0, std::ios::end);
    const int64_t fileSize = int64_t(file.tellg());
    if (fileSize < 0 || offset > fileSize || size > fileSize - offset)
        return;
    file.seekg(offset);
    mBuffer.resize(size_t(size));
    if (!file.read(reinterpret_cast<char *>(mBuffer.data()), std::streamsize(size))) {
        mBuffer.clear();
        return;
    }
    mValid = true;
}

bool CTiffMemoryStream::IsLittleEndianTiff() const
{
    return mBuffer.size() >= 2 && mBuffer[0] == 'I' && mBuffer[1] == 'I';
}

tmsize_t CTiffMemoryStream::ReadProc(thandle_t handle, void *buffer, tmsize_t n)
{
    auto *stream = static_cast<CTiffMemoryStream *>(handle);
    if (n <= 0)
        return 0;
    const int64_t left = int64_t(stream->mBuffer.size()) - stream->mPosition;
    const int64_t count = std::min<int64_t>(n, left);
    if (count <= 0)
        return 0;
    std::memcpy(buffer, stream->mBuffer.data() + stream->mPosition, size_t(count));
    stream->mPosition += count;
    return tmsize_t(count);
}

tmsize_t CTiffMemoryStream::WriteProc(thandle_t, void *, tmsize_t)
{
    return 0;
}

toff_t CTiffMemoryStream::SeekProc(thandle_t handle, toff_t offset, int whence)
{
    auto *stream = static_cast<CTiffMemoryStream *>(handle);
    const int64_t length = int64_t(stream->mBuffer.size());
    // Relative seeks arrive as unsigned two's-complement offsets.
    const int64_t delta = static_cast<int64_t>(offset);
    int64_t base = 0;
    switch (whence) {
    case SEEK_SET:
        // An absolute offset beyond the signed range is beyond any copy as well.
        if (offset > toff_t(length))
            return toff_t(-1);
        break;
    case SEEK_CUR:
        base = stream->mPosition;
        break;
    case SEEK_END:
        base = length;
        break;
    default:
        return toff_t(stream->mPosition);
    }
    // base lies in 0..length, so the target stays inside the copy exactly when delta
    // lies in -base..length - base; this test cannot overflow.
    if (delta < -base || delta > length - base)
        return toff_t(-1);
    const int64_t target = base + delta;
    stream->mPosition = target;
    return toff_t(target);
}

int CTiffMemoryStream::CloseProc(thandle_t)
{
    // The codec that opened the stream releases it.
    return 0;
}

toff_t CTiffMemoryStream::SizeProc(thandle_t handle)
{
    return toff_t(static_cast<CTiffMemoryStream *>(handle)->mBuffer.size());
}

int CTiffMemoryStream::MapProc(thandle_t, void **, toff_t *)
{
    return 0;
}

void CTiffMemoryStream::UnmapProc(thandle_t, void *, toff_t)
{
}
