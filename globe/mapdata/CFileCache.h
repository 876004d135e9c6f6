#pragma once

#include "CDataRect.h"
#include "CGraflib.h"

#include <cstdint>
#include <string>
#include <vector>

// The cache of atlas-map documents received from the map server: an index file of
// 264-byte entries (int32 offset, int32 size, 256-byte zero-terminated name, little-endian)
// and a data file of the same name with ".dat", holding the entries' bytes one after the
// other. Entries are found by name; an entry's index is its place in the loaded list.
//
// The files outlive crashes, full disks and hand edits, so no entry is trusted: one whose
// bytes do not lie wholly inside the data file, that is empty, shares bytes with an entry
// before it or whose name lacks its terminator counts as missing. Loading drops such entries and a torn entry at the end
// from the index file too, so that later additions can never make them readable again.
class CFileCache
{
public:
    static constexpr int kEntrySize = 264;
    static constexpr int kNameSize = 256;

    // Remembers both paths and reads the index (a missing one is empty), leaving out the
    // damaged entries; a data file above the bound is cut to the newest documents. Always true.
    bool Init(const char *indexPath);

    // The most bytes the data file may hold when the cache is opened (0: no bound; the data
    // file cannot pass 2 GiB in any case). An open cache is cut at once: bounds are set before
    // any entry is looked up. A cut keeps the newest documents that fill three quarters of
    // the bound, to leave room for the session's maps.
    void SetMaxBytes(int64_t bytes);
    int64_t MaxBytes() const { return mMaxBytes; }
    static constexpr int64_t kDefaultMaxBytes = int64_t(1024) * 1024 * 1024;
    // Writes both files anew with the newest entries whose bytes fit in `bytes`; the old files
    // stay as they are when that fails. False on failure.
    bool KeepNewest(int64_t bytes);

    // Adds a whole file under its path as name; -1 (nothing added) when it cannot be read.
    int AddFile(const char *path);
    // Adds `size` bytes under `name`; the new entry's index, -1 (nothing written) for an
    // empty document, a name of 256 characters or more or when the files cannot be written.
    int AddFile(const char *name, const void *data, int size);
    // The first entry of that exact name; -1 when there is none.
    int HasFile(const char *name) const;
    // A new buffer (the caller's) with the entry's bytes; null and size -1 when the index is
    // out of range or the bytes are no longer in the data file.
    char *GetFile(int index, int *size) const;
    // The entry's offset and size in the data file; nothing for an index out of range.
    void GetFri(int index, SFileReadInfo *info) const;
    // A new buffer with the first min(count, size) bytes of the entry; null when they
    // cannot be read. Callers that need `count` bytes check the entry's size (GetFri) first.
    char *GetBytes(int index, int count) const;

    // Decoders of the blocks of a cached map document. Each answers the decoder's result;
    // on failure the image has no pixels. The caller frees the pixels it gets.
    bool GetJpegFile(CDataRect *image, int index) const;
    // The JPEG at byte `offset` of the data file, at most `size` bytes long (0: up to the end).
    bool GetJpegFileIndex(CDataRect *image, int offset, int size = 0) const;
    bool GetTgaFileIndex(CDataRect *image, SFileReadInfo *info) const;
    // A profile block (int32 width, height, 0, then 16-bit heights) at the info's offset.
    bool GetProfileFileIndex(CDataRect *image, SFileReadInfo *info) const;

    int Count() const { return int(mEntries.size()); }
    // The damaged entries the last Init left out.
    int Dropped() const { return mDropped; }
    const std::string &DataFile() const { return mDataPath; }

private:
    struct SEntry {
        int32_t offset;
        int32_t size;
        std::string name;
    };

    void RequireInit() const;
    // Reads the index file and keeps the entries that are whole and sound.
    void LoadIndex();
    // Writes the loaded entries as the new index file (through a file beside it).
    bool RewriteIndex() const;
    static void EncodeEntry(const SEntry &entry, unsigned char *bytes);
    // Whether `size` bytes at `offset` lie inside the data file.
    bool InsideDataFile(int64_t offset, int64_t size) const;
    bool ReadData(int64_t offset, void *buffer, int64_t size) const;

    std::string mIndexPath;
    std::string mDataPath;
    std::vector<SEntry> mEntries;
    int mDropped = 0;
    bool mInitialised = false;
    int64_t mMaxBytes = kDefaultMaxBytes;

    // Cuts the files to the bound when the data file lies above it.
    void KeepBound();
};
