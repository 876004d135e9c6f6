// A whole globe frame from the generated sample resources (small form): the base texture at
// the view centre, the halo around the rim, the graticule with its flag, and the smoke tool
// drawing the same into a PNG.
#include "CG3D_Engine.h"
#include "CartoFonts.h"
#include "GlTestContext.h"
#include "GlobeResources.h"
#include "GlobeSmokeFrame.h"
#include "RavaveViewFlags.h"
#include "SampleInputs.h"
#include "TraceRecorder.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>


namespace {

class SmokeRender : public GlTestContext
{
protected:
    void SetUp() override
    {
        GlTestContext::SetUp();
        mPrevious = QDir::currentPath();
    }
    void TearDown() override
    {
        QDir::setCurrent(mPrevious);
        GlTestContext::TearDown();
    }
    QString mPrevious;
};

// The number of pixels in which two pictures differ.
int DifferentPixels(const QImage &a, const QImage &b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

TEST_F(SmokeRender, GlobeFrameFromTheSampleResources)
{
    const SampleInputs inputs(SampleInputs::defaultGeodataFolder(), SampleInputs::defaultMarbleFolder(),
                              CartoFonts::defaultFolder());
    if (!inputs.missing().isEmpty())
        GTEST_SKIP() << "the sample inputs are not installed (scripts/bootstrap)";
    QString error;
    ASSERT_TRUE(CartoFonts::load(CartoFonts::defaultFolder(), &error)) << error.toStdString();
    QTemporaryDir resources, home;
    ASSERT_TRUE(GlobeResources::writeInto(resources.path(), &error, QString(), true)) << error.toStdString();
    const QImage level0(resources.filePath(QStringLiteral("daten/Level1sat.jpg")));
    ASSERT_EQ(level0.size(), QSize(400, 200));

    GlobeSmokeFrame::SView view;
    view.longitude = 10.0;
    view.latitude = 20.0;
    // The engine reads the window height through the trace hooks (the tests' recorder here).
    TraceRecorder::setWindowHeight(float(view.size.height()));
    GlobeSmokeFrame frame;
    ASSERT_TRUE(frame.Start(resources.path(), home.path(), view, &error)) << error.toStdString();
    CG3D_Engine &engine = frame.Engine();
    engine.ClrFlag(EG3D_FLAG_GRADNETZ);
    frame.Draw();
    const QImage plain = frame.Picture();
    engine.SetFlag(EG3D_FLAG_GRADNETZ, true);
    frame.Draw();
    const QImage picture = frame.Picture();
    ASSERT_TRUE(picture.save(QStringLiteral(VELMORA_BINARY_DIR "/globe_frame.png")));

    // Beside the centre cross: the base texture at (10 E, 20 N), lit, not the clear colour.
    const QColor texel = level0.pixelColor(int((10.0 + 180.0) / 360.0 * 400), int((90.0 - 20.0) / 180.0 * 200));
    const QColor centre = picture.pixelColor(picture.width() / 2 + 6, picture.height() / 2 + 6);
    EXPECT_GT(centre.red() + centre.green() + centre.blue(), 90) << centre.name().toStdString();
    EXPECT_EQ(centre.red() > centre.blue(), texel.red() > texel.blue())
        << centre.name().toStdString() << " " << texel.name().toStdString();
    // Just outside the rim: the halo's light blue over the black sky. The rim is where the
    // frame without the halo turns dark, walking left from the centre.
    engine.ClrFlag(EG3D_FLAG_GRADNETZ);
    engine.ClrFlag(EG3D_FLAG_HALO);
    frame.Draw();
    const QImage bare = frame.Picture();
    const int row = bare.height() / 2;
    int rim = bare.width() / 2;
    while (rim > 0 && bare.pixelColor(rim, row).value() > 10)
        --rim;
    ASSERT_GT(rim, 20);
    for (int x = rim - 4; x <= rim; ++x) {
        const QColor c = plain.pixelColor(x, row);
        EXPECT_GT(c.blue(), 60) << x;
        EXPECT_GE(c.blue(), c.red()) << x;
    }
    // The graticule changes pixels only with its flag.
    EXPECT_GT(DifferentPixels(plain, picture), 500);

    // The tool draws the same frame into a PNG and ends with status 0.
    const QString out = home.filePath(QStringLiteral("frame.png"));
    QProcess tool;
    tool.start(QStringLiteral(GLOBE_ENGINE_SMOKE),
               {QStringLiteral("--resources"), resources.path(), QStringLiteral("--out"), out, QStringLiteral("--lon"),
                QStringLiteral("10"), QStringLiteral("--lat"), QStringLiteral("20"), QStringLiteral("--size"),
                QStringLiteral("640x480")});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    EXPECT_EQ(QImage(out).size(), QSize(640, 480));
}

} // namespace
