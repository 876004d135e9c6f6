// maplist-tool FILE.xml          the atlas maps of a map-XML answer, sorted and grouped, and
//                                their main themes
// maplist-tool --filelist FILE   the maps of a map file list
// Exit status 1 when the file cannot be read.
#include "CMapListXml.h"
#include "CVelmoraMaps.h"
#include "CXml.h"

#include <QFile>

#include <cstdio>
#include <cstring>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: maplist-tool FILE.xml | maplist-tool --filelist FILE\n");
    return 2;
}

// Loads the document, lets CMapListXml fill the map list from it, and derives the themes from that
// list. Returns the exit status: 1 when the file cannot be read, otherwise 0, even for a list
// without maps.
int printMapList(const char *path)
{
    CXml document;
    if (!CMapListXml::ReadFile(document, path)) {
        std::fprintf(stderr, "maplist-tool: cannot read %s\n", path);
        return 1;
    }
    std::vector<CMapInfoXml> maps;
    CMapListXml::GetMapInfoXml(document, maps);
    std::printf("maps %zu\n", maps.size());
    for (size_t i = 0; i < maps.size(); ++i) {
        const CMapInfoXml &map = maps[i];
        std::printf("%zu\tpart %d\tpage %d\tmap %d\tvariant %d\t%s\t%s\t%s", i, map.mPart, map.mPage, map.mMap,
                    map.mVariant, map.mGrouped ? "grouped" : "-", map.mKmzName.c_str(), map.mTitle.c_str());
        for (int index : map.mVariants)
            std::printf("\t+%d", index);
        std::printf("\n");
    }
    std::vector<SThemenInfo> themes;
    // Works on the filled vector, so it has to come after GetMapInfoXml.
    CMapListXml::CreateThemenSetXml(maps, themes);
    for (const SThemenInfo &theme : themes) {
        std::printf("theme\t%s\tfirst page %d\tpages", theme.mName.c_str(), theme.mFirstPage);
        for (int page : theme.mPages)
            std::printf(" %d", page);
        std::printf("\n");
    }
    return 0;
}

int printFileList(const char *path)
{
    // No result of ParseFilelist is looked at below, so a missing file has to be caught here to
    // give exit status 1.
    if (!QFile::exists(QString::fromLocal8Bit(path))) {
        std::fprintf(stderr, "maplist-tool: cannot read %s\n", path);
        return 1;
    }
    CVelmoraMaps maps;
    maps.ParseFilelist(path);
    std::printf("maps %zu\n", maps.Documents().size());
    for (const auto &doc : maps.Documents()) {
        // The page code packs three numbers: the bits from 16 upward, then two single bytes. Code
        // 66051 is 0x010203 and prints as "66051 (1-2-3)".
        std::printf("%s\tpage code %d (%d-%d-%d)\tatlas %d\tlegend %s\taspect %.4f\tstatus %u\tregion %g %g %g %g\tfiles",
                    doc->mName.c_str(), doc->mSeitenzahl, doc->mSeitenzahl >> 16, (doc->mSeitenzahl >> 8) & 0xFF,
                    doc->mSeitenzahl & 0xFF, doc->mAtlasCode, doc->mLegend.c_str(), double(doc->mLegendAspect),
                    doc->mStatus, doc->mRegion[0], doc->mRegion[1], doc->mRegion[2], doc->mRegion[3]);
        for (const std::string &file : doc->mFiles)
            std::printf(" %s", file.c_str());
        std::printf("\n");
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // A single argument with a leading dash is not taken as a file name, so "--filelist" without
    // its file ends in the usage text. A file whose name starts with a dash can be given as
    // "./-name".
    if (argc == 2 && argv[1][0] != '-')
        return printMapList(argv[1]);
    if (argc == 3 && std::strcmp(argv[1], "--filelist") == 0)
        return printFileList(argv[2]);
    return usage();
}
