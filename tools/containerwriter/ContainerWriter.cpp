/*
 * Collects named entries in memory and serialises them in one pass: header, index records, then
 * data. addEntry() keeps running totals of index and data bytes, from which the offsets are worked
 * out before anything is written. toBytes() first builds a sound container and then patches or
 * cuts it for the requested damage, so each damaged file differs from a good one in a single
 * respect. writeFile() puts that result on disk.
 */
#include "ContainerWriter.h"

#include <QSaveFile>
#include <QtEndian>

#include <limits>

namespace {

void putInt32(QByteArray &bytes, int pos, qint32 value)
{
    // Overwrites four bytes in place, so the array must already reach pos + 4. Taking a position
    // rather than a pointer keeps callers correct when an append reallocates the array.
    qToLittleEndian<qint32>(value, bytes.data() + pos);
}

void putUInt16(QByteArray &bytes, int pos, quint16 value)
{
    qToLittleEndian<quint16>(value, bytes.data() + pos);
}

// Field positions inside one index record.
constexpr int LengthField = 4;
constexpr int OffsetField = 8;
constexpr int SizeField = 16;

} // namespace

bool ContainerWriter::addEntry(const QByteArray &name, const QByteArray &data)
{
    // The longest name is 65535 - 28 = 65507 bytes, which keeps the quint16 cast in toBytes()
    // lossless.
    if (name.size() > std::numeric_limits<quint16>::max() - RecordFixedSize)
        return false;
    // Summed in 64 bits before anything is stored, so a refused entry changes nothing. A first
    // entry with a 5-byte name and 10 data bytes gives 104 + 28 + 5 + 0 + 10 = 147. The limit also
    // lets every offset fit an int.
    const qint64 fileSize = m_indexEnd + RecordFixedSize + name.size() + m_dataBytes + data.size();
    if (fileSize > std::numeric_limits<qint32>::max())
        return false;
    m_entries.append({name, data});
    m_indexEnd += RecordFixedSize + name.size();
    m_dataBytes += data.size();
    return true;
}

int ContainerWriter::recordOffset(int index) const
{
    // Records vary in length with their names, so the position is found by adding up those before
    // it. The index must not exceed the entry count.
    int offset = HeaderSize;
    for (int i = 0; i < index; ++i)
        offset += RecordFixedSize + m_entries.at(i).name.size();
    return offset;
}

int ContainerWriter::dataOffset(int index) const
{
    return dataOffsets().value(index, -1);
}

QVector<int> ContainerWriter::dataOffsets() const
{
    QVector<int> offsets(m_entries.size());
    int offset = m_indexEnd;
    for (int k = 0; k < m_entries.size(); ++k) {
        // k counts places in the file, i the entry stored there. With the index ending at 200 and
        // sizes 10 and 20, reverse order puts entry 1 at 200 and entry 0 at 220.
        const int i = m_reverseData ? m_entries.size() - 1 - k : k;
        offsets[i] = offset;
        offset += m_entries.at(i).data.size();
    }
    return offsets;
}

QByteArray ContainerWriter::toBytes(Damage damage, int record) const
{
    const QVector<int> offsets = dataOffsets();
    QByteArray bytes(HeaderSize, '\0');
    bytes.reserve(int(m_indexEnd + m_dataBytes));
    putInt32(bytes, CountOffset, m_entries.size());

    for (int i = 0; i < m_entries.size(); ++i) {
        const Entry &entry = m_entries.at(i);
        const int pos = bytes.size();
        bytes.append(RecordFixedSize, '\0');
        putUInt16(bytes, pos + LengthField, quint16(RecordFixedSize + entry.name.size()));
        putInt32(bytes, pos + OffsetField, offsets.at(i));
        putInt32(bytes, pos + SizeField, entry.data.size());
        bytes.append(entry.name);
    }
    // Must append in the same order that dataOffsets() assumed, or the offsets already written
    // point at the wrong data.
    if (m_reverseData) {
        for (int i = m_entries.size() - 1; i >= 0; --i)
            bytes.append(m_entries.at(i).data);
    } else {
        for (const Entry &entry : m_entries)
            bytes.append(entry.data);
    }

    const bool needsRecord = damage != Damage::None && damage != Damage::TruncatedHeader
        && damage != Damage::NegativeCount && damage != Damage::CountTooLarge;
    // An empty array marks a bad record number. It cannot be mistaken for a container, as even the
    // cut header leaves 100 bytes.
    if (needsRecord && (record < 0 || record >= m_entries.size()))
        return QByteArray();

    const int recordPos = needsRecord ? recordOffset(record) : 0;
    switch (damage) {
    case Damage::None:
        break;
    case Damage::TruncatedHeader:
        bytes.truncate(HeaderSize - 4);
        break;
    case Damage::TruncatedIndex:
        // The record's last byte is missing, whatever the length of its name.
        bytes.truncate(recordPos + RecordFixedSize + m_entries.at(record).name.size() - 1);
        break;
    case Damage::NegativeCount:
        putInt32(bytes, CountOffset, -1);
        break;
    case Damage::CountTooLarge:
        putInt32(bytes, CountOffset, std::numeric_limits<qint32>::max());
        break;
    case Damage::RecordLengthBelow28:
        putUInt16(bytes, recordPos + LengthField, RecordFixedSize - 1);
        break;
    case Damage::NegativeOffset:
        putInt32(bytes, recordPos + OffsetField, -1);
        break;
    case Damage::OffsetPastEnd:
        putInt32(bytes, recordPos + OffsetField, bytes.size() + 1);
        break;
    case Damage::NegativeSize:
        putInt32(bytes, recordPos + SizeField, -1);
        break;
    case Damage::SizePastEnd:
        // One byte more than what remains: in a 200-byte file with data at 150 the size becomes
        // 51, ending at 201.
        putInt32(bytes, recordPos + SizeField, bytes.size() - offsets.at(record) + 1);
        break;
    }
    return bytes;
}

bool ContainerWriter::writeFile(const QString &path, Damage damage, int record) const
{
    const QByteArray bytes = toBytes(damage, record);
    if (bytes.isEmpty())
        return false;
    // QSaveFile writes to a temporary file and replaces the target only on commit(), so a failed
    // write leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
