/*
 * Renders a globe with day and night textures through one sphere and one GLSL program held in
 * file-level variables. SetShaders comes first, then Init with a current GL context, and only then
 * do the gamma and light setters take effect, since they do nothing without the shader object. The
 * light position is kept per object and handed to the shared program in each RenderRaw, so several
 * globes can use it in turn.
 */
#include <GL/glew.h> // before every other OpenGL header

#include "CG3D_NightGlobe.h"

#include "CGL_NGO_EllipsoidPatched.h"
#include "CGL_NGO_ShaderNighttexture.h"
#include "GlSplitTextures.h"

#include <cmath>
#include <iostream>
#include <memory>

namespace {

// Built by the first Init and kept for the whole process.
CGL_NGO_ShaderNighttexture *gShader = nullptr;
std::unique_ptr<CGL_NGO_EllipsoidPatched> gSphere;

constexpr int kColumns = 10;
constexpr int kRows = 5;

} // namespace

CGL_NGO_ShaderNighttexture *CG3D_NightGlobe::Shader()
{
    return gShader;
}

CGL_NGO_EllipsoidPatched *CG3D_NightGlobe::Sphere()
{
    return gSphere.get();
}

void CG3D_NightGlobe::SetShaders(const char *vertFile, const char *fragFile)
{
    mVertShaderFile = vertFile;
    mFragShaderFile = fragFile;
}

std::vector<unsigned> CG3D_NightGlobe::CreateSplitTextures(const CDataRect *image, int columns, int rows, bool)
{
    if (!image) {
        std::cout << "***** drect = NULL!" << std::endl;
        return {};
    }
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    std::vector<unsigned> names = GlSplitTextures::Create(*image, columns, rows, GL_LINEAR, GL_LINEAR);
    std::cout << "CG3D_NightGlobe::CreateSplitTextures OK " << std::endl;
    return names;
}

bool CG3D_NightGlobe::Init(CDataRect *day, CDataRect *night, const char *logFolder)
{
    // Has to be set before glewInit, which reads it when loading the entry points.
    glewExperimental = GL_TRUE;
    glewInit();
    glGetError(); // glewInit may leave GL_INVALID_ENUM behind

    // The replaced sphere's textures go with it.
    gSphere = std::make_unique<CGL_NGO_EllipsoidPatched>();
    gSphere->CreateEllipsoid(100, 25.0f, 50, 25.0f);
    gSphere->SetMultiTextures(CreateSplitTextures(day, kColumns, kRows, false),
                              CreateSplitTextures(night, kColumns, kRows, false), kColumns, kRows);
    // The sphere is new by now, but a live program is kept; false here means nothing was built,
    // not that Init failed.
    if (gShader && gShader->mShaderProgram) {
        gShader->UseShader(false);
        return false;
    }
    // First use, or the program was deleted: build it (again).
    if (!gShader)
        gShader = new CGL_NGO_ShaderNighttexture;
    const bool built = gShader->InitShaders(mVertShaderFile, mFragShaderFile, logFolder);
    gShader->UseShader(false);
    return built;
}

void CG3D_NightGlobe::SetGamma(float gamma)
{
    // Stores the reciprocal: a gamma of 2 becomes 0.5.
    if (gShader)
        gShader->mInvGamma = 1.0f / gamma;
}

void CG3D_NightGlobe::SetLightPosition(float x, float y, float z)
{
    if (!gShader)
        return;
    // Both copies are set, so a new position drops any earlier rotation.
    mLightPosition[0] = mLightRotated[0] = x;
    mLightPosition[1] = mLightRotated[1] = y;
    mLightPosition[2] = mLightRotated[2] = z;
}

void CG3D_NightGlobe::RotateLightPosition(float degrees)
{
    if (!gShader)
        return;
    const float a = degrees / 57.29577951308232f;
    // Turns the unrotated position, so angles do not add up: calls with 10 and then 20 degrees
    // leave the light at 20.
    const float x = mLightPosition[0], y = mLightPosition[1];
    mLightRotated[0] = x * std::cos(a) - y * std::sin(a);
    mLightRotated[1] = y * std::cos(a) + x * std::sin(a);
    mLightRotated[2] = mLightPosition[2];
}

std::string CG3D_NightGlobe::GetShaderMessage() const
{
    return gShader ? gShader->mMessage : std::string();
}

void CG3D_NightGlobe::DeleteShader()
{
    if (gShader)
        gShader->DeleteShaders();
}

void CG3D_NightGlobe::RenderRaw()
{
    glPushMatrix();
    glRotatef(36.0f, 0.0f, 1.0f, 0.0f);
    if (gShader) {
        gShader->UseShader(true);
        // Uniforms go to the program in use, so this must follow UseShader(true).
        gShader->SetUniformShaders();
        gShader->SetLightPosition(mLightRotated[0], mLightRotated[1], mLightRotated[2]);
    }
    if (gSphere)
        gSphere->DrawMultiTextured();
    // The axis below is drawn with plain GL colours and needs the program off.
    if (gShader)
        gShader->UseShader(false);
    // Back to unit 0, so that the texture switches below act on it.
    glActiveTexture(GL_TEXTURE0);
    glPopMatrix();
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    RenderAxis();
}

void CG3D_NightGlobe::RenderAxis()
{
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glColor3f(0.0f, 0.5f, 1.0f);
    glLineWidth(2.0f);
    glBegin(GL_LINES);
    // The axis reaches 30 units each way and so stands 5 out of the sphere of radius 25 at both
    // poles.
    glVertex3f(0.0f, -30.0f, 0.0f);
    glVertex3f(0.0f, 30.0f, 0.0f);
    glEnd();
    // Texturing and lighting are on afterwards, whatever they were before, so RenderRaw ends with
    // them on too.
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
    glColor3f(1.0f, 1.0f, 1.0f);
}
