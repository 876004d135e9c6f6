/*
 * Decodes a PNG picture embedded at a byte offset of a file into one packed buffer, and passes
 * writing on to the base library's writer. A read seeks first, because the shared reader decodes
 * from the current file position. It then takes size and row length from the decoded state and
 * copies the rows. Width, height and bits are set only on success.
 */
#include "ReliefPngFile.h"

#include "BaseVariants.h"
#include "ImageRules.h"
#include "PngFile.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

extern "C" int map3d_graphics_png_read(const char *path, void **data, int *width, int *height, int *bits,
                                       unsigned long offset)
{
    *data = nullptr;
    FILE *file = path ? std::fopen(path, "rb") : nullptr;
    if (!file)
        return 0;
    SPngReadState state;
    // The shared reader recovers from library errors and refuses sides above 16384; the
    // relief set leaves the file to its caller.
    if (fseeko(file, off_t(offset), SEEK_SET) != 0 || !read_png<SReliefRules>(file, 0, &state)) {
        std::fclose(file);
        return 0;
    }
    const int w = int(png_get_image_width(state.mRead, state.mInfo));
    const int h = int(png_get_image_height(state.mRead, state.mInfo));
    const int rowBytes = int(png_get_rowbytes(state.mRead, state.mInfo));
    // Derived from the row length: 300 bytes for 100 pixels give 3 bytes, so 24 bits.
    const int pixelBits = w > 0 ? rowBytes / w * 8 : 0;
    const int64_t lineBytes = int64_t(w) * (pixelBits / 8);
    unsigned char *pixels = new unsigned char[lineBytes * h > 0 ? lineBytes * h : 1];
    // The rows belong to the library's structures, so they are copied before finish_read.
    png_bytepp rows = png_get_rows(state.mRead, state.mInfo);
    for (int y = 0; y < h; ++y)
        std::memcpy(pixels + y * lineBytes, rows[y], std::size_t(lineBytes));
    finish_read(&state);
    std::fclose(file);
    *data = pixels;
    *width = w;
    *height = h;
    *bits = pixelBits;
    return 1;
}

extern "C" int map3d_graphics_png_write(const char *path, const unsigned char *data, int width, int height,
                                        int bits)
{
    return write_png_bits(path, width, height, bits, const_cast<unsigned char *>(data));
}
