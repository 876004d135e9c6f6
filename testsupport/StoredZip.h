/*
 * Builds a zip archive in memory and writes it to disk in one go. For an entry, Write appends a
 * local header and the raw data to one buffer and a central directory header to another; one
 * lambda makes both headers, so their common fields agree. The central buffer and the end record
 * then follow the local part. The Put helpers store numbers low byte first on any host, as zip
 * demands.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QVector>

#include <cstdint>

// Writes small zip archives without compression, entry by entry as given, so that tests can
// make archives no zip tool would write: names with "..", absolute names, symbolic links.
namespace StoredZip {

struct Entry
{
    QByteArray name;
    QByteArray data;
    // A Unix symbolic link whose target is `data`.
    bool link = false;
};

inline uint32_t Crc32(const QByteArray &data)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (char c : data) {
        crc ^= uint8_t(c);
        // The subtraction makes a mask of all ones when the low bit is set and zero otherwise, so
        // the polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline void Put16(QByteArray &out, uint32_t v)
{
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}

inline void Put32(QByteArray &out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

inline bool Write(const QString &path, const QVector<Entry> &entries)
{
    constexpr uint32_t kDate = (0u << 9) | (1u << 5) | 1u; // 1980-01-01
    QByteArray body;
    QByteArray central;
    for (const Entry &e : entries) {
        // Taken before the local header is appended, because the central header must point at that
        // header; the first entry gets 0.
        const uint32_t offset = uint32_t(body.size());
        const uint32_t crc = Crc32(e.data);
        const auto header = [&](QByteArray &out, bool centralHeader) {
            Put32(out, centralHeader ? 0x02014b50u : 0x04034b50u);
            if (centralHeader)
                Put16(out, (3u << 8) | 20u); // made on Unix, so the mode bits count
            Put16(out, 20);
            Put16(out, 0);
            Put16(out, 0); // stored
            Put16(out, 0);
            Put16(out, kDate);
            Put32(out, crc);
            Put32(out, uint32_t(e.data.size()));
            Put32(out, uint32_t(e.data.size()));
            Put16(out, uint32_t(e.name.size()));
            Put16(out, 0);
            if (centralHeader) {
                Put16(out, 0);
                Put16(out, 0);
                Put16(out, 0);
                // The Unix mode fills the upper 16 bits: 0120777 is a symbolic link, 0100644 a
                // regular file.
                Put32(out, (e.link ? 0120777u : 0100644u) << 16);
                Put32(out, offset);
            }
            out.append(e.name);
        };
        header(body, false);
        body.append(e.data);
        header(central, true);
    }
    QByteArray end;
    Put32(end, 0x06054b50u);
    Put16(end, 0);
    Put16(end, 0);
    Put16(end, uint32_t(entries.size()));
    Put16(end, uint32_t(entries.size()));
    Put32(end, uint32_t(central.size()));
    // The central directory starts right behind the body, so the body's size is its offset.
    Put32(end, uint32_t(body.size()));
    Put16(end, 0);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(body + central + end) == body.size() + central.size() + end.size();
}

} // namespace StoredZip
