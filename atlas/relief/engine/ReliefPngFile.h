#pragma once

// The relief engine's PNG file functions, through which its PNG codec reads and writes.
extern "C" {

// Reads the PNG picture that begins at byte `offset` of the file, without any
// transformation (palette pictures as their indices, 16-bit samples in the file's
// big-endian order), into a new[] buffer the caller frees with delete[]; `bits` is
// 8 x whole bytes per pixel. 1 on success; 0, no buffer and the file closed on any
// failure, a library error included.
int map3d_graphics_png_read(const char *path, void **data, int *width, int *height, int *bits,
                            unsigned long offset);

// Writes 8 or 16 bits as grey, 24 bits as RGB from blue-green-red memory and 32 bits as
// RGBA from blue-green-red-alpha memory; 16-bit samples are stored in their memory byte
// order. 1 on success, 0 on any failure (other depths included).
int map3d_graphics_png_write(const char *path, const unsigned char *data, int width, int height, int bits);
}
