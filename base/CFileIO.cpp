/*
 * Wraps one heap-allocated fstream with a flag for each direction, and adds helpers for whole
 * files, folders, names and numbers that work without that stream. The four open methods go
 * through Open, which replaces the stream; ReadBytes, ReadLine and WriteBytes then test the flag
 * of their direction, while GetChar and the position methods test just the pointer. Closing
 * deletes the stream and resets both flags, so later calls take their no-stream path. The Rules
 * type picks, at compile time, the places where the library sets behave differently.
 */
#include "CFileIO.h"

#include "NStringTool.h"
#include "TraceHooks.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>

namespace {

// The process umask still clears bits of this: with 022 a new folder gets 0755.
constexpr mode_t kFolderPermissions = 0775;
// Room for 31 characters and the terminator. The longest 32-bit int, -2147483648, takes 11
// characters, so printing one here is not cut.
constexpr int kFill0Buffer = 32;

// Shared by Fill0(int, int) and Fill0str, as callers of the first keep the pointer.
char gFill0Text[kFill0Buffer];

// Changes just a to z in its own copy, so bytes above ASCII stay as they are and the locale has no
// influence.
std::string AsciiUpper(std::string text)
{
    for (auto &c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// The extra byte takes the terminator. The caller owns the array and frees it with delete[].
char *NewCopy(const std::string &text)
{
    char *copy = new char[text.size() + 1];
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

bool IsFolder(const char *path)
{
    struct stat st;
    // stat follows symbolic links, so a link to a folder counts as a folder.
    return ::stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

// Calls `visit` with every entry name of a folder; false when it cannot be opened.
template <typename Visit>
bool ForEachEntry(const char *dir, Visit visit)
{
    if (!dir)
        return false;
    DIR *handle = ::opendir(dir);
    if (!handle)
        return false;
    // The name belongs to the directory handle and may be overwritten by the next readdir, so a
    // visitor must copy what it keeps. Entries come in file system order, unsorted.
    while (const dirent *entry = ::readdir(handle))
        visit(entry->d_name);
    ::closedir(handle);
    return true;
}

bool IsDotEntry(const char *name)
{
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

// The wildcard rule: the name ends in `ending` (any letter case); "" matches everything.
bool MatchesEnding(const char *name, const std::string &ending)
{
    const std::size_t length = std::strlen(name);
    // Without this test the unsigned subtraction below would wrap for short names. For "MAP.JPG"
    // and ".jpg" it gives 7 - 4 = 3, and the tail ".JPG" is compared.
    if (length < ending.size())
        return false;
    return AsciiUpper(name + (length - ending.size())) == AsciiUpper(ending);
}

std::string WildCardEnding(const char *pattern)
{
    // One leading star is dropped and any later star is an ordinary character: "*.tif" gives
    // ".tif", ".tif" stays as it is, and "*" or null gives an empty ending.
    std::string ending = pattern ? pattern : "";
    if (!ending.empty() && ending[0] == '*')
        ending.erase(0, 1);
    return ending;
}

} // namespace

template <class Rules>
CFileIOT<Rules>::~CFileIOT()
{
    // Destroying the stream also closes a file that is still open.
    delete mStream;
}

template <class Rules>
bool CFileIOT<Rules>::Open(const char *path, std::ios::openmode mode)
{
    // A fresh stream object is used so that error flags from the previous file do not carry over.
    // Deleting the old one closes its file.
    delete mStream;
    mStream = new std::fstream;
    // A null path gets a stream in the failed state, so reads on it deliver nothing and the answer
    // is false.
    if (path)
        mStream->open(path, mode);
    else
        mStream->setstate(std::ios::failbit);
    return mStream->is_open();
}

template <class Rules>
bool CFileIOT<Rules>::OpenFileRead(const char *path, unsigned mode)
{
    mReadOpen = Open(path, static_cast<std::ios::openmode>(mode) | std::ios::in);
    return mReadOpen;
}

template <class Rules>
bool CFileIOT<Rules>::OpenFileWrite(const char *path, unsigned mode)
{
    // Opening with out and without in or app empties an existing file, or creates a missing one.
    mWriteOpen = Open(path, static_cast<std::ios::openmode>(mode) | std::ios::out);
    return mWriteOpen;
}

template <class Rules>
bool CFileIOT<Rules>::OpenFileAppend(const char *path, unsigned mode)
{
    // With app the stream goes to the end of the file before every write, so SetWritePos does not
    // change where data lands.
    mWriteOpen = Open(path, static_cast<std::ios::openmode>(mode) | std::ios::out | std::ios::app);
    return mWriteOpen;
}

// Sets the write flag and leaves mReadOpen as it was. ReadBytes and ReadLine depend on mReadOpen,
// whereas GetChar and the position methods need just the stream.
template <class Rules>
bool CFileIOT<Rules>::OpenFileChange(const char *path, int pos)
{
    // in | out without trunc never creates the file.
    mWriteOpen = Open(path, std::ios::in | std::ios::out | std::ios::binary);
    if (mWriteOpen) {
        // A file stream keeps one joint position for reading and writing, so both calls set the
        // same place.
        mStream->seekg(pos);
        mStream->seekp(pos);
    }
    return mWriteOpen;
}

template <class Rules>
void CFileIOT<Rules>::CloseFile()
{
    CloseFileChecked();
}

template <class Rules>
bool CFileIOT<Rules>::CloseFileChecked()
{
    // A stream left behind by a failed open is not removed here; it stays until the next open or
    // the destructor.
    if (!mReadOpen && !mWriteOpen)
        return true;
    bool ok = true;
    if (mWriteOpen) {
        // Writes are buffered, so an error such as a full disk may show up first at this flush.
        // The fail state is sticky and therefore covers earlier writes too.
        mStream->flush();
        ok = !mStream->fail();
    }
    mStream->close();
    // close does not clear earlier errors. A reader that ran past the end therefore gets false
    // here, an answer that CloseFile drops.
    ok = ok && !mStream->fail();
    mReadOpen = false;
    mWriteOpen = false;
    // With the pointer null, IsEof answers true and GetReadPos -1 after closing.
    delete mStream;
    mStream = nullptr;
    return ok;
}

template <class Rules>
bool CFileIOT<Rules>::ReadBytes(void *buf, int n)
{
    if (!mReadOpen || !buf || n < 0)
        return false;
    // A short read leaves the rest of `buf` untouched and puts the stream into its end and fail
    // states, so further reads give nothing until Clear is called.
    mStream->read(static_cast<char *>(buf), n);
    return true;
}

template <class Rules>
char *CFileIOT<Rules>::ReadBytes(int n)
{
    if (!mReadOpen || n < 0)
        return nullptr;
    // The block has no terminator. Null means the call was refused, not that the file ended.
    char *buf = new char[n > 0 ? n : 1];
    mStream->read(buf, n);
    return buf;
}

template <class Rules>
bool CFileIOT<Rules>::WriteBytes(const void *data, int n)
{
    // A null pointer is accepted together with n = 0, which writes nothing.
    if (!mWriteOpen || (!data && n > 0) || n < 0)
        return false;
    mStream->write(static_cast<const char *>(data), n);
    // Success means the stream took the bytes; they may still be in its buffer, and
    // CloseFileChecked finds later errors.
    return !mStream->fail();
}

template <class Rules>
bool CFileIOT<Rules>::WriteString(const char *text)
{
    if (!mWriteOpen || !text)
        return false;
    return WriteBytes(text, static_cast<int>(std::strlen(text)));
}

template <class Rules>
int CFileIOT<Rules>::WriteFromFile(const char *path)
{
    int size = -1;
    std::unique_ptr<char[]> data(ReadFile(path, &size));
    if (data && mWriteOpen)
        WriteBytes(data.get(), size);
    // The answer reports the reading alone: the size also comes back when this object is not open
    // for writing and nothing was written.
    return data ? size : -1;
}

template <class Rules>
bool CFileIOT<Rules>::ReadLine(std::string *line)
{
    if (!line)
        return false;
    line->clear();
    if (!mReadOpen)
        return false;
    // get returns an int, so a byte 0xFF arrives as 255 and is not mistaken for the end of the
    // file.
    for (int c = mStream->get(); c != std::char_traits<char>::eof(); c = mStream->get()) {
        if (c == '\n')
            return true;
        if (c == '\r') {
            // For "a\r\nb" a set where this holds reads "a", then an empty line from the line
            // feed, then "b". The other sets skip the carriage return and read "a" and "b".
            if (Rules::kCarriageReturnEndsLine)
                return true;
            continue;
        }
        *line += static_cast<char>(c);
    }
    return false;
}

template <class Rules>
bool CFileIOT<Rules>::ReadLine(std::vector<char> *line)
{
    if (!line)
        return false;
    line->clear();
    // True means the end in this form, so a loop that runs while the answer is false also stops on
    // an object that is not open.
    if (!mReadOpen)
        return true;
    for (int c = mStream->get(); c != std::char_traits<char>::eof(); c = mStream->get()) {
        if (c == '\n')
            return false;
        if (c == '\r') {
            if (Rules::kCarriageReturnEndsLine)
                return false;
            continue;
        }
        line->push_back(static_cast<char>(c));
    }
    return true;
}

template <class Rules>
bool CFileIOT<Rules>::ReadLine(std::string *line, int max)
{
    if (!line)
        return false;
    line->clear();
    if (!mReadOpen)
        return false;
    int count = 0;
    for (int c = mStream->get(); c != std::char_traits<char>::eof(); c = mStream->get()) {
        // Carriage returns and the line feed count too. With max = 3, "ab\n" is complete, while
        // "abc\n" answers false with "abc" in `line` and its line feed already consumed.
        if (++count > max)
            return false;
        if (c == '\n')
            return true;
        if (c != '\r')
            *line += static_cast<char>(c);
    }
    return false;
}

template <class Rules>
bool CFileIOT<Rules>::ReadSplitLine(std::vector<std::string> *fields, char sep, int max)
{
    if (!fields)
        return false;
    std::string line;
    const bool ended = ReadLine(&line, max);
    fields->clear();
    // Splits whatever was read, so an overlong line gives the fields of its first part although
    // the answer is false.
    NStringTool::Split(line, fields, sep);
    return ended;
}

template <class Rules>
void CFileIOT<Rules>::ReadAllLines(std::vector<std::string> &lines, char comment)
{
    std::string line;
    bool more;
    // The test stands at the end because ReadLine answers false together with an unterminated last
    // line, which still has to be looked at.
    do {
        more = ReadLine(&line);
        if (!line.empty() && line[0] != comment)
            lines.push_back(line);
    } while (more);
}

template <class Rules>
bool CFileIOT<Rules>::ReadSplitLine(std::vector<std::string> *fields, char sep)
{
    if (!fields)
        return false;
    std::string line;
    const bool ended = ReadLine(&line);
    // Leaving before the clear keeps the caller's fields from the previous line and drops the
    // unterminated one. In the other sets that last line is split into `fields`, though the answer
    // is still false.
    if (!ended && Rules::kSplitLineKeepsFieldsAtEnd)
        return false;
    fields->clear();
    NStringTool::Split(line, fields, sep);
    return ended;
}

template <class Rules>
bool CFileIOT<Rules>::ReadStringVector(std::string path, std::vector<std::string> &lines)
{
    if (!OpenFileRead(path.c_str(), std::ios::binary))
        return false;
    std::string line;
    // Stops at the first false, so "a\nb" adds just "a", unlike ReadAllLines, which would add
    // both.
    while (ReadLine(&line))
        lines.push_back(line);
    CloseFile();
    return true;
}

template <class Rules>
bool CFileIOT<Rules>::AppendData(const char *path, const void *data, int n)
{
    if (!path || !data || n < 0)
        return false;
    // An existing file must take the append path, since OpenFileWrite would empty it.
    const bool opened = FileExists(path) ? OpenFileAppend(path, std::ios::binary)
                                         : OpenFileWrite(path, std::ios::binary);
    if (!opened) {
        // The object ends closed either way.
        delete mStream;
        mStream = nullptr;
        mReadOpen = false;
        mWriteOpen = false;
        return false;
    }
    const bool written = WriteBytes(data, n);
    // The close comes first in the expression so that it also runs after a failed write.
    return CloseFileChecked() && written;
}

template <class Rules>
int CFileIOT<Rules>::GetChar()
{
    if (!mStream)
        return Rules::kGetCharAtEnd;
    const int c = mStream->get();
    if (c == std::char_traits<char>::eof())
        return Rules::kGetCharAtEnd;
    // Bytes from 0x80 up come back negative: 0xE4 gives -28.
    return static_cast<signed char>(c);
}

template <class Rules>
bool CFileIOT<Rules>::IsEof() const
{
    // The end flag is raised by a read that goes past the last byte, so this is still false right
    // after GetChar returned that byte.
    return !mStream || mStream->eof();
}

template <class Rules>
void CFileIOT<Rules>::Clear()
{
    // Needed before seeking back once a read has passed the end: seekg drops the end flag by
    // itself but does nothing while the fail flag is set.
    if (mStream)
        mStream->clear();
}

template <class Rules>
void CFileIOT<Rules>::SkipBytes(int n)
{
    if (mStream)
        mStream->seekg(n, std::ios::cur);
}

template <class Rules>
bool CFileIOT<Rules>::SetReadPos(int64_t pos)
{
    if (!mStream)
        return false;
    mStream->seekg(std::streamoff(pos));
    // tellg gives -1 on a failed stream, so for a position of 0 or more the comparison also
    // catches errors. A file can be positioned beyond its end, so true does not promise a byte
    // there.
    return mStream->tellg() == std::streampos(std::streamoff(pos));
}

template <class Rules>
bool CFileIOT<Rules>::SetReadPos2(int off, std::ios_base::seekdir dir)
{
    if (!mStream)
        return false;
    mStream->seekg(off, dir);
    return mStream->tellg() == std::streampos(off);
}

template <class Rules>
int CFileIOT<Rules>::GetReadPos()
{
    // A stream in the fail state gives -1 as well, because tellg does.
    return mStream ? static_cast<int>(mStream->tellg()) : -1;
}

template <class Rules>
void CFileIOT<Rules>::SetWritePos(unsigned pos)
{
    if (mStream)
        mStream->seekp(pos);
}

template <class Rules>
void CFileIOT<Rules>::SetWritePosEnd()
{
    // The joint file position moves the next read to the end too.
    if (mStream)
        mStream->seekp(0, std::ios::end);
}

template <class Rules>
int CFileIOT<Rules>::GetWritePos()
{
    if (!mStream || mStream->fail())
        return -1;
    return static_cast<int>(mStream->tellp());
}

template <class Rules>
int CFileIOT<Rules>::GetInt(const char *text)
{
    int value = 0;
    // Leading blanks are skipped and trailing text is ignored: " 12abc" gives 12. A result of 0
    // can mean "0" or no number.
    if (!text || std::sscanf(text, "%d", &value) != 1)
        return 0;
    return value;
}

template <class Rules>
std::string CFileIOT<Rules>::StripExtension(const char *name)
{
    return name ? NStringTool::Cut(name, '.') : std::string();
}

template <class Rules>
void CFileIOT<Rules>::DeleteStringList(char **list)
{
    if (!list)
        return;
    // The null entry is the one mark of the list's length, so a list without it must not be passed
    // in.
    for (char **entry = list; *entry; ++entry)
        delete[] *entry;
    delete[] list;
}

template <class Rules>
char **CFileIOT<Rules>::ResolveWildCard(const char *dir, const char *pattern, int *count)
{
    // `count` keeps its old value on this path; the later null results leave it at 0.
    if (!Rules::kResolvesWildCards || !count)
        return nullptr;
    std::cout << Rules::kWildCardTraceName << "::ResolveWildCard Dir=" << (dir ? dir : "")
              << " Wildcard=" << (pattern ? pattern : "") << std::endl;
    *count = 0;
    const std::string ending = WildCardEnding(pattern);
    int matches = 0;
    // The first pass just counts, to size the array. A folder that cannot be opened and one
    // without matches give the same null.
    if (!ForEachEntry(dir, [&](const char *name) { matches += MatchesEnding(name, ending) ? 1 : 0; })
        || matches == 0)
        return nullptr;
    // The folder is read again; entries that appeared in between are left out.
    char **list = new char *[matches + 1];
    int found = 0;
    ForEachEntry(dir, [&](const char *name) {
        if (found < matches && MatchesEnding(name, ending))
            list[found++] = NewCopy(name);
    });
    // If entries vanished between the passes, the list ends earlier than its allocation and the
    // count follows it.
    list[found] = nullptr;
    *count = found;
    return list;
}

template <class Rules>
char *CFileIOT<Rules>::ReadFile(const char *path, int *size)
{
    int length = path ? GetFileSize(path) : -1;
    if (size)
        *size = length;
    // Null with size -1 covers a missing file, a folder and a file too large for an int.
    if (length < 0)
        return nullptr;
    std::ifstream in(path, std::ios::in | std::ios::binary);
    // The file is opened a second time after measuring and may be gone by now, so the size already
    // stored is taken back.
    if (!in.is_open()) {
        if (size)
            *size = -1;
        return nullptr;
    }
    char *data = new char[static_cast<std::size_t>(length) + 1];
    in.read(data, length);
    // A file that shrank in between: keep what was read.
    length = static_cast<int>(in.gcount());
    data[length] = '\0';
    if (size)
        *size = length;
    return data;
}

template <class Rules>
bool CFileIOT<Rules>::WriteFile(const char *path, const void *data, int n)
{
    // Tested before opening, because trunc would already have emptied the file.
    if (n < 1 || !path || !data)
        return false;
    std::ofstream out(path, std::ios::out | std::ios::binary | std::ios::trunc);
    if (!out.is_open())
        return false;
    out.write(static_cast<const char *>(data), n);
    // Closing writes out the buffer and sets the fail state when that goes wrong, so the test has
    // to follow it.
    out.close();
    return !out.fail();
}

template <class Rules>
bool CFileIOT<Rules>::FileCopy(std::string from, std::string to)
{
    int size = 0;
    std::unique_ptr<char[]> data(ReadFile(from.c_str(), &size));
    if (!data)
        return false;
    const bool written = WriteFile(to.c_str(), data.get(), size);
    // An empty source has size 0, which WriteFile refuses: no target is created, and the answer is
    // true just in the sets where kCopySucceedsWhenRead holds.
    return Rules::kCopySucceedsWhenRead || written;
}

template <class Rules>
int CFileIOT<Rules>::GetFileSize(const char *path)
{
    // A folder opens as a stream on Linux but has no size to read.
    if (!path || IsFolder(path))
        return -1;
    std::ifstream in(path, std::ios::in | std::ios::binary);
    if (!in.is_open())
        return -1;
    in.seekg(0, std::ios::end);
    const std::streamoff end = in.tellg();
    // The upper limit keeps the size plus ReadFile's terminator within an int.
    if (end < 0 || end > INT_MAX - 1)
        return -1;
    return static_cast<int>(end);
}

template <class Rules>
bool CFileIOT<Rules>::FileExists(const char *path)
{
    struct stat st;
    // Folders count as existing too; a symbolic link whose target is missing does not.
    return path && ::stat(path, &st) == 0;
}

template <class Rules>
bool CFileIOT<Rules>::CreateDir(const char *path)
{
    // mkdir makes one level, so the parent must exist. Its result is dropped, as a folder that is
    // already there is an ordinary case for CreateFullPath.
    if (Rules::kCreatesFolders && path)
        ::mkdir(path, kFolderPermissions);
    return true;
}

template <class Rules>
void CFileIOT<Rules>::CreateFullPath(const std::string &path, char sep)
{
    std::vector<std::string> fields;
    NStringTool::Split(path, &fields, sep);
    // Two fields are just the folder taken to exist and the file name, so there is nothing to
    // create.
    if (fields.size() < 3)
        return;
    std::string folder = fields.front();
    // Parents come before children, as CreateDir needs. "base/a/b/f.txt" with '/' creates "base/a"
    // and then "base/a/b".
    for (std::size_t i = 1; i + 1 < fields.size(); ++i) {
        folder += sep;
        folder += fields[i];
        CreateDir(folder);
    }
}

template <class Rules>
bool CFileIOT<Rules>::ListDir(const char *dir, std::vector<std::string> *names)
{
    if (!names)
        return false;
    // Cleared before the folder is opened, so a failure leaves an empty list.
    names->clear();
    return ForEachEntry(dir, [&](const char *name) {
        if (!IsDotEntry(name))
            names->push_back(name);
    });
}

template <class Rules>
bool CFileIOT<Rules>::ClearDir(std::string dir)
{
    if (Rules::kTraces)
        GlobalDebug("ClearDir START:", dir.c_str(), TRACE_FILES);
    std::vector<std::string> names;
    // The names are collected first so that the folder is not changed while it is being read.
    const bool opened = ListDir(dir.c_str(), &names);
    for (const auto &name : names) {
        const std::string entry = dir + "/" + name;
        if (Rules::kTraces)
            GlobalDebug(" Remove:", entry.c_str(), TRACE_FILES);
        // A folder that still has entries stays.
        std::remove(entry.c_str());
    }
    if (Rules::kTraces)
        GlobalDebug("ClearDir OK", TRACE_FILES);
    // Tells whether the folder could be read, not whether its entries could be removed.
    return opened;
}

template <class Rules>
bool CFileIOT<Rules>::ResolveWildCard(const char *dir, const char *pattern, std::vector<std::string> *names)
{
    if (!Rules::kResolvesWildCards || !names)
        return false;
    names->clear();
    const std::string ending = WildCardEnding(pattern);
    // The names come without the folder, so a caller has to put `dir` in front to open them.
    return ForEachEntry(dir, [&](const char *name) {
        if (MatchesEnding(name, ending))
            names->push_back(name);
    });
}

template <class Rules>
typename CFileIOT<Rules>::FileType CFileIOT<Rules>::GuessFileFormat(const char *name)
{
    // Guarantees that size - 4 below stays in range. A bare ".JPG" has four characters and counts
    // as unknown.
    if (!name || std::strlen(name) <= 4)
        return FileType(0);
    // The index is added to the JPEG value, so this order has to match the order of both enums.
    // "map.png" hits index 2 and gives first + 2; "map.jpeg" ends in "JPEG" and gives 0.
    static const char *const endings[] = {".JPG", ".TIF", ".PNG", ".TGA", ".RAW", ".GIF"};
    const std::string upper = AsciiUpper(name);
    const int first = Rules::kFileTypesFromOne ? int(ZEPH_EFILETYPE_JPEG) : int(EFILETYPE_JPEG);
    for (int i = 0; i < 6; ++i)
        if (upper.compare(upper.size() - 4, 4, endings[i]) == 0)
            return FileType(first + i);
    return FileType(0);
}

template <class Rules>
char *CFileIOT<Rules>::ReplaceApp(const char *name, const char *ext)
{
    return NewCopy(NStringTool::Cut(name ? name : "", '.') + (ext ? ext : ""));
}

template <class Rules>
std::string CFileIOT<Rules>::ReplaceAppStr(const std::string &name, const std::string &ext)
{
    return NStringTool::RemoveExtension(name) + "." + ext;
}

template <class Rules>
bool CFileIOT<Rules>::Strcmpx(const char *a, const char *b)
{
    return a && b && AsciiUpper(a) == AsciiUpper(b);
}

template <class Rules>
char *CFileIOT<Rules>::ExtractFilename(const char *path)
{
    if (!path)
        return nullptr;
    // The slash has priority here and the backslash in ExtractPath, so for the mixed path a\b/c
    // this gives "c" and ExtractPath gives "a\". Without a separator both return a copy of the
    // whole text.
    const char *cut = std::strrchr(path, '/');
    if (!cut)
        cut = std::strrchr(path, '\\');
    return NewCopy(cut ? cut + 1 : path);
}

template <class Rules>
char *CFileIOT<Rules>::ExtractPath(const char *path)
{
    if (!path)
        return nullptr;
    const char *cut = std::strrchr(path, '\\');
    if (!cut)
        cut = std::strrchr(path, '/');
    return NewCopy(cut ? std::string(path, cut + 1) : std::string(path));
}

template <class Rules>
char *CFileIOT<Rules>::NewString(const char *text)
{
    return text ? NewCopy(text) : nullptr;
}

template <class Rules>
const char *CFileIOT<Rules>::Fill0(int value, int width)
{
    return Fill0(gFill0Text, value, width);
}

template <class Rules>
char *CFileIOT<Rules>::Fill0(char *buf, int value, int width)
{
    // `buf` must hold the larger of the width, capped at 31, and the digit count, plus one byte
    // for the terminator.
    if (!buf)
        return nullptr;
    // Widths beyond the shared buffer are not supported; the digits are never cut.
    if (width > kFill0Buffer - 1)
        width = kFill0Buffer - 1;
    char digits[kFill0Buffer];
    const int length = std::snprintf(digits, sizeof digits, "%d", value);
    // 42 at width 5 gets 3 zeros, "00042"; -7 at width 4 gets 2, "00-7"; 12345 at width 3 gets
    // none and stays whole.
    const int zeros = width > length ? width - length : 0;
    std::memset(buf, '0', static_cast<std::size_t>(zeros));
    // The extra byte copies the terminator along with the digits.
    std::memcpy(buf + zeros, digits, static_cast<std::size_t>(length) + 1);
    return buf;
}

template <class Rules>
std::string CFileIOT<Rules>::Fill0str(int value, int width)
{
    // The result is an own copy, but making it overwrites the text an earlier Fill0(int, int)
    // returned.
    return Fill0(gFill0Text, value, width);
}

// The member bodies exist in this file alone, so a further rule set needs a line here and an
// extern line in the header, or its users fail to link.
template class CFileIOT<SGlobeRules>;
template class CFileIOT<SZephRules>;
template class CFileIOT<SKrvRules>;
template class CFileIOT<SReliefRules>;
