// The Catmull-Rom curve of the fly paths, the fly-path file of the drawing tool and the
// local scene and fly-path list.
#include "CG3D_LocalScene.h"
#include "CGL_ToolDraw.h"
#include "CSplineCatmullRom3D.h"
#include "NXmlText.h"
#include "SFlyParams.h"
#include "SRavaveParams.h"
#include "TraceRecorder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {
using Spline = CSplineCatmullRom3D<double>;

struct Point {
    double x = 0, y = 0, z = 0;
};

Point At(const Spline &s, double fraction)
{
    Point p;
    EXPECT_TRUE(s.GetPoint(fraction, &p.x, &p.y, &p.z)) << fraction;
    return p;
}

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

void FillFlyTool(CGL_ToolDraw &tool, const std::vector<CVector3<double>> &vertices)
{
    tool.mToolMode = CGL_ToolDraw::kModeFlyPath;
    tool.mNewPolygonFlags = CGL_ToolDraw::kFlagCurve;
    if (!vertices.empty()) {
        const float red[4] = {1, 0, 0, 1};
        tool.NewPolygon(tool.NewProperty(red, 2));
        for (const auto &v : vertices)
            tool.AddVertex(v.x, v.y, v.z, false);
    }
}
} // namespace

TEST(Spline, EndsAndNegativeFraction)
{
    Spline s;
    s.AddPoint(0, 0, 0);
    s.AddPoint(3, 1, 0);
    s.AddPoint(5, 4, 2);
    s.Prepare();
    const Point first = At(s, 0.0);
    EXPECT_DOUBLE_EQ(first.x, 0);
    EXPECT_DOUBLE_EQ(first.y, 0);
    const Point last = At(s, 1.0);
    EXPECT_NEAR(last.x, 5, 1e-12);
    EXPECT_NEAR(last.y, 4, 1e-12);
    EXPECT_NEAR(last.z, 2, 1e-12);
    double x = 7, y = 7, z = 7;
    EXPECT_FALSE(s.GetPoint(-0.01, &x, &y, &z));
    EXPECT_EQ(x, 7);
}

TEST(Spline, TwoPointsHaveHalfTheChordAsTangents)
{
    Spline s;
    s.AddPoint(1, 2, 3);
    s.AddPoint(5, 2, 3);
    s.Prepare();
    for (const auto &p : s.mPoints) {
        EXPECT_DOUBLE_EQ(p.mTangent[0], 2.0);
        EXPECT_DOUBLE_EQ(p.mTangent[1], 0.0);
    }
    EXPECT_DOUBLE_EQ(s.GetTotalLength(), 4.0);
    // The Hermite cubic with both end slopes 2 over a chord of 4: at s = 0.5, 1 + 0.5*4 + (0.125 - 0.125)*2.
    EXPECT_NEAR(At(s, 0.5).x, 3.0, 1e-12);
    EXPECT_NEAR(At(s, 0.25).x, 1 + (0.15625 * 4) + (0.140625 - 0.046875) * 2, 1e-12);
}

TEST(Spline, TangentsUseTheLengthsOfThePreviousPreparation)
{
    Spline s;
    s.AddPoint(0, 0, 0);
    s.AddPoint(2, 0, 0);
    s.Prepare(); // new points: tangents undivided
    EXPECT_DOUBLE_EQ(s.mPoints[1].mTangent[0], 1.0);
    s.AddPoint(6, 0, 0);
    s.Prepare();
    // Point 1 kept the segment length 2 of the first preparation; the new point had 0.
    EXPECT_DOUBLE_EQ(s.mPoints[1].mTangent[0], (6.0 - 0.0) * 0.5 / 2.0);
    EXPECT_DOUBLE_EQ(s.mPoints[2].mTangent[0], (6.0 - 2.0) * 0.5);
    EXPECT_DOUBLE_EQ(s.mPoints[2].mSegmentLength, 4.0);
    EXPECT_DOUBLE_EQ(s.mPoints[2].mCumulatedLength, 6.0);
    // The same count again changes nothing.
    s.mPoints[2].mTangent[0] = 99;
    s.Prepare();
    EXPECT_EQ(s.mPoints[2].mTangent[0], 99);
}

TEST(Spline, ZeroLengthSegments)
{
    Spline inner;
    for (double x : {0.0, 1.0, 1.0, 2.0})
        inner.AddPoint(x, 0, 0);
    inner.Prepare();
    // The search passes over the zero-length segment 1 -> 2: the next one starts at the
    // same distance and is found first.
    for (double f : {0.5, 0.5000001, 0.75}) {
        const Point p = At(inner, f);
        EXPECT_TRUE(std::isfinite(p.x)) << f;
    }
    EXPECT_NEAR(At(inner, 0.5).x, 1.0, 1e-12);

    Spline tail;
    for (double x : {0.0, 1.0, 1.0})
        tail.AddPoint(x, 0, 0);
    tail.Prepare();
    const Point last = At(tail, 1.0);
    EXPECT_EQ(last.x, 1.0);
    EXPECT_EQ(last.y, 0.0);
}

TEST(Spline, OnePointAndClear)
{
    Spline s;
    EXPECT_EQ(s.mPreparedCount, 0);
    s.AddPoint(4, 4, 4);
    s.Prepare();
    EXPECT_EQ(s.GetTotalLength(), 0.0);
    double x, y, z;
    EXPECT_FALSE(s.GetPoint(0.0, &x, &y, &z));
    s.Clear();
    EXPECT_EQ(s.mPreparedCount, -1);
    EXPECT_EQ(s.PointCount(), 0);
}

class FlyFile : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(mDir.isValid()); }
    std::string Path(const char *name) const { return mDir.filePath(QLatin1String(name)).toStdString(); }
    QTemporaryDir mDir;
};

TEST_F(FlyFile, WritesTheLinesOfTheFile)
{
    SRavaveParams params;
    params.mTilt = 0;
    params.mAbstandErde = 300;
    params.mUserName = "lehrer";
    CGL_ToolDraw tool;
    FillFlyTool(tool, {{13.4049512, 52.5200066, 0.0125}, {8.5, 47.2, 0}, {-1.5, 0.25, 1e-7}});
    ASSERT_TRUE(tool.SaveXml(Path("a.xml").c_str(), "Berlin", &params));
    const QList<QByteArray> lines = ReadAll(QString::fromStdString(Path("a.xml"))).split('\n');
    ASSERT_EQ(lines.size(), 16); // 15 lines and the empty rest after the last line feed
    const std::vector<std::string> expected = {
        "<!-- [Berlin] -->", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<hrz-flypath>", "<document>",
        "<user>lehrer</user>", "<name>Berlin</name>", "<flypath>", "<tilt>0</tilt>", "<altitude>300</altitude>",
        "  <vert>13.405 52.52 0.0125</vert>", "  <vert>8.5 47.2 0</vert>", "  <vert>-1.5 0.25 1e-07</vert>",
        "</flypath>", "</document>", "</hrz-flypath>", ""};
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].toStdString(), expected[i]) << "line " << i + 1;
}

TEST_F(FlyFile, TextsAreEscaped)
{
    SRavaveParams params;
    params.mUserName = "A&B";
    CGL_ToolDraw tool;
    FillFlyTool(tool, {{1, 2, 0}, {3, 4, 0}});
    ASSERT_TRUE(tool.SaveXml(Path("e.xml").c_str(), "a --> b [<\"x\">]", &params));
    const QList<QByteArray> lines = ReadAll(QString::fromStdString(Path("e.xml"))).split('\n');
    EXPECT_EQ(lines[0].toStdString(), "<!-- [a - -&gt; b &#91;&lt;&quot;x&quot;&gt;&#93;] -->");
    EXPECT_EQ(lines[4].toStdString(), "<user>A&amp;B</user>");
    EXPECT_EQ(lines[5].toStdString(), "<name>a --&gt; b &#91;&lt;&quot;x&quot;&gt;&#93;</name>");
    CGL_ToolDraw back;
    SFlyParams fly;
    ASSERT_TRUE(back.LoadXml(Path("e.xml"), &fly));
    EXPECT_EQ(back.mPolygonList[0]->mVertices.size(), 2u);
    EXPECT_EQ(fly.mLatitude, 2.0);
}

TEST(XmlText, EscapeDecodeAndComment)
{
    struct Case {
        const char *plain, *escaped;
    };
    const Case cases[] = {{"A&B <C>", "A&amp;B &lt;C&gt;"},
                          {"Rhein [Fluss", "Rhein &#91;Fluss"},
                          {"say \"hi\"]", "say &quot;hi&quot;&#93;"},
                          {"a?b=1&c=2", "a?b=1&amp;c=2"},
                          {"", ""}};
    for (const Case &c : cases) {
        EXPECT_EQ(NXmlText::Escape(c.plain), c.escaped);
        EXPECT_EQ(NXmlText::Decode(c.escaped), c.plain);
    }
    // Other "&" forms stay as they are.
    EXPECT_EQ(NXmlText::Decode("&nbsp; &#92; & &am"), "&nbsp; &#92; & &am");
    EXPECT_EQ(NXmlText::Decode("&amp;lt;"), "&lt;");
    EXPECT_EQ(NXmlText::Comment("---"), "- - -");
    EXPECT_EQ(NXmlText::Comment("a--b----c"), "a- -b- - - -c");
}

TEST_F(FlyFile, NothingToWriteOrNowhereToWrite)
{
    SRavaveParams params;
    const CGL_ToolDraw empty;
    WriteAll(QString::fromStdString(Path("old.xml")), "old content");
    EXPECT_FALSE(empty.SaveXml(Path("old.xml").c_str(), "x", &params));
    EXPECT_EQ(ReadAll(QString::fromStdString(Path("old.xml"))), QByteArray());
    CGL_ToolDraw tool;
    FillFlyTool(tool, {{1, 2, 3}});
    EXPECT_FALSE(tool.SaveXml(Path("missing/dir/a.xml").c_str(), "x", &params));
}

TEST_F(FlyFile, RoundTripKeepsHeightsInGlobeUnits)
{
    SRavaveParams params;
    params.mTilt = 45;
    params.mAbstandErde = 300;
    CGL_ToolDraw tool;
    FillFlyTool(tool, {{7.59, 47.56, 0.0125}, {6.96, 50.94, 0.5}});
    ASSERT_TRUE(tool.SaveXml(Path("r.xml").c_str(), "Rhein", &params));
    CGL_ToolDraw back;
    FillFlyTool(back, {});
    back.mNewPolygonFlags = CGL_ToolDraw::kFlagCurve;
    SFlyParams fly;
    ASSERT_TRUE(back.LoadXml(Path("r.xml"), &fly));
    ASSERT_EQ(back.mPolygonList.size(), 1u);
    EXPECT_EQ(back.mCurrentPoly, back.mPolygonList[0].get());
    EXPECT_EQ(back.mPolygonList[0]->mFlags, CGL_ToolDraw::kFlagCurve);
    ASSERT_EQ(back.mPolygonList[0]->mVertices.size(), 2u);
    EXPECT_DOUBLE_EQ(back.mPolygonList[0]->mVertices[0].z, 0.0125);
    EXPECT_DOUBLE_EQ(back.mPolygonList[0]->mVertices[1].z, 0.5);
    EXPECT_DOUBLE_EQ(fly.mLongitude, 7.59);
    EXPECT_DOUBLE_EQ(fly.mLatitude, 47.56);
    EXPECT_DOUBLE_EQ(fly.mAltitude, 300);
    EXPECT_DOUBLE_EQ(fly.mTilt, 45);
}

TEST_F(FlyFile, ReadsTheVertexForms)
{
    struct Case {
        const char *name;
        QByteArray body;
        bool ok;
        size_t vertices;
        double lastX, lastY, lastZ;
        double altitude, tilt; // -1: untouched
    };
    const Case cases[] = {
        {"two numbers", "<document><vert>8.5 47.2</vert><altitude>10</altitude></document>", true, 1, 8.5, 47.2, 0, 10, -1},
        {"four numbers", "<document><vert>1 2 3 4</vert><tilt>30</tilt></document>", true, 1, 1, 2, 3, -1, 30},
        {"no vert", "<hrz-flypath><document><name>x</name></document></hrz-flypath>", true, 0, 0, 0, 0, -1, -1},
        {"comment first", "<!-- [a] -->\n<?xml version=\"1.0\"?>\n<hrz-flypath><document>\n  <vert>3 4 0</vert>\n"
                          "  <vert>5 6 0</vert></document></hrz-flypath>", true, 2, 5, 6, 0, -1, -1},
        {"no document", "<hrz-flypath><vert>1 2 3</vert></hrz-flypath>", false, 0, 0, 0, 0, -1, -1},
        {"garbage", "\x01\x02<<<>>&", false, 0, 0, 0, 0, -1, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(QString::fromStdString(Path("v.xml")), c.body);
        CGL_ToolDraw tool;
        FillFlyTool(tool, {{100, 10, 0}});
        SFlyParams fly;
        fly.mAltitude = -1;
        fly.mTilt = -1;
        ASSERT_EQ(tool.LoadXml(Path("v.xml"), &fly), c.ok);
        ASSERT_EQ(tool.mPolygonList.size(), 1u);
        if (!c.ok) {
            EXPECT_EQ(tool.mPolygonList[0]->mVertices.size(), 1u); // untouched
            EXPECT_EQ(fly.mLongitude, 0.0);
            continue;
        }
        ASSERT_EQ(tool.mPolygonList[0]->mVertices.size(), c.vertices);
        if (c.vertices) {
            const auto &v = tool.mPolygonList[0]->mVertices.back();
            EXPECT_EQ(v.x, c.lastX);
            EXPECT_EQ(v.y, c.lastY);
            EXPECT_EQ(v.z, c.lastZ);
        }
        EXPECT_EQ(fly.mAltitude, c.altitude);
        EXPECT_EQ(fly.mTilt, c.tilt);
    }
}

TEST_F(FlyFile, RefusesMissingAndOversizedFiles)
{
    CGL_ToolDraw tool;
    FillFlyTool(tool, {{1, 2, 3}});
    SFlyParams fly;
    EXPECT_FALSE(tool.LoadXml(Path("none.xml"), &fly));
    QByteArray big = "<document><vert>5 6 7</vert>";
    big.append(QByteArray(CGL_ToolDraw::kMaxXmlBytes, ' '));
    big.append("</document>");
    WriteAll(QString::fromStdString(Path("big.xml")), big);
    EXPECT_FALSE(tool.LoadXml(Path("big.xml"), &fly));
    ASSERT_EQ(tool.mPolygonList.size(), 1u);
    EXPECT_EQ(tool.mPolygonList[0]->mVertices[0].x, 1.0);
}

class SceneList : public FlyFile
{
protected:
    QByteArray ListText() const { return ReadAll(QString::fromStdString(Path("flypaths.txt"))); }
};

TEST_F(SceneList, NumbersAfterTheLastEntry)
{
    WriteAll(QString::fromStdString(Path("flypaths.txt")),
             "SCENE\t1\ta\tflypath_000001.xml\nSCENE\t5\tb\tflypath_000005.xml\r\nSCENE\t3\tc\tflypath_000003.xml");
    CG3D_LocalScene list("flypath_");
    ASSERT_TRUE(list.Read(Path("flypaths.txt")));
    EXPECT_EQ(list.AddScene("d"), "flypath_000004.xml");
    EXPECT_EQ(ListText(), QByteArray("SCENE\t1\ta\tflypath_000001.xml\nSCENE\t5\tb\tflypath_000005.xml\n"
                                     "SCENE\t3\tc\tflypath_000003.xml\nSCENE\t4\td\tflypath_000004.xml\n"));
    // Adding a listed name replaces its entry.
    EXPECT_EQ(list.AddScene("b"), "flypath_000005.xml");
    std::vector<SSzeneFile> rows;
    list.FillUserSzeneList(&rows);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[3].mName, "b");
    EXPECT_EQ(rows[3].mOwner, "lokal");
    EXPECT_EQ(rows[3].mNumber, 0u);
}

TEST_F(SceneList, DeletingMarksAndRewrites)
{
    CG3D_LocalScene list("scene_");
    EXPECT_FALSE(list.Read(Path("flypaths.txt")));
    EXPECT_EQ(list.AddScene("a"), "scene_000001.xml");
    EXPECT_EQ(list.AddScene("b"), "scene_000002.xml");
    std::string file;
    EXPECT_FALSE(list.DeleteScene("zzz", &file));
    ASSERT_TRUE(list.DeleteScene("b", &file));
    EXPECT_EQ(file, "scene_000002.xml");
    EXPECT_FALSE(list.SceneExist("b"));
    EXPECT_FALSE(list.GetSzeneFilename("b", &file));
    EXPECT_EQ(ListText(), QByteArray("SCENE\t1\ta\tscene_000001.xml\n"));
    // The deleted entry still counts for the next number.
    EXPECT_EQ(list.AddScene("c"), "scene_000003.xml");
}

TEST_F(SceneList, ForeignFileNamesAreSkipped)
{
    QByteArray text = "SCENE\t1\tup\t../x.xml\n"
                      "SCENE\t2\tdown\ta/b.xml\n"
                      "SCENE\t3\tshort\tflypath_1.xml\n"
                      "SCENE\t4\tserver\t000004.xml\n"
                      "SCENE\t5\tfields\n"
                      "SCENES\t6\tother\tflypath_000006.xml\n"
                      "SCENE\t7\tgood\tflypath_000007.xml\n";
    text.append("SCENE\t8\tnul\tflypath_00000");
    text.append('\0');
    text.append("8.xml\n");
    WriteAll(QString::fromStdString(Path("flypaths.txt")), text);
    TraceRecorder::clear();
    CG3D_LocalScene list("flypath_");
    ASSERT_TRUE(list.Read(Path("flypaths.txt")));
    ASSERT_EQ(list.Entries().size(), 1u);
    EXPECT_EQ(list.Entries()[0].mName, "good");
    const auto traces = TraceRecorder::texts(TraceLine::Debug);
    int skipped = 0;
    for (const auto &t : traces)
        skipped += t.find("foreign file name") != std::string::npos;
    EXPECT_EQ(skipped, 5);
    std::string file;
    EXPECT_FALSE(list.DeleteScene("up", &file));

    CG3D_LocalScene server("");
    ASSERT_TRUE(server.Read(Path("flypaths.txt")));
    ASSERT_EQ(server.Entries().size(), 1u);
    EXPECT_EQ(server.Entries()[0].mName, "server");
}

TEST_F(SceneList, NamesWithLineBreaksReadBack)
{
    CG3D_LocalScene list("scene_");
    list.Read(Path("flypaths.txt"));
    list.AddScene("a\tb\r\nc");
    CG3D_LocalScene again("scene_");
    ASSERT_TRUE(again.Read(Path("flypaths.txt")));
    ASSERT_EQ(again.Entries().size(), 1u);
    EXPECT_EQ(again.Entries()[0].mName, "a b  c");
    EXPECT_TRUE(again.SceneExist("a\tb\r\nc"));
}

TEST_F(SceneList, UnwritableListFile)
{
    CG3D_LocalScene list("scene_");
    list.Read(Path("missing/flypaths.txt"));
    EXPECT_EQ(list.AddScene("a"), "scene_000001.xml");
    EXPECT_FALSE(list.Write());
}
