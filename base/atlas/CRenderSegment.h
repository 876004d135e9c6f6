#pragma once

#include "SKvLayer.h"
#include "TileImages.h"

#include <map>
#include <string>

namespace Tile {

// Composes one texture segment of a map from the same tile of several layer containers:
// the base picture, then every further layer mixed on in list order by its mix mode —
// alpha blending, coloured text, hill shading (8- or 32-bit) or multiplying. The alpha of
// the text layers forms a text mask that keeps hill shading off the text. The result is
// a 24-bit picture that the map view uploads.
//
// Every division by 255 is an integer division rounded down, applied to each product on
// its own. RenderSegment keeps no state; the colour table is filled only by
// ParseLayerListe, which serves the checking tools together with the whole-picture
// operations at the end.
class CRenderSegment
{
public:
    // The segment at tile (x, y) of `level`: a new image owned by the caller with its
    // buffer; without pixels when the base tile is missing.
    CDataRect *RenderSegment(SKvLayer *layers, int count, int x, int y, int level);
    // Mixes tiles already read; takes over the `tiles` array (array new) and its buffers.
    CDataRect *RenderDataRects(CDataRect *tiles, SKvLayer *layers, int count);
    // Mixes one layer tile into the base by the layer's mode.
    void RenderRect(CDataRect *tile, CDataRect *base, CDataRect *textMask, SKvLayer *layer);

    // The mixing of each mode. Tile and base must be of one size; mixing stops at nothing
    // else, so a tile of another size changes nothing.
    static void MixPixel32(const CDataRect *tile, CDataRect *base);
    static void MultPixel32(const CDataRect *tile, CDataRect *base);
    static void MixColor32(const CDataRect *tile, CDataRect *base, CPixel24T<unsigned char> color);
    static void MixSchummerung(const CDataRect *tile, CDataRect *base, const CDataRect *textMask);
    static void MixSchummerung8(const CDataRect *tile, CDataRect *base, const CDataRect *textMask);
    static void MixBlack8(const CDataRect *tile, CDataRect *base);

    // Checking tools.
    // Builds the text mask (8-bit, the base's size) from the TEXT layers' alpha.
    void PrepareTextmask(CDataRect *mask, CDataRect *tiles, SKvLayer *layers, int count);
    // Mask pixels that are still 0 take the 32-bit tile's alpha.
    int CutLayer(const CDataRect *tile, CDataRect *mask);
    static void MixBlack32(const CDataRect *tile, CDataRect *base);
    static void MixFolie32(const CDataRect *tile, CDataRect *base);
    // The colour of the 24-bit picture into the 32-bit one, keeping its alpha; `rgb` then
    // takes over the 32-bit picture.
    void CombineMasksPng24WithPng32(CDataRect *rgb, CDataRect *rgba);
    // Writes the picture as "seg-y<y>-x<x>-m<level>.png" (x and y at least two digits) in
    // the working folder; false when it cannot be written.
    bool WritePng(const CDataRect *image, int x, int y, int level);
    // True when the file exists; otherwise says so on standard output.
    bool CheckFile(const char *path);
    // Reads a tab-separated layer list ("ADD", "MULT", "SCHUMM", "TEXT" layers and
    // "COLOR" definitions) into a new array; null (count untouched) when the list yields
    // nothing or a line is wrong.
    SKvLayer *ParseLayerListe(const char *listFile, int *count);
    // The text mask from the TEXT pictures of whole pictures already read.
    void PrepareTextmaskRead(CDataRect *mask, CGraflib **codecs, SKvLayer *layers, int count);
    // Composes whole pictures instead of tiles: layer 0 read as a PNG file, the others as
    // PNG or JPEG files by their names. A new picture owned by the caller.
    CDataRect *RenderPng(SKvLayer *layers, int count);

private:
    std::map<std::string, CPixel24T<unsigned char>> mColors;
};

} // namespace Tile
