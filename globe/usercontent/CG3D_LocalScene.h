#pragma once

#include "SLocalSceneDesc.h"
#include "SSzeneFile.h"

#include <string>
#include <vector>

// A list of named scenes or fly paths backed by a list file of lines
// "SCENE" TAB number TAB name TAB file name. Each entry names a numbered file beside the
// list (prefix + six digits + ".xml"); the list file is rewritten after every change.
//
// File names from a list file become paths of files the program reads and removes, so
// only the names this class makes itself are taken: other lines are skipped with a trace
// line. Names never hold TAB, CR or LF: those become blanks, so the line reads back and a
// look-up by the typed name still matches.
class CG3D_LocalScene
{
public:
    explicit CG3D_LocalScene(std::string filePrefix);

    // Reads the list file (and keeps its path for writing); true when at least one entry
    // was added.
    bool Read(std::string path);
    // Writes every entry not marked deleted; false when the file cannot be written.
    bool Write();

    bool SceneExist(std::string name) const;
    // Replaces the entries of that name by a new one numbered after the last entry and
    // returns its file name; the list file is rewritten.
    std::string AddScene(std::string name);
    // Marks the last live entry of that name deleted and rewrites the list file.
    bool DeleteScene(std::string name, std::string *fileName);
    bool GetSzeneFilename(const std::string &name, std::string *fileName) const;
    bool GetScenePtr(std::string name, SLocalSceneDesc **entry);
    // Name, "lokal" and 0 for every live entry, in list order.
    void FillUserSzeneList(std::vector<SSzeneFile> *list) const;

    // Whether a file name read from a list file is one this list makes.
    bool IsOwnFileName(const std::string &fileName) const;
    // TAB, CR and LF become blanks.
    static std::string CleanName(std::string name);

    const std::string &FilePrefix() const { return mFilePrefix; }
    const std::string &ListPath() const { return mListPath; }
    const std::vector<SLocalSceneDesc> &Entries() const { return mEntries; }

private:
    int FindLive(const std::string &name) const;

    std::string mFilePrefix;
    std::string mListPath;
    std::vector<std::string> mLines;
    std::vector<SLocalSceneDesc> mEntries;
};
