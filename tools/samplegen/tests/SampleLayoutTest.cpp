// The data folder the generator writes is laid out as the atlas program's file tables say,
// wherever the machine's shared folder happens to be.
#include "SampleLayout.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds a SampleLayout for one fixed data folder under two settings of VELMORA_SHARED_DIR and
// expects the same absolute paths in both rounds, so a path that followed the environment would
// fail in at least one.
TEST(SampleLayout, PlacesThemeMapsAndThumbnailsBelowTheDataFolder)
{
    QTemporaryDir shared;
    ASSERT_TRUE(shared.isValid());
    for (const QByteArray &sharedRoot : {QByteArray(), shared.path().toUtf8() + "/deep/er"}) {
        qputenv("VELMORA_SHARED_DIR", sharedRoot);
        // Constructed inside the loop, after qputenv, so that an environment lookup in the
        // constructor would see this round's value.
        const SampleLayout layout(QStringLiteral("/data/sample"));
        EXPECT_EQ(layout.platformThemeFolder(), QStringLiteral("/data/sample/Theme/Plattform"));
        EXPECT_EQ(layout.productThemeFile(QStringLiteral("570310"), 25),
                  QStringLiteral("/data/sample/Theme/570310/colors.txt"));
        EXPECT_EQ(layout.materialFolder(), QStringLiteral("/data/sample/Material"));
        EXPECT_EQ(layout.thumbnailFolder(), QStringLiteral("/data/sample/Material/Thumbnails"));
        EXPECT_EQ(layout.mapFile(QStringLiteral("570310_010_01_01"), 24),
                  QStringLiteral("/data/sample/Material/570310_010_01_01/K_570310_010_01_01.idx"));
        EXPECT_EQ(layout.mapFile(QStringLiteral("570310_010_01_01"), 26),
                  QStringLiteral("/data/sample/Material/570310_010_01_01/Ebenen/E_570310_010_01_01.xml"));
    }
    // The variable belongs to the whole process and would otherwise leak into later tests. The
    // checks in the loop are EXPECTs, so a failed one still reaches this line.
    qunsetenv("VELMORA_SHARED_DIR");
}

} // namespace
