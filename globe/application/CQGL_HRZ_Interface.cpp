#include "CQGL_HRZ_Interface.h"

#include "CConfig.h"
#include "CG3D_Engine.h"
#include "GlobalMetrics.h"
#include "RavaveViewFlags.h"

#include <cmath>

namespace {

struct SFlagName {
    int flag;
    const char *name;
};

const SFlagName kFlagNames[] = {
    {9, "LegGradnetzBt"},   {10, "LegStaatsGrBt"},  {11, "LegRegionGrBt"},   {12, "LegAutobahnBt"},
    {13, "LegFernstrBt"},   {14, "LegHauptstrBt"},  {15, "LegSonstigeBt"},   {16, "LegEinbahnBt"},
    {17, "LegStaatsNaBt"},  {18, "LegRegionNaBt"},  {19, "LegLandschNaBt"},  {20, "LegBergMeerBt"},
    {21, "LegMeeresNaBt"},  {22, "LegMeerBodNaBt"}, {23, "LegGewaessNaBt"},  {24, "Leg3MillionBt"},
    {25, "Leg1bis3MillBt"}, {26, "Leg500000Bt"},    {27, "Leg100000Bt"},     {28, "Leg20000Bt"},
    {29, "LegU20000Bt"},    {30, "LegCapitals1Bt"}, {31, "LegCapitals2Bt"},  {32, "LegTownNames"},
    {40, "ProfileButton"},  {41, "Opt_Interactions"}, {42, "Opt_Halo"},      {43, "Opt_Cross"},
    {44, "Opt_Stars"},      {46, "InfoLayer"},
};

constexpr float kPanelHeight = 62.0f;

} // namespace

void CQGL_HRZ_Interface::Init(float width, float height, int language)
{
    mLanguage = language;
    Resize(width, height);
}

void CQGL_HRZ_Interface::Resize(float, float) {}

void CQGL_HRZ_Interface::SetSmartMode(bool on)
{
    if (on) {
        GlobalSetPanelHeight(0.0f);
        mStatus |= 1u;
    } else {
        GlobalSetPanelHeight(kPanelHeight * GlobalRetinaScaleFactor());
        mStatus &= ~1u;
    }
}

double CQGL_HRZ_Interface::ZoomSliderFor(double h, int landscape)
{
    const bool satellite = landscape == ELANDSCAPE_SATELLITE;
    const double limit = satellite ? 0.5 : 5.0;
    if (h < limit)
        return 0.0;
    const double t = (h - limit - std::floor(limit)) / (12800.0 - std::floor(limit));
    return t > 0.0 ? std::pow(t, satellite ? 0.2 : 2.0 / 3.0) : 0.0;
}

void CQGL_HRZ_Interface::SetZoomSlider()
{
    if (!(mEngine->mAbstandErde > 0.0))
        return;
    mZoomSliderPos = ZoomSliderFor(mEngine->mAbstandErde, mEngine->mLandscape);
}

std::string CQGL_HRZ_Interface::String(const std::string &name) const
{
    const auto it = mStrings.find(name);
    return it == mStrings.end() ? std::string() : it->second;
}

const std::vector<int> &CQGL_HRZ_Interface::SchemeFlags()
{
    static const std::vector<int> flags = {9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 17, 23,
                                           24, 25, 26, 27, 28, 29, 30, 31, 32, 42, 43, 44, 41, 40, 46};
    return flags;
}

const char *CQGL_HRZ_Interface::FlagName(int flag)
{
    for (const SFlagName &entry : kFlagNames)
        if (entry.flag == flag)
            return entry.name;
    return "";
}

void CQGL_HRZ_Interface::GetConfig(CConfig &config) const
{
    for (int flag : SchemeFlags())
        if (*FlagName(flag))
            config.Set(FlagName(flag), mEngine->GetFlag(flag) ? 1 : 0);
}

void CQGL_HRZ_Interface::SetConfig(const CConfig &config)
{
    for (int flag : SchemeFlags()) {
        int value = 0;
        if (*FlagName(flag) && config.Get(FlagName(flag), &value) && value != 0)
            SwitchLegendButton(flag, true);
    }
}

void CQGL_HRZ_Interface::GetActiveFlags(const CConfig &config, std::vector<int> &list) const
{
    for (int flag : SchemeFlags()) {
        int value = 0;
        if (*FlagName(flag) && config.Get(FlagName(flag), &value) && value != 0)
            list.push_back(flag);
    }
}

void CQGL_HRZ_Interface::GetFlags(std::set<std::pair<int, bool>> &flags) const
{
    for (int flag : SchemeFlags())
        if (*FlagName(flag) && mEngine->GetFlag(flag))
            flags.insert({flag, true});
}

void CQGL_HRZ_Interface::SetInitConfig()
{
    for (int flag : {24, 25, 26, 27, 28, 29, 40, 32})
        SwitchLegendButton(flag, true);
}

void CQGL_HRZ_Interface::SwitchLegendButton(int flag, bool on)
{
    mEngine->SetFlag(flag, on);
    mEngine->SetFlag(EG3D_FLAG_REDRAW, true);
}
