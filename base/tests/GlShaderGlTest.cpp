/*
 * Builds small GLSL programs through CGL_Shader and checks the results by reading values back from
 * GL and by looking at what was logged. RecordingLog stands in for the log the builder reports to:
 * it keeps steps, failures and error check points in memory, and the tests search or compare them.
 * The cases cover a working program, names the program does not have, and compile and link
 * failures. GLEW has to be included before any other GL header, so it comes first.
 */
#include <GL/glew.h>

#include "CGL_Shader.h"
#include "GlTestContext.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Keeps what a build reports, each line with its kind.
class RecordingLog : public CGL_ShaderLog
{
public:
    // The prefix keeps the kinds apart in one list, which also preserves the order between steps
    // and failures.
    void Step(const std::string &line) override { lines.push_back("step:" + line); }
    void Failure(const std::string &line) override { lines.push_back("fail:" + line); }
    void CheckGlErrors(const char *where, const char *name) override
    {
        // Records only whether a name came along, since that name may be a whole shader source.
        points.push_back(std::string(where) + (name ? "|named" : ""));
        // glGetError hands out one recorded error per call, so it is repeated until none is left.
        // A later glGetError in a test then tells only of calls made after the last check point.
        while (glGetError() != GL_NO_ERROR) {
        }
    }

    // Matches the beginning of a line, so a test can leave out text that depends on the driver,
    // such as compiler messages.
    bool Has(const std::string &start) const
    {
        for (const std::string &l : lines)
            if (l.compare(0, start.size(), start) == 0)
                return true;
        return false;
    }

    std::vector<std::string> lines;
    std::vector<std::string> points;
};

// Both attributes are used, as a linker may drop unused ones and their lookups would then fail.
const char *kVertex = "#version 110\n"
                      "attribute vec3 aPos;\n"
                      "attribute vec3 aTint;\n"
                      "varying vec3 vTint;\n"
                      "void main() { vTint = aTint; gl_Position = vec4(aPos, 1.0); }\n";
// Each uniform feeds the output colour for the same reason. Using only uShift.x still keeps the
// whole vec2 active, so its second component can be read back.
const char *kFragment = "#version 110\n"
                        "uniform float uScale;\n"
                        "uniform int uMode;\n"
                        "uniform vec2 uShift;\n"
                        "uniform vec4 uColor;\n"
                        "uniform mat4 uMatrix;\n"
                        "varying vec3 vTint;\n"
                        "void main() { gl_FragColor = uMatrix * uColor * uScale * float(uMode) + vec4(vTint, uShift.x); }\n";

// Adds nothing to the base fixture; it gives these tests their own suite name.
class GlShader : public GlTestContext
{
};

TEST_F(GlShader, BuildsBindsAndSetsEveryKindOfValue)
{
    RecordingLog log;
    // Attribute locations take effect at link time, so they are passed to CreateProgram. Slot 3 is
    // unlikely to be the linker's own choice for the second of two attributes, so finding it shows
    // that the binding was used.
    const SAttribBindings bindings[] = { { "aPos", 0 }, { "aTint", 3 } };
    const unsigned program = CGL_Shader::CreateProgram(kVertex, kFragment, bindings, 2, log);
    ASSERT_NE(program, 0u);
    EXPECT_EQ(glGetAttribLocation(program, "aTint"), 3);
    EXPECT_TRUE(log.Has("step:CGL_Shader::CreateProgram OK"));
    EXPECT_FALSE(log.Has("fail:"));
    // The source goes with the two attach points, to name it when they fail.
    EXPECT_NE(std::find(log.points.begin(), log.points.end(), "glAttachShader - vertexShader|named"), log.points.end());

    // glUniform calls act on the program in use, so it is made current before values are set.
    glUseProgram(program);
    const float shift[2] = { 0.25f, 0.5f };
    const float color[4] = { 1, 2, 3, 4 };
    float matrix[16] = {};
    matrix[1] = 7; // column 0, row 1: not transposed
    EXPECT_TRUE(CGL_Shader::SetUniformFloat(program, "uScale", 1.5f));
    EXPECT_TRUE(CGL_Shader::SetUniformInt(program, "uMode", 3));
    EXPECT_TRUE(CGL_Shader::SetUniformVec2(program, "uShift", shift));
    EXPECT_TRUE(CGL_Shader::SetUniformVec4(program, "uColor", color));
    EXPECT_TRUE(CGL_Shader::SetUniformMatrix4(program, "uMatrix", matrix));
    // Sized for the largest value, the matrix, and reused for each query.
    float back[16] = {};
    glGetUniformfv(program, glGetUniformLocation(program, "uScale"), back);
    EXPECT_FLOAT_EQ(back[0], 1.5f);
    glGetUniformfv(program, glGetUniformLocation(program, "uShift"), back);
    EXPECT_FLOAT_EQ(back[1], 0.5f);
    glGetUniformfv(program, glGetUniformLocation(program, "uMatrix"), back);
    // Matrices are returned column by column; a transposed upload would have put the 7 at index 4.
    EXPECT_FLOAT_EQ(back[1], 7.0f);
    GLint mode = 0;
    glGetUniformiv(program, glGetUniformLocation(program, "uMode"), &mode);
    EXPECT_EQ(mode, 3);
    const float tint[3] = { 0.1f, 0.2f, 0.3f };
    // Sets the attribute's current value, not an array, so it is read back from slot 3, where
    // aTint was bound.
    EXPECT_TRUE(CGL_Shader::SetAttribVec3(program, "aTint", tint));
    float attrib[4] = {};
    glGetVertexAttribfv(3, GL_CURRENT_VERTEX_ATTRIB, attrib);
    EXPECT_FLOAT_EQ(attrib[2], 0.3f);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // A program still in use is only marked for deletion, so it is released first.
    glUseProgram(0);
    glDeleteProgram(program);
}

TEST_F(GlShader, MissingNamesAreReportedOnlyToALog)
{
    RecordingLog log;
    // No bindings are needed here; a null table with a count of 0 is accepted.
    const unsigned program = CGL_Shader::CreateProgram(kVertex, kFragment, nullptr, 0, log);
    ASSERT_NE(program, 0u);
    // Drops the lines of the successful build, so the full comparison below sees only the lookups.
    log.lines.clear();
    glUseProgram(program);
    const float v[3] = { 1, 2, 3 };
    // Without a log a missing name only makes the setter fail.
    EXPECT_FALSE(CGL_Shader::SetUniformVec3(program, "uNothing", v));
    EXPECT_FALSE(log.Has("fail:"));
    EXPECT_FALSE(CGL_Shader::SetUniformVec3(program, "uNothing", v, &log));
    EXPECT_FALSE(CGL_Shader::SetAttribVec3(program, "aNothing", v, &log));
    EXPECT_EQ(CGL_Shader::GetUniformLocation(program, "uAlsoNothing", log), -1);
    // Program 0 has no names, and asking it leaves no GL error behind.
    EXPECT_FALSE(CGL_Shader::SetUniformFloat(0, "uScale", 1.0f, &log));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // Four lines in call order, although five lookups fail: the first was made without a log.
    const std::vector<std::string> expected = { "fail: uniform not found:uNothing", "fail: attrib not found:aNothing",
                                                "fail: uniform not found:uAlsoNothing", "fail: uniform not found:uScale" };
    EXPECT_EQ(log.lines, expected);
    glUseProgram(0);
    glDeleteProgram(program);
}

TEST_F(GlShader, CompileAndLinkFailuresCarryTheirText)
{
    RecordingLog log;
    const char *broken = "#version 110\nvoid main() { gl_Position = undefinedThing; }\n";
    EXPECT_EQ(CGL_Shader::LoadShader(GL_VERTEX_SHADER, broken, log), 0u);
    EXPECT_TRUE(log.Has(std::string("fail:CGL_Shader::LoadShader: ") + broken));
    // 35633 is the decimal value of GL_VERTEX_SHADER, the type passed to LoadShader.
    EXPECT_TRUE(log.Has("fail:Could not compile shader: 35633 "));

    // The compile status and the compiler's text are there for a caller that builds its
    // own way (a night program read from files).
    const GLuint shader = glCreateShader(GL_FRAGMENT_SHADER);
    glShaderSource(shader, 1, &broken, nullptr);
    EXPECT_FALSE(CGL_Shader::CompileShader(shader));
    // A limit of -1 asks for the full text.
    const std::string whole = CGL_Shader::ShaderInfoLog(shader, -1);
    EXPECT_FALSE(whole.empty());
    EXPECT_EQ(CGL_Shader::ShaderInfoLog(shader, 8).size(), 7u); // room for the closing zero
    glDeleteShader(shader);

    log.lines.clear();
    // Each shader compiles on its own. Linking fails because the fragment shader reads vMissing
    // and the vertex shader does not declare it, so CreateProgram returns 0 at a later stage than
    // for a compile error.
    const char *fragment = "#version 110\nvarying vec2 vMissing;\nvoid main() { gl_FragColor = vec4(vMissing, 0.0, 1.0); }\n";
    const char *vertex = "#version 110\nvoid main() { gl_Position = vec4(0.0); }\n";
    EXPECT_EQ(CGL_Shader::CreateProgram(vertex, fragment, nullptr, 0, log), 0u);
    EXPECT_TRUE(log.Has("fail:Could not link program: "));
}

} // namespace
