#include "CFilePackage.h"

#include "CFileIO.h"
#include "TraceHooks.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ios>
#include <memory>
#include <sstream>
#include <sys/stat.h>
#include <vector>

namespace {

const uint64_t kMaxEnd = INT32_MAX; // offsets and sizes are stored as 32-bit ints

// A field of the index as an unsigned decimal number that fits the 32-bit offsets.
bool readNumber(const std::string &field, uint64_t *value)
{
    std::istringstream in(field);
    in >> *value;
    return !in.fail() && *value <= kMaxEnd;
}

// Taken in 64 bits: a data file near 2 GiB must not look small.
uint64_t dataFileSize(const std::string &path)
{
    struct stat info;
    if (::stat(path.c_str(), &info) != 0 || info.st_size < 0)
        return 0;
    return static_cast<uint64_t>(info.st_size);
}

// The tab-separated index has no escapes, so these would break a line apart.
bool isStorableName(const char *name)
{
    return name && !std::strpbrk(name, "\t\r\n");
}

} // namespace

bool CFilePackage::Init(const char *indexPath, bool reset)
{
    GlobalEnter("CFilePackage::Init START", TRACE_FILES);
    GlobalDebugT<int>("Reset=", reset ? 1 : 0, TRACE_FILES);

    mEntries.clear();
    mIndexPath = indexPath ? indexPath : "";
    mDataPath.clear();
    if (indexPath) {
        std::unique_ptr<char[]> dataPath(CFileIO::ReplaceApp(indexPath, ".dat"));
        mDataPath = dataPath ? dataPath.get() : "";
    }

    bool ok = true;
    if (reset) {
        std::remove(mIndexPath.c_str());
        std::remove(mDataPath.c_str());
    } else {
        ok = LoadIndex();
    }
    GlobalLeave("CFilePackage::Init OK", TRACE_FILES);
    return ok;
}

bool CFilePackage::LoadIndex()
{
    CFileIO index;
    if (mIndexPath.empty() || !index.OpenFileRead(mIndexPath.c_str(), std::ios::binary))
        return false;
    std::vector<std::string> fields;
    // A last line without its line feed is not taken: it may be a cut-off write.
    while (index.ReadSplitLine(&fields, '\t')) {
        uint64_t offset = 0;
        uint64_t size = 0;
        if (fields.size() < 3 || !readNumber(fields[1], &offset) || !readNumber(fields[2], &size)
            || offset + size > kMaxEnd) {
            GlobalDebug("***** CFilePackage::Init skipped line of", mIndexPath.c_str(), TRACE_FILES);
            continue;
        }
        SFilePackageElem elem;
        elem.name = fields[0];
        elem.offset = static_cast<int>(offset);
        elem.size = static_cast<int>(size);
        GlobalDebugT<std::string>("File:", elem.name, TRACE_FILES);
        GlobalDebugT<int>("Offs:", elem.offset, TRACE_FILES);
        GlobalDebugT<int>("Size:", elem.size, TRACE_FILES);
        mEntries.insert(elem); // the first entry of a name stays
    }
    index.CloseFile();
    return true;
}

bool CFilePackage::Get(SFilePackageElem *elem) const
{
    GlobalEnter("CFilePackage::Get START", TRACE_FILES);
    bool found = false;
    if (elem) {
        const auto it = mEntries.find(elem->name);
        if (it != mEntries.end()) {
            GlobalDebugT<int>("Offs1=", it->offset, TRACE_FILES);
            GlobalDebugT<int>("Size1=", it->size, TRACE_FILES);
            *elem = *it;
            GlobalDebugT<int>("Offs2=", elem->offset, TRACE_FILES);
            GlobalDebugT<int>("Size2=", elem->size, TRACE_FILES);
            found = true;
        }
    }
    GlobalLeave("CFilePackage::Get OK", TRACE_FILES);
    return found;
}

int CFilePackage::Add(const char *name, const void *data, unsigned size)
{
    GlobalEnter("CFilePackage::Add START", TRACE_FILES);
    const uint64_t offset = dataFileSize(mDataPath);
    GlobalDebugT<unsigned long>("Offset=", static_cast<unsigned long>(offset), TRACE_FILES);
    GlobalDebugT<unsigned long>("Size=", size, TRACE_FILES);

    int result = -1;
    if (!isStorableName(name)) {
        GlobalDebug("***** CFilePackage::Add name holds a tab or line break", TRACE_FILES);
    } else if (offset + size > kMaxEnd) {
        GlobalDebug("***** CFilePackage::Add package would pass 2 GiB", TRACE_FILES);
    } else if ((size > 0 && !data) || mDataPath.empty()) {
        GlobalDebug("***** CFilePackage::Add without data or package", TRACE_FILES);
    } else {
        std::ostringstream line;
        line << name << '\t' << offset << '\t' << size << '\n';
        const std::string text = line.str();
        // Bytes first: an index line must never point at bytes that are not there.
        CFileIO file;
        if (!file.AppendData(mDataPath.c_str(), size > 0 ? data : "", static_cast<int>(size))) {
            GlobalDebug("***** CFilePackage::Add cannot write", mDataPath.c_str(), TRACE_FILES);
        } else if (!file.AppendData(mIndexPath.c_str(), text.data(), static_cast<int>(text.size()))) {
            GlobalDebug("***** CFilePackage::Add cannot write", mIndexPath.c_str(), TRACE_FILES);
        } else {
            SFilePackageElem elem;
            elem.name = name;
            elem.offset = static_cast<int>(offset);
            elem.size = static_cast<int>(size);
            mEntries.insert(elem); // a name added again keeps its first entry
            result = elem.offset;
        }
    }
    GlobalLeave("CFilePackage::Add OK", TRACE_FILES);
    return result;
}
