#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// Builds a packed file container: a 104-byte header, an index of named records and the
// entries' bytes stored plain behind it. All numbers are little-endian. Words the reader
// does not interpret are written as 0.
//
// Besides sound containers it can produce deliberately damaged ones, so the reader can be
// shown to refuse them.
class ContainerWriter
{
public:
    // Ways to damage a container; `record` selects the index record where it matters.
    enum class Damage {
        None,
        TruncatedHeader,       // the file ends inside the header
        TruncatedIndex,        // the file ends inside the record `record`
        NegativeCount,         // entry count -1
        CountTooLarge,         // count far beyond what the file can hold
        RecordLengthBelow28,   // length field of `record` is 27
        NegativeOffset,        // data offset of `record` is -1
        OffsetPastEnd,         // data offset of `record` lies behind the end of the file
        NegativeSize,          // data size of `record` is -1
        SizePastEnd,           // data of `record` runs one byte past the end of the file
    };

    static constexpr int HeaderSize = 104;
    static constexpr int CountOffset = 92;
    static constexpr int RecordFixedSize = 28;

    // Adds an entry; the name is stored byte for byte (UTF-8 by convention). False when the
    // name does not fit the 16-bit record length or the data would pass 2 GiB.
    bool addEntry(const QByteArray &name, const QByteArray &data);
    int entryCount() const { return m_entries.size(); }

    // Stores the data areas in reverse index order (the format does not tie them to it).
    void setReverseDataOrder(bool reverse) { m_reverseData = reverse; }

    // Offset of entry `index`'s data in the written file; -1 for no such entry.
    int dataOffset(int index) const;
    // Offset of index record `index` in the written file.
    int recordOffset(int index) const;

    QByteArray toBytes(Damage damage = Damage::None, int record = 0) const;
    bool writeFile(const QString &path, Damage damage = Damage::None, int record = 0) const;

private:
    struct Entry {
        QByteArray name;
        QByteArray data;
    };

    QVector<int> dataOffsets() const;

    QVector<Entry> m_entries;
    qint64 m_indexEnd = HeaderSize;
    qint64 m_dataBytes = 0;
    bool m_reverseData = false;
};
