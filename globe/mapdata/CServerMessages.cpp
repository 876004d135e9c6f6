/*
 * Decodes and writes the server's binary town and search messages. ProcessCacheData reads the type
 * from the header and passes towns to ProcessTownData and search results to ProcessTownSearchData;
 * both let WalkTownRecords cut the bytes into records, each with its own callback. The walk
 * measures every record against the size, so a message cut short gives fewer records. TownMessage
 * builds the same layout that the walk reads, so a change to one needs the same change in the
 * other.
 */
#include "CServerMessages.h"

#include "COrtSuchErgebnis.h"
#include "CSegment.h"
#include "CTown.h"
#include "TraceHooks.h"

#include <QDir>
#include <QSaveFile>
#include <QString>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <memory>
#include <sstream>

namespace {

int32_t ReadInt32(const char *at)
{
    return qFromLittleEndian<qint32>(at);
}

uint32_t ReadUInt32(const char *at)
{
    return qFromLittleEndian<quint32>(at);
}

float ReadFloat(const char *at)
{
    // The float travels as the bits of a 32-bit integer: the byte order is settled first, and
    // memcpy then reinterprets the bits without breaking the aliasing rules.
    const uint32_t bits = ReadUInt32(at);
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void AppendInt32(QByteArray &out, uint32_t value)
{
    char bytes[4];
    qToLittleEndian<quint32>(value, bytes);
    out.append(bytes, 4);
}

void AppendFloat(QByteArray &out, float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    AppendInt32(out, bits);
}

} // namespace

CServerMessages::CServerMessages(STownReceiver receiver, COrtSuchErgebnis *searchResult, std::string tempFolder)
    : mReceiver(std::move(receiver)), mSearchResult(searchResult), mTempFolder(std::move(tempFolder))
{
}

int CServerMessages::MessageType(const char *data, int size)
{
    if (!data || size < kHeaderSize || std::memcmp(data, "IMSG", 4) != 0)
        return TYPE_NOT_A_MESSAGE;
    return ReadInt32(data + 4);
}

int CServerMessages::TownCount(const char *data, int size)
{
    if (MessageType(data, size) == TYPE_NOT_A_MESSAGE || size < kHeaderSize + 4)
        return 0;
    // A negative count is passed on as it is: ProcessTownData refuses it, and the loop in
    // WalkTownRecords makes no pass.
    return ReadInt32(data + 8);
}

int CServerMessages::WalkTownRecords(const char *data, int size, const std::function<void(const SOrt &)> &visit)
{
    const int count = TownCount(data, size);
    int at = kHeaderSize + 4;
    int visited = 0;
    for (int i = 0; i < count; ++i) {
        // A count of 3 with bytes for only two records ends here after two visits.
        if (size - at < kRecordHeadSize)
            break;
        const char *record = data + at;
        SOrt place;
        place.mFirst = ReadInt32(record);
        place.mLongitude = ReadFloat(record + 4);
        place.mLatitude = ReadFloat(record + 8);
        place.mHeight = ReadFloat(record + 12);
        place.mPopulation = ReadUInt32(record + 16);
        place.mNameLength = ReadUInt32(record + 20);
        place.mId = ReadInt32(record + 24);
        place.mCountry[0] = record[28];
        place.mCountry[1] = record[29];
        place.mCapital = static_cast<uint8_t>(record[30]);
        place.mSpare = static_cast<uint8_t>(record[31]);
        // The check above keeps the right side at 0 or more, so the unsigned comparison also stops
        // huge lengths before they are turned into int. With 50 bytes left, a name may have at
        // most 18.
        if (place.mNameLength > uint32_t(size - at - kRecordHeadSize))
            break;
        place.mName.assign(record + kRecordHeadSize, place.mNameLength);
        visit(place);
        ++visited;
        at += kRecordHeadSize + int(place.mNameLength);
    }
    return visited;
}

int CServerMessages::ProcessCacheData(const char *data, int size, const CSegment *segment)
{
    const int type = MessageType(data, size);
    switch (type) {
    case TYPE_NOT_A_MESSAGE:
    case TYPE_NO_FILE:
    case TYPE_FILE_DATA:
    case TYPE_READ_ERROR:
    case TYPE_FILE:
        return type;
    case TYPE_TOWNS:
        ProcessTownData(data, size, segment);
        return type;
    case TYPE_SEARCH:
        ProcessTownSearchData(data, size);
        return type;
    default: {
        WriteMalformedMessage(data, size);
        std::stringstream text;
        text << "***** unkown network message:" << type << " *****";
        GlobalShowError(text);
        return type;
    }
    }
}

bool CServerMessages::ProcessTownData(const char *data, int size, const CSegment *segment)
{
    // TownCount gives 0 both for a missing count and for a real 0, so the size is tested here to
    // tell them apart.
    const bool counted = MessageType(data, size) == TYPE_TOWNS && size >= kHeaderSize + 4;
    if (!counted || TownCount(data, size) < 0 || !segment || !mReceiver.insertSegment || !mReceiver.addTown)
        return false;
    // The segment is registered before its towns are offered, and also when none follow.
    mReceiver.insertSegment(*segment);
    WalkTownRecords(data, size, [this](const SOrt &record) {
        auto town = std::make_unique<CTown>();
        town->mId = static_cast<unsigned>(record.mId);
        // Only the id is set when the town is offered. On refusal the unique_ptr deletes it; on
        // acceptance the receiver owns it, so release() must follow or the town would be deleted
        // twice.
        if (!mReceiver.addTown(town.get()))
            return; // known already: listed through the stored town
        CTown *added = town.release();
        // The town is filled in through the pointer the receiver now holds. CalcRect comes last
        // because it needs the label and the font.
        added->SetServerLabel(record.mName.data(), int(record.mNameLength), record.mPopulation);
        added->mLongitude = record.mLongitude;
        added->mLatitude = record.mLatitude;
        added->mHeight = record.mHeight;
        // Only the two capital marks: the other bits are the town layer's own.
        added->mFlags = record.mCapital & (CTown::kCapital | CTown::kSecondaryCapital);
        added->mFontTableau = mReceiver.font;
        added->mVisible = true;
        added->CalcRect();
    });
    return true;
}

void CServerMessages::ProcessTownSearchData(const char *data, int size)
{
    if (!mSearchResult)
        return;
    // The records are read from the pointer SetMessageData returns, not from the caller's buffer.
    const char *copy = mSearchResult->SetMessageData(data, size);
    WalkTownRecords(copy, size, [this](const SOrt &record) { mSearchResult->Append(std::make_unique<SOrt>(record)); });
    mSearchResult->Sort();
}

int CServerMessages::TestLegendData(const char *data, int size) const
{
    const int type = MessageType(data, size);
    if (type == TYPE_FILE_DATA || type == TYPE_FILE)
        return size - kHeaderSize;
    WriteMalformedMessage(data, size);
    return -1;
}

bool CServerMessages::TestJpegData(const void *data, int size)
{
    const auto *bytes = static_cast<const unsigned char *>(data);
    return bytes && size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8;
}

std::string CServerMessages::MalformedPath() const
{
    return QDir(QString::fromStdString(mTempFolder)).filePath(QLatin1String(kMalformedFile)).toStdString();
}

bool CServerMessages::WriteMalformedMessage(const char *data, int size) const
{
    QSaveFile file(QString::fromStdString(MalformedPath()));
    // Null data or a negative size writes an empty file.
    const qint64 length = data ? std::clamp(size, 0, kMaxMalformedBytes) : 0;
    // QSaveFile replaces the old file only at commit(), so a failed write leaves the earlier
    // message in place.
    if (mTempFolder.empty() || !file.open(QIODevice::WriteOnly) || file.write(data, length) != length
        || !file.commit()) {
        GlobalDebug("***** cannot write ", MalformedPath().c_str(), 1);
        return false;
    }
    return true;
}

QByteArray CServerMessages::TownMessage(int type, const std::vector<SOrt> &towns)
{
    return TownMessage(type, towns, static_cast<int>(towns.size()));
}

QByteArray CServerMessages::TownMessage(int type, const std::vector<SOrt> &towns, int count)
{
    QByteArray out("IMSG", 4);
    AppendInt32(out, uint32_t(type));
    AppendInt32(out, uint32_t(count));
    for (const SOrt &town : towns) {
        AppendInt32(out, uint32_t(town.mFirst));
        AppendFloat(out, town.mLongitude);
        AppendFloat(out, town.mLatitude);
        AppendFloat(out, town.mHeight);
        AppendInt32(out, town.mPopulation);
        // The length comes from mName and not from mNameLength, so the record matches its name
        // bytes even when that field was not set.
        AppendInt32(out, uint32_t(town.mName.size()));
        AppendInt32(out, uint32_t(town.mId));
        out.append(town.mCountry, 2);
        out.append(char(town.mCapital));
        out.append(char(town.mSpare));
        out.append(town.mName.data(), int(town.mName.size()));
    }
    return out;
}
