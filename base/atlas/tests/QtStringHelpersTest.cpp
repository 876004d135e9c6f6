/*
 * Pins argument quoting, unescaping, key/value parsing and small text helpers by their exact
 * results. Formatting and parsing arguments must undo each other. The parsers report success
 * through a flag, and on failure they hand back nothing at all, not the part read so far.
 */
#include "QtStringHelpers.h"

#include <gtest/gtest.h>

namespace {

TEST(QtStringHelpers, ArgumentsRoundTrip)
{
    const QStringList cases[] = {
        {"a b", "c"},
        {"plain"},
        {"with \"quote\"", "back\\slash x"},
        {"Grün", "ß"},
    };
    for (const QStringList &arguments : cases) {
        bool ok = false;
        const QString text = StringFormatArguments(arguments);
        EXPECT_EQ(StringParseArguments(text, &ok), arguments) << text.toStdString();
        EXPECT_TRUE(ok);
    }
    EXPECT_EQ(StringFormatArguments({"a b", "c"}), "\"a b\" c");
}

TEST(QtStringHelpers, ParseArgumentsFailures)
{
    struct Case { QString text; QStringList expected; bool ok; };
    // Spaces separate arguments, and runs of them add no empty ones. In the fourth text the
    // finished argument a is dropped too, because a failure empties the whole list.
    const Case cases[] = {
        {"  one   two ", {"one", "two"}, true},
        {"", {}, true},
        {"\"unclosed", {}, false},
        {"a \"ends in backslash\\\\\"", {}, false},
        {"\"esc \\\" inside\" x", {"esc \" inside", "x"}, true},
    };
    for (const Case &c : cases) {
        // Presetting the flag to the wrong value proves that the call writes it on success and on
        // failure.
        bool ok = !c.ok;
        EXPECT_EQ(StringParseArguments(c.text, &ok), c.expected) << c.text.toStdString();
        EXPECT_EQ(ok, c.ok) << c.text.toStdString();
    }
}

TEST(QtStringHelpers, Unescape)
{
    struct Case { QString text; QString expected; bool ok; };
    const Case cases[] = {
        {"x", QString(), false},
        {"\"", QString(), false},
        {"\"\"", "", true},
        {"\"a\\\\b\"", "a\\b", true},
        {"\"a\\\"", QString(), false},      // the closing quote is escaped
        {"\"a\\\\\"", "a\\", true},         // two backslashes before the quote
        {"abc\"", QString(), false},
    };
    for (const Case &c : cases) {
        bool ok = !c.ok;
        const QString result = StringUnescape(c.text, &ok);
        EXPECT_EQ(ok, c.ok) << c.text.toStdString();
        EXPECT_EQ(result, c.expected) << c.text.toStdString();
        // QString compares a null and an empty string as equal, so only isNull() tells a failure
        // from the valid result of two quotes with nothing between them.
        EXPECT_EQ(result.isNull(), !c.ok) << c.text.toStdString();
    }
    EXPECT_TRUE(StringUnescape("y", nullptr).isNull());
}

TEST(QtStringHelpers, Keyvals)
{
    bool ok = false;
    QHash<QString, QString> expected{{"key", "1"}, {"flag", ""}};
    EXPECT_EQ(StringParseKeyvals("key=1 flag", &ok), expected);
    EXPECT_TRUE(ok);

    // The later key=2 replaces key=1, and empty= gives an empty value just as a bare flag does.
    expected = {{"key", "2"}, {"name", "a b"}, {"empty", ""}};
    EXPECT_EQ(StringParseKeyvals("key=1 name=\"a b\" key=2 empty=", &ok), expected);
    EXPECT_TRUE(ok);

    EXPECT_TRUE(StringParseKeyvals("a=1 b=\"open", &ok).isEmpty());
    EXPECT_FALSE(ok);
}

TEST(QtStringHelpers, SmallFunctions)
{
    EXPECT_EQ(Base16Encode(QByteArray("\x00\xAB", 2)), "00AB");
    EXPECT_EQ(Base16Encode(QByteArray()), "");

    struct HexCase { const char *text; bool hex; };
    for (const HexCase &c : {HexCase{"0a9F", true}, HexCase{"0x1", false}, HexCase{"", true},
                             HexCase{"g", false}, HexCase{"DEADbeef", true}})
        EXPECT_EQ(StringIsHex(c.text), c.hex) << c.text;

    EXPECT_EQ(StringWrap("aa bb cc", 5, " ", "\n"), "aa bb \ncc");
    EXPECT_EQ(StringWrap("short", 10, " ", "\n"), "short");
    // A word longer than the width is not cut: aaaaaa stays whole and gets a break in front, even
    // at the start of the text.
    EXPECT_EQ(StringWrap("aaaaaa bb", 3, " ", "|"), "|aaaaaa |bb");

    EXPECT_EQ(ScrubEmailAddr("a.b@c.de"), "a dot b at c dot de");
    EXPECT_EQ(EnsureValidChars("a-b_c!", "abc_"), "ab_c");
    EXPECT_EQ(StringEscape("a\"b\\"), "\"a\\\"b\\\\\"");

    char one[] = "eins";
    char two[] = "zw\xe4i";
    char *values[] = {one, nullptr, two};
    // The null entry becomes an empty string and the byte 0xE4 becomes ä, as in Latin-1; read as
    // UTF-8 it would be malformed here.
    EXPECT_EQ(CharArrayToStringList(values, 3), QStringList({"eins", "", "zwäi"}));
    EXPECT_EQ(CharArrayToStringList(values, 1), QStringList({"eins"}));

    QString error = "old";
    EXPECT_FALSE(Err(&error, "new"));
    EXPECT_EQ(error, "new");
    EXPECT_FALSE(Err(nullptr, "ignored"));
}

} // namespace
