/*
 * Checks a parser that turns delimited text into a tree of groups under mRoot and then searches
 * that tree for name and value pairs. ParseString has to come first; FindContent then reports
 * through its return value, mResults and mLastMatch, which each search replaces. The cases cover
 * the numbering, the search rules, unclosed groups, the printed form and very deep nesting.
 */
#include "CBraceParser.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// The inner group closes first and gets 1, the outer gets 2. In the outer text the marker #k1
// takes the inner group's place, so searching for "b" yields the marker and not the nested text.
TEST(BraceParserTest, NestedGroupsAreNumberedAsTheyCloseAndLeaveMarkers)
{
    CBraceParser parser;
    parser.ParseString(R"({"a":1,"b":{"c":2}})", '{', '}');
    ASSERT_EQ(parser.mRoot.mChildren.size(), 1u);
    const auto *outer = parser.mRoot.mChildren[0];
    ASSERT_EQ(outer->mChildren.size(), 1u);
    const auto *inner = outer->mChildren[0];
    EXPECT_EQ(inner->mNumber, 1);
    EXPECT_EQ(outer->mNumber, 2);
    EXPECT_EQ(outer->mContent, R"("a":1,"b":#k1)");
    EXPECT_EQ(inner->mContent, R"("c":2)");

    EXPECT_TRUE(parser.FindContent("c", false));
    EXPECT_EQ(parser.mResults, Strings{"2"});
    EXPECT_EQ(parser.mLastMatch, inner);
    EXPECT_TRUE(parser.FindContent("b", false));
    EXPECT_EQ(parser.mResults, Strings{"#k1"});
    EXPECT_EQ(parser.mLastMatch, outer);
    // A failed search also clears the results and the match left by the search before it.
    EXPECT_FALSE(parser.FindContent("missing", false));
    EXPECT_TRUE(parser.mResults.empty());
    EXPECT_EQ(parser.mLastMatch, nullptr);
}

// One search: upper makes the name match in any case, and empty results mean that FindContent must
// return false.
struct SearchCase
{
    const char *label;
    const char *text;
    const char *name;
    bool upper;
    Strings results;
};

// gtest finds this by argument lookup and prints the label in place of the raw bytes of the
// struct.
void PrintTo(const SearchCase &c, std::ostream *out)
{
    *out << c.label;
}

class BraceSearchTest : public testing::TestWithParam<SearchCase>
{
};

TEST_P(BraceSearchTest, FindsTheValuesOfSimplePairs)
{
    const SearchCase &c = GetParam();
    CBraceParser parser;
    parser.ParseString(c.text, '{', '}');
    EXPECT_EQ(parser.FindContent(c.name, c.upper), !c.results.empty());
    EXPECT_EQ(parser.mResults, c.results);
}

// The label becomes part of the test name, so it may hold only letters, digits and underscores and
// must be unique. In the lists, the comma between 1 and 2 does not end the pair, and the square
// brackets are dropped from the value.
INSTANTIATE_TEST_SUITE_P(
    Pairs, BraceSearchTest,
    testing::Values(
        SearchCase{"ValueWithColonNotFound", R"({"t":"12:30"})", "t", false, {}},
        SearchCase{"ListKeptWhole", R"({"l":[1,2],"m":3})", "l", false, {"1,2"}},
        SearchCase{"PairAfterList", R"({"l":[1,2],"m":3})", "m", false, {"3"}},
        SearchCase{"AnyCaseWithUpper", R"({"a":1})", "A", true, {"1"}},
        SearchCase{"ExactCaseWithoutUpper", R"({"a":1})", "A", false, {}},
        SearchCase{"UnquotedName", "{a:1}", "a", false, {"1"}},
        SearchCase{"QuotesOfValueRemoved", R"({"n":"Berlin"})", "n", false, {"Berlin"}},
        SearchCase{"TextBeforeFirstBraceNotSearched", R"("a":1{"b":2})", "a", false, {}},
        SearchCase{"RestAfterRootClosedNotRead", R"({"a":1}}{"a":2})", "a", false, {"1"}},
        SearchCase{"EveryGroupInOrder", R"({"a":1,"x":{"a":2},"y":{"a":3}})", "a", false, {"1", "2", "3"}}),
    [](const testing::TestParamInfo<SearchCase> &info) { return std::string(info.param.label); });

// The only closing brace ends the inner group, so the outer one never receives a number. Its
// children can still be searched.
TEST(BraceParserTest, UnclosedGroupKeepsNumberZero)
{
    CBraceParser parser;
    parser.ParseString(R"({"a":{"b":1})", '{', '}');
    const auto *outer = parser.mRoot.mChildren.at(0);
    EXPECT_EQ(outer->mNumber, 0);
    EXPECT_EQ(outer->mChildren.at(0)->mNumber, 1);
    EXPECT_TRUE(parser.FindContent("b", false));
}

// Each level adds two dashes, and a group's line comes before those of its children. The root
// never closes and stays at 0.
TEST(BraceParserTest, ShowContentWritesOneLinePerGroup)
{
    CBraceParser parser;
    parser.ParseString(R"(x{"a":{"b":1},"c":{}})", '{', '}');
    std::ostringstream out;
    parser.ShowContent(out);
    EXPECT_EQ(out.str(), " n=0 x#k3\n"
                         "-- n=3 \"a\":#k1,\"c\":#k2\n"
                         "---- n=1 \"b\":1\n"
                         "---- n=2 \n");
}

TEST(BraceParserTest, SquareBracketsAsGroups)
{
    CBraceParser parser;
    parser.ParseString(R"(["a":1,["b":2]])", '[', ']');
    EXPECT_TRUE(parser.FindContent("b", false));
    EXPECT_EQ(parser.mResults, Strings{"2"});
}

// Recursing once per level could exhaust the stack at this depth, in parsing, in searching or when
// the parser is destroyed at the end of the test.
TEST(BraceParserTest, DeepNestingIsParsedSearchedAndFreed)
{
    const int depth = 200000;
    const std::string text = std::string(depth, '{') + "\"deep\":1" + std::string(depth, '}');
    CBraceParser parser;
    parser.ParseString(text.c_str(), '{', '}');
    EXPECT_TRUE(parser.FindContent("deep", false));
    EXPECT_EQ(parser.mLastMatch->mNumber, 1);
}

} // namespace
