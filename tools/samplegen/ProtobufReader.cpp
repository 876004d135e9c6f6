/*
 * Walks a byte range with one cursor. A caller loops on readKey() and then reads or skips the
 * value by its wire type, since the cursor must stand on a key again for the next round. Lengths
 * are compared with the bytes left before the cursor moves over a value.
 */
#include "ProtobufReader.h"

// Only pointers into the data are kept, so the array must outlive this reader and its nested
// readers, unchanged.
ProtobufReader::ProtobufReader(const QByteArray &data)
    : ProtobufReader(data.constData(), data.constData() + data.size())
{
}

ProtobufReader::ProtobufReader(const char *begin, const char *end)
    : mBegin(begin), mPos(begin), mEnd(end)
{
}

// Each byte gives seven bits, lowest group first, and its high bit says that more follow: AC 02
// gives 0x2c + (2 << 7) = 300.
quint64 ProtobufReader::readVarint()
{
    quint64 value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        if (mPos >= mEnd) {
            mFailed = true;
            return 0;
        }
        const quint8 byte = static_cast<quint8>(*mPos++);
        value |= quint64(byte & 0x7f) << shift;
        if (!(byte & 0x80))
            return value;
    }
    mFailed = true; // more than ten bytes: not a varint
    return 0;
}

qint64 ProtobufReader::readSignedVarint()
{
    // The low bit carries the sign: raw 3 gives 1 ^ -1 = -2, raw 4 gives 2.
    const quint64 raw = readVarint();
    return static_cast<qint64>(raw >> 1) ^ -static_cast<qint64>(raw & 1);
}

QByteArray ProtobufReader::readBytes()
{
    const quint64 length = readVarint();
    if (mFailed || length > quint64(mEnd - mPos)) {
        mFailed = true;
        return QByteArray();
    }
    QByteArray bytes(mPos, static_cast<int>(length));
    mPos += length;
    return bytes;
}

bool ProtobufReader::readKey(int *field, int *wireType)
{
    // A regular end returns false without setting the error flag, so failed() tells it from
    // damaged data. Key 0x12 gives field 2, wire type 2.
    if (atEnd())
        return false;
    const quint64 key = readVarint();
    if (mFailed)
        return false;
    *field = static_cast<int>(key >> 3);
    *wireType = static_cast<int>(key & 7);
    return true;
}

void ProtobufReader::skip(int wireType)
{
    qint64 size = 0;
    switch (wireType) {
    case Varint:
        readVarint();
        return;
    case Fixed64:
        size = 8;
        break;
    case Fixed32:
        size = 4;
        break;
    case LengthDelimited: {
        const quint64 length = readVarint();
        if (mFailed || length > quint64(mEnd - mPos)) {
            mFailed = true;
            return;
        }
        size = static_cast<qint64>(length);
        break;
    }
    default: // groups and unknown types cannot be skipped safely
        mFailed = true;
        return;
    }
    if (size > mEnd - mPos) {
        mFailed = true;
        return;
    }
    mPos += size;
}

// The nested reader works on the same memory with its own error flag; a failure inside it does not
// reach this reader, so callers check both.
ProtobufReader ProtobufReader::readMessage()
{
    const quint64 length = readVarint();
    if (mFailed || length > quint64(mEnd - mPos)) {
        mFailed = true;
        ProtobufReader empty(mEnd, mEnd);
        empty.mFailed = true;
        return empty;
    }
    ProtobufReader message(mPos, mPos + length);
    mPos += length;
    return message;
}
