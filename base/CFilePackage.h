#pragma once

#include <set>
#include <string>

// One file inside a package: its name and where its bytes lie in the data file.
struct SFilePackageElem
{
    std::string name;
    int offset = 0;
    int size = 0;
};

// Many small files kept in two files: a tab-separated text index (name, offset,
// size per line) and a data file holding their bytes one after the other.
class CFilePackage
{
public:
    // Binds the package to `indexPath` and the data file beside it (the extension
    // replaced by ".dat"). With `reset` both files are deleted and the package starts
    // empty; otherwise the index is loaded, and false means it could not be opened
    // (the package is then empty and still takes Add).
    bool Init(const char *indexPath, bool reset);
    // Looks up elem->name; fills in offset and size when found, else leaves it as it was.
    bool Get(SFilePackageElem *elem) const;
    // Appends a file and returns its offset in the data file, or -1 when nothing
    // was written: a name holding a tab, CR or LF, a package that would grow past
    // 2 GiB (offsets are 32-bit), or files that could not be written. A name added
    // again keeps its first entry, although the new bytes and line are written.
    int Add(const char *name, const void *data, unsigned size);

    // The data file, from which the caller reads a file's bytes.
    const std::string &DataPath() const { return mDataPath; }

private:
    struct ByName
    {
        using is_transparent = void;
        bool operator()(const SFilePackageElem &a, const SFilePackageElem &b) const { return a.name < b.name; }
        bool operator()(const SFilePackageElem &a, const std::string &b) const { return a.name < b; }
        bool operator()(const std::string &a, const SFilePackageElem &b) const { return a < b.name; }
    };

    bool LoadIndex();

    std::set<SFilePackageElem, ByName> mEntries;
    std::string mIndexPath;
    std::string mDataPath;
};
