/*
 * Pins down how CXml turns markup into a tree and how that tree is searched, emptied and read from
 * a file. Most tests feed a string through readText, then compare the one-line form that dump
 * makes of the tree, or the nodes and depths that Find returns. Cases about surplus end tags also
 * count failure lines in TraceRecorder, which the tests share, so it is cleared before the read
 * whose traces are checked. Several expectations record lenient parsing, such as unchecked end tag
 * names, rather than strict XML.
 */
#include "CException.h"
#include "CXml.h"
#include "TraceRecorder.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The tree in one line: each element as its name, ="text" when it has one, and its children
// in brackets; siblings separated by commas.
std::string dump(const CKnot &node)
{
    // The node passed in is not printed itself, only its children, so the root's own name is
    // absent from the expected strings.
    std::string out;
    for (const CKnot *child : node) {
        // The cast is unchecked and relies on the children in a CXml tree being CXml::Node
        // objects.
        const auto *elem = static_cast<const CXml::Node *>(child);
        if (!out.empty())
            out += ',';
        out += elem->mName;
        if (!elem->mText.empty())
            out += "=\"" + elem->mText + '"';
        if (!elem->empty())
            out += '[' + dump(*elem) + ']';
    }
    return out;
}

bool readText(CXml &xml, const std::string &text)
{
    // The size must not be 0: with 0, as the file tests call it, Read takes its first argument as
    // a file name.
    return xml.Read(text.data(), static_cast<int>(text.size()));
}

long countFailures()
{
    const auto texts = TraceRecorder::texts(TraceLine::Debug);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    return std::count_if(texts.begin(), texts.end(),
                         [](const std::string &t) { return t.rfind("***** ", 0) == 0; });
}

struct TreeCase
{
    // Becomes the test's name suffix, so it must be unique and hold only letters and digits.
    const char *label;
    std::string input;
    std::string tree;
};

// GoogleTest finds this by overload and prints the label instead of the struct's raw bytes.
void PrintTo(const TreeCase &c, std::ostream *out)
{
    *out << c.label;
}

class XmlTreeTest : public testing::TestWithParam<TreeCase>
{
};

TEST_P(XmlTreeTest, BuildsTheTreeTheGlobeExpects)
{
    TraceRecorder::clear();
    CXml xml;
    ASSERT_TRUE(readText(xml, GetParam().input));
    EXPECT_EQ(dump(xml), GetParam().tree);
    EXPECT_EQ(countFailures(), 0);
}

// The expected strings are not escaped, so a text that holds quotes shows doubled ones. Where a
// section is skipped, the blanks on both sides stay: "1 [skip] 2" gives two spaces between 1 and
// 2.
INSTANTIATE_TEST_SUITE_P(
    Rules, XmlTreeTest,
    testing::Values(
        TreeCase{"Declaration", R"(<?xml version="1.0"?><a><b>t</b></a>)", R"(?xml[a[b="t"]])"},
        TreeCase{"AttributesDropped", R"(<a x="1">t</a>)", R"(a="t")"},
        TreeCase{"SelfClosingKeepsAttributes", R"(<a><b x="1"/></a>)", R"(a[b="x="1""])"},
        TreeCase{"BracketSectionSkipped", "<a>1 [skip] 2</a>", R"(a="1  2")"},
        TreeCase{"NestedBrackets", "<a>1[x[y]z]2</a>", R"(a="12")"},
        TreeCase{"QuotedMarkup", R"(<a>"<b>"</a>)", R"(a=""<b>"")"},
        TreeCase{"SlashBeforeEndTagDropped", "<a>x/</a>", R"(a="x")"},
        TreeCase{"SlashInsideTextKept", "<a>x/y</a>", R"(a="x/y")"},
        TreeCase{"TextOverTwoLines", "<a>first\r\nsecond</a>", R"(a="firstsecond")"},
        TreeCase{"CommentSkipped", "<a><!-- c --><b/></a>", "a[b]"},
        TreeCase{"TextAfterChildIgnored", "<a><b>1</b>after</a>", R"(a[b="1"])"},
        TreeCase{"ParentTextGoesToSelfClosingChild", "<a>t<b/></a>", R"(a[b="t"])"},
        TreeCase{"EndTagNameUnchecked", "<a><b>1</c></d>", R"(a[b="1"])"},
        TreeCase{"UnclosedElementsJoinAtTheEnd", "<a><b>text", "a[b]"},
        TreeCase{"EntitiesKept", "<a>&amp;&#228;</a>", R"(a="&amp;&#228;")"},
        TreeCase{"TextBeforeFirstElementIgnored", "header line\n<a>1</a>", R"(a="1")"},
        TreeCase{"SiblingsInDocumentOrder", "<r><a/><b/><c/></r>", "r[a,b,c]"}),
    [](const testing::TestParamInfo<TreeCase> &info) { return std::string(info.param.label); });

TEST(XmlTest, DeclarationPutsTheDocumentOneLevelDeeper)
{
    CXml xml;
    ASSERT_TRUE(readText(xml, R"(<?xml version="1.0"?><a><b>t</b></a>)"));
    std::vector<CXml::Node *> found;
    std::vector<int> depths;
    xml.Find(nullptr, "b", &found, &depths, -1);
    ASSERT_EQ(found.size(), 1u);
    // The declaration is never closed and so becomes the parent: ?xml has depth 1, a has 2 and b
    // has 3.
    EXPECT_EQ(depths, std::vector<int>{3});
    EXPECT_EQ(found[0]->mText, "t");
    EXPECT_EQ(found[0]->mParent->mName, "a");
    xml.Find(nullptr, "a", &found, &depths, -1);
    EXPECT_EQ(depths, std::vector<int>{2});
}

TEST(XmlTest, FindReportsParentsBeforeDescendantsAndHonoursMaxDepth)
{
    CXml xml;
    ASSERT_TRUE(readText(xml, "<a><x><a>inner</a></x></a><a>second</a>"));
    // The vectors start with junk entries to show that Find replaces their contents instead of
    // appending.
    std::vector<CXml::Node *> found{nullptr};
    std::vector<int> depths{42};
    xml.Find(nullptr, "a", &found, &depths, -1);
    // The outer a has depth 1, x has 2, the inner a has 3, and the second top-level a has 1 again.
    EXPECT_EQ(depths, (std::vector<int>{1, 3, 1}));
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[1]->mText, "inner");
    EXPECT_EQ(found[2]->mText, "second");

    // A limit of 1 leaves out the inner a at depth 3, while -1 sets no limit.
    xml.Find(nullptr, "a", &found, &depths, 1);
    EXPECT_EQ(depths, (std::vector<int>{1, 1}));

    // From an element: its children have depth 1.
    xml.Find(found[0], "a", &found, &depths, -1);
    // Counted from the first a, x has depth 1 and the inner a 2; the starting element itself is
    // not reported.
    EXPECT_EQ(depths, std::vector<int>{2});
}

TEST(XmlTest, FindExThrowsForAMissingName)
{
    CXml xml;
    ASSERT_TRUE(readText(xml, "<a/>"));
    std::vector<CXml::Node *> found;
    std::vector<int> depths;
    EXPECT_TRUE(xml.FindEx(nullptr, "a", &found, &depths, -1));
    try {
        xml.FindEx(nullptr, "missing", &found, &depths, -1);
        // Reached only if FindEx returns normally; FAIL then leaves the test.
        FAIL() << "no exception";
    } catch (const CException &e) {
        EXPECT_EQ(e.GetCode(), 0);
        EXPECT_STREQ(e.GetText(), "missing");
    }
}

TEST(XmlTest, SecondReadAddsAndClearEmpties)
{
    CXml xml;
    ASSERT_TRUE(readText(xml, "<a>1</a>"));
    ASSERT_TRUE(readText(xml, "<b>2</b>"));
    EXPECT_EQ(dump(xml), R"(a="1",b="2")");
    xml.Clear();
    EXPECT_TRUE(xml.empty());
    // Clear must leave a usable root, since the next read hangs its elements there.
    EXPECT_EQ(xml.mName, "ROOT");
    ASSERT_TRUE(readText(xml, "<c/>"));
    EXPECT_EQ(dump(xml), "c");
}

TEST(XmlTest, ReadsAFileWithItsLineBreaksJoined)
{
    QTemporaryDir dir;
    const std::string file = dir.filePath("scene.xml").toStdString();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Read opens it. Binary mode keeps the \r\n pairs as written.
    std::ofstream(file, std::ios::binary) << "<?xml version=\"1.0\"?>\r\n<scene>\r\n<name>Al\r\npen</name>\r\n</scene>";
    CXml xml;
    ASSERT_TRUE(xml.Read(file.c_str(), 0));
    EXPECT_EQ(dump(xml), R"(?xml[scene[name="Alpen"]])");
}

TEST(XmlTest, SurplusEndTagIsIgnored)
{
    for (const std::string input : {"</a>", "<a></a></a>", "<a></a></a><b>after</b>"}) {
        SCOPED_TRACE(input);
        TraceRecorder::clear();
        CXml xml;
        ASSERT_TRUE(readText(xml, input));
        // Each input has exactly one end tag too many, which is traced once while Read still
        // succeeds.
        EXPECT_EQ(countFailures(), 1);
        std::vector<CXml::Node *> found;
        std::vector<int> depths;
        xml.Find(nullptr, "b", &found, &depths, -1);
        // Only the third input has a b; it must survive the surplus tag before it.
        EXPECT_EQ(found.size(), input.find("<b>") == std::string::npos ? 0u : 1u);
    }
}

TEST(XmlTest, ThirtyThirdNestedSectionIsAnOrdinaryCharacter)
{
    // 32 sections nest; the 8 further '[' are skipped as bracketed bytes, so after 32 ']'
    // the element's text takes the 8 surplus ones.
    CXml xml;
    ASSERT_TRUE(readText(xml, "<a>" + std::string(40, '[') + "x" + std::string(40, ']') + "</a>"));
    EXPECT_EQ(dump(xml), "a=\"]]]]]]]]\"");
}

TEST(XmlTest, DeepNestingOfSkippedSectionsStaysInsideTheStateStack)
{
    // Forty levels exceed the 32 that nest, so each input goes past the limit.
    const std::string brackets = std::string(40, '[') + "x" + std::string(40, ']');
    std::string declarations;
    for (int i = 0; i < 40; ++i)
        declarations += "<!";
    declarations += std::string(40, '>');
    // Inside a declaration brackets are skipped and each '<' nests.
    std::string mixed = "<!";
    for (int i = 0; i < 40; ++i)
        mixed += "[<";
    for (int i = 0; i < 40; ++i)
        mixed += ">]";
    for (const std::string &inner : {brackets, declarations, mixed}) {
        SCOPED_TRACE(inner);
        CXml xml;
        ASSERT_TRUE(readText(xml, "<a>" + inner + "</a><b>end</b>"));
        std::vector<CXml::Node *> found;
        std::vector<int> depths;
        xml.Find(nullptr, "a", &found, &depths, -1);
        // Only the count of a is pinned here, not its text or what becomes of b.
        EXPECT_EQ(found.size(), 1u);
    }
}

TEST(XmlTest, ZeroByteEndsMemoryInput)
{
    // The explicit length keeps the zero byte, which would otherwise end the literal: 8 + 1 + 8 =
    // 17.
    const std::string input("<a>t</a>\0<b>u</b>", 17);
    CXml xml;
    ASSERT_TRUE(readText(xml, input));
    EXPECT_EQ(dump(xml), R"(a="t")");
}

TEST(XmlTest, NothingBeyondTheGivenSizeIsRead)
{
    const std::string input = "<a>t</a><b>u</b>";
    CXml xml;
    // 8 is the length of the first element; the second follows directly in the same buffer.
    ASSERT_TRUE(xml.Read(input.data(), 8));
    EXPECT_EQ(dump(xml), R"(a="t")");
}

TEST(XmlTest, DeepDocumentsAreSearchedAndFreed)
{
    // Unclosed tags make one chain 200000 levels deep, where a recursive walk could exhaust the
    // stack; dump recurses and is therefore not used here.
    std::string input;
    for (int i = 0; i < 200000; ++i)
        input += "<e>";
    CXml xml;
    ASSERT_TRUE(readText(xml, input));
    std::vector<CXml::Node *> found;
    std::vector<int> depths;
    xml.Find(nullptr, "e", &found, &depths, -1);
    EXPECT_EQ(found.size(), 200000u);
    // Parents come before descendants, so the last entry is the innermost element.
    EXPECT_EQ(depths.back(), 200000);
    xml.Clear();
    EXPECT_TRUE(xml.empty());
}

TEST(XmlTest, MissingFileIsReportedByTrace)
{
    TraceRecorder::clear();
    QTemporaryDir dir;
    const std::string file = dir.filePath("missing.xml").toStdString();
    CXml xml;
    EXPECT_FALSE(xml.Read(file.c_str(), 0));
    const auto debug = TraceRecorder::texts(TraceLine::Debug);
    EXPECT_NE(std::find(debug.begin(), debug.end(), "open error:  " + file), debug.end());
    // The leave line ends in OK even though Read returned false, so failure shows in the result
    // and the debug line.
    EXPECT_EQ(TraceRecorder::texts(TraceLine::Leave).back(), "CXml::Read OK");
    EXPECT_TRUE(xml.empty());
}

} // namespace
