// The sample 3D model, read and drawn by the relief engine.
#include <GL/glew.h>

#include "C3dfReader.h"
#include "CGL_Shader_3D.h"
#include "GlTestContext.h"
#include "NGLerror.h"
#include "SampleInputs.h"
#include "SampleLayout.h"
#include "SampleModel.h"
#include "ShaderSources.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <vector>

namespace {

// Writes the sample model into a temporary folder, reads it back with the relief engine's
// C3dfReader and draws it with the engine's own shader into an offscreen framebuffer. The groups,
// textures and opacities are checked first, then the picture is judged by how many pixels are no
// longer black. The GL context comes from GlTestContext, and the entry points have to be set up
// before the first GL call.
class SampleModelGl : public GlTestContext
{
};

TEST_F(SampleModelGl, ReadsAndDrawsTheAlps)
{
    ASSERT_TRUE(NMap3D::NGLerror::InitEntryPoints());
    const SampleInputs inputs(SampleInputs::defaultGeodataFolder(), SampleInputs::defaultMarbleFolder(), QString());
    QTemporaryDir folder;
    const SampleLayout layout(folder.path());
    QString error;
    ASSERT_TRUE(SampleModel::write(layout, inputs, true, &error)) << error.toStdString();
    const QString path = QDir(layout.samplesFolder()).filePath(SampleModel::fileName());

    NMap3D::C3dfReader reader;
    ASSERT_TRUE(reader.Read3df(path.toLocal8Bit().constData()));
    // Fatal, because the lines below index groups 0 and 2.
    ASSERT_EQ(reader.mGroupCount, 3u);
    EXPECT_EQ(reader.mGroups[0].mFlags & 3u, 3u);
    // The mask 7 looks at the lowest three bits, and 6 means bits 1 and 2 set with bit 0 clear.
    // For group 0 the mask 3 requires bits 0 and 1 and ignores the rest.
    EXPECT_EQ(reader.mGroups[2].mFlags & 7u, 6u);
    EXPECT_EQ(reader.mTextures.size(), 1u);
    EXPECT_FLOAT_EQ(reader.mDrawList[0].mMaterial->Opacity(), 1.0f);
    EXPECT_FLOAT_EQ(reader.mDrawList[2].mMaterial->Opacity(), 0.5f);

    const int w = 320, h = 200;
    GLuint frame = 0, buffers[2] = {};
    glGenFramebuffers(1, &frame);
    glBindFramebuffer(GL_FRAMEBUFFER, frame);
    glGenRenderbuffers(2, buffers);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    glViewport(0, 0, w, h);
    // The black background is what the pixel count below relies on: a pixel counts as drawn once
    // its red, green or blue is not zero. Alpha is left out, since the clear already sets it to 1.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    NMap3D::CGL_Shader_3D shader;
    ASSERT_TRUE(shader.InitShader(NMap3D::shader_vert_3d, NMap3D::shader_frag_3d));
    shader.SetPerspective(w, h);
    // The model's coordinates are halved on reading: about 50 wide; seen from the south-east
    // above.
    shader.mModelviewMatrix.rotate(-55, 1, 0, 0).translate(0, 0, -75);
    // Copied after the rotation and translation so that both matrices describe the same view, and
    // before the uniforms are set.
    shader.mUnscaledModelviewMatrix = shader.mModelviewMatrix;
    shader.SetMatrixUniforms();
    shader.UseTexture(false);
    reader.Draw(&shader);

    std::vector<unsigned char> pixels(std::size_t(w) * h * 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    int drawn = 0;
    for (std::size_t i = 0; i < pixels.size(); i += 4)
        drawn += (pixels[i] | pixels[i + 1] | pixels[i + 2]) ? 1 : 0;
    // At least a tenth of the picture must be covered: more than 6400 of 64000 pixels.
    EXPECT_GT(drawn, w * h / 10);
    // The QImage uses the pixel buffer without copying it, so the vector must outlive it. GL
    // delivers the bottom row first, hence the vertical flip before saving.
    QImage picture(pixels.data(), w, h, QImage::Format_RGBA8888);
    EXPECT_TRUE(picture.mirrored().save(QStringLiteral(VELMORA_BINARY_DIR "/model.png")));

    reader.Clear();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &frame);
    glDeleteRenderbuffers(2, buffers);
}

} // namespace
