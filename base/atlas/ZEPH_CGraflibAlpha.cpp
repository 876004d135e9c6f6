/*
 * Stores a 32-bit picture as a header, a JPEG stream of its colour and a grey PNG of its alpha,
 * and joins the parts again on reading. Encode splits the pixels with Extract24Bit and
 * Extract8Bit, compresses both in memory and enters their lengths in the header; Write puts the
 * result on disk. Read checks the header, the lengths and the start of the PNG before it decodes
 * anything, and takes over the colour buffer only when the alpha has been merged into it.
 */
#include "ZEPH_CGraflibAlpha.h"

#include "NLittleEndian.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>

#include <jpeglib.h>
#include <png.h>

namespace {

const char kMagic[4] = {'I', 'A', 'L', 'P'};

// `pub` must stay the first member: libjpeg knows only its address, and JpegErrorExit casts that
// address back to this struct to reach `jump`.
struct SJpegJump {
    jpeg_error_mgr pub;
    jmp_buf jump;
};

// libjpeg does not expect error_exit to return, so the handler jumps back to the setjmp in
// EncodeJpeg, which releases everything.
void JpegErrorExit(j_common_ptr info)
{
    longjmp(reinterpret_cast<SJpegJump *>(info->err)->jump, 1);
}

void JpegSilence(j_common_ptr) {}

// One JPEG stream of w x h pixels of red, green, blue; empty on a library error.
std::string EncodeJpeg(const unsigned char *rgb, int w, int h, int quality)
{
    jpeg_compress_struct c;
    SJpegJump errors;
    std::memset(&c, 0, sizeof c);
    c.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = JpegErrorExit;
    errors.pub.output_message = JpegSilence;
    // The library keeps writing the destination through their addresses, so after a
    // jump back they hold its latest buffer.
    unsigned char *out = nullptr;
    unsigned long size = 0;
    jpeg_create_compress(&c);
    jpeg_mem_dest(&c, &out, &size);
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&c);
        // jpeg_mem_dest allocates with malloc, so the buffer goes back through free; a null
        // pointer is fine there.
        std::free(out);
        return std::string();
    }
    c.image_width = JDIMENSION(w);
    c.image_height = JDIMENSION(h);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    // jpeg_set_defaults reads in_color_space, so the fields above are set before it. It also
    // resets the quality, so jpeg_set_quality has to follow.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality, TRUE);
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb + int64_t(c.next_scanline) * w * 3);
        jpeg_write_scanlines(&c, &row, 1);
    }
    // Finishing flushes the last compressed bytes; `out` and `size` describe the complete stream
    // only after this call.
    jpeg_finish_compress(&c);
    std::string result(reinterpret_cast<const char *>(out), size);
    jpeg_destroy_compress(&c);
    std::free(out);
    return result;
}

void PngAppend(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<std::string *>(png_get_io_ptr(png))->append(reinterpret_cast<const char *>(data), length);
}

void PngFlush(png_structp) {}

// One 8-bit greyscale PNG file of w x h samples; empty on a library error.
std::string EncodeGreyPng(const unsigned char *grey, int w, int h)
{
    std::string result;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return result;
    png_infop info = png_create_info_struct(png);
    // libpng errors in the calls below come back to this point. `result` may then hold part of a
    // file, so a new empty string is returned instead.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return std::string();
    }
    png_set_write_fn(png, &result, PngAppend, PngFlush);
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y)
        png_write_row(png, const_cast<png_bytep>(grey + int64_t(y) * w));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return result;
}

// With both sides at most 16384 a 32-bit picture takes no more than 16384 * 16384 * 4 =
// 1,073,741,824 bytes, which still fits a 32-bit int.
bool ValidSide(int side)
{
    return side >= 1 && side <= ZEPH_CGraflibAlpha::kMaxSide;
}

// Whether `part` starts like a PNG whose header says 8-bit grey of w x h.
bool IsGreyPngOfSize(const unsigned char *part, int64_t length, int w, int h)
{
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 33 bytes cover the 8-byte signature and the whole IHDR chunk: length 4, type 4, data 13,
    // checksum 4. This puts the type at offset 12, the width at 16, the height at 20, the depth at
    // 24 and the colour type at 25.
    if (length < 33 || std::memcmp(part, kSignature, 8) != 0 || std::memcmp(part + 12, "IHDR", 4) != 0)
        return false;
    auto big32 = [](const unsigned char *p) {
        // The unsigned shift and the 64-bit result keep a size with its top bit set positive: 80
        // 00 00 00 gives 2147483648, which no valid side equals.
        return int64_t(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]));
    };
    return big32(part + 16) == w && big32(part + 20) == h && part[24] == 8 && part[25] == PNG_COLOR_TYPE_GRAY;
}

} // namespace

ZEPH_CGraflibAlpha::~ZEPH_CGraflibAlpha()
{
    Clear();
}

void ZEPH_CGraflibAlpha::Clear()
{
    DeleteData();
    mWidth = mHeight = 0;
    mBits = 0;
}

bool ZEPH_CGraflibAlpha::Read(const char *path)
{
    // Emptying the object first lets each early return below leave it without pixels.
    Clear();
    if (!path)
        return false;
    ZEPH_CFileIO file;
    if (!file.OpenFileRead(path, std::ios::binary))
        return false;
    unsigned char header[kHeaderSize];
    const bool complete = file.ReadBytes(header, kHeaderSize);
    file.CloseFile();
    const int64_t fileSize = ZEPH_CFileIO::GetFileSize(path);
    if (!complete || std::memcmp(header, kMagic, 4) != 0)
        return false;
    const int w = NLittleEndian::Get32(header + 4);
    const int h = NLittleEndian::Get32(header + 8);
    const int bits = NLittleEndian::Get32(header + 12);
    const int64_t colourLength = NLittleEndian::Get32(header + 16);
    const int64_t alphaLength = NLittleEndian::Get32(header + 20);
    // The lengths are added in 64 bits, so two large values cannot wrap round and slip under the
    // file size. Bytes behind the alpha part are tolerated.
    if (bits != 32 || !ValidSide(w) || !ValidSide(h) || colourLength <= 0 || alphaLength <= 0
        || kHeaderSize + colourLength + alphaLength > fileSize)
        return false;

    // The PNG header is checked here, because the picture set's PNG reader hands out any
    // channel layout unconverted.
    unsigned char pngHead[33] = {};
    if (!file.OpenFileRead(path, std::ios::binary))
        return false;
    file.SetReadPos(int(kHeaderSize + colourLength));
    const bool pngHeadRead = file.ReadBytes(pngHead, int(sizeof pngHead));
    file.CloseFile();
    // Passing alphaLength makes sure that the 33 bytes read belong to the alpha part and not to
    // data behind it.
    if (!pngHeadRead || !IsGreyPngOfSize(pngHead, alphaLength, w, h))
        return false;

    ZEPH_CGraflibJpeg colour;
    ZEPH_SFileReadInfo colourAt;
    // Both codecs open the same file again and are told where their part starts and how long it
    // is.
    colourAt.mFilePosition = kHeaderSize;
    colourAt.mFileSize = int(colourLength);
    if (!colour.Read(path, &colourAt) || colour.mWidth != w || colour.mHeight != h || colour.mBits != 24) {
        colour.DeleteData();
        return false;
    }
    ZEPH_CGraflibPng alpha;
    ZEPH_SFileReadInfo alphaAt;
    alphaAt.mFilePosition = unsigned(kHeaderSize + colourLength);
    alphaAt.mFileSize = int(alphaLength);
    // InterleaveAlpha runs only when the PNG was read. The alpha pixels are released on both
    // outcomes, the colour pixels only on failure.
    const bool joined = alpha.Read(path, &alphaAt) && colour.InterleaveAlpha(&alpha);
    alpha.DeleteData();
    if (!joined) {
        colour.DeleteData();
        return false;
    }
    // The joined buffer changes hands; clearing colour.mData leaves this object as its only owner.
    mData = colour.mData;
    colour.mData = nullptr;
    mWidth = w;
    mHeight = h;
    mBits = 32;
    return true;
}

std::string ZEPH_CGraflibAlpha::Encode() const
{
    unsigned char header[kHeaderSize] = {};
    std::memcpy(header, kMagic, 4);
    NLittleEndian::Put32(header + 4, mWidth);
    NLittleEndian::Put32(header + 8, mHeight);
    NLittleEndian::Put32(header + 12, int32_t(mBits));
    // Read refuses such a stub, as it is shorter than the 32-byte header.
    if (mBits != 32)
        return std::string(reinterpret_cast<const char *>(header), 16);
    if (!mData || !ValidSide(mWidth) || !ValidSide(mHeight))
        return std::string();

    // Neither array can be null here, because the depth and mData were checked above.
    std::unique_ptr<unsigned char[]> rgb(Extract24Bit());
    std::unique_ptr<unsigned char[]> grey(Extract8Bit());
    const std::string jpeg = EncodeJpeg(rgb.get(), mWidth, mHeight, kJpegQuality);
    const std::string png = EncodeGreyPng(grey.get(), mWidth, mHeight);
    if (jpeg.empty() || png.empty())
        return std::string();
    // The lengths are known only after both encoders have run. Header bytes 24 to 31 keep their
    // zeros.
    NLittleEndian::Put32(header + 16, int32_t(jpeg.size()));
    NLittleEndian::Put32(header + 20, int32_t(png.size()));
    std::string bytes(reinterpret_cast<const char *>(header), kHeaderSize);
    bytes += jpeg;
    bytes += png;
    return bytes;
}

bool ZEPH_CGraflibAlpha::Write(const char *path) const
{
    if (!path)
        return false;
    const std::string bytes = Encode();
    // Encoding comes before the file is opened: opening truncates it, so an encoder failure leaves
    // an existing file as it was.
    if (bytes.empty())
        return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // Closing flushes the stream, so a full disk may show only now; the state is therefore tested
    // afterwards.
    out.close();
    return !out.fail();
}

void ZEPH_CGraflibAlpha::RemoveAlphaBorder()
{
    if (mBits != 32 || !mData)
        return;
    // The limits start inside out, so the first pixel that counts sets all four, and right stays
    // -1 when there is none.
    int left = mWidth, top = mHeight, right = -1, bottom = -1;
    const unsigned char *p = mData;
    for (int y = 0; y < mHeight; ++y) {
        for (int x = 0; x < mWidth; ++x, p += 4) {
            // Any alpha above 0 counts, so a nearly clear pixel with alpha 1 also widens the
            // extent.
            if (p[3] == 0)
                continue;
            if (x < left)
                left = x;
            if (x > right)
                right = x;
            if (y < top)
                top = y;
            if (y > bottom)
                bottom = y;
        }
    }
    if (right < 0)
        return; // nothing opaque: keep the picture rather than invent a size
    // The extent runs from the first to the last opaque column and row, both kept.
    ZEPH_CDataRect block;
    // Columns 2 to 5 give a width of 5 - 2 + 1 = 4.
    block.mWidth = right - left + 1;
    block.mHeight = bottom - top + 1;
    block.mBits = 32;
    block.mData = new unsigned char[int64_t(block.mWidth) * block.mHeight * 4];
    // The old buffer is the source of this copy and can be deleted only after it.
    ZEPH_CBlockOperations::CopyBlock(&block, this, left, top, 4);
    delete[] mData;
    mData = block.mData;
    mWidth = block.mWidth;
    mHeight = block.mHeight;
}

unsigned char *ZEPH_CGraflibAlpha::Extract24Bit() const
{
    if (mBits != 32 || !mData)
        return nullptr;
    const int64_t n = int64_t(mWidth) * mHeight;
    unsigned char *out = new unsigned char[n * 3];
    // Pixel i moves from byte i * 4 to byte i * 3; pixel 2 goes from 8 to 6.
    for (int64_t i = 0; i < n; ++i)
        std::memcpy(out + i * 3, mData + i * 4, 3);
    return out;
}

unsigned char *ZEPH_CGraflibAlpha::Extract8Bit() const
{
    if (mBits != 32 || !mData)
        return nullptr;
    const int64_t n = int64_t(mWidth) * mHeight;
    unsigned char *out = new unsigned char[n];
    // Alpha is the fourth byte of a pixel, so sample 2 comes from byte 11.
    for (int64_t i = 0; i < n; ++i)
        out[i] = mData[i * 4 + 3];
    return out;
}

ZEPH_CGraflibAlpha *ZEPH_CGraflibAlpha::Clone() const
{
    auto *copy = new ZEPH_CGraflibAlpha;
    copy->mWidth = mWidth;
    copy->mHeight = mHeight;
    copy->mBits = mBits;
    // The size follows the depth, so other depths are cloned too: 3 x 2 pixels of 24 bits take 18
    // bytes. An empty picture gives a copy without a buffer.
    const int64_t bytes = int64_t(mWidth) * mHeight * mBits / 8;
    if (mData && bytes > 0) {
        copy->mData = new unsigned char[bytes];
        std::memcpy(copy->mData, mData, size_t(bytes));
    }
    return copy;
}
