#pragma once

#include <string>

// Saves the OpenGL frame buffer as pictures: one screenshot as PNG, numbered screenshots
// as run-length compressed TGA, and numbered movie frames as PNG together with a protocol
// file that lists every frame written.
//
// Every capture reads 24-bit red, green, blue rows from the current read buffer with a
// pack alignment of 1 (so rows of any width arrive unpadded) and puts the pixel-store
// settings back as they were; the picture is then turned top row first and into the
// blue, green, red order both writers expect. All names are the caller's: nothing is
// written anywhere else. The results tell whether the picture was written; the numbered
// forms count a frame also when it could not be written, so numbering never repeats.
class CSaveScreenGL
{
public:
    // The w x h rectangle at the window's lower-left corner as the PNG file `path`.
    bool SaveScreenPng(const char *path, int w, int h);

    // The w x h rectangle at (0, 0) as "<folder>/<number>.tga", the number being
    // mCount + 1 as six digits with leading zeros ("000001"). A name of 256 bytes or more
    // is refused.
    bool SaveScreen(const char *folder, int w, int h);

    // The w x h rectangle whose lower-left corner is (0, y) as "<folder>/<frame + 1>.png",
    // the number as six digits with leading zeros; the name is appended as a line to the
    // protocol file, whose name is the folder text followed directly by "protokoll.txt"
    // (so "out/mov/" puts it inside the folder and "out/mov" beside it).
    bool SaveMovieframePng(const std::string &folder, int frame, int w, int h, int y);

    // Pictures counted by SaveScreen and SaveMovieframePng.
    int mCount = 0;

    static constexpr int kNameBufferSize = 256;
};
