#pragma once

#include "WheelLoadPlan.h"
#include "WheelMotion.h"
#include "WheelSlots.h"
#include "ZEPH_CFrame.h"
#include "ZEPH_CGL_FontTableau.h"
#include "ZEPH_CGL_Texture.h"
#include "ZEPH_CGlutApp.h"
#include "ZEPH_CRectT.h"
#include "ZEPH_SPos.h"

#include <QString>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

// The cover flow of the map browser: a ring of 18 square picture frames, 20 degrees apart
// around a vertical axis and seen from the front, each with a fading mirror image, over a
// two-colour gradient, with a picture strip and two arrow buttons from the texture atlas
// "tableau.png". The ring is a window onto a file list of any length (see WheelLoadPlan):
// as it turns, the frames coming round are loaded with the next or previous entries. It
// turns by drags with momentum and friction, while an arrow is held, or jumps to a list
// index, and always comes to rest with a frame exactly in front (see WheelMotion).
//
// The owning scene forwards the mouse in device pixels of the viewport (x from the left,
// y as its own top-origin position, compared unchanged with the arrow rectangles), calls
// Draw inside its native painting with its OpenGL context current, and reads the front
// frame and the screen positions of the five middle frames for its hit tests. Paths and
// ids are 8-bit strings in the local encoding.
class ZEPH_CImageWheel : public ZEPH_CGlutApp
{
public:
    // Whether the map of an id (as UTF-8) is not installed; such pictures are dimmed.
    using MissingCheck = std::function<bool(const QString &mapId)>;

    static constexpr int kLabelledCount = 5;
    static constexpr float kRadius = 300.0f;
    static constexpr float kCenterDepth = -500.0f;

    ZEPH_CImageWheel();
    ~ZEPH_CImageWheel() override;
    ZEPH_CImageWheel(const ZEPH_CImageWheel &) = delete;
    ZEPH_CImageWheel &operator=(const ZEPH_CImageWheel &) = delete;

    // The first call makes the frames, the label font and the tableau texture; every
    // call fills the ring anew from list index 0.
    void Init();
    void Clear();
    // Appends an entry; answers its list index.
    int AddFile(const char *path, const char *id);
    // Replaces the file list by the lines of a text file (ids empty).
    bool AddFileList(const char *path);
    void SetResourcePath(const char *path);
    void SetMissingCheck(MissingCheck check) { mIsMissing = std::move(check); }
    // Top and bottom colours of the gradient as red, green, blue bytes.
    void SetBackgroundColor(const unsigned char *top, const unsigned char *bottom);
    // Puts list index `index` in front at once, without turning.
    void JumpToId(int index);
    // The list index of the front frame (-2 the placeholder, -1 before the first Init).
    int GetFrontFrameId() const;

    void LoadFrame(int slot, int index);
    int GetFilelistName(int index, std::string *path, std::string *id) const;
    // Finds the front frame after the ring moved, bounces off a placeholder, loads the
    // entries ahead and works out the frames to draw.
    void GetFrontFrame();
    bool disabled(const std::string &id) const;

    void SetViewport(int x, int y, int width, int height) override;
    void Draw() override;
    void LeftMouseButtonDown(int x, int y) override;
    void LeftMouseButtonUp() override;
    void MouseMotionLeft(int x, int y) override;
    void Keyboard(char key) override;
    void InitApp() override;
    bool NeedsRedraw() override { return mRedrawCounter > 0; }

    void DrawBackground();
    // The strip and the arrows; a pressed arrow shows its pressed picture.
    void DrawTableau(bool leftAlternative, bool rightAlternative);
    void TestTurnBack();
    bool FrameIsVisible(int slot) const { return mVisibleSlots.count(slot) > 0; }
    bool DigitIsVisible(int slot) const { return mLabelledSlots.count(slot) > 0; }
    // The frame's place on the ring, applied to the current matrix.
    void RotateFrame(const ZEPH_CFrame *frame);
    void SetBusy() { mRedrawCounter = 2; }
    void SetArrowSpeed(float speed) { mMotion.mArrowSpeed = speed; }
    // A picture alone into a texture: false when it cannot be read.
    static bool LoadJpeg(ZEPH_CGL_Texture *texture, const std::string &path);
    static bool LoadPng(ZEPH_CGL_Texture *texture, const std::string &path);
    static bool LoadAlphaGraf(ZEPH_CGL_Texture *texture, const std::string &path);

    ZEPH_SPos mScreenPos[kLabelledCount];
    bool mShowOutline = false;
    bool mShowLabels = true;
    bool mInitialized = false;
    // Folder of "tableau.png", "files.txt" and "platzhalter_thumbnail.jpg".
    std::string mResourcePath = "data";
    // Folder that holds "fonts/Verdana10.png" and "fonts/R_Verdana10.bin".
    std::string mFontPath = "data";
    float mScale = 1.15f;
    int mFrontSlot = 0;
    int mBackSlot = 0;
    // Made by the first Init.
    std::vector<ZEPH_CFrame> mFrames;
    WheelSlots mSlots;
    WheelMotion mMotion;
    ZEPH_CGL_Texture mTableau;
    std::unique_ptr<ZEPH_CGL_FontTableau> mFont;
    bool mFontLoaded = false;
    std::set<int> mVisibleSlots;
    std::set<int> mLabelledSlots;
    std::vector<int> mDrawingOrder;
    // Paints still needed: operations that change the picture set it to 2, every paint
    // takes 1.
    int mRedrawCounter = 2;
    float mTopColor[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    float mBottomColor[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // The arrows as last drawn, in the 2D projection (y0 the lower edge).
    ZEPH_CRectT<float> mLeftArrow;
    ZEPH_CRectT<float> mRightArrow;

private:
    class FrameSlots : public WheelFrameSlots
    {
    public:
        explicit FrameSlots(std::vector<ZEPH_CFrame> &frames) : mFrames(frames) {}
        int FileIndex(int slot) const override;
        void Load(int slot, int index, const std::string &path, const std::string &id) override;

    private:
        std::vector<ZEPH_CFrame> &mFrames;
    };

    void CreateFont();
    void LoadTableau();
    void DrawFrames();
    void TakeScreenPositions();

    WheelLoadPlan mPlan;
    FrameSlots mFrameSlots;
    MissingCheck mIsMissing;
};
