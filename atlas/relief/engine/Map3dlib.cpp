/*
 * Forwards the relief scene's calls to a single CMap3DViewer and writes the parameter strings that
 * the viewer parses. ReadMapfile and ReadSphere create the viewer when there is none; the other
 * forwarding calls test the pointer first, so the scene may send commands or ask for states before
 * a map is loaded.
 */
#include "Map3dlib.h"

#include "CMap3DViewer.h"
#include "NGlobalLog.h"

#include <sstream>

namespace NMap3D {

Map3dlib::~Map3dlib()
{
    delete mMap3DViewer;
}

bool Map3dlib::InitOpenGL()
{
    return CMap3DViewer::InitOpenGL();
}

// The counterpart of the viewer's DecodeValue: "a&b=50%" becomes "a%26b%3D50%25". The '%' has to
// be encoded too, or a path that contains a literal "%26" would come back with "&".
std::string Map3dlib::EncodeValue(const std::string &value)
{
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        if (c == '%')
            out += "%25";
        else if (c == '&')
            out += "%26";
        else if (c == '=')
            out += "%3D";
        else
            out += c;
    }
    return out;
}

// Only the language and the path are encoded, as the numbers contain none of the separators.
// Black, "de", no second file and scale 1 give
// "background=0,0,0&textoffset=250&zoom=1.25&rotation=-45.0,0.0,22.5&language=de&fontscale=1".
std::string Map3dlib::StandardParams(const float background[3], const std::string &language,
                                     const std::string &phase2, float fontScale)
{
    std::ostringstream out;
    out << "background=" << background[0] << ',' << background[1] << ',' << background[2]
        << "&textoffset=250&zoom=1.25&rotation=-45.0,0.0,22.5&language=" << EncodeValue(language);
    if (!phase2.empty())
        out << "&phase2=" << EncodeValue(phase2);
    out << "&fontscale=" << fontScale;
    return out.str();
}

bool Map3dlib::ReadMapfile(const std::string &path, const std::string &params)
{
    gdstr << "Map3dlib::ReadMapfile START:" << path;
    gdlog();
    if (!mMap3DViewer)
        mMap3DViewer = new CMap3DViewer;
    // One unreadable relief must not stop every later map of this facade.
    mMap3DViewer->Data()->mLoadFailed = false;
    // Puts camera, automatic rotation and water back before the new map is read. It replays the
    // previous map's parameters, so it must come before Init3Dmodel, which stores and applies the
    // new ones.
    mMap3DViewer->Reset();
    const bool result = mMap3DViewer->Init3Dmodel(path, params);
    gdstr << "Map3dlib::ReadMapfile OK";
    gdlog();
    return result;
}

// Unlike ReadMapfile this neither resets the viewer nor clears mLoadFailed, so it returns false
// when a model is already loaded or a load has failed.
bool Map3dlib::ReadSphere(const std::string &texture, const std::string &dem, const std::string &iso,
                          float profScale)
{
    gdstr << "Map3dlib::ReadSphere START:" << texture << " Dem=" << dem;
    gdlog();
    if (!mMap3DViewer)
        mMap3DViewer = new CMap3DViewer;
    return mMap3DViewer->InitSphere(texture, dem, iso, profScale);
}

bool Map3dlib::Draw(int w, int h) const
{
    if (!mMap3DViewer) {
        gdstr << "Map3dlib::Draw mMap3DViewer=NULL";
        gderr();
        return false;
    }
    // The 3D pass comes first so that the status line lies over the block diagram.
    mMap3DViewer->Draw3D(w, h);
    mMap3DViewer->Draw2D(w, h);
    return true;
}

void Map3dlib::Move3D(float dx, float dy) const
{
    if (mMap3DViewer)
        mMap3DViewer->Move3D(dx, dy);
}

void Map3dlib::Rotate3D(float ax, float ay, float az) const
{
    if (mMap3DViewer)
        mMap3DViewer->Rotate3D(ax, ay, az);
}

void Map3dlib::InitRotate3D(float ax, float ay, float az) const
{
    if (mMap3DViewer)
        mMap3DViewer->InitRotate3D(ax, ay, az);
}

void Map3dlib::InitZoom(float zoom) const
{
    if (mMap3DViewer)
        mMap3DViewer->InitZoom(zoom);
}

void Map3dlib::Scale3D(float factor) const
{
    if (mMap3DViewer)
        mMap3DViewer->Scale3D(factor);
}

// Stretches the heights alone: 1.5 leaves x and y at 1 and shows 150% in the status line.
void Map3dlib::SetScale(float exaggeration)
{
    if (mMap3DViewer)
        mMap3DViewer->SetScale(1, 1, exaggeration);
}

void Map3dlib::SetWaterLevel(float metres) const
{
    if (mMap3DViewer)
        mMap3DViewer->SetWaterLevel(metres);
}

void Map3dlib::SwitchWater() const
{
    if (mMap3DViewer)
        mMap3DViewer->SwitchWater();
}

void Map3dlib::SwitchLight() const
{
    if (mMap3DViewer)
        mMap3DViewer->SwitchLight();
}

void Map3dlib::SwitchAutoRotate() const
{
    if (mMap3DViewer)
        mMap3DViewer->SwitchAutoRotate();
}

void Map3dlib::SwitchRenderMode() const
{
    if (mMap3DViewer)
        mMap3DViewer->SwitchRenderMode();
}

void Map3dlib::Reset() const
{
    if (mMap3DViewer)
        mMap3DViewer->Reset();
}

void Map3dlib::SetControlMode(int mode)
{
    if (mMap3DViewer)
        mMap3DViewer->SetControlMode(mode);
}

void Map3dlib::SetParam(std::string param) const
{
    if (mMap3DViewer)
        mMap3DViewer->SetParam(param);
}

bool Map3dlib::GetStatusAutoRotate() const
{
    return mMap3DViewer && mMap3DViewer->GetStatusAutoRotate();
}

bool Map3dlib::GetStatusLight() const
{
    return mMap3DViewer && mMap3DViewer->GetStatusLight();
}

bool Map3dlib::GetStatusWater() const
{
    return mMap3DViewer && mMap3DViewer->GetStatusWater();
}

// Without a viewer the mode reads as 0, just as the status queries above read as false.
int Map3dlib::GetRotateMode() const
{
    return mMap3DViewer ? mMap3DViewer->GetRotateMode() : 0;
}

} // namespace NMap3D
