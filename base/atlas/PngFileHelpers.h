#pragma once

// The PNG file functions of the atlas program's tile set (its CGraflibPng reads and
// writes through them; the compositing's checking tools are their users).

// Writes `data` (rows of width x bits / 8 bytes) as a PNG: 8 or 16 bits grey, 24 bits
// RGB, 32 bits RGBA, the first and third channel exchanged on the way into the file.
// 1 on success, 0 when the file cannot be written or the depth is none of these.
int mv_graphics_png_write(const char *path, unsigned char *data, int width, int height, int bits);

// Reads a whole PNG without transformations into a malloc'ed buffer the caller frees
// with free(); bits = 8 x (row bytes / width). Prints the picture's size, row bytes and
// colour type on standard output. 1 on success; 0, no buffer and the file closed when it
// cannot be read or decoded, or is larger than 16384 on a side.
int mv_graphics_png_read(const char *path, char **data, int *width, unsigned *height, int *bits);
