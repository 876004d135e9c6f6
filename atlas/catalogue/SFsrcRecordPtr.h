#pragma once

struct SFsrcRecord;

// Non-owning handle of an index record, ordered by the record's name so that a set of
// handles is the container's name index.
class SFsrcRecordPtr
{
public:
    explicit SFsrcRecordPtr(const SFsrcRecord *record = nullptr) : m_record(record) {}

    const SFsrcRecord *record() const { return m_record; }

    // Byte by byte as unsigned bytes; on an equal common part the shorter name is first.
    bool operator<(const SFsrcRecordPtr &other) const;
    // Same length and same bytes.
    bool operator==(const SFsrcRecordPtr &other) const;

private:
    const SFsrcRecord *m_record;
};
