#include "CFileCache.h"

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
#include <sstream>

namespace {

constexpr int kTraceLevel = 2;
constexpr int kMaxProfileSide = 8192;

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

// Moves a decoder's pixels into the caller's image.
void TakePixels(CGraflib &decoder, CDataRect *image)
{
    image->mData = decoder.mData;
    image->mWidth = decoder.mWidth;
    image->mHeight = decoder.mHeight;
    image->mBits = decoder.mBits;
    decoder.mData = nullptr;
    if (decoder.mPalette) {
        delete[] decoder.mPalette;
        decoder.mPalette = nullptr;
    }
}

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
    mEntries.clear();
    if (std::FILE *index = std::fopen(mIndexPath.c_str(), "rb")) {
        unsigned char entry[kEntrySize];
        // Whole entries only: a torn one at the end is left out.
        while (std::fread(entry, kEntrySize, 1, index) == 1) {
            const char *name = reinterpret_cast<const char *>(entry + 8);
            mEntries.push_back({Le32(entry), Le32(entry + 4), std::string(name, strnlen(name, kNameSize))});
        }
        std::fclose(index);
    }
    mInitialised = true;
    std::stringstream line;
    line << "CFileCache::Init ok: " << mIndexPath << "\n            Cache-Elements:" << mEntries.size();
    Trace(line);
    return true;
}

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
    const int index = AddFile(path, data, size);
    delete[] data;
    return index;
}

int CFileCache::AddFile(const char *name, const void *data, int size)
{
    RequireInit();
    if (!name || std::strlen(name) >= size_t(kNameSize) || size < 0 || (size > 0 && !data))
        return -1;
    std::stringstream line;
    line << "CFileCache::AddFile File=" << name << " Size=" << size << "\n            CacheFileData=" << mDataPath
         << "\n            CacheFileIndex=" << mIndexPath;
    Trace(line);

    // The bytes first, the entry after them: a failure leaves no entry pointing at
    // missing bytes.
    int64_t offset = std::max<int64_t>(NAppendFile::RegularFileSize(mDataPath), 0);
    if (offset + size > INT32_MAX) {
        GlobalDebug("***** CFileCache::AddFile: the data file would pass 2 GiB", kTraceLevel);
        return -1;
    }
    if (size > 0 && !NAppendFile::Append(mDataPath, data, size_t(size), &offset))
        return -1;
    unsigned char entry[kEntrySize] = {};
    PutLe32(entry, int32_t(offset));
    PutLe32(entry + 4, size);
    std::memcpy(entry + 8, name, std::strlen(name));
    int64_t indexLength = 0;
    if (!NAppendFile::Append(mIndexPath, entry, kEntrySize, &indexLength)) {
        if (size > 0)
            NAppendFile::CutBack(mDataPath, offset);
        return -1;
    }
    mEntries.push_back({int32_t(offset), size, name});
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
    return offset >= 0 && size >= 0 && length >= 0 && offset <= length - size;
}

bool CFileCache::ReadData(int64_t offset, void *buffer, int64_t size) const
{
    if (!InsideDataFile(offset, size))
        return false;
    std::FILE *file = std::fopen(mDataPath.c_str(), "rb");
    if (!file)
        return false;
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
    return GetJpegFileIndex(image, mEntries[index].offset, mEntries[index].size);
}

bool CFileCache::GetJpegFileIndex(CDataRect *image, int offset, int size) const
{
    NoPixels(image);
    const int64_t length = NAppendFile::RegularFileSize(mDataPath);
    if (offset < 0 || size < 0 || length < 0 || offset >= length || (size > 0 && !InsideDataFile(offset, size))) {
        GlobalDebug("***** CFileCache::GetJpegFileIndex: no picture at ", std::to_string(offset).c_str(),
                    kTraceLevel);
        return false;
    }
    CGraflibJpeg decoder;
    SFileReadInfo info;
    info.mFilePosition = unsigned(offset);
    info.mFileSize = size > 0 ? size : int(std::min<int64_t>(length - offset, INT32_MAX));
    if (!decoder.Read(mDataPath.c_str(), &info))
        return false;
    TakePixels(decoder, image);
    return true;
}

bool CFileCache::GetTgaFileIndex(CDataRect *image, SFileReadInfo *info) const
{
    NoPixels(image);
    if (!InsideDataFile(info->mFilePosition, info->mFileSize) || info->mFileSize <= 0) {
        GlobalDebug("***** CFileCache::GetTgaFileIndex: block outside the data file", kTraceLevel);
        return false;
    }
    CGraflibTga decoder;
    SFileReadInfo window;
    window.mFilePosition = info->mFilePosition;
    window.mFileSize = info->mFileSize;
    if (!decoder.Read(mDataPath.c_str(), &window))
        return false;
    TakePixels(decoder, image);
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
    const int32_t width = Le32(header), height = Le32(header + 4);
    if (width <= 0 || height <= 0 || width > kMaxProfileSide || height > kMaxProfileSide) {
        std::stringstream line;
        line << "***** CFileCache::GetProfileFileIndex: profile of " << width << " x " << height << " refused";
        Trace(line);
        return false;
    }
    const int64_t bytes = 2 * int64_t(width) * height;
    if (12 + bytes != info->mFileSize) {
        std::stringstream line;
        line << "***** Warning: TotalSize=" << 12 + bytes << " mFileSize=" << info->mFileSize;
        Trace(line);
    }
    auto *heights = new unsigned char[size_t(bytes)];
    if (!ReadData(int64_t(info->mFilePosition) + 12, heights, bytes)) {
        delete[] heights;
        GlobalDebug("***** CFileCache::GetProfileFileIndex: the heights run past the data file", kTraceLevel);
        return false;
    }
    image->mData = heights;
    image->mWidth = width;
    image->mHeight = height;
    image->mBits = 16;
    return true;
}
