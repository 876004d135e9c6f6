/*
 * Keeps named byte blocks in one data file and finds them through an index of fixed-size entries,
 * mirrored in mEntries. Init loads and checks the index and may then cut both files to the bound;
 * AddFile appends the bytes, then the index entry, then the list element. The readers turn an
 * index or a raw offset into a byte range, check it against the data file's present length and
 * open that file anew. Public indexes are positions in mEntries, so whatever drops entries
 * (KeepNewest, or AddFile after the data file shrank) shifts those behind them.
 */
#include "CFileCache.h"

#include "CDataRectMove.h"
#include "CException.h"
#include "CFileIO.h"
#include "CGraflibJpeg.h"
#include "CGraflibTga.h"
#include "NAppendFile.h"
#include "TraceHooks.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <sstream>

namespace {

constexpr int kTraceLevel = 2;
// Limits the heights buffer to 2 * 8192 * 8192 bytes, 128 MiB, whatever a damaged header claims.
constexpr int kMaxProfileSide = 8192;

// Each byte is widened to unsigned before its shift, so the top byte never shifts into a sign bit.
// Bytes 1, 2, 0, 0 give 1 + 2 * 256 = 513.
int32_t Le32(const unsigned char *b)
{
    return int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
}

void PutLe32(unsigned char *b, int32_t value)
{
    const auto u = uint32_t(value);
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<unsigned char>(u >> (8 * i));
}

void Trace(const std::stringstream &line)
{
    GlobalDebug(line, kTraceLevel);
}

// Run first by the decoders, so each early return leaves an empty image. The old pixel pointer is
// overwritten, not freed: pass an image that no longer owns pixels.
void NoPixels(CDataRect *image)
{
    image->mData = nullptr;
    image->mWidth = 0;
    image->mHeight = 0;
    image->mBits = 0;
}

} // namespace

bool CFileCache::Init(const char *indexPath)
{
    mIndexPath = indexPath ? indexPath : "";
    mDataPath = CFileIO::ReplaceAppStr(mIndexPath, "dat");
    LoadIndex();
    mInitialised = true;
    // Has to follow LoadIndex: the cut picks from the loaded entries, and with an empty list it
    // would keep nothing.
    KeepBound();
    std::stringstream line;
    line << "CFileCache::Init ok: " << mIndexPath << "\n            Cache-Elements:" << mEntries.size();
    Trace(line);
    return true;
}

void CFileCache::LoadIndex()
{
    mEntries.clear();
    mDropped = 0;
    const int64_t indexLength = NAppendFile::RegularFileSize(mIndexPath);
    std::FILE *index = indexLength > 0 ? std::fopen(mIndexPath.c_str(), "rb") : nullptr;
    if (!index)
        return;
    // An absent data file counts as length 0, which makes every entry fail the range check below.
    const int64_t dataLength = std::max<int64_t>(NAppendFile::RegularFileSize(mDataPath), 0);
    // Start and end of the bytes of every entry kept so far.
    std::map<int64_t, int64_t> taken;
    unsigned char bytes[kEntrySize];
    // Whole entries only: a torn one at the end is left out.
    for (int number = 0; std::fread(bytes, kEntrySize, 1, index) == 1; ++number) {
        const char *name = reinterpret_cast<const char *>(bytes + 8);
        // strnlen stops at the end of the field, so a name without a terminator comes out 256 long
        // and fails the length check below.
        SEntry entry{Le32(bytes), Le32(bytes + 4), std::string(name, strnlen(name, kNameSize))};
        // The sum is taken in 64 bits because two int32 values can pass INT32_MAX together.
        const int64_t start = entry.offset;
        const int64_t end = start + entry.size;
        // A name that fills its field without its terminator was never written by us.
        bool sound = start >= 0 && entry.size > 0 && end <= dataLength && entry.name.size() < size_t(kNameSize);
        if (sound) {
            // Kept ranges never overlap, so only the two neighbours need checking. With 0-100 and
            // 200-300 taken, 100-200 fits exactly, while 150-250 is refused because the next range
            // starts before its end.
            const auto next = taken.lower_bound(start);
            sound = (next == taken.end() || next->first >= end)
                    && (next == taken.begin() || std::prev(next)->second <= start);
        }
        if (!sound) {
            ++mDropped;
            std::stringstream line;
            line << "***** CFileCache::Init: entry " << number << " (" << entry.name << ", offset " << entry.offset
                 << ", size " << entry.size << ") is damaged and left out";
            Trace(line);
            continue;
        }
        taken.emplace(start, end);
        mEntries.push_back(std::move(entry));
    }
    std::fclose(index);
    // The remainder reveals a torn tail that the loop never saw: 600 bytes hold two entries (528
    // bytes) and 72 left over.
    if (mDropped > 0 || indexLength % kEntrySize != 0)
        RewriteIndex();
}

void CFileCache::SetMaxBytes(int64_t bytes)
{
    mMaxBytes = bytes;
    // Before Init there are no paths or entries to work on; Init applies the stored bound itself.
    if (mInitialised)
        KeepBound();
}

void CFileCache::KeepBound()
{
    // The division comes first so that a huge bound cannot overflow. A bound of 1 GiB keeps at
    // most 768 MiB.
    if (mMaxBytes > 0 && NAppendFile::RegularFileSize(mDataPath) > mMaxBytes && !KeepNewest(mMaxBytes / 4 * 3))
        GlobalDebug("***** CFileCache above its bound and not cut: ", mDataPath.c_str(), kTraceLevel);
}

bool CFileCache::KeepNewest(int64_t bytes)
{
    // The newest document was added last.
    size_t first = mEntries.size();
    int64_t total = 0;
    // Walks back from the newest entry and stops at the first that does not fit, even if an older,
    // smaller one would. With sizes 10, 50, 30, 40 and room for 85, the last two stay (70) and the
    // 10 is not tried.
    while (first > 0 && total + mEntries[first - 1].size <= bytes)
        total += mEntries[--first].size;
    std::vector<SEntry> kept(mEntries.begin() + std::ptrdiff_t(first), mEntries.end());
    std::vector<NAppendFile::SRange> ranges;
    for (const SEntry &entry : kept)
        ranges.push_back({entry.offset, entry.size});
    const std::string fresh = mDataPath + ".new";
    std::vector<int64_t> starts;
    if (!NAppendFile::CopyRanges(mDataPath, fresh, ranges, 0, &starts))
        return false;
    // The index goes first: a crash between the steps leaves an empty cache, never entries
    // that point into the other data file.
    if ((std::remove(mIndexPath.c_str()) != 0 && !NAppendFile::Missing(mIndexPath))
        || std::rename(fresh.c_str(), mDataPath.c_str()) != 0) {
        std::remove(fresh.c_str());
        // If the index is gone but the new data file did not get into place, the cache on disk is
        // empty, and the list must say the same. If the index is still there, the old pair of
        // files is intact and the list stays valid.
        if (NAppendFile::Missing(mIndexPath))
            mEntries.clear();
        return false;
    }
    // `starts` is matched to `kept` by position, the order in which `ranges` was filled.
    for (size_t i = 0; i < kept.size(); ++i)
        kept[i].offset = int32_t(starts[i]);
    mEntries = std::move(kept);
    if (!RewriteIndex()) {
        // The old index is already removed and the data file replaced, so without a new index no
        // entry may stay in memory either.
        mEntries.clear();
        return false;
    }
    return true;
}

void CFileCache::EncodeEntry(const SEntry &entry, unsigned char *bytes)
{
    // The zero fill supplies the terminator and clears the rest of the field; at most 255 name
    // bytes are copied over it.
    std::memset(bytes, 0, kEntrySize);
    PutLe32(bytes, entry.offset);
    PutLe32(bytes + 4, entry.size);
    std::memcpy(bytes + 8, entry.name.data(), std::min<size_t>(entry.name.size(), kNameSize - 1));
}

bool CFileCache::RewriteIndex() const
{
    // The new index replaces the old one only when it was written whole.
    const std::string fresh = mIndexPath + ".new";
    std::FILE *file = std::fopen(fresh.c_str(), "wb");
    if (!file)
        return false;
    bool written = true;
    unsigned char bytes[kEntrySize];
    for (const SEntry &entry : mEntries) {
        EncodeEntry(entry, bytes);
        written = written && std::fwrite(bytes, kEntrySize, 1, file) == 1;
    }
    // fclose flushes the buffer and can be the first call to report a full disk. It stands before
    // `written` so that the file is closed even after a failed write.
    written = std::fclose(file) == 0 && written;
    if (!written || std::rename(fresh.c_str(), mIndexPath.c_str()) != 0) {
        std::remove(fresh.c_str());
        GlobalDebug("***** CFileCache: the index could not be written again: ", mIndexPath.c_str(), kTraceLevel);
        return false;
    }
    return true;
}

// AddFile, HasFile and GetFile throw through this before Init. GetFri, GetBytes and GetJpegFile do
// not call it; they find an empty list and refuse the index.
void CFileCache::RequireInit() const
{
    if (!mInitialised)
        throw CException(3, "CFileCache::AddFile");
}

int CFileCache::AddFile(const char *path)
{
    RequireInit();
    int size = 0;
    char *data = path ? CFileIO::ReadFile(path, &size) : nullptr;
    if (!data)
        return -1;
    // The whole path becomes the entry's name, so a path of 256 characters or more is refused
    // there although the file was read.
    const int index = AddFile(path, data, size);
    delete[] data;
    return index;
}

// Names are not checked for duplicates: a second document under the same name gets its own entry,
// while HasFile goes on answering the first.
int CFileCache::AddFile(const char *name, const void *data, int size)
{
    RequireInit();
    if (!name || std::strlen(name) >= size_t(kNameSize) || size <= 0 || !data)
        return -1;
    std::stringstream line;
    line << "CFileCache::AddFile File=" << name << " Size=" << size << "\n            CacheFileData=" << mDataPath
         << "\n            CacheFileIndex=" << mIndexPath;
    Trace(line);

    // A data file cut or removed behind our back: the entries past its end are gone, and the
    // new bytes must not be read later as theirs.
    int64_t offset = std::max<int64_t>(NAppendFile::RegularFileSize(mDataPath), 0);
    // Judged by the entry's end, so one that was cut halfway goes too. With 1000 bytes left,
    // offset 800 and size 200 stays, offset 900 and size 200 goes.
    const auto lost = std::remove_if(mEntries.begin(), mEntries.end(),
                                     [offset](const SEntry &e) { return int64_t(e.offset) + e.size > offset; });
    if (lost != mEntries.end()) {
        mEntries.erase(lost, mEntries.end());
        RewriteIndex();
    }
    // Entries store their offset as int32, so the file's end has to stay within that range.
    if (offset + size > INT32_MAX) {
        GlobalDebug("***** CFileCache::AddFile: the data file would pass 2 GiB", kTraceLevel);
        return -1;
    }
    // A torn entry at the end of the index would shift every entry after it.
    const int64_t indexLength = NAppendFile::RegularFileSize(mIndexPath);
    if (indexLength > 0 && indexLength % kEntrySize != 0)
        NAppendFile::CutBack(mIndexPath, indexLength - indexLength % kEntrySize);

    // The bytes first, the entry after them: a failure leaves no entry pointing at
    // missing bytes.
    if (!NAppendFile::Append(mDataPath, data, size_t(size), &offset))
        return -1;
    SEntry entry{int32_t(offset), size, name};
    unsigned char bytes[kEntrySize];
    EncodeEntry(entry, bytes);
    int64_t indexEnd = 0;
    if (!NAppendFile::Append(mIndexPath, bytes, kEntrySize, &indexEnd)) {
        // Takes the bytes just added off again, since no entry will ever refer to them.
        NAppendFile::CutBack(mDataPath, offset);
        return -1;
    }
    // The list grows only after both files were written, so its order matches the index file's.
    mEntries.push_back(std::move(entry));
    return Count() - 1;
}

int CFileCache::HasFile(const char *name) const
{
    RequireInit();
    if (!name)
        return -1;
    for (size_t i = 0; i < mEntries.size(); ++i)
        if (mEntries[i].name == name)
            return int(i);
    return -1;
}

bool CFileCache::InsideDataFile(int64_t offset, int64_t size) const
{
    const int64_t length = NAppendFile::RegularFileSize(mDataPath);
    // Subtracting from the length avoids an overflow that offset + size could cause. With length
    // 100 and offset 90, size 10 passes and 11 fails; size 0 passes even at the very end.
    return offset >= 0 && size >= 0 && length >= 0 && offset <= length - size;
}

bool CFileCache::ReadData(int64_t offset, void *buffer, int64_t size) const
{
    if (!InsideDataFile(offset, size))
        return false;
    std::FILE *file = std::fopen(mDataPath.c_str(), "rb");
    if (!file)
        return false;
    // A short read counts as failure, so a buffer is never passed on partly filled.
    const bool ok = fseeko(file, offset, SEEK_SET) == 0 && std::fread(buffer, 1, size_t(size), file) == size_t(size);
    std::fclose(file);
    return ok;
}

char *CFileCache::GetFile(int index, int *size) const
{
    RequireInit();
    std::stringstream line;
    line << "CFileCache::GetFile Index=" << index << " cachesize=" << Count();
    Trace(line);
    *size = -1;
    if (index < 0 || index >= Count())
        return nullptr;
    const SEntry &entry = mEntries[index];
    std::stringstream where;
    where << "Filename=" << entry.name << " Index=" << entry.offset << " Size=" << entry.size;
    Trace(where);
    // The data file may have been cut since the index was read: no buffer for bytes that
    // are not there.
    if (!InsideDataFile(entry.offset, entry.size))
        return nullptr;
    // The extra byte holds a zero terminator, so text can be used as a C string; it is not counted
    // in the reported size.
    char *buffer = new char[size_t(entry.size) + 1];
    if (!ReadData(entry.offset, buffer, entry.size)) {
        delete[] buffer;
        return nullptr;
    }
    buffer[entry.size] = 0;
    *size = entry.size;
    return buffer;
}

void CFileCache::GetFri(int index, SFileReadInfo *info) const
{
    // A refused index leaves `info` untouched, so the caller should set it beforehand to tell the
    // cases apart.
    if (index < 0 || index >= Count())
        return;
    info->mFilePosition = unsigned(mEntries[index].offset);
    info->mFileSize = mEntries[index].size;
}

char *CFileCache::GetBytes(int index, int count) const
{
    if (index < 0 || index >= Count() || count < 0)
        return nullptr;
    const int size = std::min(count, mEntries[index].size);
    if (!InsideDataFile(mEntries[index].offset, size))
        return nullptr;
    // Unlike in GetFile, the spare byte is not set: the result is not zero-terminated.
    char *buffer = new char[size_t(size) + 1];
    if (!ReadData(mEntries[index].offset, buffer, size)) {
        delete[] buffer;
        return nullptr;
    }
    return buffer;
}

bool CFileCache::GetJpegFile(CDataRect *image, int index) const
{
    NoPixels(image);
    if (index < 0 || index >= Count())
        return false;
    // Listed entries have a size above 0, so the open-ended meaning of size 0 does not arise here.
    return GetJpegFileIndex(image, mEntries[index].offset, mEntries[index].size);
}

bool CFileCache::GetJpegFileIndex(CDataRect *image, int offset, int size) const
{
    NoPixels(image);
    const int64_t length = NAppendFile::RegularFileSize(mDataPath);
    // With size 0 only the start must lie inside the file; with a given size the whole block must.
    if (offset < 0 || size < 0 || length < 0 || offset >= length || (size > 0 && !InsideDataFile(offset, size))) {
        GlobalDebug("***** CFileCache::GetJpegFileIndex: no picture at ", std::to_string(offset).c_str(),
                    kTraceLevel);
        return false;
    }
    CGraflibJpeg decoder;
    SFileReadInfo info;
    info.mFilePosition = unsigned(offset);
    // Without a size the window runs to the end of the file: length 5000 and offset 1200 give 3800
    // bytes.
    info.mFileSize = size > 0 ? size : int(std::min<int64_t>(length - offset, INT32_MAX));
    if (!decoder.Read(mDataPath.c_str(), &info))
        return false;
    MovePixels(decoder, image);
    decoder.DeletePalette();
    return true;
}

bool CFileCache::GetTgaFileIndex(CDataRect *image, SFileReadInfo *info) const
{
    NoPixels(image);
    // InsideDataFile accepts an empty range, so a size of 0 needs its own test.
    if (!InsideDataFile(info->mFilePosition, info->mFileSize) || info->mFileSize <= 0) {
        GlobalDebug("***** CFileCache::GetTgaFileIndex: block outside the data file", kTraceLevel);
        return false;
    }
    CGraflibTga decoder;
    // The decoder gets a copy, so the caller's info stays as it was.
    SFileReadInfo window;
    window.mFilePosition = info->mFilePosition;
    window.mFileSize = info->mFileSize;
    if (!decoder.Read(mDataPath.c_str(), &window))
        return false;
    MovePixels(decoder, image);
    decoder.DeletePalette();
    return true;
}

bool CFileCache::GetProfileFileIndex(CDataRect *image, SFileReadInfo *info) const
{
    NoPixels(image);
    unsigned char header[12];
    if (!ReadData(info->mFilePosition, header, sizeof header)) {
        GlobalDebug("***** CFileCache::GetProfileFileIndex: no profile header in the data file", kTraceLevel);
        return false;
    }
    // The third header integer is skipped over and not checked.
    const int32_t width = Le32(header), height = Le32(header + 4);
    if (width <= 0 || height <= 0 || width > kMaxProfileSide || height > kMaxProfileSide) {
        std::stringstream line;
        line << "***** CFileCache::GetProfileFileIndex: profile of " << width << " x " << height << " refused";
        Trace(line);
        return false;
    }
    // Two bytes per height, multiplied in 64 bits. A profile of 256 x 128 has 65536 bytes, or
    // 65548 with its header.
    const int64_t bytes = 2 * int64_t(width) * height;
    // A differing size is only logged; the header's width and height decide how much is read.
    if (12 + bytes != info->mFileSize) {
        std::stringstream line;
        line << "***** Warning: TotalSize=" << 12 + bytes << " mFileSize=" << info->mFileSize;
        Trace(line);
    }
    // Tested before the allocation, so a header that promises too much costs no memory.
    if (!InsideDataFile(int64_t(info->mFilePosition) + 12, bytes)) {
        GlobalDebug("***** CFileCache::GetProfileFileIndex: the heights run past the data file", kTraceLevel);
        return false;
    }
    auto *heights = new unsigned char[size_t(bytes)];
    if (!ReadData(int64_t(info->mFilePosition) + 12, heights, bytes)) {
        delete[] heights;
        GlobalDebug("***** CFileCache::GetProfileFileIndex: the heights could not be read", kTraceLevel);
        return false;
    }
    // The buffer from new[] now belongs to the image. The heights keep the byte order they have in
    // the file.
    image->mData = heights;
    image->mWidth = width;
    image->mHeight = height;
    image->mBits = 16;
    return true;
}
