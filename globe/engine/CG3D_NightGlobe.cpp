#include <GL/glew.h> // before every other OpenGL header

#include "CG3D_NightGlobe.h"

#include "CGL_NGO_EllipsoidPatched.h"
#include "CGL_NGO_ShaderNighttexture.h"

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
    std::vector<unsigned> names(size_t(columns) * rows, 0);
    glGenTextures(GLsizei(names.size()), names.data());
    if (image->mData && image->mWidth > 0 && image->mHeight > 0) {
        const int w = image->mWidth / columns, h = image->mHeight / rows;
        const size_t rowBytes = size_t(image->mWidth) * 3;
        std::vector<unsigned char> tile(size_t(w) * h * 3);
        // Tiles are packed RGB rows; widths that are no multiple of 4 bytes must not shear.
        GLint alignment = 4;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                for (int y = 0; y < h; ++y)
                    std::copy_n(image->mData + (size_t(r) * h + y) * rowBytes + size_t(c) * w * 3, size_t(w) * 3,
                                tile.data() + size_t(y) * w * 3);
                glBindTexture(GL_TEXTURE_2D, names[size_t(r) * columns + c]);
                glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, w, h, 0, GL_RGB, GL_UNSIGNED_BYTE, tile.data());
            }
        }
        glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    std::cout << "CG3D_NightGlobe::CreateSplitTextures OK " << std::endl;
    return names;
}

bool CG3D_NightGlobe::Init(CDataRect *day, CDataRect *night, const char *logFolder)
{
    glewExperimental = GL_TRUE;
    glewInit();
    glGetError(); // glewInit may leave GL_INVALID_ENUM behind

    // The replaced sphere's textures go with it.
    gSphere = std::make_unique<CGL_NGO_EllipsoidPatched>();
    gSphere->CreateEllipsoid(100, 25.0f, 50, 25.0f);
    gSphere->SetMultiTextures(CreateSplitTextures(day, kColumns, kRows, false),
                              CreateSplitTextures(night, kColumns, kRows, false), kColumns, kRows);
    if (gShader) {
        gShader->UseShader(false);
        return false;
    }
    gShader = new CGL_NGO_ShaderNighttexture;
    const bool built = gShader->InitShaders(mVertShaderFile, mFragShaderFile, logFolder);
    gShader->UseShader(false);
    return built;
}

void CG3D_NightGlobe::SetGamma(float gamma)
{
    if (gShader)
        gShader->mInvGamma = 1.0f / gamma;
}

void CG3D_NightGlobe::SetLightPosition(float x, float y, float z)
{
    if (!gShader)
        return;
    mLightPosition[0] = mLightRotated[0] = x;
    mLightPosition[1] = mLightRotated[1] = y;
    mLightPosition[2] = mLightRotated[2] = z;
}

void CG3D_NightGlobe::RotateLightPosition(float degrees)
{
    if (!gShader)
        return;
    const float a = degrees / 57.29577951308232f;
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
        gShader->SetUniformShaders();
        gShader->SetLightPosition(mLightRotated[0], mLightRotated[1], mLightRotated[2]);
    }
    if (gSphere)
        gSphere->DrawMultiTextured();
    if (gShader)
        gShader->UseShader(false);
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
    glVertex3f(0.0f, -30.0f, 0.0f);
    glVertex3f(0.0f, 30.0f, 0.0f);
    glEnd();
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
    glColor3f(1.0f, 1.0f, 1.0f);
}
