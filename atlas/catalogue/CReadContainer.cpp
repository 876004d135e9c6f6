/*
 * Builds an in-memory index of a packed file and delivers its entries by name. OpenContainer has
 * readIndex parse the records and fill a set of pointers into the record vector; SearchFile looks
 * names up in that set, and every entry read starts there. GetFile combines OpenFileRead, one read
 * and CloseFile on the shared m_file stream, while OpenFileReadC opens a stream of its own and so
 * works alongside it. Because the set points into the vector, the records must not move or be
 * renamed while they are indexed.
 */
#include "CReadContainer.h"

#include "CFileIO.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace {

constexpr int HeaderSize = 104;
constexpr int CountOffset = 92;
constexpr int RecordFixedSize = 28;

// Assembles the value least significant byte first, so the bytes 78 56 34 12 give 0x12345678
// whatever the host's byte order or the pointer's alignment. The casts come before the shifts
// because a byte shifted left by 24 as a signed int could overflow.
uint32_t readUInt32(const unsigned char *p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

int32_t readInt32(const unsigned char *p)
{
    return int32_t(readUInt32(p));
}

uint16_t readUInt16(const unsigned char *p)
{
    return uint16_t(p[0] | p[1] << 8);
}

// Tests plain character ranges instead of asking the locale, so the bytes of UTF-8 sequences stay
// as they are and stored names and lookup keys are folded alike.
void upperAscii(char *text, size_t length)
{
    for (char *end = text + length; text != end; ++text) {
        if (*text >= 'a' && *text <= 'z')
            *text = char(*text - 'a' + 'A');
    }
}

bool readBlock(std::ifstream &file, void *target, std::streamsize count)
{
    file.read(static_cast<char *>(target), count);
    // A short read at the end of the file counts as failure.
    return file.gcount() == count;
}

// Size of the file behind the stream, -1 when it cannot be told. Leaves the stream at 0.
int64_t streamSize(std::ifstream &file)
{
    file.seekg(0, std::ios::end);
    const std::streamoff end = file.tellg();
    file.seekg(0, std::ios::beg);
    return file ? int64_t(end) : -1;
}

// The sum is formed in 64 bits: an offset and a size of 2000000000 each would overflow a 32-bit
// int. An entry that ends exactly at the end of the file is inside.
bool entryInside(const SFsrcRecord &record, int64_t fileSize)
{
    return record.offset >= 0 && record.size >= 0
        && int64_t(record.offset) + int64_t(record.size) <= fileSize;
}

// A name that, appended to a folder, stays inside it.
bool isPlainName(const char *name)
{
    return std::strchr(name, '/') == nullptr && std::strchr(name, '\\') == nullptr
        && std::strstr(name, "..") == nullptr;
}

} // namespace

CReadContainer::~CReadContainer()
{
    CloseFile();
}

bool CReadContainer::OpenContainer(const char *path)
{
    if (!path)
        return false;
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open())
        return false;

    // The old index has to go before readIndex resizes the vector its set points into.
    CloseContainer();
    m_path = path;
    if (!readIndex(file)) {
        CloseContainer();
        return false;
    }
    m_hasIndex = true;
    return true;
}

bool CReadContainer::readIndex(std::ifstream &file)
{
    const int64_t fileSize = streamSize(file);
    // This also catches the -1 of a size that could not be told.
    if (fileSize < HeaderSize)
        return false;

    unsigned char header[HeaderSize];
    if (!readBlock(file, header, HeaderSize))
        return false;
    const int32_t count = readInt32(header + CountOffset);
    // Every record takes at least its fixed part, so the file bounds the count before
    // anything is allocated for it.
    if (count < 0 || count > (fileSize - HeaderSize) / RecordFixedSize)
        return false;

    m_records.resize(size_t(count));
    for (SFsrcRecord &record : m_records) {
        unsigned char fixed[RecordFixedSize];
        if (!readBlock(file, fixed, RecordFixedSize))
            return false;
        record.word0 = readUInt32(fixed);
        record.length = readUInt16(fixed + 4);
        record.offset = readInt32(fixed + 8);
        record.word12 = readUInt32(fixed + 12);
        record.size = readInt32(fixed + 16);
        record.word20 = readUInt32(fixed + 20);
        record.word24 = readUInt32(fixed + 24);
        // The length covers the whole record, fixed part included: 40 means that a 12-byte name
        // follows, 28 an empty name. A smaller value would take the subtraction below under zero
        // and ask for a huge string.
        if (record.length < RecordFixedSize)
            return false;
        record.name.resize(record.length - RecordFixedSize);
        if (!readBlock(file, &record.name[0], std::streamsize(record.name.size())))
            return false;
        upperAscii(&record.name[0], record.name.size());
    }

    // The array is complete, so pointers into it stay valid. The first record of a name
    // wins; an entry outside the file is kept in the list but never delivered.
    for (const SFsrcRecord &record : m_records) {
        if (entryInside(record, fileSize))
            m_index.insert(SFsrcRecordPtr(&record));
    }
    return true;
}

void CReadContainer::CloseContainer()
{
    // The set goes first, as its elements point into the records.
    m_index.clear();
    m_records.clear();
    m_records.shrink_to_fit();
    m_path.clear();
    m_hasIndex = false;
}

const SFsrcRecord *CReadContainer::SearchFile(const char *name) const
{
    if (!m_hasIndex || !name)
        return nullptr;
    const std::unique_ptr<char[]> upper(CFileIO::NewString(name));
    MakeUpperString(upper.get());
    // A temporary record serves only as the search key; its name is upper-cased because readIndex
    // stored the names that way.
    SFsrcRecord key;
    key.name = upper.get();
    const auto it = m_index.find(SFsrcRecordPtr(&key));
    return it == m_index.end() ? nullptr : it->record();
}

bool CReadContainer::FileExists(const char *name) const
{
    return SearchFile(name) != nullptr;
}

int CReadContainer::GetOffset(const char *name) const
{
    const SFsrcRecord *record = SearchFile(name);
    return record ? record->offset : -1;
}

bool CReadContainer::OpenFileRead(const char *name, int *size)
{
    // An unknown name returns before size is touched; the failures further down set it to 0.
    const SFsrcRecord *record = SearchFile(name);
    if (!record)
        return false;
    // A stream already open belongs to an earlier read. It keeps its position and this call fails.
    if (!m_file.is_open()) {
        m_file.open(m_path, std::ios::binary);
        // The file may have changed since its index was read.
        if (m_file.is_open() && entryInside(*record, streamSize(m_file))
            && m_file.seekg(record->offset, std::ios::beg)) {
            if (size)
                *size = record->size;
            return true;
        }
        CloseFile();
    }
    if (size)
        *size = 0;
    return false;
}

void CReadContainer::CloseFile()
{
    if (m_file.is_open()) {
        m_file.sync();
        m_file.close();
    }
}

char *CReadContainer::GetFile(const char *name, char *buffer, int *size)
{
    const SFsrcRecord *record = SearchFile(name);
    if (!record)
        return nullptr;
    int entrySize = 0;
    if (!OpenFileRead(name, &entrySize)) {
        if (size)
            *size = 0;
        return nullptr;
    }

    std::unique_ptr<char[]> owned;
    if (!buffer) {
        // An entry of size 0 still gets a non-null array, so null keeps meaning failure.
        owned.reset(new char[size_t(entrySize)]);
        buffer = owned.get();
    }
    const bool complete = readBlock(m_file, buffer, entrySize);
    // Closed before the result is judged, so that a failed read also leaves the stream free for
    // the next entry.
    CloseFile();
    if (!complete) {
        if (size)
            *size = 0;
        return nullptr;
    }
    if (size)
        *size = entrySize;
    // Hands a new array over to the caller; when the caller supplied the buffer, nothing is owned
    // and this does nothing.
    owned.release();
    return buffer;
}

FILE *CReadContainer::OpenFileReadC(const char *name, int *size)
{
    const SFsrcRecord *record = SearchFile(name);
    if (!record)
        return nullptr;
    FILE *stream = std::fopen(m_path.c_str(), "rb");
    if (!stream || std::fseek(stream, record->offset, SEEK_SET) != 0) {
        if (stream)
            std::fclose(stream);
        if (size)
            *size = 0;
        return nullptr;
    }
    // The caller needs this to know where to stop, since the stream runs on past the entry to the
    // end of the container.
    if (size)
        *size = record->size;
    return stream;
}

bool CReadContainer::ExtractFile(const char *name, const char *folder)
{
    // Checked first because the name becomes part of the output path, in the caller's spelling
    // even though the lookup ignores case.
    if (!name || !isPlainName(name))
        return false;
    int size = 0;
    const std::unique_ptr<char[]> data(GetFile(name, nullptr, &size));
    if (!data) {
        std::printf("***** file %s not found in container %s\n", name, m_path.c_str());
        return false;
    }
    const std::string target = folder ? std::string(folder) + "/" + name : std::string(name);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (out.is_open())
        out.write(data.get(), size);
    // The result tells that the entry was read; an output file that cannot be opened does not
    // change it.
    return true;
}

void CReadContainer::ContainerInfo() const
{
    std::printf("*** Container Info ***\n");
    if (!m_hasIndex) {
        std::printf("  Container is empty!\n");
        return;
    }
    std::printf("  Name : %s\n", m_path.c_str());
    std::printf("  Records : %d\n", GetNumRecords());
    for (const SFsrcRecord &record : m_records) {
        std::fwrite(record.name.data(), 1, record.name.size(), stdout);
        std::printf(" Size=%d Offs=%d\n", record.size, record.offset);
    }
}

char *CReadContainer::ReadFile(const char *path, int *size)
{
    // A local length lets the caller pass a null size.
    int length = 0;
    char *data = CFileIO::ReadFile(path, &length);
    if (size)
        *size = data ? length : 0;
    return data;
}

void CReadContainer::MakeUpperString(char *text) const
{
    if (text)
        upperAscii(text, std::strlen(text));
}
