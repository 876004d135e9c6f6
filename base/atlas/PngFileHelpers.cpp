/*
 * Moves pictures between PNG files and plain blocks of pixel rows in memory. Writing hands over to
 * write_png_bits with the arguments in that function's order. Reading lets libpng decode the whole
 * picture into its own rows, prints the key figures and then copies the rows into one block that
 * passes to the caller.
 */
#include "PngFileHelpers.h"

#include "PngFile.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int mv_graphics_png_write(const char *path, unsigned char *data, int width, int height, int bits)
{
    // The same files as the base library's writers: grey of 8 or 16 bits, RGB and RGBA
    // with the channel exchange (which leaves grey as it is).
    return write_png_bits(path, width, height, bits, data);
}

// Width, height and bits are written only on success, so after a 0 the caller may look at the null
// `*data` but not at the sizes.
int mv_graphics_png_read(const char *path, char **data, int *width, unsigned *height, int *bits)
{
    *data = nullptr;
    FILE *file = path ? fopen(path, "rb") : nullptr;
    if (!file)
        return 0;
    // Without handlers of our own, libpng reports an error by its default handler, which jumps to
    // the setjmp point below.
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        fclose(file);
        return 0;
    }
    // A library error jumps back here: no buffer, file closed.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        fclose(file);
        return 0;
    }
    // The limits have to be set before png_read_png, which reads the header and allocates the
    // rows.
    set_png_read_limits(png);
    png_init_io(png, file);
    png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);

    const int w = int(png_get_image_width(png, info));
    const unsigned h = png_get_image_height(png, info);
    const int rowBytes = int(png_get_rowbytes(png, info));
    const int colorType = png_get_color_type(png, info);
    std::printf("Width is %d, height is %d\n", w, int(h));
    std::printf("Row bytes = %d\n", rowBytes);
    std::printf("Colortype = %d\n", colorType);
    if (colorType == PNG_COLOR_TYPE_RGB)
        std::printf("PNG_COLOR_TYPE_RGB\n");
    else if (colorType == PNG_COLOR_TYPE_RGB_ALPHA)
        std::printf("PNG_COLOR_TYPE_RGB_ALPHA\n");
    else if (colorType == PNG_COLOR_TYPE_PALETTE)
        std::printf("PNG_COLOR_TYPE_PALETTE \n");
    std::fflush(stdout);

    *width = w;
    *height = h;
    *bits = 8 * (rowBytes / w);
    // An RGBA picture 100 pixels wide has 400 row bytes, so bits is 8 x 4 = 32 and a line is again
    // 400 bytes.
    const size_t lineBytes = static_cast<size_t>(w) * (*bits / 8);
    char *pixels = static_cast<char *>(std::malloc(lineBytes * h + 1));
    png_bytepp rows = png_get_rows(png, info);
    for (unsigned y = 0; y < h; ++y)
        std::memcpy(pixels + y * lineBytes, rows[y], lineBytes);
    // The rows belong to the read structure, so they must be copied before it is destroyed.
    png_destroy_read_struct(&png, &info, nullptr);
    fclose(file);
    *data = pixels;
    return 1;
}
