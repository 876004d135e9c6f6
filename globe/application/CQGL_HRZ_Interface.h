#pragma once

#include "CG3DGlobals.h"
#include "CG3DReslistInterface.h"
#include "STexture.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CConfig;
struct SG3DcomData;
class CG3D_Engine;

// The in-view control overlay between the main widget and the in-engine interface: it
// reads the interface description, draws it, switches its faces and tableaux, owns the
// texture cut-outs the main widget draws as tool cursors and start pictures, and keeps the
// zoom slider's position, the named texts and the legend-button schemes.
class CQGL_HRZ_Interface
{
public:
    explicit CQGL_HRZ_Interface(CG3D_Engine *engine) : mEngine(engine) {}
    ~CQGL_HRZ_Interface();
    CQGL_HRZ_Interface(const CQGL_HRZ_Interface &) = delete;
    CQGL_HRZ_Interface &operator=(const CQGL_HRZ_Interface &) = delete;

    // Reads "Resource2x/RavaveResource.r3d" on a display with a pixel-ratio factor above 1,
    // else "Resource1x/RavaveResource.r3d", and builds the cut-outs.
    void Init(float width, float height, int language);
    void Resize(float width, float height);
    void Draw();
    bool Loaded() const { return mLoaded; }

    // A press at the pointer (widget pixels) as the toolkit takes it: the name of the control
    // it clicked, empty when none.
    std::string ClickControl(int x, int y);

    // A press of the normal face (widget pixels). Taken when a control lies under the
    // pointer; the toolkit then runs its click action twice, as its buttons expect (a plain
    // button pressed once is released again, a radio button stays). `first` names what the
    // first click hit (the end tableau answers there), `control` what the second hit.
    struct SPress {
        bool taken = false;
        std::string first;
        std::string control;
    };
    SPress LeftMouseButtonDown(int x, int y);
    // A move while the press holds a slider: the zoom slider sets the distance, the tilt
    // slider the tilt. True when the view changed.
    bool MouseMove(int x, int y);
    // The button came up: no slider is held any more. True when the zoom slider was dragged
    // since the last release.
    bool LeftMouseButtonUp();
    // The distance the zoom slider's value `s` stands for, above the view's minimum
    // `minimumKm`: a steeper curve for the satellite texture, steeper still where its close
    // distance is allowed.
    static double ZoomDistanceFor(double s, double minimumKm, int landscape, bool fine);
    const std::string &ActiveSlider() const { return mActiveSlider; }

    // The start tableau of the edition: primary school, English or German.
    static const char *StartTableau(bool primarySchool, int language);
    void SetPrimarySchool(bool on) { mPrimarySchool = on; }
    bool GetResTexture(const char *name, STexture *texture);
    bool LoadTableau(const char *name, bool load);
    // Saves the status, then sets and clears bits; RestoreStatus brings the saved one back
    // with its face.
    void ChangeStatus(unsigned set, unsigned clear);
    void RestoreStatus();
    unsigned Status() const { return mStatus; }
    // The reduced frame of the night globe, or back to the face of the smart-mode bit.
    void SetNightInterface(bool on);
    const std::string &MainKnot() const { return mMainKnot; }

    // The five texture cut-outs: 1 pen, 2 measuring, 3 start picture, 4 pen of the fly-path
    // dialog, 5 second start picture. (x, y) in OpenGL window pixels, y upwards.
    struct SCutout {
        STexture texture;
        float width = 0.0f; // on screen, device pixels
        float height = 0.0f;
        float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
        float hotX = 0.0f;
        float hotY = 0.0f;
    };
    const SCutout *Cutout(int index) const;
    void DrawRefRect(float x, float y, int cutout);
    // Draws the cut-out centred in the rectangle (left, bottom, right, top), hot spot (hx, hy).
    void DrawRefRectCenter(float left, float bottom, float right, float top, int cutout, float hx, float hy);

    // The texts of the panel: longitude and latitude in degrees, minutes and seconds with
    // the hemisphere letter (Latin-1 degree sign), and the height in m below 5 km.
    static std::string LongitudeText(double longitude);
    static std::string LatitudeText(double latitude);
    static std::string HeightText(double distanceKm);
    // Writes the three texts of the engine's view into the panel.
    void SetStrings();
    std::string GetHoeheText() const;
    void GetLongLatiStrings(std::string *longitude, std::string *latitude) const;
    // The drawing tool (7: none) and its pen mode (0: no drawing); the tool buttons set them.
    int GetToolMode() const { return mToolMode; }
    // Sets the engine's tool with the pen and move modes of the tool.
    void SetToolMode(int mode);
    int GetPenMode() const { return mPenMode; }
    int GetMoveMode() const { return mMoveMode; }
    // The next point starts a new stroke: answered once, then cleared.
    bool GetToolNewLine()
    {
        const bool newLine = mNewLine;
        mNewLine = false;
        return newLine;
    }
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
    // The tilt slider shows the angle (degrees / 90).
    void SetKippSlider(float angle);
    float KippSliderValue() const { return mKippSliderValue; }
    // North up again: no heading, the turning ring straight.
    void ResetNorth();
    double ZoomSliderPos() const { return mZoomSliderPos; }
    static double ZoomSliderFor(double distanceKm, int landscape);

    // Changes the text of the named control, when the description has it.
    void SetString(const std::string &name, const std::string &text);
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
    void SwitchLegendButton(int flag, bool on);
    void SetSliderPos(const char *name, float value);
    // The placed control of that name; false without a description or such a control.
    bool FindControl(const char *name, SG3DcomData &data);
    void BuildCutout(int index, const char *tableau, int left, int top, int right, int bottom, float hotX,
                     float hotY);

    CG3D_Engine *mEngine;
    CG3DGlobals mGlobals;
    CG3DReslistInterface mCommands;
    bool mLoaded = false;
    bool mPrimarySchool = false;
    SCutout mCutouts[5];
    std::string mMainKnot = "MainKnot";
    unsigned mStatus = 0;
    unsigned mSavedStatus = 0;
    float mKippSliderValue = 0.0f;
    double mZoomSliderPos = 0.0;
    int mLanguage = 0;
    std::map<std::string, std::string> mStrings;
    std::string mLastSimulatedClick;
    int mToolMode = 7;
    int mPenMode = 0;
    int mMoveMode = 1;
    int mSavedMoveMode = 1;
    bool mNewLine = true;
    // The slider a press holds, and where on its knob it was taken (device pixels).
    std::string mActiveSlider;
    CVector2<float> mGrab;
    int mPressX = 0;
    bool mZoomStarted = false;
    // Moves the named slider's knob to `position` along its track; its new value, 0 to 1.
    float DragSlider(const std::string &name, float position);
};
