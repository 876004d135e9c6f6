/*
 * Builds map-cache messages byte by byte: DmapMessage fills a document header, appends the three
 * data blocks and puts the message header in front.
 */
#include "MapCacheMessage.h"

#include "CMapContainer.h"

#include <cstring>

void PutInt(QByteArray &bytes, int at, int32_t value)
{
    // Shifting an unsigned copy keeps negative values well defined; -1 gives four bytes of 0xFF.
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((uint32_t(value) >> (8 * i)) & 0xFF);
}

void PutDouble(QByteArray &bytes, int at, double value)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i)
        bytes[at + i] = char((bits >> (8 * i)) & 0xFF);
}

QByteArray DmapMessage(int type, const QByteArray &jpeg, const QByteArray &mask, const QByteArray &relief,
                       const char *magic)
{
    // Zero-filled, so header fields not set below read as 0.
    QByteArray document(CMapContainer::kHeaderLength, '\0');
    std::memcpy(document.data(), magic, 4);
    PutInt(document, 4, CMapContainer::kHeaderLength);
    PutDouble(document, 8, 55.0 / 57.29577951308232);
    PutDouble(document, 16, 47.0 / 57.29577951308232);
    PutDouble(document, 24, 15.0 / 57.29577951308232);
    PutDouble(document, 32, 5.0 / 57.29577951308232);
    // The lengths follow the order in which the blocks are appended.
    PutInt(document, 64, jpeg.size());
    PutInt(document, 68, mask.size());
    PutInt(document, 72, relief.size());
    document += jpeg + mask + relief;
    QByteArray message(8, '\0');
    std::memcpy(message.data(), "IMSG", 4);
    PutInt(message, 4, type);
    return message + document;
}
