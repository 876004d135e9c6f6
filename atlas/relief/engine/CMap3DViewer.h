#pragma once

#include "C3dfViewer.h"
#include "ReliefMapSegment.h"

#include <string>

namespace NMap3D {

class CGL_FontTableau;

// The code of a status text.
enum TrCode {
    kTrModelReset = 0,
    kTrLightOn = 1,
    kTrLightOff = 2,
    kTrRotateOn = 3,
    kTrRotateOff = 4,
    kTrSeaLevel = 5,
    kTrSeaLevelOn = 6,
    kTrSeaLevelOff = 7,
    kTrElevation = 8,
};

// Everything behind the viewer: the camera and model, the relief file, the state behind
// the toolbar, the three programs and the status line.
struct SMap3DViewerData
{
    C3dfViewer mViewer;
    CMapSegment mMapSegment;
    bool mModelLoaded = false;
    bool mLoadFailed = false;
    bool mAutoRotate = false;
    CGL_Shader_2D *mShader2D = nullptr;
    CGL_Shader_3D *mShader3D = nullptr;
    CGL_Shader_Water *mShaderWater = nullptr;
    float mBackground[3] = { 0, 0, 0 };
    float mTargetWaterLevel = 0;
    float mZoomParam = 0;
    std::string mPhase2File;
    std::string mTextLine0;
    std::string mTextLine1;
    std::string mTextLine2;
    int mTextOffset = 0;
    unsigned mStatusCountdown = 0;
    float mFontScale = 1.0f;
    std::string mParams;
    std::string mLanguage;
    // Light and render mode as the user set them; the 3D program takes them when the first
    // frame makes it, so a switch before that frame is not lost.
    bool mLight = true;
    unsigned mRenderMode = 0x1B02; // GL_FILL
};

// The relief engine's viewer: reads a map's relief file (and a second one whose picture
// is blended in by "phase"), applies the scene's parameters, keeps light, sea level,
// exaggeration and automatic rotation, and draws a frame in two passes: the block diagram
// and one status line of text that goes away after kStatusFrames frames. Runs on the
// thread of the GL context; the programs are made by the first frame.
class CMap3DViewer
{
public:
    static constexpr unsigned kStatusFrames = 100;
    // How far the water surface moves towards its target each frame, in metres.
    static constexpr double kWaterStep = 10.0;

    CMap3DViewer();
    // Releases the programs, meshes, textures and buffers: the caller keeps the GL context
    // current. The process-wide font stays.
    ~CMap3DViewer();
    CMap3DViewer(const CMap3DViewer &) = delete;
    CMap3DViewer &operator=(const CMap3DViewer &) = delete;

    static bool InitOpenGL();

    bool Init3Dmodel(std::string path, std::string params);
    bool InitSphere(std::string texture, std::string dem, std::string iso, float profScale);
    void ParseParams(const std::string &params);
    void SetParam(const std::string &param);

    void Draw3D(int w, int h);
    void Draw2D(int w, int h);

    bool Rotate3D(float ax, float ay, float az);
    void InitRotate3D(float ax, float ay, float az) const;
    void InitZoom(float zoom) const;
    bool Tilt3D(float a, float b);
    bool Move3D(float dx, float dy);
    void Scale3D(float factor);
    void SetScale(float sx, float sy, float sz);
    void SetWaterLevel(float metres);
    void SetMeeresspiegelInfo();
    bool SwitchWater();
    bool SwitchLight();
    void SwitchAutoRotate();
    void SwitchRenderMode() const;
    void Reset();
    void Reset3DScaleMode() {}
    void Clear3DModelLoaded();
    void SetControlMode(int mode);
    bool GetStatusAutoRotate() const { return pa->mAutoRotate; }
    bool GetStatusWater() const;
    bool GetStatusLight() const;
    int GetRotateMode() const;
    std::string getTr(TrCode code) const;

    // The state record, for the facade and for tests.
    SMap3DViewerData *Data() const { return pa; }
    // The process-wide start phase and font (none before the first 2D pass).
    static float StartPhase();
    static const CGL_FontTableau *Font();

private:
    void ShowStatus(const std::string &text);

    SMap3DViewerData *pa;
};

} // namespace NMap3D
