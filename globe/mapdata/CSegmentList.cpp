/*
 * Parses a segment list line by line. ReadFile only opens a stored list and hands the stream to
 * Read. Files and regions are appended while date and fly-to are overwritten, so reading into a
 * used object merges the lists.
 */
#include "CSegmentList.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

std::vector<std::string> Fields(const std::string &line)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    // Two tabs in a row give an empty field, which keeps later values in position; a tab ending
    // the line adds none.
    while (std::getline(in, field, '\t'))
        fields.push_back(field);
    // A list written on another system may end its lines with CR.
    if (!fields.empty() && !fields.back().empty() && fields.back().back() == '\r')
        fields.back().pop_back();
    return fields;
}

double Number(const std::string &text)
{
    // Text that does not start with a number counts as 0 instead of rejecting the line.
    return std::strtod(text.c_str(), nullptr);
}

} // namespace

void CSegmentList::Read(std::istream &in)
{
    std::string line;
    while (std::getline(in, line)) {
        const std::vector<std::string> f = Fields(line);
        if (f.size() < 2)
            continue;
        if (f[0] == "FILE") {
            mFiles.push_back(f[1]);
        } else if (f[0] == "DATE") {
            mDate = std::atoi(f[1].c_str());
            mHasDate = true;
        } else if (f[0] == "REGION" && f.size() >= 5) {
            SLatLonBox box;
            box.mEast = Number(f[1]);
            box.mNorth = Number(f[2]);
            box.mWest = Number(f[3]);
            box.mSouth = Number(f[4]);
            mRegions.push_back(box);
        } else if (f[0] == "FLYTO" && f.size() >= 4) {
            mFlyLongitude = Number(f[1]);
            mFlyLatitude = Number(f[2]);
            mFlyDistance = Number(f[3]);
            mHasFlyTo = true;
        }
    }
}

bool CSegmentList::ReadFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    Read(in);
    return true;
}
