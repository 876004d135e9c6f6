// Reads arbitrary bytes as the globe server's answer to a map file list request: the data
// message is checked and stored, the stored list is parsed into the atlas maps, and every
// map's files become the download list. A file of the server's list becomes a local path:
// only plain names may.
#include "CVelmoraMaps.h"
#include "FuzzFolder.h"
#include "GlobalBoxes.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const FuzzFolder folder("fuzz-filelist");
    static const bool quiet = [] {
        GlobalSetBoxRunner([](const SBoxRequest &) { return 0; });
        return true;
    }();
    (void)quiet;
    folder.Clear();

    CVelmoraMaps maps;
    maps.SaveFilelist("570310.txt", ENETDATA_FILELIST, reinterpret_cast<const char *>(data), int(size), folder.Path(),
                      folder.Path());
    for (const auto &document : maps.Documents()) {
        std::vector<SDownloadFile> files;
        maps.CreateDownloadFilelist(document.get(), &files, folder.Path());
        if (files.size() > document->mFiles.size())
            std::abort();
        for (const SDownloadFile &file : files) {
            const std::string &local = file.mLocalFile;
            if (local.empty() || local[0] == '/')
                std::abort();
            // Every part of the path is a name of its own: it stays inside the map-files folder.
            size_t start = 0;
            for (size_t end = 0; end != std::string::npos; start = end + 1) {
                end = local.find('/', start);
                const std::string part = local.substr(start, end == std::string::npos ? end : end - start);
                if (part.empty() || part == "." || part == "..")
                    std::abort();
            }
        }
    }
    return 0;
}
