#include "SFsrcRecordPtr.h"

#include "SFsrcRecord.h"

// std::char_traits<char> compares as unsigned char, and std::string orders a proper
// prefix first: exactly the order of the name index.
bool SFsrcRecordPtr::operator<(const SFsrcRecordPtr &other) const
{
    return m_record->name < other.m_record->name;
}

bool SFsrcRecordPtr::operator==(const SFsrcRecordPtr &other) const
{
    return m_record->name == other.m_record->name;
}
