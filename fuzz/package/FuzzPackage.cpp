// Bytes as a package index: Init must read it without looking past a line, every
// name read must be found again, and one Add must still work afterwards.
#include "CFilePackage.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path &workFolder()
{
    static const std::filesystem::path folder = [] {
        char pattern[] = "/tmp/fuzz_package_XXXXXX";
        const char *made = ::mkdtemp(pattern);
        if (!made)
            std::abort();
        std::atexit([] { std::filesystem::remove_all(workFolder()); });
        return std::filesystem::path(made);
    }();
    return folder;
}

// The names as the index reader sees them: the first field of every line.
std::vector<std::string> namesIn(const std::string &index)
{
    std::vector<std::string> names;
    std::string line;
    for (char c : index) {
        if (c == '\n' || c == '\r') {
            names.push_back(line.substr(0, line.find('\t')));
            line.clear();
        } else {
            line += c;
        }
    }
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string index = (workFolder() / "fuzz.idx").string();
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    {
        std::ofstream out(index, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    std::filesystem::remove(workFolder() / "fuzz.dat");

    CFilePackage package;
    if (!package.Init(index.c_str(), false))
        std::abort();
    for (const std::string &name : namesIn(bytes)) {
        SFilePackageElem elem;
        elem.name = name;
        if (package.Get(&elem) && (elem.offset < 0 || elem.size < 0 || elem.name != name))
            std::abort();
    }

    // The data file is empty, so a storable name goes in at offset 0.
    const std::string name = bytes.substr(0, bytes.find('\0'));
    const bool storable = name.find_first_of("\t\r\n") == std::string::npos;
    const int offset = package.Add(name.c_str(), data, static_cast<unsigned>(size));
    if (offset != (storable ? 0 : -1))
        std::abort();
    return 0;
}
