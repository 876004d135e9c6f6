/*
 * Pins down the string helpers with small tables of input and expected output: splitting, trimming
 * and cutting, Latin-1 umlaut folding, sort comparison, line reading and number parsing. The free
 * functions in NStringTool get the detailed cases, and the CStringTool object is then run on a few
 * of the same inputs to show that it agrees. Several helpers append to or change what the caller
 * passes in, so tests clear or refill their lists between calls.
 */
#include "CStringTool.h"
#include "NStringTool.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Fields = std::vector<std::string>;

// One split input with the fields it should give. The name also becomes part of the test's name,
// so it must be unique and made of letters, digits or underscores.
struct SplitCase {
    const char *name;
    std::string text;
    Fields fields;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SplitCase. Failures then print the case name instead of raw bytes.
void PrintTo(const SplitCase &c, std::ostream *os)
{
    *os << c.name;
}

class StringToolSplit : public ::testing::TestWithParam<SplitCase>
{
};

TEST_P(StringToolSplit, SplitKeepsEmptyAndLastFields)
{
    // The list starts with an entry because Split appends and returns the size of the whole list:
    // "a,,b" gives 3 fields but a count of 4. An empty text still adds one empty field.
    Fields fields{"before"};
    const int count = NStringTool::Split(GetParam().text, &fields, ',');
    Fields expected{"before"};
    expected.insert(expected.end(), GetParam().fields.begin(), GetParam().fields.end());
    EXPECT_EQ(fields, expected);
    EXPECT_EQ(count, static_cast<int>(expected.size()));
}

INSTANTIATE_TEST_SUITE_P(Cases, StringToolSplit,
                         ::testing::Values(SplitCase{"EmptyField", "a,,b", {"a", "", "b"}},
                                           SplitCase{"EmptyText", "", {""}},
                                           SplitCase{"TrailingSeparator", "a,", {"a", ""}},
                                           SplitCase{"NoSeparator", "abc", {"abc"}},
                                           SplitCase{"OnlySeparators", ",,", {"", "", ""}}),
                         [](const ::testing::TestParamInfo<SplitCase> &info) { return std::string(info.param.name); });

TEST(StringTool, OtherSplitForms)
{
    Fields f;
    EXPECT_EQ(NStringTool::SplitMulti("a;b,c", &f, ",;"), 3);
    EXPECT_EQ(f, (Fields{"a", "b", "c"}));
    f.clear();
    // With no separators to look for, the text comes back whole as a single field.
    NStringTool::SplitMulti("a,b", &f, "");
    EXPECT_EQ(f, (Fields{"a,b"}));

    f.clear();
    // Here the set names the characters to keep and the rest separate. The two digits in a row
    // make no empty field between them, and a text without any kept character adds nothing.
    NStringTool::SplitMultiNegative("ab12cd", &f, "abcd");
    EXPECT_EQ(f, (Fields{"ab", "cd"}));
    f.clear();
    NStringTool::SplitMultiNegative("1234", &f, "abcd");
    EXPECT_TRUE(f.empty());

    f.clear();
    // The comma between the brackets does not split, and the brackets themselves are dropped from
    // the field.
    EXPECT_EQ(NStringTool::Split("a,[b,c],d", &f, ',', '[', ']'), 3);
    EXPECT_EQ(f, (Fields{"a", "b,c", "d"}));
    // Neither this entry nor the new text holds a comma, yet both end up with one, so a list
    // filled earlier is not left untouched by this form.
    f = {"x*y"};
    // A '*' of the text, and of entries already there, also becomes the separator.
    NStringTool::Split("p*q", &f, ',', '[', ']');
    EXPECT_EQ(f, (Fields{"x,y", "p,q"}));

    std::string left = "L", right = "R";
    // Without a separator both outputs keep their old values, so callers must look at the result
    // first. Otherwise the first '=' splits and later ones stay in the right part.
    EXPECT_FALSE(NStringTool::Split("novalue", left, right, '='));
    EXPECT_EQ(left + right, "LR");
    EXPECT_TRUE(NStringTool::Split("key=a=b", left, right, '='));
    EXPECT_EQ(left, "key");
    EXPECT_EQ(right, "a=b");
}

TEST(StringTool, TrimmingAndCutting)
{
    // Some edges are easy to mix up. An empty set makes Trim keep everything but TrimValid remove
    // everything. Shorten cuts once the text reaches the limit, and the suffix comes on top: limit
    // 6 gives nine characters. First drops the leading characters while Last keeps the trailing
    // ones, so a count beyond the length gives "" from one and the whole text from the other.
    const struct {
        std::string got, expected;
    } cases[] = {
        {NStringTool::Trim("  a b  ", " "), "a b"},
        {NStringTool::Trim("    ", " "), ""},
        {NStringTool::Trim("", " "), ""},
        {NStringTool::Trim(" a ", ""), " a "},
        {NStringTool::TrimValid("--abc--", "abc"), "abc"},
        {NStringTool::TrimValid("abc", ""), ""},
        {NStringTool::FilterValid("a1b2", "12"), "12"},
        {NStringTool::Cut("a/b/c", '/'), "a/b"},
        {NStringTool::Cut("abc", '/'), "abc"},
        {NStringTool::RemoveExtension("k.tar.gz"), "k.tar"},
        {NStringTool::Shorten("abcdef", "...", 6), "abcdef..."},
        {NStringTool::Shorten("abcdef", "...", 7), "abcdef"},
        {NStringTool::ShortenUtf8("abcdef", "...", 2), "abcdef"},
        {NStringTool::First("abcdef", 2), "cdef"},
        {NStringTool::Last("abcdef", 2), "ef"},
        {NStringTool::First("ab", 5), ""},
        {NStringTool::Last("ab", 5), "ab"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.got, c.expected);

    Fields texts{" a ", "b  "};
    NStringTool::Trim(texts, " ");
    EXPECT_EQ(texts, (Fields{"a", "b"}));
    texts = {"#a#", "x"};
    NStringTool::TrimValid(texts, "a");
    EXPECT_EQ(texts, (Fields{"a", ""}));

    std::string padded = " \tKoeln Nord\t ";
    EXPECT_EQ(NStringTool::RemoveBlanks(padded), "Koeln Nord");
    EXPECT_EQ(padded, " \tKoeln Nord\t ");
    std::string blanks = " \t ";
    // A text of nothing but blanks comes back unchanged, unlike Trim, which gives an empty string.
    EXPECT_EQ(NStringTool::RemoveBlanks(blanks), " \t ");
    EXPECT_TRUE(NStringTool::IsSpace('\t'));
    EXPECT_FALSE(NStringTool::IsSpace('\n'));
    EXPECT_EQ(GlobalPathDif(), '/');
}

TEST(StringTool, UmlautsAreFoldedForSorting)
{
    // Ä Ö Ü ä ö ü ß in Latin-1.
    EXPECT_EQ(NStringTool::FilterUmlaut("\xC4\xD6\xDC\xE4\xF6\xFC\xDF"), "AeOeUeaeOeUe\xDF");

    // One character is replaced by one character in place, so the length stays the same. The upper
    // flag also raises plain letters, x to X; without it the case is kept.
    const struct {
        char in;
        bool upper;
        char out;
    } folds[] = {{'\xE4', true, 'A'}, {'\xF6', true, 'O'}, {'\xDC', true, 'U'}, {'x', true, 'X'},
                 {'\xE4', false, 'a'}, {'\xD6', false, 'O'}, {'x', false, 'x'}, {'1', true, '1'}};
    for (const auto &f : folds) {
        char c = f.in;
        NStringTool::RemoveUmlaut(&c, f.upper);
        EXPECT_EQ(c, f.out) << int(static_cast<unsigned char>(f.in)) << " upper=" << f.upper;
    }

    // Equal texts give true both ways round, so true means "not after". A longer text sorts before
    // its own beginning: "Berlin-Ost" comes before "Berlin".
    const struct {
        std::string a, b;
        bool upper, result;
    } compares[] = {
        {"\xC4pfel", "apfel", true, true},
        {"apfel", "\xC4pfel", true, true},
        {"\xC4pfel", "apfel", false, true}, // 'A' < 'a'
        {"apfel", "\xC4pfel", false, false},
        {"Berlin", "Berlin-Ost", true, false},
        {"Berlin-Ost", "Berlin", true, true},
        {"same", "same", false, true},
        {"Bonn", "Berlin", false, false},
        {"\xDF", "a", false, true}, // bytes from 0x80 sort before ASCII
    };
    for (const auto &c : compares)
        EXPECT_EQ(NStringTool::CompareStrings(c.a, c.b, c.upper), c.result) << c.a << " vs " << c.b;
}

TEST(StringTool, ReadLineDropsCarriageReturns)
{
    const std::string path = std::string(::testing::TempDir()) + "velmora-readline.txt";
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the reader opens it. Binary mode keeps the \r from being translated.
    std::ofstream(path, std::ios::binary) << "a\r\nb";
    std::ifstream in(path, std::ios::binary);
    std::string line;
    EXPECT_TRUE(NStringTool::ReadLine(in, &line));
    EXPECT_EQ(line, "a");
    // The last line has no newline, yet it is delivered with a true result even though the stream
    // is then at its end.
    EXPECT_TRUE(NStringTool::ReadLine(in, &line));
    EXPECT_EQ(line, "b");
    EXPECT_TRUE(in.eof());
    std::remove(path.c_str());
}

TEST(StringTool, NumbersByStreamExtraction)
{
    // Leading blanks are skipped and reading stops at the first character that does not fit. A
    // text without a number gives 0, which cannot be told from a real "0".
    const struct {
        const char *text;
        int value;
    } ints[] = {{"42", 42}, {"  -7x", -7}, {"+3", 3}, {"abc", 0}, {"", 0}, {"12.9", 12}};
    for (const auto &c : ints) {
        EXPECT_EQ(NStringTool::Cast<int>(c.text), c.value) << c.text;
        EXPECT_EQ(CStringTool::StringTo<int>(c.text), c.value) << c.text;
    }
    EXPECT_FLOAT_EQ(CStringTool::StringTo<float>(" 1.5e1m"), 15.0f);
    EXPECT_DOUBLE_EQ(CStringTool::StringTo<double>("x1"), 0.0);
    EXPECT_EQ(CStringTool::StringTo<unsigned int>("17"), 17u);
    EXPECT_TRUE(NStringTool::Cast<bool>("2"));
    EXPECT_TRUE(NStringTool::Cast<bool>("1"));
    EXPECT_FALSE(NStringTool::Cast<bool>("0"));
    EXPECT_FALSE(NStringTool::Cast<bool>("yes"));
}

TEST(StringTool, ObjectFormDoesWhatTheFunctionsDo)
{
    CStringTool tool;
    Fields f;
    EXPECT_EQ(tool.SplitString("a,,b", &f, ','), 3);
    EXPECT_EQ(tool.TrimString(" x ", " "), "x");
    EXPECT_EQ(tool.FilterUmlaut("\xFC"), "Ue");
    EXPECT_TRUE(tool.CompareStrings("\xC4pfel", "apfel", true));
    char c = '\xE4';
    tool.RemoveUmlaut(&c, false);
    EXPECT_EQ(c, 'a');
}

} // namespace
