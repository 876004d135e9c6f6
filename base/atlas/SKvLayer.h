#pragma once

#include "CPixel24.h"

#include <string>

// One layer picture as the map renderer sees it: the picture container to read, how to
// mix it onto the layers below, and the text colour of a text layer. Arrays of these go
// from the layer manager through the map scene to the renderer, bottom layer first; the
// first record is the base picture and its mix mode is not used.
//
// The record owns its `file` text (a new[] array); copies copy the text, so that the
// renderer can keep copies of an array the layer manager replaces.
struct SKvLayer {
    enum EMixMode {
        ADD = 0,    // alpha blending over the layers below (also any unknown value)
        TEXT = 1,   // text painted in `rgb`; its alpha also shields text from shading
        SCHUMM = 2, // hill shading that leaves the text unshaded
        MULT = 3,   // multiplied onto the layers below
    };

    SKvLayer() = default;
    ~SKvLayer();
    SKvLayer(const SKvLayer &other);
    SKvLayer &operator=(const SKvLayer &other);

    // Replaces `file` by a copy of `path` (null clears it).
    void SetFile(const char *path);

    // Path of the layer's picture-container index file, in the local 8-bit encoding.
    char *file = nullptr;
    int mixMode = ADD;
    CPixel24T<unsigned char> rgb = { 0, 0, 0 };
    // Name of the text colour; the renderer does not read it.
    std::string colorName = "BLACK";
};
