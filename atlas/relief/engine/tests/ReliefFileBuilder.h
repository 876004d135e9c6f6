#pragma once

#include "ReliefImages.h"
#include "ReliefPngFile.h"

#include <QTemporaryDir>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Relief files for the reader's tests, put together byte by byte so that any field can be
// damaged: the 112-byte header, the 16-byte extension at 112 (or the 8 zero bytes of a
// file the globe program wrote), the picture block, the profile block and the info text.
namespace ReliefFiles {

using Bytes = std::vector<unsigned char>;

inline void PutU32(Bytes &b, std::size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + std::size_t(i)] = static_cast<unsigned char>(v >> (8 * i));
}

inline void PutF64(Bytes &b, std::size_t at, double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    for (int i = 0; i < 8; ++i)
        b[at + std::size_t(i)] = static_cast<unsigned char>(bits >> (8 * i));
}

inline Bytes ReadAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteAll(const std::string &path, const Bytes &bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char *>(bytes.data()),
                                                 std::streamsize(bytes.size()));
}

// A JPEG file of a w x h picture (a colour gradient), as bytes.
inline Bytes Jpeg(const QTemporaryDir &dir, int w, int h)
{
    Bytes rgb(std::size_t(w) * h * 3);
    for (std::size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = static_cast<unsigned char>(i * 7);
    const std::string path = dir.filePath("picture.jpg").toStdString();
    NMap3D::CGraphicsJpeg writer;
    writer.WriteJpeg(path.c_str(), short(w), short(h), rgb.data(), 90);
    return ReadAll(path);
}

// A 16-bit grey PNG of the samples (host order in memory, big-endian in the file).
inline Bytes Png16(const QTemporaryDir &dir, int w, int h, const std::vector<int16_t> &samples)
{
    Bytes memory(std::size_t(w) * h * 2);
    for (std::size_t i = 0; i < samples.size() && i * 2 < memory.size(); ++i) {
        memory[i * 2] = static_cast<unsigned char>(uint16_t(samples[i]) >> 8);
        memory[i * 2 + 1] = static_cast<unsigned char>(uint16_t(samples[i]) & 0xff);
    }
    const std::string path = dir.filePath("profile.png").toStdString();
    map3d_graphics_png_write(path.c_str(), memory.data(), w, h, 16);
    return ReadAll(path);
}

// A raw profile block: 16-byte head, then w x h little-endian samples (`count` of them,
// when given, else w x h).
inline Bytes RawProfile(int w, int h, int bits, const std::vector<int16_t> &samples)
{
    Bytes b(16, 0);
    PutU32(b, 4, uint32_t(w));
    PutU32(b, 8, uint32_t(h));
    PutU32(b, 12, uint32_t(bits));
    for (int16_t s : samples) {
        b.push_back(static_cast<unsigned char>(uint16_t(s) & 0xff));
        b.push_back(static_cast<unsigned char>(uint16_t(s) >> 8));
    }
    return b;
}

struct Builder
{
    std::string ident = "MSEG";
    uint32_t size = 112;
    uint32_t version = 2;
    double north = 55.5, south = 47, east = 15.5, west = 5.5, minAlt = -10, maxAlt = 2962, rotation = 0;
    uint32_t grafType = 1, alphaType = 10, profType = 10;
    uint32_t alphaSize = 0;
    // Imitates a file the globe program wrote: 8 zero bytes at 112, no extension record.
    bool globeWritten = false;
    Bytes picture, profile;
    std::string info;
    // Overrides of the stored sizes and offsets (-1: as built).
    int64_t profSize = -1, infoOffset = -1;
    uint32_t isoFo = 0, isoSize = 0;

    Bytes Build() const
    {
        const std::size_t head = globeWritten ? 120 : 128;
        Bytes b(head, 0);
        std::memcpy(b.data(), ident.data(), std::min<std::size_t>(4, ident.size()));
        PutU32(b, 4, size);
        PutU32(b, 8, version);
        PutF64(b, 16, north);
        PutF64(b, 24, south);
        PutF64(b, 32, east);
        PutF64(b, 40, west);
        PutF64(b, 48, minAlt);
        PutF64(b, 56, maxAlt);
        PutF64(b, 64, rotation);
        const std::size_t grafFo = head;
        const std::size_t profFo = grafFo + picture.size();
        const std::size_t infoFo = profFo + profile.size();
        PutU32(b, 72, uint32_t(grafFo));
        PutU32(b, 76, uint32_t(picture.size()));
        PutU32(b, 80, alphaSize ? uint32_t(infoFo) : 0);
        PutU32(b, 84, alphaSize);
        PutU32(b, 88, uint32_t(profFo));
        PutU32(b, 92, uint32_t(profSize >= 0 ? profSize : int64_t(profile.size())));
        PutU32(b, 96, grafType);
        PutU32(b, 100, alphaType);
        PutU32(b, 104, profType);
        if (!globeWritten) {
            PutU32(b, 112, uint32_t(infoOffset >= 0 ? infoOffset : (info.empty() ? 0 : int64_t(infoFo))));
            PutU32(b, 120, isoFo);
            PutU32(b, 124, isoSize);
        }
        b.insert(b.end(), picture.begin(), picture.end());
        b.insert(b.end(), profile.begin(), profile.end());
        b.insert(b.end(), info.begin(), info.end());
        return b;
    }
};

} // namespace ReliefFiles
