/*
 * Keeps saved camera positions as numbered text files and steps through a folder of replay files.
 * A count file holds the highest number, and saving takes the next one. Each position file has
 * lines of a key, a tab and a value, which loading reads back by key. The replay part shares a
 * file list, a folder and an index: GetReplayFiles fills them, and the next, previous and direct
 * calls then move the index and load the chosen file.
 */
#include "CG3D_Engine.h"

#include "CFileIO.h"
#include "NStringTool.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {
std::string PositionFile(int number)
{
    return std::string(CG3D_Engine::kPositionDir) + GlobalPathDif() + "szene" + std::to_string(number) + ".txt";
}

std::string CountFile()
{
    return std::string(CG3D_Engine::kPositionDir) + GlobalPathDif() + "szenecount.txt";
}

// Six significant digits, exponent only when needed, as the files have always held.
std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

double ReadNumber(const std::string &text)
{
    std::istringstream in(text);
    double value = 0.0;
    if (!(in >> value))
        return 0.0;
    return value;
}
} // namespace

int CG3D_Engine::GetSavedPositions()
{
    std::ifstream in(CountFile());
    int count = 0;
    // A missing, unreadable or negative count is treated as no positions, so the next save starts
    // at number 1.
    if (!in || !(in >> count) || count < 0)
        return 0;
    return count;
}

int CG3D_Engine::SavePosition()
{
    const int number = GetSavedPositions() + 1;
    // The position file first: a count must never name a file that is not there.
    {
        std::ofstream out(PositionFile(number), std::ios::binary | std::ios::trunc);
        if (!out)
            return -1;
        // The rotation angles are turned into geographic ones: an mRotLong of -100 is stored as
        // longitude 10. Six digits are kept, so 12345.678 is written as 12345.7.
        out << "LONG\t" << Number(-90.0 - mRotLong) << '\n'
            << "LATI\t" << Number(-mRotLati) << '\n'
            << "ALTI\t" << Number(mAbstandErde) << '\n'
            << "TITEL\tohne Titel\n";
        // Output is buffered, so a full disk may show only when it is flushed. Testing after the
        // flush catches that before the count is raised, and the partial file is removed.
        out.flush();
        if (!out) {
            std::remove(PositionFile(number).c_str());
            return -1;
        }
    }
    // A count that cannot be written goes unnoticed, as it always has: the position is saved.
    std::ofstream count(CountFile(), std::ios::binary | std::ios::trunc);
    if (count)
        count << number;
    return number;
}

// The title is cleared first, while the three numbers keep the caller's values if their lines are
// missing. True means that the file could be opened. If a key occurs twice, the later line wins.
bool CG3D_Engine::LoadPosition(int number, double *longitude, double *latitude, double *distance, std::string *title)
{
    title->clear();
    std::ifstream in(PositionFile(number), std::ios::binary);
    if (!in)
        return false;
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Lines end at LF or CR; a last line without its end is not a complete entry.
    size_t start = 0;
    for (size_t i = 0; i < content.size(); ++i) {
        if (content[i] != '\n' && content[i] != '\r')
            continue;
        const std::string line = content.substr(start, i - start);
        start = i + 1;
        const size_t tab = line.find('\t');
        // A valid line has exactly one tab. This also drops the empty piece between CR and LF.
        if (tab == std::string::npos || line.find('\t', tab + 1) != std::string::npos)
            continue;
        const std::string key = line.substr(0, tab);
        const std::string value = line.substr(tab + 1);
        if (key == "LONG")
            *longitude = ReadNumber(value);
        else if (key == "LATI")
            *latitude = ReadNumber(value);
        else if (key == "ALTI")
            *distance = ReadNumber(value);
        else if (key == "TITEL")
            *title = value;
    }
    return true;
}

void CG3D_Engine::GetReplayFiles(const char *folder)
{
    mReplayFiles.clear();
    CFileIO::ResolveWildCard(folder, "*.g3dreplay", &mReplayFiles);
    mReplayIndex = 0;
    mReplayDir = folder ? folder : "";
}

bool CG3D_Engine::ReplayNextFile(std::string *text)
{
    if (mReplayFiles.empty()) {
        *text = "No Replayfile found";
        return false;
    }
    // Steps forward and wraps: with three files, index 2 goes to 0. As GetReplayFiles sets the
    // index to 0, the first call after it loads the second file if there is one.
    mReplayIndex = mReplayIndex + 1 < int(mReplayFiles.size()) ? mReplayIndex + 1 : 0;
    *text = mReplayDir + GlobalPathDif() + mReplayFiles[size_t(mReplayIndex)];
    ReplayLoad(text->c_str());
    return true;
}

bool CG3D_Engine::ReplayPrevFile(std::string *text)
{
    if (mReplayFiles.empty()) {
        *text = "No Replayfile found";
        return false;
    }
    // Steps back and wraps: with three files, index 0 becomes 3 - 1 = 2, and index 2 becomes 1.
    mReplayIndex = (mReplayIndex < 1 ? int(mReplayFiles.size()) : mReplayIndex) - 1;
    *text = mReplayDir + GlobalPathDif() + mReplayFiles[size_t(mReplayIndex)];
    ReplayLoad(text->c_str());
    return true;
}

bool CG3D_Engine::ReplayFile(int index)
{
    // An index out of range changes neither the current index nor the loaded recording.
    if (index < 0 || index >= int(mReplayFiles.size()))
        return false;
    mReplayIndex = index;
    ReplayLoad((mReplayDir + GlobalPathDif() + mReplayFiles[size_t(index)]).c_str());
    return true;
}
