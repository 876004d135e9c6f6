// The XML tree reader and the satellite imagery's coverage areas and attribution labels.

#include "CXmlHereMaps.h"
#include "CXmlParser2.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// A tree is released through DeleteKnot on its root. unique_ptr skips the deleter for a null
// pointer, so a failed parse needs no case of its own.
struct KnotDeleter {
    void operator()(SXmlKnot *knot) const { CXmlParser2::DeleteKnot(knot); }
};
using Tree = std::unique_ptr<SXmlKnot, KnotDeleter>;

class XmlTree : public ::testing::Test
{
protected:
    // The parser takes a path, so the text goes through a real file. The counter gives every call
    // a new name, which lets one test hold several trees without overwriting an earlier document.
    Tree Parse(const QByteArray &text)
    {
        const QString path = m_dir.filePath(QStringLiteral("doc%1.xml").arg(m_count++));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
        // Closing flushes the text to disk before the parser opens the same path by itself.
        file.close();
        return Tree(CXmlParser2::Parse(path.toLocal8Bit().constData()));
    }

    // Renders each knot as name/type/depth, so one comparison covers the order as well as the
    // kind. In these tests type 1 is an element, 15 its end and 8 a comment: "b/15/1" is the end
    // of b at depth 1.
    static std::vector<std::string> Names(const std::vector<SXmlKnot *> &knots)
    {
        std::vector<std::string> names;
        for (const SXmlKnot *k : knots)
            names.push_back(k->mName + "/" + std::to_string(k->mType) + "/" + std::to_string(k->mDepth));
        return names;
    }

    QTemporaryDir m_dir;
    int m_count = 0;
};

TEST_F(XmlTree, EveryNodeBecomesAKnotAndEndKnotsFollowTheirElement)
{
    const Tree root = Parse("<a x=\"1\"><b>t</b></a>");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->mName, "a");
    EXPECT_EQ(root->mType, 1);
    EXPECT_EQ(root->mAttributes, (std::map<std::string, std::string>{{"x", "1"}}));
    // An end knot is stored beside its element, not inside it, so b/15/1 follows b/1/1. The root
    // has no parent to take its own end, and a/15/0 therefore becomes the last of its children
    // although its depth is 0.
    EXPECT_EQ(Names(root->mChildren), (std::vector<std::string>{"b/1/1", "b/15/1", "a/15/0"}));
    const SXmlKnot *b = root->mChildren[0];
    ASSERT_EQ(b->mChildren.size(), 1u);
    EXPECT_EQ(b->mChildren[0]->mName, "#text");
    EXPECT_EQ(b->mChildren[0]->mValue, "t");
    EXPECT_EQ(CXmlParser2::TextVal(b), "t");
    // TextVal reads only text directly below the knot; the "t" belongs to b and does not count for
    // a.
    EXPECT_EQ(CXmlParser2::TextVal(root.get()), "");
}

TEST_F(XmlTree, SelfClosingElementsCommentsAndEntities)
{
    const Tree self = Parse("<a><c k=\"1 &amp; 2\"/><d/></a>");
    ASSERT_TRUE(self);
    // A self-closing element gets no end knot, so c is followed at once by d. Code that pairs
    // starts with ends must allow for this.
    EXPECT_EQ(Names(self->mChildren), (std::vector<std::string>{"c/1/1", "d/1/1", "a/15/0"}));
    EXPECT_EQ(CXmlParser2::GetAttrib(self->mChildren[0], "k"), "1 & 2");

    const Tree commented = Parse("<!-- vorab --><a><b/></a>");
    ASSERT_TRUE(commented);
    // The first node of the document becomes the root whatever its kind. Here that is the comment,
    // and a hangs below it; the end of a then goes to that parent, which is why the children of a
    // are b alone.
    EXPECT_EQ(commented->mType, 8);
    EXPECT_EQ(commented->mValue, " vorab ");
    ASSERT_FALSE(commented->mChildren.empty());
    EXPECT_EQ(commented->mChildren[0]->mName, "a");
    EXPECT_EQ(Names(commented->mChildren[0]->mChildren), (std::vector<std::string>{"b/1/1"}));
}

TEST_F(XmlTree, MissingAndBrokenFiles)
{
    EXPECT_EQ(CXmlParser2::Parse(m_dir.filePath("none.xml").toLocal8Bit().constData()), nullptr);
    EXPECT_EQ(CXmlParser2::Parse(nullptr), nullptr);
    // An empty file can be written, since 0 bytes written equals the size 0, but it holds no node
    // and gives a null tree.
    EXPECT_FALSE(Parse(""));

    // Cut in the middle: the knots read before the error remain.
    const Tree cut = Parse("<a><b>eins</b><b>zw");
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->mName, "a");
    // At least the first b and its end knot are there. Whether the half-read second b is kept as
    // well is left open.
    ASSERT_GE(cut->mChildren.size(), 2u);
    EXPECT_EQ(CXmlParser2::TextVal(cut->mChildren[0]), "eins");
}

TEST_F(XmlTree, LookupsByName)
{
    const Tree root = Parse("<b n=\"0\"><b n=\"1\"><c>x</c><b n=\"2\"/></b><c>y</c><c>z</c><d>q</d></b>");
    ASSERT_TRUE(root);
    std::vector<SXmlKnot *> found;
    // The search includes the knot it starts from and goes down through all levels in document
    // order. End knots carry the same name but are left out, as the type check below shows.
    CXmlParser2::FindKnots(root.get(), found, "b");
    std::vector<std::string> numbers;
    for (const SXmlKnot *k : found) {
        EXPECT_EQ(k->mType, 1);
        numbers.push_back(CXmlParser2::GetAttrib(k, "n"));
    }
    EXPECT_EQ(numbers, (std::vector<std::string>{"0", "1", "2"}));
    found.clear();
    // The extra argument changes nothing in the result: the nested c and the two direct ones are
    // found, three in all.
    CXmlParser2::FindKnots(root.get(), found, "c", "unused");
    EXPECT_EQ(found.size(), 3u);

    std::vector<std::string> texts;
    // Unlike FindKnots, this looks at direct children only, so the "x" inside the nested b is
    // missing. FindChildVal takes the first match, "y".
    CXmlParser2::FindChilds(root.get(), "c", texts);
    EXPECT_EQ(texts, (std::vector<std::string>{"y", "z"}));
    EXPECT_EQ(CXmlParser2::FindChildVal(root.get(), "c"), "y");
    EXPECT_EQ(CXmlParser2::FindChildVal(root.get(), std::string("e")), "");

    std::map<std::string, std::string> set;
    // With a repeated name the last value wins, so c maps to "z" where FindChildVal gave "y". A
    // name without a child, here e, gets no entry at all.
    CXmlParser2::FindChildSet(root.get(), {"c", "d", "e"}, set);
    EXPECT_EQ(set, (std::map<std::string, std::string>{{"c", "z"}, {"d", "q"}}));
    std::vector<std::map<std::string, std::string> *> maps;
    // One map is allocated for each knot, in the order of the knots, and the caller has to delete
    // them.
    CXmlParser2::FindVecKeyset({root.get(), root->mChildren[0]}, {"c"}, maps);
    ASSERT_EQ(maps.size(), 2u);
    EXPECT_EQ((*maps[1])["c"], "x");
    for (auto *m : maps)
        delete m;

    EXPECT_EQ(CXmlParser2::GetAttrib(root.get(), "fehlt"), "");
}

TEST_F(XmlTree, Listings)
{
    const Tree root = Parse("<a z=\"3\" b=\"2\"><b>t</b></a>");
    ASSERT_TRUE(root);
    // The attributes sit in a std::map, so they are listed by key and not in the order of the
    // document.
    EXPECT_EQ(CXmlParser2::ShowAttribs(root.get()), "key=b value=2\nkey=z value=3\n");
    testing::internal::CaptureStdout();
    CXmlParser2::ShowKnot(root.get(), 1);
    CXmlParser2::ShowVec({root.get()}, "b");
    CXmlParser2::ShowKeymap({{"a", "b"}});
    CXmlParser2::ShowVecKeyset({root.get()}, {"b"});
    // Each level is indented by four more spaces. The root's end knot stands at the children's
    // indentation because it is stored among them. The three calls after ShowKnot add just the
    // line "t" between them.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "k:a v=\n    k:b v=\n        k:#text v=t\n    k:b v=\n    k:a v=\nt\n");
}

// ---- Coverage areas and labels ----

const char *const kAreaFile = R"(<?xml version="1.0"?>
<copyrights>
  <areas>
    <area name="welt"><geoRect left="20" top="60" right="-10" bottom="30"/></area>
    <area name="ost"><geoRect left="10" top="40" right="30" bottom="50"/><geoRect left="100" top="0" right="110" bottom="5"/></area>
    <area><geoRect top="x"/></area>
  </areas>
  <schemes>
    <scheme name="hybrid"><copyright area="welt">Hybrid</copyright></scheme>
    <scheme name="normal">
      <copyright area="welt" zoomMin="0" zoomMax="3">A</copyright>
      <copyright area="ost" zoomMin="10" zoomMax="12">B</copyright>
      <copyright area="irgendwo">C</copyright>
      <copyright area="welt">A</copyright>
    </scheme>
    <scheme name="normal"><copyright area="welt">zweites normal</copyright></scheme>
  </schemes>
</copyrights>
)";

class HereAreas : public XmlTree
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test works on maps that
    // were not filled.
    void SetUp() override
    {
        m_tree = Parse(kAreaFile);
        ASSERT_TRUE(m_tree);
        m_maps.ParseXml(m_tree.get());
    }

    // FindSchemes has to append to the caller's list. The entry put in beforehand stands for older
    // content and is cut off again; if the list were cleared first, a real label would be lost
    // here and the comparison would fail.
    std::vector<std::string> Labels(int zoom, double lon, double lat, const std::string &scheme = "normal") const
    {
        std::vector<std::string> list{"vorher"};
        m_maps.FindSchemes(zoom, lon, lat, list, scheme);
        return std::vector<std::string>(list.begin() + 1, list.end());
    }

    Tree m_tree;
    CXmlHereMaps m_maps;
};

TEST_F(HereAreas, RectanglesAreNormalisedAndMissingAttributesReadAsZero)
{
    ASSERT_EQ(m_maps.Areas().size(), 3u);
    // The file says left 20, right -10, top 60, bottom 30. Each pair is put in rising order, so
    // mTop ends up as the smaller latitude, 30, and mBottom as 60.
    const SHereGeoRect &w = m_maps.Areas()[0].mRects.at(0);
    EXPECT_EQ(w.mLeft, -10.0);
    EXPECT_EQ(w.mRight, 20.0);
    EXPECT_EQ(w.mTop, 30.0);
    EXPECT_EQ(w.mBottom, 60.0);
    EXPECT_EQ(m_maps.Areas()[1].mRects.size(), 2u);
    const SHereArea &unnamed = m_maps.Areas()[2];
    EXPECT_EQ(unnamed.mName, "");
    // The attribute top="x" is no number and reads as 0, like the attributes that are absent.
    EXPECT_EQ(unnamed.mRects.at(0).mTop, 0.0);
    // The two schemes called "normal" stay separate entries; they are not merged.
    ASSERT_EQ(m_maps.Schemes().size(), 3u);
    const SHereAttribution &b = m_maps.Schemes()[1].mAttributions.at(1);
    EXPECT_EQ(b.mLabel, "B");
    EXPECT_EQ(b.mZoomMin, 10);
    EXPECT_EQ(b.mZoomMax, 12);
    EXPECT_EQ(m_maps.Schemes()[1].mAttributions.at(2).mZoomMax, 0);

    std::set<std::string> names;
    // Longitude comes first: 0 lies in -10 to 20 and 45 in 30 to 60. With the two swapped,
    // longitude 45 would miss the area.
    m_maps.FindAreas(0.0, 45.0, names);
    EXPECT_EQ(names, (std::set<std::string>{"welt"}));
}

TEST_F(HereAreas, LabelsAtAPoint)
{
    // The zoom does not filter: at zoom 5 both A (0 to 3) and B (10 to 12) appear. Labels keep the
    // document's order and their repeats, borders count as inside, and C never shows because its
    // area does not exist. Only the first scheme of a name is used, so "zweites normal" is absent.
    const struct {
        const char *name;
        int zoom;
        double lon, lat;
        std::vector<std::string> labels;
    } cases[] = {
        {"in both areas", 5, 15.0, 45.0, {"A", "B", "A"}},
        {"the same at zoom 0", 0, 15.0, 45.0, {"A", "B", "A"}},
        {"and at zoom 18", 18, 15.0, 45.0, {"A", "B", "A"}},
        {"only the first area, longitude 0 inside the swapped rectangle", 5, 0.0, 45.0, {"A", "A"}},
        {"only the second area's other rectangle", 5, 105.0, 3.0, {"B"}},
        {"on the border", 5, 20.0, 60.0, {"A", "A"}},
        {"on the second area's corner", 5, 30.0, 50.0, {"B"}},
        {"outside every area", 5, -50.0, 45.0, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Labels(c.zoom, c.lon, c.lat), c.labels) << c.name;
    EXPECT_EQ(Labels(5, 15.0, 45.0, "hybrid"), (std::vector<std::string>{"Hybrid"}));
    EXPECT_TRUE(Labels(5, 15.0, 45.0, "satellite").empty());
}

TEST_F(HereAreas, Listings)
{
    testing::internal::CaptureStdout();
    m_maps.ShowAreas();
    m_maps.ShowSchemes();
    const std::string text = testing::internal::GetCapturedStdout();
    // Position 0 demands that the listing starts the output; it shows the rectangle in its sorted
    // form.
    EXPECT_EQ(text.find("Show Areas\n  Name:welt\n    l=-10 r=20 t=30 b=60\n  Name:ost\n"), 0u) << text;
    EXPECT_NE(text.find("Show Schemes\n  Name:hybrid\n    Name=Hybrid Area=welt ZoomMin=0 ZoomMax=0\n"), std::string::npos);
    EXPECT_NE(text.find("    Name=B Area=ost ZoomMin=10 ZoomMax=12\n"), std::string::npos);
}

} // namespace
