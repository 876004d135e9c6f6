#pragma once

// What the map-file tests store and read back: real JPEG and TGA pictures padded to a size,
// 16-bit height images and whole map-cache documents.
#include "CDataRect.h"
#include "CGraflibJpeg.h"
#include "CGraflibTga.h"
#include "CMapContainer.h"
#include "FileBytes.h"
#include "TraceRecorder.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <sstream>
#include <string>

namespace MapDocuments {

inline void WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

inline void PutInt(QByteArray &bytes, int at, int32_t value)
{
    std::memcpy(bytes.data() + at, &value, 4);
}

inline int32_t IntAt(const QByteArray &bytes, int at)
{
    return FileBytes::At<int32_t>(bytes, at);
}

inline double DoubleAt(const QByteArray &bytes, int at)
{
    return FileBytes::At<double>(bytes, at);
}

inline QByteArray Int32s(std::initializer_list<int32_t> values)
{
    QByteArray bytes;
    for (const int32_t v : values)
        bytes.append(reinterpret_cast<const char *>(&v), 4);
    return bytes;
}

// A picture written by `Codec` with `bits` per pixel (each byte from `fill`), padded with zeros
// to `size` bytes (the decoders stop at the picture's own end).
template <class Codec, class Fill>
QByteArray Picture(const QTemporaryDir &dir, const char *name, int w, int h, int bits, int size, Fill fill)
{
    Codec codec;
    codec.mWidth = w;
    codec.mHeight = h;
    codec.mBits = bits;
    const int count = w * h * bits / 8;
    codec.mData = new unsigned char[count];
    for (int i = 0; i < count; ++i)
        codec.mData[i] = fill(i);
    const QString path = dir.filePath(name);
    codec.Write(path.toLocal8Bit().constData(), nullptr);
    delete[] codec.mData;
    codec.mData = nullptr;
    QByteArray bytes = FileBytes::ReadAll(path);
    EXPECT_LE(bytes.size(), size);
    bytes.append(QByteArray(size - bytes.size(), 0));
    return bytes;
}

// A real JPEG of w x h colour pixels.
inline QByteArray Jpeg(const QTemporaryDir &dir, int w, int h, int size)
{
    return Picture<CGraflibJpeg>(dir, "made.jpg", w, h, 24, size,
                                 [](int i) { return static_cast<unsigned char>(i * 7); });
}

// An 8-bit grey TGA mask.
inline QByteArray Tga(const QTemporaryDir &dir, int w, int h, int size)
{
    return Picture<CGraflibTga>(dir, "made.tga", w, h, 8, size,
                                [](int i) { return static_cast<unsigned char>(i % 3 ? 255 : 0); });
}

// A 16-bit height image (the caller frees the pixels).
inline CDataRect Heights(int w, int h)
{
    CDataRect rect;
    rect.mWidth = w;
    rect.mHeight = h;
    rect.mBits = 16;
    rect.mData = new unsigned char[2 * w * h];
    for (int i = 0; i < w * h; ++i) {
        const int16_t value = int16_t(i * 3 - 100);
        std::memcpy(rect.mData + 2 * i, &value, 2);
    }
    return rect;
}

// A document as the map server sends it: a 16 x 8 JPEG of 1000 bytes, a 16 x 8 TGA mask of
// 300 bytes and a profile of the given size.
inline QByteArray Document(const QTemporaryDir &dir, int profileWidth, int profileHeight)
{
    WriteAll(dir.filePath("d.jpg"), Jpeg(dir, 16, 8, 1000));
    WriteAll(dir.filePath("d.tga"), Tga(dir, 16, 8, 300));
    WriteAll(dir.filePath("d.txt"), "north\t55\nsouth\t47\neast\t15\nwest\t5\nfile\td.jpg\nalpha\td.tga\n");
    CMapContainer container;
    container.ParseMapFile(dir.filePath("d.txt").toLocal8Bit().constData());
    CDataRect heights = Heights(profileWidth, profileHeight);
    container.AddProfileData(&heights);
    delete[] heights.mData;
    std::ostringstream out;
    container.WriteData(out);
    return QByteArray::fromStdString(out.str());
}

// Whether a debug line beginning with `start` was traced.
inline bool Traced(const std::string &start)
{
    for (const std::string &line : TraceRecorder::texts(TraceLine::Debug))
        if (line.rfind(start, 0) == 0)
            return true;
    return false;
}

} // namespace MapDocuments
