/*
 * Lays map layers over a base picture, pixel by pixel. Layers come either as tiles of picture
 * containers (RenderSegment) or as whole picture files (RenderPng); both paths first gather the
 * alpha of the text layers in one 8-bit mask and then pass layer after layer to RenderRect, which
 * picks the mixing routine by bit depth and mix mode. Layer 0 is the base and is changed in place,
 * so layer order matters. The finished pixel buffer moves from the base into a new CDataRect that
 * belongs to the caller. A tab-separated list file can supply the layers.
 */
#include "CRenderSegment.h"

#include "CDatabase.h"
#include "CPictureContainer.h"
#include "KRV_CFileIO.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <vector>

namespace Tile {

namespace {

// Rows of the blending and multiplying tile walks lie this many pixels apart.
constexpr int kTileStride = CPictureContainer::kTileSize;

bool HasPixels(const CDataRect *r)
{
    // The null test comes first, so a missing picture may be passed. SameSize and PixelCount have
    // no such test and need pictures that passed here.
    return r && r->mData && r->mWidth > 0 && r->mHeight > 0;
}

bool SameSize(const CDataRect *a, const CDataRect *b)
{
    return a->mWidth == b->mWidth && a->mHeight == b->mHeight;
}

int64_t PixelCount(const CDataRect *r)
{
    // Widened before multiplying: 50000 x 50000 pixels make 2,500,000,000, more than a 32-bit int
    // holds.
    return int64_t(r->mWidth) * r->mHeight;
}

// Tile and base ready to be mixed: both with pixels, one size, the base 24 or 32 bits.
bool Mixable(const CDataRect *tile, unsigned tileBits, const CDataRect *base)
{
    // When this fails the mixing routines return with the base unchanged, so a missing tile or an
    // 8-bit base is passed over without an error.
    return HasPixels(tile) && tile->mBits == tileBits && HasPixels(base) && SameSize(tile, base)
        && (base->mBits == 24 || base->mBits == 32);
}

// The mask value of pixel i, 0 without a usable mask.
unsigned MaskAt(const CDataRect *mask, const CDataRect *base, int64_t i)
{
    if (!HasPixels(mask) || mask->mBits != 8 || !SameSize(mask, base))
        return 0;
    return mask->mData[i];
}

unsigned char Blend(unsigned b, unsigned t, unsigned a)
{
    // Both terms are cut to whole numbers on their own: b = 100, t = 200, a = 128 gives 49 + 100 =
    // 149. Equal inputs can therefore lose one step (100 and 100 at 128 give 49 + 50 = 99), while
    // a = 0 and a = 255 return b and t exactly.
    return static_cast<unsigned char>(b * (255 - a) / 255 + t * a / 255);
}

// Walks the tile's pixels with rows kTileStride pixels apart, as the blending and
// multiplying do; pixels that would lie outside either picture are left out.
template <class F>
void WalkStrided(const CDataRect *tile, F &&mix)
{
    const int64_t n = PixelCount(tile);
    for (int y = 0; y < tile->mHeight; ++y)
        for (int x = 0; x < tile->mWidth; ++x) {
            // In a tile 256 pixels wide this equals y * width + x, so a full tile runs from 0 to
            // 65535. The test against n keeps the index inside both pictures, which Mixable found
            // to be of one size.
            const int64_t i = int64_t(y) * kTileStride + x;
            if (i < n)
                mix(i);
        }
}

} // namespace

// Fetches tile (x, y) of every layer and hands the array to RenderDataRects, which frees it. The
// result of GetSegment is not looked at: a layer without a file or without that tile simply stays
// without pixels. The caller gets a new object in every case, never null.
CDataRect *CRenderSegment::RenderSegment(SKvLayer *layers, int count, int x, int y, int level)
{
    if (!layers || count < 1)
        return new CDataRect();
    CDataRect *tiles = new CDataRect[count];
    CPictureContainer container;
    for (int i = 0; i < count; ++i)
        if (layers[i].file)
            container.GetSegment(layers[i].file, &tiles[i], x, y, level);
    return RenderDataRects(tiles, layers, count);
}

// Takes over `tiles`, an array from new[] with at least one element, together with its pixel
// buffers; the caller must not touch it afterwards.
CDataRect *CRenderSegment::RenderDataRects(CDataRect *tiles, SKvLayer *layers, int count)
{
    CDataRect *base = &tiles[0];
    // This has to come before the mixing, because MixSchummerung leaves any base that is not 24
    // bits deep as it is.
    base->Convert32to24();

    if (count > 1 && HasPixels(base)) {
        CDataRect mask;
        mask.mWidth = base->mWidth;
        mask.mHeight = base->mHeight;
        mask.mBits = 8;
        // The trailing parentheses set the mask to 0, which CutLayer reads as "no text here yet".
        mask.mData = new unsigned char[PixelCount(base)]();
        // The mask must be complete before the first layer is mixed: a shading layer has to spare
        // text that a later layer will only draw after it.
        PrepareTextmask(&mask, tiles, layers, count);
        for (int i = 1; i < count; ++i) {
            // A layer tile of another size than the base cannot be laid over it.
            if (HasPixels(&tiles[i]) && !SameSize(&tiles[i], base))
                continue;
            RenderRect(&tiles[i], base, &mask, &layers[i]);
        }
        delete[] mask.mData;
    }
    // Starts at 1 because the buffer of tile 0 lives on in the result.
    for (int i = 1; i < count; ++i)
        delete[] tiles[i].mData;

    CDataRect *result = new CDataRect();
    result->mData = base->mData;
    result->mWidth = base->mWidth;
    result->mHeight = base->mHeight;
    result->mBits = base->mBits;
    // Only the array goes here. The result now shares the base's buffer, so this relies on
    // CDataRect's destructor not freeing mData.
    delete[] tiles;
    return result;
}

void CRenderSegment::PrepareTextmask(CDataRect *mask, CDataRect *tiles, SKvLayer *layers, int count)
{
    for (int i = 1; i < count; ++i)
        if (layers[i].mixMode == SKvLayer::TEXT)
            CutLayer(&tiles[i], mask);
}

// Adds a text tile's alpha to the mask. The first text layer with a nonzero alpha at a pixel
// settles its value: alphas of 0, 80 and 200 in three layers leave 80. The return value is 0 in
// every case.
int CRenderSegment::CutLayer(const CDataRect *tile, CDataRect *mask)
{
    // Only a 32-bit tile of the mask's size carries text alpha.
    if (!HasPixels(mask) || mask->mBits != 8 || !HasPixels(tile) || tile->mBits != 32 || !SameSize(tile, mask))
        return 0;
    const int64_t n = PixelCount(mask);
    for (int64_t i = 0; i < n; ++i)
        if (mask->mData[i] == 0)
            mask->mData[i] = tile->mData[i * 4 + 3];
    return 0;
}

// Mixes one layer into the base. Without a layer the mode is ADD, so the TEXT case, which reads
// layer->rgb, is reached only with a layer present.
void CRenderSegment::RenderRect(CDataRect *tile, CDataRect *base, CDataRect *textMask, SKvLayer *layer)
{
    const int mode = layer ? layer->mixMode : SKvLayer::ADD;
    if (tile->mBits == 24 && tile->mData) {
        // An opaque 24-bit tile is mixed as a 32-bit one; the tile stays as it was.
        unsigned char *original = tile->Convert24to32(false);
        // The copy shares the widened buffer, and the tile gets its own buffer and depth back at
        // once, since the callers free the tile's pixels later. The widened buffer is freed below,
        // after the nested call has used it.
        CDataRect widened = *tile;
        tile->mData = original;
        tile->mBits = 24;
        RenderRect(&widened, base, textMask, layer);
        delete[] widened.mData;
        return;
    }
    // Grey tiles know two ways only: SCHUMM spares the text, every other mode darkens by the grey
    // value. A text colour has no effect on them.
    if (tile->mBits == 8) {
        if (mode == SKvLayer::SCHUMM)
            MixSchummerung8(tile, base, textMask);
        else
            MixBlack8(tile, base);
    } else if (tile->mBits == 32) {
        switch (mode) {
        case SKvLayer::MULT:
            MultPixel32(tile, base);
            break;
        case SKvLayer::SCHUMM:
            MixSchummerung(tile, base, textMask);
            break;
        case SKvLayer::TEXT:
            MixColor32(tile, base, layer->rgb);
            break;
        default:
            MixPixel32(tile, base);
            break;
        }
    } else {
        // A layer whose depth is none of 8, 24 and 32, such as an empty one with 0 bits, ends here
        // and leaves the base as it was.
        std::cout << "***** unsupported bits format:" << tile->mBits << '\n';
    }
}

void CRenderSegment::MixPixel32(const CDataRect *tile, CDataRect *base)
{
    if (!Mixable(tile, 32, base))
        return;
    const unsigned char *t = tile->mData;
    unsigned char *b = base->mData;
    if (base->mBits == 24) {
        WalkStrided(tile, [&](int64_t i) {
            const unsigned a = t[i * 4 + 3];
            if (a == 0)
                return;
            for (int c = 0; c < 3; ++c)
                b[i * 3 + c] = a == 255 ? t[i * 4 + c] : Blend(b[i * 3 + c], t[i * 4 + c], a);
        });
    } else {
        // Colours are weighted by the tile's alpha alone, whatever the base's alpha is: red 200 at
        // alpha 128 over transparent black gives 100. The alphas are added and capped, so 100 +
        // 200 becomes 255.
        WalkStrided(tile, [&](int64_t i) {
            const unsigned a = t[i * 4 + 3];
            for (int c = 0; c < 3; ++c)
                b[i * 4 + c] = Blend(b[i * 4 + c], t[i * 4 + c], a);
            b[i * 4 + 3] = static_cast<unsigned char>(std::min(b[i * 4 + 3] + a, 255u));
        });
    }
}

// Multiplies base and tile colour, then weighs the product against the old base by the tile's
// alpha. Base 200 and tile 128 at alpha 255 give 200 * 128 / 255 = 100; a white tile pixel keeps
// the base apart from rounding down. The alpha of a 32-bit base is not changed.
void CRenderSegment::MultPixel32(const CDataRect *tile, CDataRect *base)
{
    if (!Mixable(tile, 32, base))
        return;
    const unsigned char *t = tile->mData;
    unsigned char *b = base->mData;
    const int bpp = int(base->mBits / 8);
    WalkStrided(tile, [&](int64_t i) {
        const unsigned ta = t[i * 4 + 3];
        if (ta == 0)
            return;
        const float alpha = float(ta) / 255.0f;
        for (int c = 0; c < 3; ++c) {
            const unsigned char bc = b[i * bpp + c];
            const float product = float(bc) * (float(t[i * 4 + c]) / 255.0f) * alpha;
            // The two branches differ in precision, and the cast cuts off the fraction, so merging
            // them could shift single values by one.
            if (bpp == 3) {
                // The 24-bit base sums in double precision around the single-precision product.
                b[i * bpp + c] = static_cast<unsigned char>(double(bc) * (1.0 - double(alpha)) + double(product));
            } else {
                b[i * bpp + c] = static_cast<unsigned char>(float(bc) * (1.0f - alpha) + product);
            }
        }
    });
}

void CRenderSegment::MixColor32(const CDataRect *tile, CDataRect *base, CPixel24T<unsigned char> color)
{
    if (!Mixable(tile, 32, base))
        return;
    const unsigned char *t = tile->mData;
    unsigned char *b = base->mData;
    const unsigned char text[3] = { color.r, color.g, color.b };
    const int64_t n = PixelCount(tile);
    for (int64_t i = 0; i < n; ++i) {
        // Only fully opaque pixels carry text; partly transparent ones are skipped, not blended.
        if (t[i * 4 + 3] != 255)
            continue;
        // Green is the text value: 0 full text colour, 255 no text.
        const unsigned g = t[i * 4 + 1];
        if (base->mBits == 24) {
            if (g == 255)
                continue;
            // Base 200, text 40 and g = 100 give 78 + 24 = 102.
            for (int c = 0; c < 3; ++c)
                b[i * 3 + c] = g == 0 ? text[c] : static_cast<unsigned char>(b[i * 3 + c] * g / 255 + (255 - g) * text[c] / 255);
        } else {
            // No shortcut is needed for g = 255: the colours come out unchanged and the alpha
            // grows by 0. Text makes the base more opaque by 255 - g, up to 255.
            for (int c = 0; c < 3; ++c)
                b[i * 4 + c] = static_cast<unsigned char>(b[i * 4 + c] * g / 255 + (255 - g) * text[c] / 255);
            b[i * 4 + 3] = static_cast<unsigned char>(std::min(b[i * 4 + 3] + (255 - g), 255u));
        }
    }
}

void CRenderSegment::MixSchummerung(const CDataRect *tile, CDataRect *base, const CDataRect *textMask)
{
    if (!Mixable(tile, 32, base) || base->mBits != 24)
        return;
    const unsigned char *t = tile->mData;
    unsigned char *b = base->mData;
    const int64_t n = PixelCount(tile);
    for (int64_t i = 0; i < n; ++i) {
        const unsigned a = t[i * 4 + 3];
        // Any text coverage, even 1, keeps the shading off this pixel altogether, unlike
        // MixSchummerung8, where coverage weakens it gradually.
        if (a == 0 || MaskAt(textMask, base, i) != 0)
            continue;
        for (int c = 0; c < 3; ++c)
            b[i * 3 + c] = a == 255 ? t[i * 4 + c] : Blend(b[i * 3 + c], t[i * 4 + c], a);
    }
}

void CRenderSegment::MixSchummerung8(const CDataRect *tile, CDataRect *base, const CDataRect *textMask)
{
    if (!Mixable(tile, 8, base))
        return;
    const int bpp = int(base->mBits / 8);
    const int channels = bpp == 4 ? 4 : 3; // a 32-bit base shades its alpha as well
    const int64_t n = PixelCount(tile);
    for (int64_t i = 0; i < n; ++i) {
        const unsigned s = tile->mData[i];
        // Text coverage lifts the shading.
        const unsigned f = s + (255 - s) * MaskAt(textMask, base, i) / 255;
        if (f >= 255)
            continue;
        unsigned char *p = base->mData + i * bpp;
        for (int c = 0; c < channels; ++c)
            p[c] = static_cast<unsigned char>(p[c] * f / 255);
    }
}

namespace {

// Darkens the base by a grey value per pixel: 255 leaves it, 0 makes it black (and
// transparent on a 32-bit base).
void Darken(const unsigned char *values, int valueStep, int64_t n, CDataRect *base)
{
    // The loop below runs over all bytes of a pixel, so alpha is scaled like the colours: 200 at v
    // = 128 becomes 100.
    const int bpp = int(base->mBits / 8);
    for (int64_t i = 0; i < n; ++i) {
        const unsigned v = values[i * valueStep];
        if (v == 255)
            continue;
        unsigned char *p = base->mData + i * bpp;
        for (int c = 0; c < bpp; ++c)
            p[c] = static_cast<unsigned char>(p[c] * v / 255);
    }
}

} // namespace

void CRenderSegment::MixBlack8(const CDataRect *tile, CDataRect *base)
{
    if (Mixable(tile, 8, base))
        Darken(tile->mData, 1, PixelCount(tile), base);
}

void CRenderSegment::MixBlack32(const CDataRect *tile, CDataRect *base)
{
    // The offset 1 with step 4 takes the green channel as the grey value; the tile's alpha is not
    // read.
    if (Mixable(tile, 32, base))
        Darken(tile->mData + 1, 4, PixelCount(tile), base);
}

void CRenderSegment::MixFolie32(const CDataRect *tile, CDataRect *base)
{
    if (!Mixable(tile, 32, base) || base->mBits != 24)
        return;
    const int64_t n = PixelCount(tile);
    for (int64_t i = 0; i < n; ++i)
        for (int c = 0; c < 3; ++c) {
            // Subtracts what the tile lacks to white: base 200 and tile 180 give 200 - 75 = 125,
            // base 50 gives -25 and is held at 0. A white tile changes nothing, and the tile's
            // alpha is ignored.
            const int v = int(base->mData[i * 3 + c]) - (255 - int(tile->mData[i * 4 + c]));
            base->mData[i * 3 + c] = static_cast<unsigned char>(std::max(v, 0));
        }
}

void CRenderSegment::CombineMasksPng24WithPng32(CDataRect *rgb, CDataRect *rgba)
{
    if (!HasPixels(rgb) || rgb->mBits != 24 || !HasPixels(rgba) || rgba->mBits != 32 || !SameSize(rgb, rgba))
        return;
    // The colours of `rgb` replace those of `rgba`, whose alpha stays. Both pictures are changed,
    // as `rgb` is then filled from the combined one.
    const int64_t n = PixelCount(rgb);
    for (int64_t i = 0; i < n; ++i)
        for (int c = 0; c < 3; ++c)
            rgba->mData[i * 4 + c] = rgb->mData[i * 3 + c];
    rgb->CopyDataFrom(rgba);
}

bool CRenderSegment::WritePng(const CDataRect *image, int x, int y, int level)
{
    const std::string name = "seg-y" + KRV_CFileIO::Fill0str(y, 2) + "-x" + KRV_CFileIO::Fill0str(x, 2) + "-m"
        + std::to_string(level) + ".png";
    // Printed before the pixel test, so the name also appears for an empty picture, for which
    // nothing is written.
    std::cout << "Writing " << name << '\n';
    if (!HasPixels(image))
        return false;
    // The PNG writer expects blue, green, red: it gets a swapped copy of the picture.
    CGraflibPng png;
    png.CopyRealDataFrom(image);
    png.SwapRedBlue();
    const bool written = png.Write(name.c_str(), false, nullptr) != 0;
    png.DeleteData();
    return written;
}

bool CRenderSegment::CheckFile(const char *path)
{
    if (path && KRV_CFileIO::FileExists(path))
        return true;
    std::cout << "***** Datei nicht gefunden: " << (path ? path : "") << '\n';
    return false;
}

// Turns the list into a new[] array that the caller deletes. The first pass counts the layers, the
// second fills them in file order. An unreadable or empty list, a wrong field count or a missing
// file gives null and leaves *count untouched; a list without any layer line gives an empty array
// and count 0.
SKvLayer *CRenderSegment::ParseLayerListe(const char *listFile, int *count)
{
    CDatabase db;
    const int records = db.Read(listFile, '\t');
    std::cout << "db.Read OK size=" << records << '\n';
    if (records <= 0)
        return nullptr;

    static const std::map<std::string, int> kModes = {
        { "ADD", SKvLayer::ADD }, { "TEXT", SKvLayer::TEXT }, { "SCHUMM", SKvLayer::SCHUMM }, { "MULT", SKvLayer::MULT }
    };
    // Needs the same keys as kModes, because at() below throws for a word it does not hold.
    static const std::map<std::string, const char *> kLabels = {
        { "ADD", " ADD:" }, { "TEXT", " TEXT:" }, { "SCHUMM", " SCHUMMERUNG:" }, { "MULT", " MULT:" }
    };
    int layerCount = 0;
    for (const CRecord &r : db)
        if (kModes.count(r.mFields[0]))
            ++layerCount;
    SKvLayer *layers = new SKvLayer[layerCount];

    int next = 0;
    int number = 0;
    for (const CRecord &r : db) {
        ++number;
        const std::string &word = r.mFields[0];
        const int fields = int(r.mFields.size());
        const auto mode = kModes.find(word);
        if (mode != kModes.end()) {
            // Field 1 of a layer line is not read. TEXT may carry a colour name in field 3, which
            // is looked up only when there are exactly four fields.
            const bool fits = mode->second == SKvLayer::TEXT ? fields >= 3 : fields == 3;
            if (!fits) {
                std::cout << "***** falsche Parameter Anzahl (" << fields << ") in Zeile " << number << '\n';
                delete[] layers;
                return nullptr;
            }
            const char *file = r.mFields[2].c_str();
            if (!CheckFile(file)) {
                delete[] layers;
                return nullptr;
            }
            std::cout << kLabels.at(word) << file << '\n';
            SKvLayer &layer = layers[next++];
            layer.SetFile(file);
            layer.mixMode = mode->second;
            if (mode->second == SKvLayer::TEXT && fields == 4) {
                // Colours are found only if their COLOR line came earlier, as both are handled in
                // the same pass. An unknown name leaves the layer's colour as it was.
                const auto colour = mColors.find(r.mFields[3]);
                if (colour != mColors.end()) {
                    layer.rgb = colour->second;
                    layer.colorName = colour->first;
                    std::cout << "Farbe=" << colour->first << '\n';
                }
            }
        } else if (word == "COLOR") {
            if (fields != 5) {
                std::cout << "***** falsche Parameter Anzahl (" << fields << ") in Zeile " << number << '\n';
                delete[] layers;
                return nullptr;
            }
            // atoi gives 0 for text that is not a number.
            const int r0 = std::atoi(r.mFields[2].c_str());
            const int g0 = std::atoi(r.mFields[3].c_str());
            const int b0 = std::atoi(r.mFields[4].c_str());
            CPixel24T<unsigned char> colour;
            colour.Set(static_cast<unsigned char>(r0), static_cast<unsigned char>(g0), static_cast<unsigned char>(b0));
            // emplace does not overwrite, so the first definition of a colour name stays in force.
            mColors.emplace(r.mFields[1], colour);
            std::cout << "Farbe:" << r.mFields[1] << " r=" << r0 << " g=" << g0 << " b=" << b0 << '\n';
        } else if (word.empty() || word[0] != '#') {
            // An unknown word is only reported and reading goes on; lines starting with # are
            // passed over silently.
            std::cout << "***** Unbekanntes Wort:" << word << '\n';
        }
    }
    *count = layerCount;
    return layers;
}

// The counterpart of PrepareTextmask for whole pictures; slots without a codec are skipped.
void CRenderSegment::PrepareTextmaskRead(CDataRect *mask, CGraflib **codecs, SKvLayer *layers, int count)
{
    for (int i = 1; i < count; ++i)
        if (codecs[i] && layers[i].mixMode == SKvLayer::TEXT)
            CutLayer(codecs[i], mask);
}

// Works like RenderSegment followed by RenderDataRects, but on whole files and without converting
// the base, so a 32-bit base keeps its alpha and the mixers take their 32-bit branches. A base
// without pixels gives an empty result.
CDataRect *CRenderSegment::RenderPng(SKvLayer *layers, int count)
{
    CDataRect *result = new CDataRect();
    if (!layers || count < 1)
        return result;
    std::vector<std::unique_ptr<CGraflib>> codecs(static_cast<size_t>(count));
    // `codecs` owns the objects; this plain pointer array beside it is what PrepareTextmaskRead
    // takes. Null marks a layer whose format is neither PNG nor JPEG.
    std::vector<CGraflib *> pictures(size_t(count), nullptr);
    for (int i = 0; i < count; ++i) {
        const char *file = layers[i].file ? layers[i].file : "";
        const auto type = KRV_CFileIO::GuessFileFormat(file);
        // The base is read as PNG whatever its file name suggests.
        if (i == 0 || type == EFILETYPE_PNG)
            codecs[i] = std::make_unique<CGraflibPng>();
        else if (type == EFILETYPE_JPEG)
            codecs[i] = std::make_unique<CGraflibJpeg>();
        else
            continue;
        codecs[i]->Read(file, nullptr);
        pictures[i] = codecs[i].get();
    }
    std::cout << "Layers:" << count << '\n';
    for (int i = 0; i < count; ++i)
        std::cout << "  Layer:" << i << " Bits:" << (pictures[i] ? pictures[i]->mBits : 0) << '\n';

    CGraflib *base = pictures[0];
    if (HasPixels(base)) {
        CDataRect mask;
        mask.mWidth = base->mWidth;
        mask.mHeight = base->mHeight;
        mask.mBits = 8;
        mask.mData = new unsigned char[PixelCount(base)]();
        PrepareTextmaskRead(&mask, pictures.data(), layers, count);
        // Stands in for layers without a codec, since RenderRect reads the tile's depth without a
        // null test.
        CDataRect missing;
        for (int i = 1; i < count; ++i) {
            CDataRect *layer = pictures[i] ? pictures[i] : &missing;
            if (HasPixels(layer) && !SameSize(layer, base))
                continue;
            RenderRect(layer, base, &mask, &layers[i]);
        }
        delete[] mask.mData;
        result->mData = base->mData;
        result->mWidth = base->mWidth;
        result->mHeight = base->mHeight;
        result->mBits = base->mBits;
        // The result holds the buffer now; without this the DeleteData loop below would free it
        // under the caller.
        base->mData = nullptr;
    }
    for (CGraflib *p : pictures)
        if (p)
            p->DeleteData();
    return result;
}

} // namespace Tile
