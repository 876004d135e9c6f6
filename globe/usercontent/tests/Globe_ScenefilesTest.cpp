// The scene file: the writer against a golden file, the side file, the reader with its
// damaged and older forms, and the round trip of texts that would break the format.
#include "CHRZSzene.h"
#include "TraceRecorder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
using ScenePolygon = CHRZSzene::Polygon;

QByteArray ReadBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

std::unique_ptr<ScenePolygon> MakePolygon(SColor4 colour, float width, unsigned flags,
                                     const std::vector<CVector3<double>> &vertices, bool filled)
{
    auto p = std::make_unique<ScenePolygon>();
    p->mColor = colour;
    p->mWidth = width;
    p->mFlags = flags;
    for (const auto &v : vertices)
        p->mVertices.emplace_back(v.x, v.y, v.z, 1);
    if (filled)
        p->mFill = std::make_unique<CGL_TessObject>(); // a fill that was never built: no GL needed
    return p;
}

std::unique_ptr<CG3D_SymbolEntry> MakeSymbol(unsigned id, CVector3<double> pos, double scale, double rotation,
                                            float minDist, float maxDist, bool is3d, const char *link,
                                            const char *titel, const char *text)
{
    auto e = std::make_unique<CG3D_SymbolEntry>();
    e->mId = id;
    e->mPos = pos;
    e->mScale = scale;
    e->mRotation = rotation;
    e->mMinDist = minDist;
    e->mMaxDist = maxDist;
    e->mFlags = is3d ? unsigned(CG3D_SymbolEntry::FLAG_3D) : 0u;
    e->mLink = link;
    e->mTitel = titel;
    e->mText = text;
    return e;
}

class SceneFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mDir.isValid());
        mOldDir = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(mDir.path()));
        mScene.mName = "Rhein & Main";
        mScene.mOwner = "Velmora";
        mScene.mLatitude = 53.5;
        mScene.mLongitude = 8.25;
        mScene.mAltitude = 12800;
        mScene.mRotation = 1e-05;
        mScene.mTilt = 1.0 / 3.0;
        mScene.mTexture = "sat";
        mScene.mPageCode = 12;
        mScene.mAtlasCode = 570310;
        mScene.mMapTransparency = 0.5;
        mScene.mLayers = {"graticule", "rails"};
        mPolygons.push_back(MakePolygon({1, 0, 0, 0.5f}, 0.1f, 16, {{7.5, 47.5, 0}, {8.5, 48.5, 0.025}, {9, 47, 0}}, true));
        mPolygons.push_back(MakePolygon({0, 0, 1, 1}, 2, 0, {{6.96, 50.94, 0}, {6.78, 51.22, 0}}, false));
        mScene.mUserTexts.push_back({"Rhein [Fluss", 7.6, 50.3, 0, 0, 1});
        mSymbols.push_back(MakeSymbol(3001, {13.4, 52.5, 25.01}, 1.5, 0.25, 0, 12800, true, "", "Say \"hi\"", ""));
        mSymbols.push_back(MakeSymbol(2000, {2.35, 48.86, 25}, 0.75, 0, 10, 5000, false, "a?b=1&c=2", "Paris", "72,105"));
        mScene.mPolygonList = &mPolygons;
        mScene.mSymbolEntryVec = &mSymbols;
    }
    void TearDown() override { QDir::setCurrent(mOldDir); }
    std::string Path(const char *name) const { return mDir.filePath(QLatin1String(name)).toStdString(); }

    QTemporaryDir mDir;
    QString mOldDir;
    CHRZSzene mScene;
    std::vector<std::unique_ptr<ScenePolygon>> mPolygons;
    std::vector<std::unique_ptr<CG3D_SymbolEntry>> mSymbols;
};
} // namespace

TEST_F(SceneFile, WriterMatchesTheGoldenFile)
{
    EXPECT_FALSE(mScene.CreateXmlFile(Path("szene.xml").c_str(), true));
    const QByteArray golden = ReadBytes(QStringLiteral(VELMORA_TEST_DATA "/scene_golden.txt"));
    const QByteArray written = ReadBytes(QString::fromStdString(Path("szene.xml")));
    EXPECT_EQ(written.toStdString(), golden.toStdString());
    // The fill marks its polygon as filled, and the mark stays.
    EXPECT_EQ(mPolygons[0]->mFlags, 20u);
    EXPECT_EQ(ReadBytes(QString::fromStdString(Path("Rhein & Main.prj"))),
              QByteArray(CHRZSzene::kPrjText) + "\n");

    // Without an atlas map the three map lines are left out, without the header the text
    // starts with the declaration.
    mScene.mPageCode = 0;
    const std::string text = mScene.SceneText(false);
    EXPECT_EQ(text.rfind("<?xml", 0), 0u);
    EXPECT_EQ(text.find("docpage"), std::string::npos);
    EXPECT_EQ(text.find("docatlas"), std::string::npos);
}

TEST_F(SceneFile, SideFileStaysInTheFolder)
{
    struct Case {
        const char *name;
        const char *file;
    };
    const std::string hundreds(300, 'n');
    const Case cases[] = {{"Alpen", "Alpen.prj"},   {"../../x", "....x.prj"}, {"a/b", "ab.prj"},
                          {"..", "szene.prj"},      {"", "szene.prj"},        {"a\tb\nc", "abc.prj"}};
    for (const Case &c : cases) {
        mScene.mName = c.name;
        EXPECT_EQ(mScene.PrjPath(Path("szene.xml")), Path(c.file)) << c.name;
    }
    mScene.mName = hundreds;
    EXPECT_EQ(mScene.PrjPath(Path("szene.xml")), Path((std::string(200, 'n') + ".prj").c_str()));
    mScene.mName = "x";
    EXPECT_EQ(mScene.PrjPath("szene.xml"), "./x.prj");

    // A folder that cannot be written: no side file, no scene file, no crash.
    mScene.CreateXmlFile(Path("missing/szene.xml").c_str(), true);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("missing/x.prj"))));
}

TEST_F(SceneFile, RoundTripKeepsEveryField)
{
    mScene.mName = "A&B <C>";
    mScene.CreateXmlFile(Path("szene.xml").c_str(), true);
    const QByteArray text = ReadBytes(QString::fromStdString(Path("szene.xml")));

    CHRZSzene back;
    std::vector<std::unique_ptr<CG3D_SymbolEntry>> symbols;
    back.mSymbolEntryVec = &symbols;
    EXPECT_TRUE(CHRZSzene::HoldsDocument(text.constData(), text.size()));
    back.ParseXmlContent(text.constData(), text.size());
    EXPECT_EQ(back.mErrorCount, 0);
    EXPECT_EQ(back.mName, "A&B <C>");
    EXPECT_EQ(back.mOwner, "Velmora");
    EXPECT_EQ(back.mLatitude, 53.5);
    EXPECT_EQ(back.mLongitude, 8.25);
    EXPECT_EQ(back.mAltitude, 12800);
    EXPECT_EQ(back.mRotation, 1e-05);
    EXPECT_NEAR(back.mTilt, 1.0 / 3.0, 1e-13);
    EXPECT_EQ(back.mTexture, "sat");
    EXPECT_EQ(back.mPageCode, 12);
    EXPECT_EQ(back.mAtlasCode, 570310);
    EXPECT_EQ(back.mMapTransparency, 0.5);
    EXPECT_EQ(back.mLayers, (std::vector<std::string>{"graticule", "rails"}));
    ASSERT_EQ(back.mUserTexts.size(), 1u);
    EXPECT_EQ(back.mUserTexts[0].mText, "Rhein [Fluss");
    EXPECT_EQ(back.mUserTexts[0].mLongitude, 7.6);
    EXPECT_EQ(back.mUserTexts[0].mScale, 1.0);
    ASSERT_EQ(back.mLineVec.size(), 2u);
    const SStdLine &filled = *back.mLineVec[0];
    EXPECT_EQ(filled.mColor[3], 0.5f);
    EXPECT_EQ(filled.mWidth, 0.1f);
    EXPECT_EQ(filled.mFlags, 20u);
    ASSERT_EQ(filled.mVertex.size(), 3u);
    EXPECT_EQ(filled.mVertex[1].z, 0.025);
    EXPECT_EQ(back.mLineVec[1]->mColor[2], 1.0f);
    ASSERT_EQ(symbols.size(), 2u);
    EXPECT_EQ(symbols[0]->mId, 3001u);
    EXPECT_EQ(symbols[0]->mPos, CVector3<double>(13.4, 52.5, 25.01));
    EXPECT_EQ(symbols[0]->mScale, 1.5);
    EXPECT_EQ(symbols[0]->mRotation, 0.25);
    EXPECT_EQ(symbols[0]->mFlags, unsigned(CG3D_SymbolEntry::FLAG_3D | CG3D_SymbolEntry::FLAG_SZENE));
    EXPECT_EQ(symbols[0]->mTitel, "Say \"hi\"");
    EXPECT_EQ(symbols[0]->mLink, "");
    EXPECT_EQ(symbols[1]->mLink, "a?b=1&c=2");
    EXPECT_EQ(symbols[1]->mText, "72,105");
    EXPECT_EQ(symbols[1]->mMinDist, 10.0f);
    EXPECT_EQ(symbols[1]->mMaxDist, 5000.0f);
    EXPECT_EQ(symbols[1]->mFlags, unsigned(CG3D_SymbolEntry::FLAG_SZENE));
    back.CleanAfterParsing();
    EXPECT_TRUE(back.mLineVec.empty());
}

TEST_F(SceneFile, TextsWithoutADocument)
{
    for (const std::string &text : {std::string("HEADER\tSTART\n<hrz-szene><name>x</name></hrz-szene>"), std::string()}) {
        TraceRecorder::clear();
        CHRZSzene scene;
        scene.mLatitude = 7;
        EXPECT_FALSE(CHRZSzene::HoldsDocument(text.data(), static_cast<int>(text.size())));
        scene.ParseXmlContent(text.data(), static_cast<int>(text.size()));
        EXPECT_EQ(scene.mErrorCount, 1);
        EXPECT_EQ(scene.mLatitude, 7);
        EXPECT_EQ(ReadBytes(QStringLiteral("xmltest.txt")).toStdString(), text);
        const auto errors = TraceRecorder::texts(TraceLine::Error);
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.back(), "***** document tag not found");
    }
}

TEST_F(SceneFile, ReaderFormsAndDefaults)
{
    const std::string text =
        "<document><rotation>5</rotation>"
        "<drawline2><width>3</width><vert>1 2</vert><vert>1 2 3 4</vert></drawline2>"
        "<drawline2><color>0.5 0.25 1 1 9</color><flags>2</flags></drawline2>"
        "<drawline><drawmode>1</drawmode><s1>1.5</s1><s2>2.5</s2><t1>3.5</t1><t2>4.5</t2><vert>9 9 9</vert></drawline>"
        "<drawline><drawmode>4</drawmode><vert>1 1 1</vert><vert>2 2 2</vert></drawline>"
        "<drawline><drawmode>3</drawmode><vert>5 5 5</vert></drawline>"
        "<drawline><vert>6 6 6</vert></drawline>"
        "<usertext><text>t</text><scale>0.1</scale><rot>0.3</rot></usertext>"
        "<symbol><id>7</id></symbol>"
        "</document>";
    CHRZSzene scene;
    std::vector<std::unique_ptr<CG3D_SymbolEntry>> symbols;
    scene.mSymbolEntryVec = &symbols;
    scene.ParseXmlContent(text.data(), static_cast<int>(text.size()));
    ASSERT_EQ(scene.mErrorCount, 0);
    EXPECT_EQ(scene.mAltitude, 12800);
    EXPECT_EQ(scene.mRotation, 5);
    // Older elements first, then the newer ones.
    ASSERT_EQ(scene.mLineVec.size(), 6u);
    const SStdLine &straight = *scene.mLineVec[0];
    EXPECT_EQ(straight.mDrawMode, DRAWMODE_LINIE);
    EXPECT_TRUE(straight.mVertex.empty());
    EXPECT_EQ(straight.mS1, 1.5);
    EXPECT_EQ(straight.mT2, 4.5);
    EXPECT_EQ(straight.mWidth, 1.0f);
    EXPECT_EQ(scene.mLineVec[1]->mControl.size(), 2u);
    EXPECT_TRUE(scene.mLineVec[1]->mVertex.empty());
    EXPECT_EQ(scene.mLineVec[2]->mVertex.size(), 1u);
    // Without "drawmode" a freehand line, without "color" black.
    EXPECT_EQ(scene.mLineVec[3]->mDrawMode, DRAWMODE_FREIHAND);
    EXPECT_EQ(scene.mLineVec[3]->mVertex.size(), 1u);
    const SStdLine &two = *scene.mLineVec[4];
    EXPECT_EQ(two.mColor[0], 0.0f);
    EXPECT_EQ(two.mColor[3], 1.0f);
    ASSERT_EQ(two.mVertex.size(), 2u);
    EXPECT_EQ(two.mVertex[0], CVector3<double>(1, 2, 0));
    EXPECT_EQ(two.mVertex[1], CVector3<double>(1, 2, 3));
    EXPECT_EQ(scene.mLineVec[5]->mColor[1], 0.25f);
    EXPECT_EQ(scene.mLineVec[5]->mFlags, 2u);
    ASSERT_EQ(scene.mUserTexts.size(), 1u);
    EXPECT_EQ(scene.mUserTexts[0].mScale, double(0.1f));
    EXPECT_EQ(scene.mUserTexts[0].mRotation, double(0.3f));
    ASSERT_EQ(symbols.size(), 1u);
    EXPECT_EQ(symbols[0]->mId, 7u);
    EXPECT_EQ(symbols[0]->mScale, 1.0);
    EXPECT_EQ(symbols[0]->mMaxDist, 12800.0f);
    EXPECT_EQ(symbols[0]->mMinDist, 0.0f);
    // Without a symbol list no symbol is read.
    CHRZSzene noList;
    noList.ParseXmlContent(text.data(), static_cast<int>(text.size()));
    EXPECT_EQ(noList.mErrorCount, 0);
}
