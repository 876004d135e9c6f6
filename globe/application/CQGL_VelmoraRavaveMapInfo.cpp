// The map-information list: while GlobalMapInfo is on, the maps whose area holds the view
// centre are listed over the globe's lower left, and a press on a line loads that map.
#include "CQGL_VelmoraRavave.h"

#include "CG3D_Engine.h"
#include "CQtTabDialog.h"
#include "GlobalMetrics.h"
#include "GlobalStartState.h"

namespace {
// Lines of 16 pixels upwards from 84 pixels above the bottom; a press counts from x 8 to 200.
constexpr int kLinesBase = 84;
constexpr int kLineHeight = 16;
constexpr int kLeft = 8;
constexpr int kRight = 200;
} // namespace

std::vector<CQGL_VelmoraRavave::SMapInsideString> &CQGL_VelmoraRavave::StaticMapInsideStrings()
{
    static std::vector<SMapInsideString> strings;
    return strings;
}

void CQGL_VelmoraRavave::CalcMapInsideStrings()
{
    if (!GlobalMapInfo || !mG3DEngine)
        return;
    std::vector<SMapInfoFile *> maps;
    mG3DEngine->InsideMapinfo(mG3DEngine->mFrontLong, mG3DEngine->mFrontLati, &maps);
    std::vector<SMapInsideString> &strings = StaticMapInsideStrings();
    strings.clear();
    for (const SMapInfoFile *map : maps)
        strings.push_back({map->mTheme + ": " + map->mTitle, map->mKmzFile});
}

void CQGL_VelmoraRavave::DrawInsideStrings()
{
    if (!GlobalMapInfo)
        return;
    const int height = int(GlobalWindowHeightValue());
    int line = 1;
    for (const SMapInsideString &string : StaticMapInsideStrings())
        DrawInterfaceString(string.text.c_str(), kLeft, height - (kLinesBase + kLineHeight * line++));
    glDisable(GL_BLEND);
}

int CQGL_VelmoraRavave::ClickInsideRect(int x, int y)
{
    if (!GlobalMapInfo || x < kLeft || x > kRight)
        return -1;
    const std::vector<SMapInsideString> &strings = StaticMapInsideStrings();
    for (size_t i = 0; i < strings.size(); ++i) {
        const int top = kLinesBase + kLineHeight * int(i);
        if (y >= top && y <= top + kLineHeight)
            return int(i);
    }
    return -1;
}

bool CQGL_VelmoraRavave::TestMapInfoClicked(int x, int y)
{
    const int index = ClickInsideRect(x, y);
    if (index < 0)
        return false;
    if (mTabDialog)
        mTabDialog->ActivateMapByKmzFile(StaticMapInsideStrings()[size_t(index)].kmzFile);
    return true;
}
