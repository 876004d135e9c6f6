// Reads arbitrary bytes as the globe's map cache, "mapcache.idx" and "mapcache.dat", as the
// program does at start and when it drapes a map: every entry's bytes and, for a map
// document, its header and pictures. The input is both files in one: a 32-bit little-endian
// index length, the index, then the data file. Then one document is added, and a new start
// must find every entry again without leaving one out.
#include "CFileCache.h"
#include "CMapContainer.h"
#include "FuzzFolder.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

void Free(CDataRect &image)
{
    delete[] image.mData;
    image.mData = nullptr;
}

// A document without pictures: the 76-byte header alone.
std::string EmptyDocument()
{
    std::string header(CMapContainer::kHeaderLength, '\0');
    std::memcpy(header.data(), "DMAP", 4);
    header[4] = char(CMapContainer::kHeaderLength);
    return header;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const FuzzFolder folder("fuzz-mapcache");
    folder.Clear();
    folder.WritePair("mapcache.idx", "mapcache.dat", data, size);
    const std::string index = folder.Path("mapcache.idx");

    CFileCache cache;
    cache.Init(index.c_str());
    for (int i = 0; i < cache.Count(); ++i) {
        SFileReadInfo where;
        cache.GetFri(i, &where);
        int length = -1;
        const std::unique_ptr<char[]> bytes(cache.GetFile(i, &length));
        if (!bytes || length <= 0 || length != where.mFileSize)
            std::abort(); // an entry that was kept can be read whole
        CMapContainer document;
        CDataRect picture, mask, relief;
        if (document.ReadFromCache(cache, i, &picture, &mask, &relief)) {
            if (document.mDataOffset < CMapContainer::kHeaderLength
                || int64_t(document.mDataOffset) + document.mJpegSize + document.mTgaSize + document.mProfileSize
                       > length)
                std::abort(); // the blocks lie inside the entry
        } else if (picture.mData || mask.mData || relief.mData) {
            std::abort(); // a refused document leaves no pictures behind
        }
        Free(picture);
        Free(mask);
        Free(relief);
    }

    const std::string document = EmptyDocument();
    const int added = cache.AddFile("added.kmz", document.data(), int(document.size()));
    if (added != cache.Count() - 1)
        std::abort();
    CFileCache restarted;
    restarted.Init(index.c_str());
    if (restarted.Dropped() != 0 || restarted.Count() != cache.Count())
        std::abort(); // what the first start kept, and the addition, come back
    int length = -1;
    const std::unique_ptr<char[]> back(restarted.GetFile(restarted.Count() - 1, &length));
    if (!back || std::string(back.get(), size_t(length)) != document)
        std::abort();
    return 0;
}
