#pragma once

#include "BaseVariants.h"

// What the raster image and its codecs do differently in the three library sets
// (BaseVariants.h). The classes are templates over the set's rules struct, like the file
// object; these records add the image rules to each set:
//
//   rules          raster, codecs                              file object
//   SGlobeRules    CDataRect, CGraflib, CGraflibJpeg ...       CFileIO
//   SZephRules     ZEPH_CDataRect, ZEPH_CGraflib ...           ZEPH_CFileIO
//   SKrvRules      Tile::CDataRect, Tile::CGraflib ...         KRV_CFileIO
//   SReliefRules   NMap3D::CDataRect, NMap3D::CGraflib ...     NMap3D::CFileIO
//
// The atlas program's tile code knows these classes by the base names; since both sets
// live in one build, its names are in namespace Tile (base/atlas/TileImages.h). The
// picture set's ZEPH_ names are in base/atlas/PictureImages.h.
template <class Rules>
struct SImageRules;

template <>
struct SImageRules<SGlobeRules> {
    // Codecs carry mDebugLevel and report through the trace hooks.
    static constexpr bool kTraces = true;
    // The atlas programs' codec interface: Write(path, flag, file).
    static constexpr bool kAtlasInterface = false;
    // The tile set's codec additions: the process-wide last-error record and the
    // codec's own append mode.
    static constexpr bool kTileCodecs = false;
    // CPixel32::GetInt reads the pixel as one little-endian word instead of red first.
    static constexpr bool kPixelIntLittleEndian = false;
    // The JPEG reader insists on "JFIF" behind the start-of-image marker.
    static constexpr bool kJpegNeedsJfif = true;
    // Greyscale JPEG arrives as 24-bit pixels with three equal bytes.
    static constexpr bool kJpegGreyToRgb = true;
    // The JPEG writer also writes one-component greyscale (Write and OpenWriteLine by mBits).
    static constexpr bool kJpegWritesGrey = false;
    // Failures of the JPEG row modes and of Write raise CGraflibException.
    static constexpr bool kThrowsCodecErrors = false;
    // PNG: the globe reader turns palette and grey-with-alpha pictures into RGB(A).
    static constexpr bool kPngConverts = true;
    // PNG: the atlas read_png reports failures to PngStatusFunction and leaves the file open.
    static constexpr bool kPngAtlasStatus = false;
    // TGA pictures of 32 bits are read and written.
    static constexpr bool kTga32 = false;
    // The picture set's own operations: the raster's canvas enlargement (at the top,
    // centred across, silent), its black-key alpha and the codec's grey conversion.
    static constexpr bool kPictureOperations = false;
    // DownScaleLine2 also halves 32-bit rows.
    static constexpr bool kHalvesLinesOf32Bit = true;
    // The relief engine's codec interface: Write(path), and a codec error text.
    static constexpr bool kPathWrite = false;
    // CopyDataFrom leaves the raster's own buffer alone (its holder freed it already).
    static constexpr bool kCopyKeepsOwnBuffer = false;
};

template <>
struct SImageRules<SZephRules> {
    static constexpr bool kTraces = false;
    static constexpr bool kAtlasInterface = true;
    static constexpr bool kTileCodecs = false;
    static constexpr bool kPixelIntLittleEndian = true;
    static constexpr bool kJpegNeedsJfif = false;
    static constexpr bool kJpegGreyToRgb = false;
    static constexpr bool kJpegWritesGrey = false;
    static constexpr bool kThrowsCodecErrors = true;
    static constexpr bool kPngConverts = false;
    static constexpr bool kPngAtlasStatus = true;
    static constexpr bool kTga32 = false;
    static constexpr bool kPictureOperations = true;
    static constexpr bool kHalvesLinesOf32Bit = false;
    static constexpr bool kPathWrite = false;
    static constexpr bool kCopyKeepsOwnBuffer = false;
};

template <>
struct SImageRules<SKrvRules> {
    static constexpr bool kTraces = false;
    static constexpr bool kAtlasInterface = true;
    static constexpr bool kTileCodecs = true;
    static constexpr bool kPixelIntLittleEndian = false;
    static constexpr bool kJpegNeedsJfif = false;
    static constexpr bool kJpegGreyToRgb = false;
    static constexpr bool kJpegWritesGrey = true;
    static constexpr bool kThrowsCodecErrors = false;
    static constexpr bool kPngConverts = false;
    static constexpr bool kPngAtlasStatus = true;
    static constexpr bool kTga32 = true;
    static constexpr bool kPictureOperations = false;
    static constexpr bool kHalvesLinesOf32Bit = true;
    static constexpr bool kPathWrite = false;
    static constexpr bool kCopyKeepsOwnBuffer = false;
};

template <>
struct SImageRules<SReliefRules> {
    static constexpr bool kTraces = false;
    static constexpr bool kAtlasInterface = false;
    static constexpr bool kTileCodecs = false;
    static constexpr bool kPixelIntLittleEndian = false;
    static constexpr bool kJpegNeedsJfif = false;
    static constexpr bool kJpegGreyToRgb = false;
    static constexpr bool kJpegWritesGrey = false;
    static constexpr bool kThrowsCodecErrors = false;
    static constexpr bool kPngConverts = false;
    static constexpr bool kPngAtlasStatus = true;
    static constexpr bool kTga32 = true;
    static constexpr bool kPictureOperations = false;
    static constexpr bool kHalvesLinesOf32Bit = true;
    static constexpr bool kPathWrite = true;
    static constexpr bool kCopyKeepsOwnBuffer = true;
};
