#pragma once

#include <tiffio.h>

#include <cstdint>
#include <vector>

// A TIFF that lies inside a larger file, copied into memory and served to libtiff through
// TIFFClientOpen. The stream only reads: libtiff's read and seek requests are held inside
// the copy, so a damaged or cut-off picture makes libtiff fail instead of reading past it.
class CTiffMemoryStream
{
public:
    // Copies `size` bytes at `offset` of the file `path`; IsValid() tells whether the file
    // could be opened and held that many bytes there.
    CTiffMemoryStream(const char *path, int64_t offset, int64_t size);

    bool IsValid() const { return mValid; }
    // Whether the copy starts with "II", the little-endian TIFF mark.
    bool IsLittleEndianTiff() const;

    // The stream's procedures for TIFFClientOpen; `handle` is the stream.
    static tmsize_t ReadProc(thandle_t handle, void *buffer, tmsize_t n);
    static tmsize_t WriteProc(thandle_t handle, void *buffer, tmsize_t n);
    static toff_t SeekProc(thandle_t handle, toff_t offset, int whence);
    static int CloseProc(thandle_t handle);
    static toff_t SizeProc(thandle_t handle);
    static int MapProc(thandle_t handle, void **base, toff_t *size);
    static void UnmapProc(thandle_t handle, void *base, toff_t size);

private:
    std::vector<unsigned char> mBuffer;
    int64_t mPosition = 0;
    bool mValid = false;
};
