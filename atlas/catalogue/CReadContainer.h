#pragma once

#include "SFsrcRecord.h"
#include "SFsrcRecordPtr.h"

#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

// Reader of a packed file container: a 104-byte header, an index of named records and
// the entries' bytes stored plain. The index is read once at open; every entry read opens
// the file, seeks to the entry and closes it again, so only the index stays in memory.
//
// Names are NUL-terminated UTF-8 byte strings; lookups ignore the case of ASCII letters
// and match all other bytes exactly. A damaged index (truncated, impossible count or
// record length) refuses the whole container; an entry whose bytes do not lie inside the
// file is never delivered.
class CReadContainer
{
public:
    CReadContainer() = default;
    ~CReadContainer();
    CReadContainer(const CReadContainer &) = delete;
    CReadContainer &operator=(const CReadContainer &) = delete;

    // Reads header and index. False when the file cannot be opened (the index held before
    // stays) or its index is damaged (nothing is held afterwards).
    bool OpenContainer(const char *path);
    void CloseContainer();

    const SFsrcRecord *SearchFile(const char *name) const;
    bool FileExists(const char *name) const;
    // The entry's data offset, -1 for an unknown name.
    int GetOffset(const char *name) const;

    // Opens the container's own file stream at the entry. The stream stays open until
    // CloseFile(); while it is open no other entry can be read.
    bool OpenFileRead(const char *name, int *size);
    void CloseFile();

    // Reads a whole entry into `buffer` (which must hold the entry) or, when `buffer` is
    // null, into a new array the caller releases with delete[]. Null for an unknown name
    // (size untouched) or when the entry cannot be read (size 0).
    char *GetFile(const char *name, char *buffer, int *size);

    // A new stdio stream on the container file positioned at the entry; the caller reads
    // `size` bytes and closes it.
    FILE *OpenFileReadC(const char *name, int *size);

    // Diagnostics: writes one entry to folder + "/" + name (or to name when folder is
    // null). Names holding "/", "\\" or ".." are refused, so nothing lands outside the
    // folder. True when the entry exists.
    bool ExtractFile(const char *name, const char *folder);
    // Prints the index to standard output.
    void ContainerInfo() const;

    // Reads an ordinary file whole into a new array (delete[]); null with size 0 when it
    // cannot be read.
    static char *ReadFile(const char *path, int *size);

    // Upper-cases the ASCII letters of a NUL-terminated string in place, the rule by
    // which stored names are kept.
    void MakeUpperString(char *text) const;

    bool IsOpen() const { return m_hasIndex; }
    const std::string &GetContainerPath() const { return m_path; }
    // Every index record in file order, names that occur twice included.
    const std::vector<SFsrcRecord> &GetRecords() const { return m_records; }
    int GetNumRecords() const { return int(m_records.size()); }

private:
    bool readIndex(std::ifstream &file);

    std::vector<SFsrcRecord> m_records;
    std::set<SFsrcRecordPtr> m_index;   // one element per distinct deliverable name
    std::string m_path;
    bool m_hasIndex = false;
    std::ifstream m_file;
};
