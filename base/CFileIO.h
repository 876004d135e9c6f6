#pragma once

#include "BaseVariants.h"
#include "EFileType.h"

#include <cstdint>
#include <fstream>
#include <ios>
#include <string>
#include <type_traits>
#include <vector>

// The library's file object with its file, folder and path helpers. One object holds at
// most one open stream, for reading, writing, appending or changing in place. Class-level
// operations read or write a whole file, copy files, list, clear and create folders,
// resolve "*.EXT" patterns, take paths apart, guess image types and pad numbers.
//
// Conventions: the extra `mode` of the open operations is OR-ed into the stream's open
// mode (callers pass std::ios::binary, 4). Texts returned as char* are new[] arrays the
// caller deletes with delete[]; a string list is a new[] array of such texts ending with
// a null entry (DeleteStringList frees it). Nothing throws or shows a message.
//
// One implementation serves the three library sets (see BaseVariants.h): CFileIO is the
// globe program's and the shared one; ZEPH_CFileIO and KRV_CFileIO are in base/atlas.
template <class Rules>
class CFileIOT
{
public:
    using FileType = std::conditional_t<Rules::kFileTypesFromOne, ZEPH_EFileType, EFileType>;

    CFileIOT() = default;
    ~CFileIOT();
    CFileIOT(const CFileIOT &) = delete;
    CFileIOT &operator=(const CFileIOT &) = delete;

    // Opening replaces any previous stream. A failed open leaves a failed stream behind
    // and the flag of its direction false.
    bool OpenFileRead(const char *path, unsigned mode);
    bool OpenFileRead(const std::string &path, unsigned mode) { return OpenFileRead(path.c_str(), mode); }
    bool OpenFileWrite(const char *path, unsigned mode);
    bool OpenFileWrite(const std::string &path, unsigned mode) { return OpenFileWrite(path.c_str(), mode); }
    bool OpenFileAppend(const char *path, unsigned mode);
    // Opens an existing file for binary reading and writing without truncating it and
    // moves both positions to `pos`; a missing file fails and nothing is created.
    bool OpenFileChange(const char *path, int pos);
    void CloseFile();

    bool IsOpenForReading() const { return mReadOpen; }
    bool IsOpenForWriting() const { return mWriteOpen; }

    // True also when fewer than n bytes were left.
    bool ReadBytes(void *buf, int n);
    char *ReadBytes(int n);
    bool WriteBytes(const void *data, int n);
    // The text's characters, no terminator, no line break.
    bool WriteString(const char *text);
    // Appends the whole other file; returns its size (-1 when it does not exist).
    int WriteFromFile(const char *path);

    // Reads one line without its line end; false at the end of the file, with the bytes
    // of an unterminated last line left in `line`.
    bool ReadLine(std::string *line);
    // The same into bytes; this form answers true when the end of the file ended the line.
    bool ReadLine(std::vector<char> *line);
    // The bounded form: true only when the line feed comes within the first `max`
    // characters read; otherwise it stops after `max` + 1 characters, drops the last of
    // them and answers false (also at the end of the file). Carriage returns are dropped
    // in every set, since a bounded line is taken for a record line of the relief files.
    bool ReadLine(std::string *line, int max);
    // Appends the non-empty lines that do not begin with `comment` (an unterminated last
    // line included); the vector is not cleared.
    void ReadAllLines(std::vector<std::string> &lines, char comment);
    // Reads a line and splits it at `sep` into `fields` (cleared first); answers what
    // ReadLine answered, so a loop while this is true skips an unterminated last line.
    bool ReadSplitLine(std::vector<std::string> *fields, char sep);
    // The same over the bounded ReadLine; the fields are always replaced.
    bool ReadSplitLine(std::vector<std::string> *fields, char sep, int max);
    // Opens `path` and appends every terminated line; the object ends closed.
    bool ReadStringVector(std::string path, std::vector<std::string> &lines);
    // Appends a block to a file, creating it when missing; false on any write error.
    bool AppendData(const char *path, const void *data, int n);

    int GetChar();
    bool IsEof() const;
    void Clear();
    void SkipBytes(int n);
    bool SetReadPos(int64_t pos);
    bool SetReadPos2(int off, std::ios_base::seekdir dir);
    int GetReadPos();
    void SetWritePos(unsigned pos);
    void SetWritePosEnd();
    int GetWritePos();

    // The leading decimal integer of the text; 0 for a null text or no number.
    int GetInt(const char *text);
    std::string StripExtension(const char *name);
    void DeleteStringList(char **list);
    // Counting form of the wildcard search: a string list of the matching names, or null.
    char **ResolveWildCard(const char *dir, const char *pattern, int *count);

    // Whole file plus a terminating 0 byte (an empty file gives {0} and size 0); null and
    // size -1 when it cannot be read.
    static char *ReadFile(const char *path, int *size);
    static char *ReadFile(const std::string &path, int *size) { return ReadFile(path.c_str(), size); }
    // Writes a whole file; n < 1 leaves the file untouched and answers false, and so does
    // a write error.
    static bool WriteFile(const char *path, const void *data, int n);
    static bool FileCopy(std::string from, std::string to);
    // Size in bytes; -1 when the path is no readable file.
    static int GetFileSize(const char *path);
    static bool FileExists(const char *path);
    // Creates one folder (rwxrwxr-x); true whether or not it was made.
    static bool CreateDir(const char *path);
    static bool CreateDir(const std::string &path) { return CreateDir(path.c_str()); }
    // Creates the missing folders of a path; the first field is taken to exist and the
    // last to be a file name, so end the path with `sep` to create every folder.
    static void CreateFullPath(const std::string &path, char sep);
    // Entry names except "." and "..".
    static bool ListDir(const char *dir, std::vector<std::string> *names);
    // Removes the files and empty folders in a folder.
    static bool ClearDir(std::string dir);
    // Names ending in the pattern after its leading '*', in any letter case; "*" lists
    // every entry, "." and ".." included.
    static bool ResolveWildCard(const char *dir, const char *pattern, std::vector<std::string> *names);
    // Image type from the last four characters (".JPG", ".TIF", ".PNG", ".TGA", ".RAW",
    // ".GIF", any letter case); names of four characters or fewer are unknown.
    static FileType GuessFileFormat(const char *name);
    // The name cut at its last '.' with `ext` (which brings its own dot) appended.
    static char *ReplaceApp(const char *name, const char *ext);
    // The same for strings; `ext` comes without its dot.
    static std::string ReplaceAppStr(const std::string &name, const std::string &ext);
    // Equality ignoring ASCII letter case; false when either is null.
    static bool Strcmpx(const char *a, const char *b);
    // The part after the last '/' (else after the last backslash).
    static char *ExtractFilename(const char *path);
    // The part up to and with the last backslash (else the last '/').
    static char *ExtractPath(const char *path);
    static char *NewString(const char *text);
    // Zero-padded decimal; the minus sign stands after the zeros. This form returns a
    // shared static buffer, valid until the next call of it or Fill0str (not thread-safe).
    static const char *Fill0(int value, int width);
    static char *Fill0(char *buf, int value, int width);
    static std::string Fill0str(int value, int width);

private:
    bool Open(const char *path, std::ios::openmode mode);
    // Flushes and closes, answering whether every write reached the file.
    bool CloseFileChecked();

    std::fstream *mStream = nullptr;
    bool mWriteOpen = false;
    bool mReadOpen = false;
};

extern template class CFileIOT<SGlobeRules>;
extern template class CFileIOT<SZephRules>;
extern template class CFileIOT<SKrvRules>;
extern template class CFileIOT<SReliefRules>;

using CFileIO = CFileIOT<SGlobeRules>;
