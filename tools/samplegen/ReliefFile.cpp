/*
 * Assembles a relief file in memory and saves it in one go. rawProfile() and pngProfile() encode
 * the height samples; the caller stores the result in `profile` and sets the matching profileType.
 * bytes() derives the block positions from the block sizes and joins everything, and write() puts
 * that on disk.
 */
#include "ReliefFile.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>

#include <cstring>

namespace {

constexpr int kHeaderBytes = 112;
constexpr int kExtensionBytes = 16;
constexpr int kReliefVersion = 2;

// Shifting out single bytes gives little-endian order on any machine. The array must already reach
// to at + 3.
void putU32(QByteArray &b, int at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xff);
}

void putF64(QByteArray &b, int at, double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i)
        b[at + i] = char((bits >> (8 * i)) & 0xff);
}

} // namespace

QByteArray ReliefFile::rawProfile(int width, int height, const std::vector<int16_t> &samples)
{
    QByteArray block(16 + 2 * int(samples.size()), '\0');
    putU32(block, 4, uint32_t(width));
    putU32(block, 8, uint32_t(height));
    putU32(block, 12, 16);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The cast keeps the two's complement bits: -2 becomes 0xfffe and is stored as fe ff.
        const uint16_t v = uint16_t(samples[i]);
        block[16 + 2 * int(i)] = char(v & 0xff);
        block[17 + 2 * int(i)] = char(v >> 8);
    }
    return block;
}

QByteArray ReliefFile::pngProfile(int width, int height, const std::vector<int16_t> &samples)
{
    QImage image(width, height, QImage::Format_Grayscale16);
    for (int y = 0; y < height; ++y) {
        // Each row needs its own scanLine(), because QImage pads rows to four bytes: at width 3 a
        // row takes 8 bytes, not 6. The samples must number at least width * height.
        auto *line = reinterpret_cast<quint16 *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = quint16(samples[std::size_t(y) * std::size_t(width) + std::size_t(x)]);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

QByteArray ReliefFile::bytes() const
{
    QByteArray text;
    for (const QString &line : info)
        text += line.toLatin1() + '\n';
    text += "END\n";

    // The blocks follow each other without gaps: a picture of 1000 bytes and a profile of 500
    // start at 128 and 1128, the info text at 1628. No length is stored for the info text, so its
    // END line has to close it.
    const int pictureAt = kHeaderBytes + kExtensionBytes;
    const int profileAt = pictureAt + picture.size();
    const int infoAt = profileAt + profile.size();
    // Filled with zeros, so header bytes that are not set below read as 0.
    QByteArray head(pictureAt, '\0');
    std::memcpy(head.data(), "MSEG", 4);
    putU32(head, 4, kHeaderBytes);
    putU32(head, 8, kReliefVersion);
    putF64(head, 16, north);
    putF64(head, 24, south);
    putF64(head, 32, east);
    putF64(head, 40, west);
    putF64(head, 48, minAltitude);
    putF64(head, 56, maxAltitude);
    putF64(head, 64, 0);
    putU32(head, 72, uint32_t(pictureAt));
    putU32(head, 76, uint32_t(picture.size()));
    putU32(head, 88, uint32_t(profileAt));
    putU32(head, 92, uint32_t(profile.size()));
    putU32(head, 96, kTypeJpeg);
    putU32(head, 100, 0);
    putU32(head, 104, uint32_t(profileType));
    putU32(head, kHeaderBytes, uint32_t(infoAt));
    return head + picture + profile + text;
}

bool ReliefFile::write(const QString &path, QString *error) const
{
    if (!QDir().mkpath(QFileInfo(path).path())) {
        *error = QStringLiteral("cannot create the folder of %1").arg(path);
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the target in commit(), so a failed write
    // leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes()) < 0 || !file.commit()) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}
