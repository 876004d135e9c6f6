/*
 * These tests check how XML character references and entities turn into UTF-8, through a form that
 * returns a string and one that appends to an existing string. One table of cases drives both,
 * including cut-off and malformed references.
 */
#include "CUtf.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <string>

namespace {

struct XmlCase
{
    const char *name;
    std::string xml;
    std::string utf8;
};

void PrintTo(const XmlCase &c, std::ostream *os)
{
    *os << c.name;
}

class XmlToUtf8 : public testing::TestWithParam<XmlCase>
{
};

TEST_P(XmlToUtf8, BothForms)
{
    const XmlCase &c = GetParam();
    EXPECT_EQ(CUtf::XmlToUtf8(c.xml), c.utf8);

    // The appending form, on an exactly sized copy so a read past the end shows.
    std::unique_ptr<char[]> copy(new char[c.xml.size() + 1]);
    std::memcpy(copy.get(), c.xml.c_str(), c.xml.size() + 1);
    // The leading "<" shows that the text is appended and not assigned. The returned pointer must
    // be at the terminating zero, meaning all input was consumed.
    std::string out = "<";
    const char *end = CUtf::XmlToUtf8(copy.get(), &out);
    EXPECT_EQ(out, "<" + c.utf8);
    EXPECT_EQ(end, copy.get() + c.xml.size());
}

// Malformed input still has a defined result: in "&#x4g;" the g counts as zero, so 4 * 16 + 0 = 64
// gives "@". Some expected strings are split after a hex escape because a following hex digit
// would otherwise join it.
INSTANTIATE_TEST_SUITE_P(Encoding, XmlToUtf8, testing::Values(
    XmlCase{"apostrophe", "it&#39;s", "it's"},
    XmlCase{"decimal", "&#228;", "\xC3\xA4"},
    XmlCase{"hex", "&#xE4;", "\xC3\xA4"},
    XmlCase{"hexUpperDigits", "&#x3A9;", "\xCE\xA9"},
    XmlCase{"lastInTable", "&#1023;", "\xCF\xBF"},
    XmlCase{"beyondTable", "a&#2000;b", "a b"},
    XmlCase{"controlCode", "&#9;", " "},
    XmlCase{"gapInTable", "&#127;&#159;", "  "},
    XmlCase{"amp", "R&amp;D", "R&D"},
    XmlCase{"enDash", "1&#x96;2", "1\xE2\x80\x93" "2"},
    XmlCase{"doublyEscaped", "&amp;#228;", "\xC3\xA4"},
    XmlCase{"xmlEntities", "&lt;a&gt; &quot;b&quot; &apos;c&apos;", "<a> \"b\" 'c'"},
    XmlCase{"latin1Entities", "K&ouml;ln, Stra&szlig;e, &Auml;gypten, &nbsp;&yuml;",
            "K\xC3\xB6ln, Stra\xC3\x9F" "e, \xC3\x84gypten, \xC2\xA0\xC3\xBF"},
    XmlCase{"unknownEntityVanishes", "a&bogus;b&AUML;c", "abc"},
    XmlCase{"entityCutOff", "a&bog", "a"},
    XmlCase{"decimalCutOff", "ab&#65", "abA"},
    XmlCase{"hexCutOff", "&#x4", " "},
    XmlCase{"bareReference", "x&#", "x"},
    XmlCase{"decimalWithTail", "&#65abc;z", "Az"},
    XmlCase{"nonHexCountsZero", "&#x4g;", "@"},
    XmlCase{"neitherHexNorDecimal", "&#;q", "q"},
    XmlCase{"longHex", "&#x" + std::string(40, 'F') + ";", " "},
    XmlCase{"longDecimal", "&#" + std::string(40, '9') + ";", " "},
    XmlCase{"plainUtf8Kept", "K\xC3\xB6ln", "K\xC3\xB6ln"},
    XmlCase{"empty", "", ""}));

TEST(XmlToUtf8Null, NullTextAppendsNothing)
{
    std::string out = "kept";
    // Null comes back as null, and the output string keeps its content.
    EXPECT_EQ(CUtf::XmlToUtf8(nullptr, &out), nullptr);
    EXPECT_EQ(out, "kept");
}

} // namespace
