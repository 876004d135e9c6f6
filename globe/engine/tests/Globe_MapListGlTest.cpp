// The engine's atlas-map lists: a map-XML answer kept in the temporary folder and read into
// sorted records, the map file list stored in the map-files folder, web links to maps.
#include "CG3D_Engine.h"
#include "CMapListXml.h"
#include "CVelmoraMaps.h"
#include "GlTestContext.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace {

// Drives the engine's map lists from raw text to records and checks both what comes back and which
// files are left on disk. The fixture gives each test a fresh folder tree and points the engine's
// temp and map-files paths into it, so nothing outside that tree is needed. In each round the
// saving or parsing call has to come before the query that reads its result. The link test needs
// no file: it fills the engine's edition set directly and asks for addresses.
class MapListGl : public GlTestContext
{
protected:
    void SetUp() override
    {
        GlTestContext::SetUp();
        ASSERT_TRUE(mDir.isValid());
        mEngine = std::make_unique<CG3D_Engine>();
        for (const char *folder : {"temp", "velmoramaps"})
            ASSERT_TRUE(QDir(mDir.path()).mkpath(folder));
        mEngine->mPaths.mTemp = mDir.filePath("temp").toStdString();
        mEngine->mPaths.mVelmoraMapsDir = mDir.filePath("velmoramaps").toStdString();
    }
    void TearDown() override
    {
        // The engine goes first, so that its destructor still runs before the base class takes
        // down the GL test context.
        mEngine.reset();
        GlTestContext::TearDown();
    }

    QTemporaryDir mDir;
    std::unique_ptr<CG3D_Engine> mEngine;
};

TEST_F(MapListGl, AnswersAreKeptAndRead)
{
    // Both records agree in title, page and picture number and differ only in the kmz name. The
    // one ending in 1b stands first on purpose: the list must come back with 1a in front, which
    // shows that it was sorted and not just read in order.
    const std::string list = "<hrz><karte><titel>Welt</titel><seite>12</seite><abbildung>1</abbildung>"
                             "<kmz-datei>570310_012_1b.kmz</kmz-datei><hauptthema>Physische Karten</hauptthema></karte>"
                             "<karte><titel>Welt</titel><seite>12</seite><abbildung>1</abbildung>"
                             "<kmz-datei>570310_012_1a.kmz</kmz-datei><hauptthema>Physische Karten</hauptthema></karte>"
                             "</hrz>";
    mEngine->ParseMapXml(list.data(), unsigned(list.size()));
    EXPECT_TRUE(QFile::exists(mDir.filePath("temp/maplist.xml")));
    std::vector<CMapInfoXml> maps;
    mEngine->GetMapInfoXml(maps);
    ASSERT_EQ(maps.size(), 2u);
    EXPECT_EQ(maps[0].mKmzName, "570310_012_1a.kmz");
    EXPECT_EQ(maps[0].mVariants, std::vector<int>{1});
    std::vector<SThemenInfo> themes;
    mEngine->CreateThemenSetXml(maps, themes);
    ASSERT_EQ(themes.size(), 1u);
    EXPECT_EQ(themes[0].mFirstPage, 12);

    mEngine->ParseSingleMapXml(list.data(), unsigned(list.size()));
    EXPECT_TRUE(QFile::exists(mDir.filePath("temp/singlemap.xml")));
    CMapInfoXml single;
    EXPECT_TRUE(mEngine->GetSingleMapInfoXml(&single, 1, 1));
    // The single-map lookup gives 1b, the first record of the same answer, where the sorted list
    // above began with 1a.
    EXPECT_EQ(single.mKmzName, "570310_012_1b.kmz");

    // The explicit length 8 keeps the three zero bytes of the header. Built from the bare literal,
    // the string would end after the fifth character.
    const std::string fileList = std::string("IMSG\x07\0\0\0", 8) + "NAME\tWelt\t12\t1\nFILE\t570310_012_1a\n";
    mEngine->SaveFilelist("570310.txt", ENETDATA_FILELIST, fileList.data(), int(fileList.size()));
    EXPECT_TRUE(QFile::exists(mDir.filePath("velmoramaps/570310.txt")));
    ASSERT_EQ(mEngine->GetDocumentInfo()->Documents().size(), 1u);
    // GetDownloadList hands back a raw pointer; the unique_ptr takes it over so that the vector is
    // freed at the end of the test.
    std::unique_ptr<std::vector<SDownloadFile>> downloads(
        mEngine->GetDownloadList(mEngine->GetDocumentInfo()->Documents()[0].get()));
    ASSERT_EQ(downloads->size(), 1u);
    EXPECT_EQ(downloads->at(0).mServerFile, "kmz-570310/570310_012_1a/570310_012_1a.txt");
    mEngine->ParseFilelist();
    // Parsing the stored lists again must not add the already known document a second time.
    EXPECT_EQ(mEngine->GetDocumentInfo()->Documents().size(), 1u);
}

TEST_F(MapListGl, WebLinksToMapsOfKnownEditions)
{
    SServerAtlasInfo edition;
    edition.mAtlasCode = 570210;
    edition.mMapHost = "www.atlas.test";
    edition.mIsbn = "978-0-00-570210-0";
    mEngine->mServerAtlasSet.insert(edition);
    EXPECT_EQ(mEngine->BuildKartenUrl(570210, 12, 3),
              "http://www.atlas.test/kartenansicht.xtp?artId=978-0-00-570210-0&seite=12&kartennr=3");
    // An edition that is not in the set gives an empty string, not an address with gaps.
    EXPECT_EQ(mEngine->BuildKartenUrl(570999, 12, 3), "");
}

} // namespace
