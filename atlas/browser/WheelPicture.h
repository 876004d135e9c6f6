#pragma once

#include "PictureImages.h"

#include <string>

// One picture of the cover flow on its way into a texture: read from its file and made
// ready for the upload. A ring frame's texture is a square of blocks of 512 pixels; the
// picture stands at its bottom edge (the rows are stored bottom row first, as OpenGL
// counts them), centred across, and the added area is zero, so transparent.
//
// The picture owns its pixels. A read that fails leaves it empty; a JPEG file that breaks
// off before its end counts as unreadable.
class WheelPicture
{
public:
    static constexpr int kBlock = 512;

    WheelPicture() = default;
    ~WheelPicture();
    WheelPicture(const WheelPicture &) = delete;
    WheelPicture &operator=(const WheelPicture &) = delete;

    // A frame's JPEG thumbnail. A PNG of the same name beside it gives the alpha when it
    // is 8-bit grey of the same size; any other PNG leaves the picture opaque; without a
    // PNG black pixels become transparent.
    bool ReadJpegFrame(const std::string &path);
    // A frame's RGBA thumbnail (".ialpha").
    bool ReadAlphaFrame(const std::string &path);
    // A JPEG or PNG picture alone: flipped, padded, black pixels transparent (a picture
    // with an alpha channel keeps its own).
    bool ReadJpeg(const std::string &path);
    bool ReadPng(const std::string &path);
    // An RGBA picture as its file stores it, top row first, padded.
    bool ReadAlphaGraf(const std::string &path);
    // One fully transparent pixel: what a frame shows when its picture cannot be read.
    void MakeTransparentPixel();

    bool IsEmpty() const { return !mImage.mData || mImage.mWidth <= 0 || mImage.mHeight <= 0; }
    const ZEPH_CDataRect &Image() const { return mImage; }

private:
    bool ReadColour(ZEPH_CGraflib &codec, const std::string &path);
    bool ReadRgba(const std::string &path);
    void Take(ZEPH_CDataRect &source);
    void Clear();

    ZEPH_CDataRect mImage;
};
