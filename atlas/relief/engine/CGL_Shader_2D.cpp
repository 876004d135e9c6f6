/*
 * Builds the overlay program, keeps its uniform and attribute locations, and draws one rectangle
 * at a time. InitShader has to succeed first, because it fills in the locations and creates the
 * quad buffer that both drawing methods refill on each call. SetViewport and the drawing methods
 * act on whichever program is bound, so Use must come before them when another program has been
 * current.
 */
#include "CGL_Shader_2D.h"

#include "CGL_Shader.h"
#include "NGLerror.h"
#include "NGlobalLog.h"

#include <GL/glew.h>

#include <string>

namespace NMap3D {

namespace {

// The names must match the attributes in the vertex source, and the count given to CreateProgram
// must match the number of rows here.
const SAttribBindings kBindings[] = { { "aVertexPosition", 0 }, { "aTextureCoord", 1 } };

} // namespace

bool CGL_Shader_2D::InitShader(const char *vertexSource, const char *fragmentSource)
{
    gdstr << "CGL_Shader_2D::InitShader START";
    gdlog();
    mProgram = CGL_Shader::CreateProgram(vertexSource, fragmentSource, kBindings, 2, NGLerror::ShaderLog());
    const std::string separator(74, '+');
    gdstr << separator;
    gdlog();
    gdstr << "VertSource=" << vertexSource;
    gdlog();
    gdstr << separator;
    gdlog();
    gdstr << "FragSource=" << fragmentSource;
    gdlog();
    gdstr << separator;
    gdlog();
    // The sources are logged before this test, so a program that fails to build still leaves its
    // text in the log.
    if (!mProgram)
        return false;
    glUseProgram(mProgram);
    mUniformWindowWidth = CGL_Shader::GetUniformLocation(mProgram, "uWindowWidth", NGLerror::ShaderLog());
    mUniformWindowHeight = CGL_Shader::GetUniformLocation(mProgram, "uWindowHeight", NGLerror::ShaderLog());
    mUniformPos = CGL_Shader::GetUniformLocation(mProgram, "uPos", NGLerror::ShaderLog());
    mUniformSampler = CGL_Shader::GetUniformLocation(mProgram, "uSampler", NGLerror::ShaderLog());
    mAttribVertex = glGetAttribLocation(mProgram, "aVertexPosition");
    mAttribTextureCoord = glGetAttribLocation(mProgram, "aTextureCoord");
    gdstr << "mAttribVertex=" << mAttribVertex;
    gdlog();
    gdstr << "mAttribTextureCoord=" << mAttribTextureCoord;
    gdlog();
    // The sampler reads texture unit 0. The value is stored in the program, so drawing need not
    // send it again.
    glUniform1i(mUniformSampler, 0);
    NGLerror::checkGlError("CGL_Shader_2D::InitShader");
    mQuadBuffer.CreateBuffer();
    return true;
}

void CGL_Shader_2D::Use() const
{
    glUseProgram(mProgram);
    NGLerror::checkGlError("CGL_Shader_2D::glUseProgram");
}

void CGL_Shader_2D::SetViewport(int width, int height)
{
    glUniform1f(mUniformWindowWidth, float(width));
    glUniform1f(mUniformWindowHeight, float(height));
}

void CGL_Shader_2D::DrawQuad(float x0, float y0, float x1, float y1) const
{
    // The corners run round the edge, as the fan needs: it forms triangles 0-1-2 and 0-2-3. For
    // (0, 0) to (10, 5) they are (0,0), (10,0), (10,5), (0,5).
    const CVector2<float> positions[4] = { { x0, y0 }, { x1, y0 }, { x1, y1 }, { x0, y1 } };
    mQuadBuffer.SetBufferData(4, positions);
    glEnableVertexAttribArray(GLuint(mAttribVertex));
    // The null pointer means byte 0 of the bound array buffer, so the quad buffer must still be
    // bound here.
    glVertexAttribPointer(GLuint(mAttribVertex), 2, GL_FLOAT, GL_FALSE, mQuadBuffer.StructSize(), nullptr);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    glDisableVertexAttribArray(GLuint(mAttribVertex));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void CGL_Shader_2D::DrawTextureQuad(float x0, float y0, float x1, float y1, float s0, float t0, float s1,
                                    float t1) const
{
    const CVector2<float> positions[4] = { { x0, y0 }, { x1, y0 }, { x1, y1 }, { x0, y1 } };
    const CVector2<float> texcoords[4] = { { s0, t0 }, { s1, t0 }, { s1, t1 }, { s0, t1 } };
    mQuadBuffer.SetBufferData(4, positions, texcoords);
    const GLsizei stride = mQuadBuffer.StructSize();
    glEnableVertexAttribArray(GLuint(mAttribVertex));
    glEnableVertexAttribArray(GLuint(mAttribTextureCoord));
    glVertexAttribPointer(GLuint(mAttribVertex), 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    // Both attributes share one stride; only the starting byte differs.
    glVertexAttribPointer(GLuint(mAttribTextureCoord), 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void *>(std::size_t(CGL_VertexBufferObject2D::Offset())));
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    glDisableVertexAttribArray(GLuint(mAttribVertex));
    glDisableVertexAttribArray(GLuint(mAttribTextureCoord));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

} // namespace NMap3D
