#pragma once

#include <string>

namespace NMap3D {

class CMap3DViewer;

// The relief engine as the relief scene sees it: one object that reads a map's relief
// file with a parameter string, draws a frame and takes the toolbar's commands. The viewer
// behind it is made by the first load and lives as long as the facade; every other call
// does nothing before that. All calls come from the thread of the GL context, and that
// context is current when the facade is destroyed.
class Map3dlib
{
public:
    Map3dlib() = default;
    ~Map3dlib();
    Map3dlib(const Map3dlib &) = delete;
    Map3dlib &operator=(const Map3dlib &) = delete;

    static bool InitOpenGL();

    // The parameter string of the relief scene's start view: the background colour (0 to
    // 1), the interface language, the second relief file (none when empty) and the font
    // scale. Values are percent-encoded, so any path arrives whole.
    static std::string StandardParams(const float background[3], const std::string &language,
                                      const std::string &phase2, float fontScale);
    // "%", "&" and "=" as "%25", "%26" and "%3D"; everything else stays.
    static std::string EncodeValue(const std::string &value);

    // Reads the relief file and builds its block diagram; false when the file or its
    // model could not be had (a later load tries again).
    bool ReadMapfile(const std::string &path, const std::string &params);
    bool ReadSphere(const std::string &texture, const std::string &dem, const std::string &iso, float profScale);
    // One frame of w x h device pixels: the block diagram, then the status line.
    bool Draw(int w, int h) const;

    void Move3D(float dx, float dy) const;
    void Rotate3D(float ax, float ay, float az) const;
    void InitRotate3D(float ax, float ay, float az) const;
    void InitZoom(float zoom) const;
    void Scale3D(float factor) const;
    void SetScale(float exaggeration);
    void SetWaterLevel(float metres) const;
    void SwitchWater() const;
    void SwitchLight() const;
    void SwitchAutoRotate() const;
    void SwitchRenderMode() const;
    void Reset() const;
    void SetControlMode(int mode);
    void SetParam(std::string param) const;
    bool GetStatusAutoRotate() const;
    bool GetStatusLight() const;
    bool GetStatusWater() const;
    int GetRotateMode() const;

    // The viewer; none before the first load. For tests.
    CMap3DViewer *Viewer() const { return mMap3DViewer; }

private:
    CMap3DViewer *mMap3DViewer = nullptr;
};

} // namespace NMap3D
