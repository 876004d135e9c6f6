// The generated layout labels and label fonts read by the globe's string-list interface.
#include "CGL_StringList.h"
#include "CGL_StringListInterface.h"
#include "CartoFonts.h"
#include "CSegmentTool.h"
#include "FontTableau.h"
#include "GlTestContext.h"
#include "GlobeLayoutLabels.h"
#include "SampleInputs.h"
#include "TopoJsonReader.h"
#include "TraceRecorder.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>

namespace {

// Checks the generated labels and fonts by letting the globe's string-list interface load them.
// SetUp writes the files from the installed country shapes into a temporary folder, makes that
// folder the working directory and creates the interface afterwards; TearDown undoes this in
// reverse. One test measures pixels in the font pictures directly. The other loads the German
// list, looks labels up by their text through Find, asks which are visible over Europe, and then
// loads the English list on the same interface.
class GlobeLayoutLabelsGl : public GlTestContext
{
protected:
    void SetUp() override
    {
        GlTestContext::SetUp();
        const SampleInputs inputs(SampleInputs::defaultGeodataFolder(), SampleInputs::defaultMarbleFolder(),
                                  CartoFonts::defaultFolder());
        // A skip or a failed assertion leaves SetUp early, but TearDown still runs. Until the
        // lines further down are reached, mOldDir is empty and mInterface is null, and TearDown
        // has to cope with both.
        if (!QFileInfo::exists(inputs.countries50m()))
            GTEST_SKIP() << "the country shapes are not installed (scripts/bootstrap)";
        TopoJsonReader world;
        ASSERT_TRUE(world.read(inputs.countries50m()));
        QString error;
        ASSERT_TRUE(GlobeLayoutLabels::write(QDir(mRoot.path()), world.topology(), &error)) << error.toStdString();
        mOldDir = QDir::currentPath();
        QDir::setCurrent(mRoot.path());
        TraceRecorder::clear();
        TraceRecorder::setWindowHeight(768);
        mInterface = std::make_unique<CGL_StringListInterface>();
    }

    void TearDown() override
    {
        // The interface must go before the base fixture is torn down. The working directory is put
        // back before mRoot's destructor removes the temporary folder.
        mInterface.reset();
        if (!mOldDir.isEmpty())
            QDir::setCurrent(mOldDir);
        GlTestContext::TearDown();
    }

    // Walks the static layout list and returns the first label whose text matches exactly, or
    // nullptr. The pointer is the list's own entry, so callers must not delete it.
    CGL_TextString *Find(const char *text)
    {
        CGL_StringList *list = CGL_StringListInterface::LayoutList();
        for (int i = 0; i < list->Size(); ++i)
            if (list->At(i)->GetString() == text)
                return list->At(i);
        return nullptr;
    }

    QTemporaryDir mRoot;
    QString mOldDir;
    SRavaveParams mView;
    std::unique_ptr<CGL_StringListInterface> mInterface;
};

} // namespace

TEST_F(GlobeLayoutLabelsGl, FontsHoldEveryLetterAndTheSymbolsWhereTheGlobeLooks)
{
    for (int table = 0; table < 3; ++table) {
        const FontTableau glyphs = GlobeLayoutLabels::tableau(table);
        // The second string holds the Latin-1 bytes of ä ö ü ß Ä Ö Ü, so the glyph tables are
        // indexed by Latin-1 code, not by UTF-8.
        for (const char *letters : {"AZaz09", "\xe4\xf6\xfc\xdf\xc4\xd6\xdc"})
            for (const char *c = letters; *c; ++c)
                EXPECT_FALSE(glyphs.rects().at(quint8(*c)).isEmpty()) << table << " " << int(quint8(*c));
    }
    const QString folder = mRoot.filePath(QStringLiteral("Resource1x/Fonts-Layout/"));
    for (const auto &font : GlobeLayoutLabels::fonts()) {
        const QImage picture(folder + QLatin1String(font.picture));
        ASSERT_EQ(picture.size(), QSize(512, 512)) << font.picture;
        // Code 0 marks a table without a symbol; for its fonts only the picture size is checked.
        const int code = GlobeLayoutLabels::symbolCode(font.table);
        if (!code)
            continue;
        const QRect symbol = GlobeLayoutLabels::symbolRect(font.table);
        int inside = 0;
        // QRect's bottom() and right() are the last row and column inside the rectangle, hence <=
        // in both loops.
        for (int y = symbol.top(); y <= symbol.bottom(); ++y)
            for (int x = symbol.left(); x <= symbol.right(); ++x)
                inside += qAlpha(picture.pixel(x, y)) > 128;
        EXPECT_GT(inside, 50) << font.picture;
    }
    // The satellite fonts carry a halo: more covered pixels than their physical twins.
    auto covered = [&](const char *name) {
        // A picture that fails to load has size 0 x 0 and counts 0, so two missing pictures would
        // fail the strict comparison below.
        const QImage picture(folder + QLatin1String(name));
        int count = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                count += qAlpha(picture.pixel(x, y)) > 0;
        return count;
    };
    // The multiplication comes first: 1001 covered pixels give 3003 / 2 = 1501. Written as (3 /
    // 2), the integer factor would be 1 and the halo would hardly be tested.
    EXPECT_GT(covered("normal_weiss_schatten.png"), covered("font_phys_03.png") * 3 / 2);
}

TEST_F(GlobeLayoutLabelsGl, TheGermanLayoutLoadsWithItsFontsAndShowsEurope)
{
    mView.mAbstandErde = 12800;
    ASSERT_TRUE(mInterface->Init(&mView, ELANGUAGE_GERMAN));
    ASSERT_TRUE(mInterface->IsInit());
    // The debug lines are searched as well as the errors, so a "nicht gefunden" (not found)
    // message fails the test even when Init returned true.
    for (const std::string &line : TraceRecorder::texts(TraceLine::Debug))
        EXPECT_EQ(line.find("nicht gefunden"), std::string::npos) << line;
    EXPECT_TRUE(TraceRecorder::texts(TraceLine::Error).empty());

    CGL_TextString *germany = Find("Deutschland");
    ASSERT_NE(germany, nullptr);
    double lon = 0, lat = 0;
    ASSERT_TRUE(mInterface->GetLayoutStringPosition(germany->mId, &lon, &lat));
    EXPECT_NEAR(lon, 10.4, 1.0);
    EXPECT_NEAR(lat, 51.1, 1.0);
    CGL_TextString *danube = Find("Donau");
    ASSERT_NE(danube, nullptr);
    EXPECT_TRUE(danube->mFlags & 0x400);
    EXPECT_GE(danube->mBezier.size(), 3u);
    EXPECT_NE(Find("Nordsee"), nullptr);
    EXPECT_NE(Find("Mittelmeer"), nullptr);

    // The segments of level 2 over Europe.
    std::set<CSegment> europe;
    // Samples 46 longitudes by 26 latitudes, 1196 points in all. Neighbouring points that fall in
    // the same segment collapse in the set.
    for (double x = -30; x <= 60; x += 2)
        for (double y = 25; y <= 75; y += 2) {
            CSegment segment(0, 0, 0, 0);
            segment.GetSegment(2, x, y);
            europe.insert(segment);
        }
    // The view's level has to match the level 2 used for the segments above, and both label
    // categories are switched on before CheckVisible picks the strings.
    mView.mLevel = 2;
    mInterface->SwitchLayoutKat(EStringKat(1), true);
    mInterface->SwitchLayoutKat(EStringKat(9), true);
    mInterface->CheckVisible(&europe, &mView);
    EXPECT_GE(CGL_StringListInterface::LayoutList()->VisibleStrings().size(), 20u);

    // The English file names the same places.
    mInterface->InitStringList(&mView, ELANGUAGE_ENGLISH);
    EXPECT_NE(Find("Germany"), nullptr);
    EXPECT_NE(Find("North Sea"), nullptr);
}
