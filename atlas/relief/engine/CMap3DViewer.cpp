/*
 * Holds the state of one relief view and turns it into frames. Init3Dmodel parses the parameter
 * string, reads the relief file, hands its rasters to the C3dfViewer in pa and frees them; the
 * toolbar commands then change the camera, flags and targets kept in pa. Draw3D makes the 3D and
 * water programs on first use, moves the water towards its target and draws the model, and Draw2D
 * puts the status line over it. The vertex array object, start phase and font are shared by the
 * whole process.
 */
#include "CMap3DViewer.h"

#include "BuiltinFont.h"
#include "CGL_Shader_2D.h"
#include "CGL_Shader_3D.h"
#include "CGL_Shader_Water.h"
#include "NGLerror.h"
#include "NGlobalLog.h"
#include "ReliefFontTableau.h"
#include "ReliefImages.h"
#include "ReliefStringTool.h"
#include "ShaderSources.h"

#include <GL/glew.h>

#include <sstream>
#include <vector>

namespace NMap3D {

unsigned vao = 0;

using NGLerror::checkGlError;

namespace {

// Shared by every viewer of the process, as the GL objects of the font are.
float sStartPhase = 0;
// Made by the first Draw2D of the process; a viewer's destructor leaves it alone because other
// viewers may still draw with it.
CGL_FontTableau *sFont = nullptr;

// Indexed by TrCode, so both tables and the enum must keep the same order, and a new last code
// moves the bound in getTr.
const char *const kGerman[] = { "Modell zurückgesetzt", "Beleuchtung: ein",   "Beleuchtung: aus",
                                "Drehen aktiviert",     "Drehen deaktiviert", "Meeresspiegel: ",
                                "Meeresspiegel: ein",   "Meeresspiegel: aus", "Überhöhung:" };
const char *const kEnglish[] = { "Model resetted", "Lighting: on",  "Lighting: off",
                                 "Rotation on",    "Rotation off",  "Sea level: ",
                                 "Sea level: on",  "Sea level: off", "Elevation scale:" };

// A number as a stream writes a float: six significant digits, no trailing zeros.
std::string FloatText(float value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Values may carry "%", "&" and "=" only encoded ("%25", "%26", "%3D"), since the string
// is cut at the plain characters; any other "%" stays as it is.
std::string DecodeValue(const std::string &value)
{
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '%' && i + 2 < value.size()) {
            const int hi = HexDigit(value[i + 1]);
            const int lo = HexDigit(value[i + 2]);
            // For "%26" the digits give 2 * 16 + 6 = 38, which is '&'; "%41" gives 65, none of the
            // three, and stays.
            const int code = hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
            if (code == '%' || code == '&' || code == '=') {
                out += char(code);
                // Skipping both digits keeps decoding to one pass: "%2526" becomes "%26", not "&".
                i += 2;
                continue;
            }
        }
        out += value[i];
    }
    return out;
}

std::vector<std::string> SplitAt(const std::string &text, char separator)
{
    std::vector<std::string> parts;
    NStringTool::Split(text, &parts, separator);
    return parts;
}

// Leaves the caller's pointer null and accepts a program that was never made. The GL context must
// be current.
template <class Program>
void DeleteProgram(Program *&program)
{
    if (!program)
        return;
    if (program->mProgram) {
        // A program still in use would only be marked for deletion.
        GLint current = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &current);
        if (GLuint(current) == program->mProgram)
            glUseProgram(0);
        glDeleteProgram(program->mProgram);
    }
    delete program;
    program = nullptr;
}

} // namespace

CMap3DViewer::CMap3DViewer()
    : pa(new SMap3DViewerData)
{
}

CMap3DViewer::~CMap3DViewer()
{
    DeleteProgram(pa->mShader2D);
    DeleteProgram(pa->mShader3D);
    DeleteProgram(pa->mShaderWater);
    delete pa;
}

bool CMap3DViewer::InitOpenGL()
{
    if (!NGLerror::InitEntryPoints()) {
        gdstr << "glewInit FAILED";
        gderr();
    } else if (vao == 0) {
        // Made once and left bound, since a core-profile context needs a vertex array object for
        // its vertex attributes.
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
    }
    checkGlError("glewInit()");
    return true;
}

float CMap3DViewer::StartPhase()
{
    return sStartPhase;
}

const CGL_FontTableau *CMap3DViewer::Font()
{
    return sFont;
}

std::string CMap3DViewer::getTr(TrCode code) const
{
    // Until a language is known the text is empty, and Draw2D draws no empty status line. Any
    // language other than "de" gets the English texts.
    if (pa->mLanguage.empty() || code < 0 || code > kTrElevation)
        return std::string();
    return pa->mLanguage == "de" ? kGerman[code] : kEnglish[code];
}

void CMap3DViewer::ShowStatus(const std::string &text)
{
    pa->mTextLine0 = text;
    pa->mStatusCountdown = kStatusFrames;
}

// Cuts the string at '&' and each item at '=', then applies the values one by one. Unknown keys
// and items without exactly two parts are ignored, and a setting other than phase2 keeps its old
// value when its key is absent.
void CMap3DViewer::ParseParams(const std::string &params)
{
    gdstr << "ParseParams params=" << params;
    gdlog();
    // Cleared first, so a string without phase2 does not bring back the previous map's second
    // picture.
    pa->mPhase2File.clear();
    for (const std::string &item : SplitAt(params, '&')) {
        const std::vector<std::string> kv = SplitAt(item, '=');
        if (kv.size() != 2)
            continue;
        const std::string &key = kv[0];
        // Decoding follows both cuts, or an encoded '&' or '=' in a path would be taken for a
        // separator.
        const std::string value = DecodeValue(kv[1]);
        gdstr << "  cmd=" << key << " param=" << value;
        gdlog();
        if (key == "background") {
            const std::vector<std::string> rgb = SplitAt(value, ',');
            if (rgb.size() >= 3) {
                for (int i = 0; i < 3; ++i)
                    pa->mBackground[i] = NStringTool::Cast<float>(rgb[std::size_t(i)]);
            }
        } else if (key == "zoom") {
            pa->mZoomParam = NStringTool::Cast<float>(value);
            Scale3D(pa->mZoomParam);
        } else if (key == "rotation") {
            const std::vector<std::string> angles = SplitAt(value, ',');
            if (angles.size() >= 3) {
                // The angles start from zero because Reset applies the same string again, and the
                // result must not add to the rotation the user left.
                pa->mViewer.InitRotate(0, 0, 0);
                pa->mViewer.Rotate(NStringTool::Cast<float>(angles[0]), NStringTool::Cast<float>(angles[1]),
                                   NStringTool::Cast<float>(angles[2]));
            }
        } else if (key == "translate") {
            const std::vector<std::string> xy = SplitAt(value, ',');
            if (xy.size() >= 2)
                pa->mViewer.SetTranslateDirect(NStringTool::Cast<float>(xy[0]), NStringTool::Cast<float>(xy[1]));
        } else if (key == "phase2") {
            pa->mPhase2File = value;
        } else if (key == "fontscale") {
            pa->mFontScale = NStringTool::Cast<float>(value);
        } else if (key == "textoffset") {
            pa->mTextOffset = NStringTool::Cast<int>(value);
        } else if (key == "phase") {
            sStartPhase = NStringTool::Cast<float>(value);
        } else if (key == "language") {
            pa->mLanguage = value;
        }
    }
}

// Applies one key=value pair to a running viewer. The value is used as it stands, without
// DecodeValue, and a phase sent before the first Draw3D has no effect.
void CMap3DViewer::SetParam(const std::string &param)
{
    const std::vector<std::string> kv = SplitAt(param, '=');
    if (kv.size() != 2)
        return;
    const std::string &key = kv[0];
    const std::string &value = kv[1];
    if (key == "phase") {
        if (pa->mShader3D)
            pa->mShader3D->mPhase = NStringTool::Cast<float>(value);
    } else if (key == "textline1") {
        pa->mTextLine1 = value;
    } else if (key == "textline2") {
        pa->mTextLine2 = value;
    } else if (key == "textline0") {
        ShowStatus(value);
    } else if (key == "textoffset") {
        pa->mTextOffset = NStringTool::Cast<int>(value);
    }
}

// The parameters come first because they name the second relief file. A failed read or build sets
// mLoadFailed, which makes later calls return false until Clear3DModelLoaded or
// Map3dlib::ReadMapfile clears it; an unreadable second file only means no second picture.
bool CMap3DViewer::Init3Dmodel(std::string path, std::string params)
{
    pa->mParams = params;
    ParseParams(params);
    if (pa->mLoadFailed)
        return false;

    // The second relief file lends only its picture; its profile is dropped at once.
    CDataRect phase2;
    bool havePhase2 = false;
    if (!pa->mPhase2File.empty()) {
        CMapSegment second;
        if (second.ReadMapSegment(pa->mPhase2File) == 0) {
            // The pixels are not deleted here but through phase2, once LoadMap is done with them.
            static_cast<CDataRect::Base &>(phase2) = *second.mTexture;
            phase2.Yflip();
            havePhase2 = true;
        } else {
            // A refused file may still have handed over the picture it read first.
            second.mTexture->DeleteData();
        }
        second.mProfile->DeleteData();
    }

    CMapSegment &segment = pa->mMapSegment;
    if (segment.ReadMapSegment(path) != 0) {
        segment.mProfile->DeleteData();
        segment.mTexture->DeleteData();
        pa->mLoadFailed = true;
        if (havePhase2)
            phase2.DeleteData();
        return false;
    }
    segment.mTexture->Yflip();
    segment.mProfile->Yflip();
    const bool built = pa->mViewer.LoadMap(segment.mTexture, havePhase2 ? &phase2 : nullptr, segment.mProfile,
                                           &segment.mLatLonBox, segment.mNSmooth);
    // The rasters are freed whether or not the build succeeded, so the model must not refer to
    // them after LoadMap returns.
    segment.mProfile->DeleteData();
    segment.mTexture->DeleteData();
    if (havePhase2)
        phase2.DeleteData();
    if (!built) {
        pa->mLoadFailed = true;
        return false;
    }
    pa->mModelLoaded = true;
    // A sea level chosen for the previous map must not carry over, so the target returns to 0 and
    // the water is hidden.
    pa->mTargetWaterLevel = 0;
    pa->mViewer.SetFlag(C3dfViewer::kFlagWater, false);
    pa->mLight = true;
    if (pa->mShader3D)
        pa->mShader3D->mLight = true;
    return true;
}

// The texture and height pictures are required, while an unreadable iso picture is simply left
// out. A loaded model or an earlier failure makes the call return false, so Clear3DModelLoaded has
// to come before a second sphere.
bool CMap3DViewer::InitSphere(std::string texture, std::string dem, std::string iso, float profScale)
{
    if (pa->mModelLoaded || pa->mLoadFailed)
        return false;
    CGraflibPng texturePng;
    CGraflibPng demPng;
    if (!texturePng.Read(texture.c_str(), nullptr) || !demPng.Read(dem.c_str(), nullptr)) {
        texturePng.DeleteData();
        demPng.DeleteData();
        pa->mLoadFailed = true;
        return false;
    }
    CDataRect picture;
    CDataRect profile;
    CDataRect isoRaster;
    static_cast<CDataRect::Base &>(picture) = texturePng;
    static_cast<CDataRect::Base &>(profile) = demPng;
    bool haveIso = false;
    if (!iso.empty()) {
        CGraflibPng isoPng;
        if (isoPng.Read(iso.c_str(), nullptr)) {
            static_cast<CDataRect::Base &>(isoRaster) = isoPng;
            isoRaster.Convert8BitTo32(255, 0, 255);
            haveIso = true;
        }
    }
    // PNG stores 16-bit samples high byte first, so the heights are swapped before LoadSphere
    // reads them.
    profile.Swap16Bits();
    pa->mViewer.LoadSphere(&picture, &profile, haveIso ? &isoRaster : nullptr, 1, profScale);
    picture.DeleteData();
    profile.DeleteData();
    if (haveIso)
        isoRaster.DeleteData();
    pa->mModelLoaded = true;
    return true;
}

void CMap3DViewer::Draw3D(int w, int h)
{
    gdstr << "CMap3DViewer::Draw3D() START w=" << w << " h=" << h;
    gdlog();
    checkGlError("CMap3DViewer::Draw3D 1");
    // The caller's program is remembered here and put back at the end of the pass.
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    checkGlError("CMap3DViewer::Draw3D 1.1");

    if (!pa->mShader3D) {
        pa->mShader3D = new CGL_Shader_3D;
        pa->mShader3D->InitShader(shader_vert_3d, shader_frag_3d);
        pa->mShader3D->mPhase = sStartPhase;
        pa->mShader3D->mLight = pa->mLight;
        pa->mShader3D->mRenderMode = pa->mRenderMode;
        checkGlError("pa->mShader3D->InitShader");
    }
    if (!pa->mShaderWater) {
        pa->mShaderWater = new CGL_Shader_Water;
        pa->mShaderWater->InitShader(shader_vert_water, shader_frag_water);
        pa->mShaderWater->SetUniformShaders();
        checkGlError("pa->mShaderWater->InitShader");
    }

    // The level moves by at most kWaterStep a frame and stops exactly on the target: from 0 to 25
    // the frames use 10, 20 and 25. Without the clamp it would swing around the target.
    double level = pa->mShaderWater->mWaterLevel;
    const double target = pa->mTargetWaterLevel;
    if (level < target) {
        level += kWaterStep;
        if (level > target)
            level = target;
    } else if (level > target) {
        level -= kWaterStep;
        if (level < target)
            level = target;
    }
    pa->mShaderWater->mWaterLevel = float(level);

    SShaderContext context;
    // Still null in a viewer's first frame when Draw2D, which makes the 2D program, runs after
    // this pass.
    context.mShader2D = pa->mShader2D;
    context.mShader3D = pa->mShader3D;
    context.mShaderWater = pa->mShaderWater;
    context.mBackground = pa->mBackground;

    pa->mShader3D->Use();
    pa->mShader3D->SetPerspective(w, h);
    pa->mShaderWater->SetPerspective(w, h);
    checkGlError("CMap3DViewer::Draw3D 2");

    glDisable(GL_CULL_FACE);
    pa->mViewer.SetFrameRect(w, h);
    pa->mViewer.Draw3D(&context);
    // Water phase and automatic rotation advance once a frame, after drawing, so their speed
    // follows the frame rate and the change shows in the next frame.
    pa->mShaderWater->AddPhase();
    if (pa->mAutoRotate)
        Rotate3D(0, 0, 0.1f);

    glUseProgram(GLuint(program));
    checkGlError("CMap3DViewer::Draw3D 2");
    glActiveTexture(GL_TEXTURE0);
    gdstr << "CMap3DViewer::Draw3D() OK";
    gdlog();
}

void CMap3DViewer::Draw2D(int w, int h)
{
    // The font scale is read only here, so it has to be parsed before the first 2D pass of the
    // process.
    if (!sFont) {
        sFont = new CGL_FontTableau;
        sFont->LoadTgaAlphaMem(Verdana10_graf, Verdana10_rect, 2, h, GL_NEAREST);
        sFont->SetUtfMode(true);
        sFont->SetFontScale(pa->mFontScale);
    }
    if (!pa->mShader2D) {
        pa->mShader2D = new CGL_Shader_2D;
        pa->mShader2D->InitShader(shader_vert_2d, shader_frag_2d);
        pa->mShader2D->SetViewport(w, h);
        checkGlError("pa->mShader2D->InitShader");
    }
    pa->mShader2D->Use();
    pa->mShader2D->SetViewport(w, h);
    sFont->StartDraw();
    pa->mTextOffset = h / 2;
    if (!pa->mTextLine0.empty()) {
        sFont->DrawStringUc(pa->mShader2D, pa->mTextLine0.c_str(), 20, pa->mTextOffset);
        // The text is drawn before the count drops, so a count of 100 gives 100 frames, and the
        // last one clears it.
        if (pa->mStatusCountdown > 0) {
            --pa->mStatusCountdown;
            if (pa->mStatusCountdown == 0)
                pa->mTextLine0.clear();
        }
    }
    sFont->EndDraw();
}

bool CMap3DViewer::Rotate3D(float ax, float ay, float az)
{
    pa->mViewer.Rotate(ax, ay, az);
    return false;
}

void CMap3DViewer::InitRotate3D(float ax, float ay, float az) const
{
    pa->mViewer.InitRotate(ax, ay, az);
}

void CMap3DViewer::InitZoom(float zoom) const
{
    pa->mViewer.InitZoom(zoom);
}

bool CMap3DViewer::Tilt3D(float a, float b)
{
    pa->mViewer.Tilt(a, b);
    return false;
}

// The x direction is reversed and both distances grow by half: (10, 4) becomes Translate(-15, 6).
bool CMap3DViewer::Move3D(float dx, float dy)
{
    pa->mViewer.Translate(-dx * 1.5f, dy * 1.5f);
    return true;
}

void CMap3DViewer::Scale3D(float factor)
{
    pa->mViewer.MultiTouchZoom(factor);
}

void CMap3DViewer::SetScale(float sx, float sy, float sz)
{
    pa->mViewer.SetScale(sx, sy, sz);
    ShowStatus(getTr(kTrElevation) + FloatText(sz * 100) + "%");
}

// Also switches the water on. Only the target changes here; Draw3D moves the surface there step by
// step.
void CMap3DViewer::SetWaterLevel(float metres)
{
    pa->mTargetWaterLevel = metres;
    SetMeeresspiegelInfo();
    pa->mViewer.SetFlag(C3dfViewer::kFlagWater, true);
}

void CMap3DViewer::SetMeeresspiegelInfo()
{
    ShowStatus(getTr(kTrSeaLevel) + FloatText(pa->mTargetWaterLevel) + "m");
}

bool CMap3DViewer::SwitchWater()
{
    const bool on = pa->mViewer.SwitchFlag(C3dfViewer::kFlagWater);
    if (on) {
        SetMeeresspiegelInfo();
    } else {
        ShowStatus(getTr(kTrSeaLevelOff));
        pa->mTextLine2.clear();
    }
    return on;
}

bool CMap3DViewer::SwitchLight()
{
    gdstr << "CMap3DViewer::SwitchLight";
    gdlog();
    // Once the 3D program exists it holds the light state and mLight follows; before that mLight
    // itself is flipped, and the first Draw3D hands it over.
    pa->mLight = pa->mShader3D ? pa->mShader3D->SwitchLight() : !pa->mLight;
    ShowStatus(getTr(pa->mLight ? kTrLightOn : kTrLightOff));
    return pa->mLight;
}

void CMap3DViewer::SwitchAutoRotate()
{
    pa->mAutoRotate = !pa->mAutoRotate;
    ShowStatus(getTr(pa->mAutoRotate ? kTrRotateOn : kTrRotateOff));
}

// Const covers only the pointer pa, not the record behind it. A mode other than GL_FILL goes back
// to GL_FILL.
void CMap3DViewer::SwitchRenderMode() const
{
    pa->mRenderMode = pa->mRenderMode == GL_FILL ? GL_LINE : GL_FILL;
    if (pa->mShader3D)
        pa->mShader3D->mRenderMode = pa->mRenderMode;
}

// The parameters are replayed after ResetModel, so that the start view is not wiped, and before
// the status text, which needs the language they may set.
void CMap3DViewer::Reset()
{
    pa->mAutoRotate = false;
    pa->mViewer.ResetModel();
    ParseParams(pa->mParams);
    ShowStatus(getTr(kTrModelReset));
    pa->mViewer.SetFlag(C3dfViewer::kFlagWater, false);
    if (pa->mShader3D) {
        pa->mShader3D->mLight = true;
        pa->mShader3D->mPhase = 0;
        pa->mLight = true;
    }
}

// Clearing both flags lets InitSphere run again and ends the refusal of loads after a failure.
void CMap3DViewer::Clear3DModelLoaded()
{
    pa->mModelLoaded = false;
    pa->mLoadFailed = false;
    pa->mViewer.ResetModel();
}

void CMap3DViewer::SetControlMode(int mode)
{
    pa->mViewer.SetControlMode(mode);
}

bool CMap3DViewer::GetStatusWater() const
{
    return pa->mViewer.GetFlag(C3dfViewer::kFlagWater);
}

bool CMap3DViewer::GetStatusLight() const
{
    return pa->mShader3D ? pa->mShader3D->GetLightStatus() : pa->mLight;
}

int CMap3DViewer::GetRotateMode() const
{
    return pa->mViewer.GetRotateMode();
}

} // namespace NMap3D
