#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CConfig;
class CG3D_Engine;

// The in-view control overlay between the main widget and the in-engine interface. This
// form loads no interface description yet: it keeps the panel height of its face, the
// zoom slider's position, its named texts and the legend-button schemes, which need no
// toolkit.
class CQGL_HRZ_Interface
{
public:
    explicit CQGL_HRZ_Interface(CG3D_Engine *engine) : mEngine(engine) {}

    void Init(float width, float height, int language);
    void Resize(float width, float height);
    void Draw() {}
    // The drawing tool (7: none) and its pen mode (0: no drawing); the tool buttons set them.
    int GetToolMode() const { return mToolMode; }
    void SetToolMode(int mode) { mToolMode = mode; }
    int GetPenMode() const { return mPenMode; }
    // Work of the overlay that runs over several ticks (fading, sliding panels); true while
    // some runs. Without a loaded description nothing runs.
    bool TimerAction() const { return false; }
    // Clicks the named element as the pointer would; the element is looked up in the
    // loaded description, so until one is loaded only the name is kept.
    void InterfaceSimulateClick(const std::string &name) { mLastSimulatedClick = name; }
    const std::string &LastSimulatedClick() const { return mLastSimulatedClick; }

    // On: the whiteboard face without a panel. Off: the desktop panel of 62 pixels (times
    // the pixel-ratio factor).
    void SetSmartMode(bool on);
    bool GetSmartStatus() const { return mStatus & 1; }

    // The zoom slider's position (0 near, 1 far) for the engine's distance.
    void SetZoomSlider();
    double ZoomSliderPos() const { return mZoomSliderPos; }
    static double ZoomSliderFor(double distanceKm, int landscape);

    void SetString(const std::string &name, const std::string &text) { mStrings[name] = text; }
    std::string String(const std::string &name) const;

    // --- Legend-button schemes --------------------------------------------------------------

    // The flags of the schemes in their order, and a flag's key (empty: not in the schemes).
    static const std::vector<int> &SchemeFlags();
    static const char *FlagName(int flag);
    // One INT entry per flag: 1 on, 0 off.
    void GetConfig(CConfig &config) const;
    // Switches on every flag whose stored INT is not 0.
    void SetConfig(const CConfig &config);
    void GetActiveFlags(const CConfig &config, std::vector<int> &list) const;
    void GetFlags(std::set<std::pair<int, bool>> &flags) const;
    // The buttons of the first start: the town classes, the relief and the town names.
    void SetInitConfig();

private:
    // The engine's legend switch, with its side effects, takes this place once it exists.
    void SwitchLegendButton(int flag, bool on);

    CG3D_Engine *mEngine;
    unsigned mStatus = 0;
    double mZoomSliderPos = 0.0;
    int mLanguage = 0;
    std::map<std::string, std::string> mStrings;
    std::string mLastSimulatedClick;
    int mToolMode = 7;
    int mPenMode = 0;
};
