#pragma once

#include "CDocumentInfo.h"
#include "CFileCache.h"
#include "ENetDataType.h"
#include "SDownloadFile.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The atlas maps of the globe server's map file list, one CDocumentInfo per map, the map
// cache, and the names under which a map's files are downloaded.
class CVelmoraMaps
{
public:
    // Opens the map cache "mapcache.idx" in the folder.
    bool InitCache(const char *folder);
    // Empties the list and reads the list file; a file that cannot be opened leaves it empty.
    void ParseFilelist(const std::string &path);

    // A received map file list (kind 1) or themes list (kind 2) of the server, stored under
    // `name` in `mapFilesFolder` and parsed. Failures are shown in error boxes with the
    // name; an unexpected message goes to "malmsg.txt" in `tempFolder`. A name that is no
    // plain file name stores nothing.
    void SaveFilelist(const std::string &name, ENetDataType kind, const char *data, int size,
                      const std::string &mapFilesFolder, const std::string &tempFolder);

    // UTF-8 to the fonts' 8-bit set (German letters and a few accents; the en dash as "-",
    // other two- and three-byte sequences of C3/E2 as "?").
    static std::string UnicodeToAnsi(const char *text);
    static int SeitenzahlAusDateiname(const char *fileName);
    // page << 16 | map << 8 | sub. The numbers come from the server's lists: one too large
    // for its bits gives a code of no use, never an overflow.
    static int MakeSeitenzahl(int page, int map, int sub)
    {
        return int(uint32_t(page) << 16 | uint32_t(map) << 8 | uint32_t(sub));
    }
    // The number before the first "_"; 570260 to 570272 count as 570260.
    static int GetFileAtlasCode(const char *fileName);
    // Letters, digits, "_", "." and "-" only, and not "." or "..".
    static bool IsPlainFileName(const std::string &name);

    void CreateDownloadFilelist(const CDocumentInfo *doc, std::vector<SDownloadFile> *out, const std::string &folder);
    void CreateDownloadInfo(SDownloadFile *file, const std::string &folder, const std::string &name) const;

    const std::vector<std::unique_ptr<CDocumentInfo>> &Documents() const { return mDocuments; }
    const std::string &StoredFilelist() const { return mFilelistPath; }
    const std::string &StoredThemenlist() const { return mThemenlistPath; }
    CFileCache &Cache() { return mCache; }

private:
    std::vector<std::unique_ptr<CDocumentInfo>> mDocuments;
    CFileCache mCache;
    int mAtlasCode = 0;
    std::string mFileName;
    std::string mFilelistPath;
    std::string mThemenlistPath;
};
