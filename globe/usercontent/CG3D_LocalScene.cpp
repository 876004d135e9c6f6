/*
 * Keeps a list of named scenes in memory and mirrors it to a tab-separated list file. Read fills
 * the list and remembers the path that Write uses later, so it has to be called before changes can
 * be stored. AddScene and DeleteScene change the entries and then call Write. Look-ups go through
 * FindLive, which passes over entries marked deleted.
 */
#include "CG3D_LocalScene.h"

#include "CFileIO.h"
#include "NStringTool.h"
#include "TraceHooks.h"

#include <QFile>
#include <QSaveFile>
#include <QString>

#include <cctype>
#include <cstdlib>
#include <utility>

CG3D_LocalScene::CG3D_LocalScene(std::string filePrefix)
    : mFilePrefix(std::move(filePrefix))
{
}

std::string CG3D_LocalScene::CleanName(std::string name)
{
    for (char &c : name) {
        if (c == '\t' || c == '\r' || c == '\n')
            c = ' ';
    }
    return name;
}

// A prefix of 6 characters makes a valid name 6 + 6 + 4 = 16 long. The length is tested first,
// which keeps the later positions inside the string; six digits and ".xml" leave no room for a
// path separator after the prefix.
bool CG3D_LocalScene::IsOwnFileName(const std::string &fileName) const
{
    const size_t prefix = mFilePrefix.size();
    if (fileName.size() != prefix + 6 + 4 || fileName.compare(0, prefix, mFilePrefix) != 0
        || fileName.compare(prefix + 6, 4, ".xml") != 0)
        return false;
    for (size_t i = prefix; i < prefix + 6; ++i) {
        // The cast is needed because isdigit is undefined for negative char values, which bytes
        // above 127 can be.
        if (!std::isdigit(static_cast<unsigned char>(fileName[i])))
            return false;
    }
    return true;
}

bool CG3D_LocalScene::Read(std::string path)
{
    // Stored before the file is opened, so a list that does not exist yet can still be written
    // later.
    mListPath = std::move(path);
    QFile file(QString::fromLocal8Bit(mListPath.c_str()));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    mLines.clear();
    std::string line;
    for (char c : bytes) {
        // CR and LF each end a line; the empty line between the two of a CR LF pair is dropped.
        if (c == '\n' || c == '\r') {
            if (!line.empty())
                mLines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    // Takes the last line when the file does not end in a line break.
    if (!line.empty())
        mLines.push_back(line);

    bool added = false;
    for (const std::string &text : mLines) {
        std::vector<std::string> fields;
        if (NStringTool::Split(text, &fields, '\t') != 4 || fields[0] != "SCENE")
            continue;
        if (!IsOwnFileName(fields[3])) {
            GlobalDebug("***** CG3D_LocalScene: list entry with a foreign file name skipped: ", text.c_str(), 1);
            continue;
        }
        SLocalSceneDesc entry;
        // strtoul answers 0 for text that does not start with a number, so such a line is still
        // accepted, as number 0.
        entry.mNumber = static_cast<unsigned>(std::strtoul(fields[1].c_str(), nullptr, 10));
        entry.mName = fields[2];
        entry.mFileName = fields[3];
        // Appended: entries already in the list stay in front of those read now.
        mEntries.push_back(entry);
        added = true;
    }
    return added;
}

bool CG3D_LocalScene::Write()
{
    // QSaveFile writes to a temporary file and replaces the old list on commit, so a failed write
    // leaves the old list as it was.
    QSaveFile file(QString::fromLocal8Bit(mListPath.c_str()));
    if (mListPath.empty() || !file.open(QIODevice::WriteOnly))
        return false;
    std::string text;
    for (const SLocalSceneDesc &entry : mEntries) {
        // A deleted entry vanishes from the file but stays in mEntries, where its number still
        // counts for AddScene.
        if (!entry.mDeleted)
            text += "SCENE\t" + std::to_string(entry.mNumber) + "\t" + entry.mName + "\t" + entry.mFileName + "\n";
    }
    return file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size())
        && file.commit();
}

// Searches from the end, so of several live entries with one name the latest wins; answers its
// index or -1. The name is cleaned first because stored names were cleaned when they were added.
int CG3D_LocalScene::FindLive(const std::string &name) const
{
    const std::string clean = CleanName(name);
    for (int i = static_cast<int>(mEntries.size()) - 1; i >= 0; --i) {
        if (!mEntries[i].mDeleted && mEntries[i].mName == clean)
            return i;
    }
    return -1;
}

bool CG3D_LocalScene::SceneExist(std::string name) const
{
    return FindLive(name) >= 0;
}

// With entries numbered 1, 2, 3, saving the name of 3 again leaves 2 as the last and gives 3 once
// more; saving the name of 1 again gives 4.
std::string CG3D_LocalScene::AddScene(std::string name)
{
    name = CleanName(name);
    // Runs backwards, so an erase does not shift the entries still to be visited; entries of that
    // name marked deleted go as well.
    for (size_t i = mEntries.size(); i-- > 0;) {
        if (mEntries[i].mName == name)
            mEntries.erase(mEntries.begin() + static_cast<long>(i));
    }
    // After the last entry left: a name saved again as the last entry keeps its number.
    const unsigned number = mEntries.empty() ? 1 : mEntries.back().mNumber + 1;
    SLocalSceneDesc entry;
    entry.mNumber = number;
    entry.mName = name;
    entry.mFileName = mFilePrefix + CFileIO::Fill0str(static_cast<int>(number), 6) + ".xml";
    mEntries.push_back(entry);
    Write();
    return entry.mFileName;
}

bool CG3D_LocalScene::DeleteScene(std::string name, std::string *fileName)
{
    const int i = FindLive(name);
    if (i < 0)
        return false;
    // Marks the entry and hands its file name to the caller; the scene file itself is not touched
    // here.
    mEntries[i].mDeleted = true;
    if (fileName)
        *fileName = mEntries[i].mFileName;
    Write();
    return true;
}

bool CG3D_LocalScene::GetScenePtr(std::string name, SLocalSceneDesc **entry)
{
    const int i = FindLive(name);
    if (i < 0)
        return false;
    // Points into mEntries, so the pointer must not be kept across AddScene or Read, which can
    // move the entries.
    if (entry)
        *entry = &mEntries[i];
    return true;
}

bool CG3D_LocalScene::GetSzeneFilename(const std::string &name, std::string *fileName) const
{
    const int i = FindLive(name);
    if (i < 0)
        return false;
    *fileName = mEntries[i].mFileName;
    return true;
}

void CG3D_LocalScene::FillUserSzeneList(std::vector<SSzeneFile> *list) const
{
    list->clear();
    for (const SLocalSceneDesc &entry : mEntries) {
        if (!entry.mDeleted)
            list->push_back({entry.mName, "lokal", 0u});
    }
}
