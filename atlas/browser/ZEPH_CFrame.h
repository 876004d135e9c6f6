#pragma once

#include "ZEPH_CGL_Projector.h"
#include "ZEPH_CGL_Texture.h"
#include "ZEPH_CRectT.h"
#include "ZEPH_SPos.h"

#include <string>

class WheelPicture;

// One picture frame of the cover-flow ring: a square of 100 x 100 world units carrying a
// thumbnail as a texture, drawn with a mirror image that fades downward. It can turn over
// about its horizontal axis to show an empty back, and tells where its lower edge landed
// on the screen. The ring places it before each paint.
//
// Loading and drawing need the view's OpenGL context current; the frame deletes its
// texture when destroyed, so it must go while that context exists.
class ZEPH_CFrame
{
public:
    static constexpr float kFlipStep = 3.0f;
    static constexpr float kMirrorGap = 1.02f;

    ZEPH_CFrame() = default;
    ~ZEPH_CFrame();
    ZEPH_CFrame(ZEPH_CFrame &&) = default;
    ZEPH_CFrame &operator=(ZEPH_CFrame &&) = delete;

    // Back to an untouched frame holding no list index; texture, path and id stay.
    void Init();
    // Loads the picture for list index `index` unless the frame already holds that index.
    // ".jpg" and ".ialpha" pictures are read (case matters); with any other ending the
    // texture stays. Path and index are taken in every case.
    void Load(const std::string &path, int index);
    // A picture that cannot be read leaves a transparent texture, so that the frame shows
    // nothing rather than the picture of another entry.
    void LoadJpegFrame(const std::string &path);
    void LoadAlphaFrame(const std::string &path);
    // Replaces the texture by the picture's.
    void Upload(const WheelPicture &picture);

    // Draws the frame and its mirror image where the ring placed it, at half opacity when
    // dimmed; outlines mark the front and the back frame when asked for. Takes one turning
    // step.
    void Draw(bool outline, bool dimmed);
    void DrawFrontAndBack();
    void DrawFrontAndBackMirror();
    // The back alone with the four vertex alphas (corner order lower left, lower right,
    // upper left, upper right), or plain with null.
    void DrawBack(const float *alphas);

    // Starts turning over to the back, or back to the front; nothing while turning.
    void Flip();
    // Starts turning back when the back is shown.
    void TurnBack();
    // One turning step; answers the flip angle after it, 0 when the frame is not turning.
    float TestRotate();
    bool IsTurning() const { return mTurningOver || mTurningBack; }

    void GetScreenPos(ZEPH_SPos *pos) const;

    ZEPH_CGL_Texture mTexture;
    // Place on the ring: 20 x the frame's slot.
    float mWheelAngle = 0.0f;
    // Rotation about the frame's x axis while it turns over.
    float mFlipAngle = 0.0f;
    // (x0, y0, x1, y1), y0 the lower edge.
    ZEPH_CRectT<float> mRect{-50.0f, -50.0f, 50.0f, 50.0f};
    // Matrices and viewport of the last paint.
    ZEPH_CGL_Projector mProjector;
    // List index of the picture: -1 none, -2 the placeholder.
    int mFileIndex = -1;
    std::string mPath;
    std::string mId;
    bool mIsFront = false;
    bool mIsBack = false;
    bool mTurningOver = false;
    bool mTurningBack = false;
    bool mBackShown = false;
    bool mFrontShown = true;
    // The back's texture name; 0, so the back shows untextured.
    unsigned mBackTexture = 0;

private:
    void TurnStep();
};
