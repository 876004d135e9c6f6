/*
 * Checks how CConfig keeps typed settings and how it turns them into text, one line per setting
 * with name, type word and value separated by tabs. The fixture gives each test a folder of its
 * own and a cleared trace recorder. Tests write exact bytes, load them with ReadConfig and query
 * them with Get, or use Set and compare the bytes that WriteConfig produces. What a reader or
 * setter rejects is followed through the recorder, so tests that count messages clear it just
 * before the step they look at.
 */
#include "CConfig.h"
#include "TraceHooks.h"
#include "TraceRecorder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

namespace {

class ConfigTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mDir.isValid());
        TraceRecorder::clear();
        TraceRecorder::enableDebugAreas(TRACE_CONFIG);
    }
    // The enabled areas are shared state; resetting them keeps configuration tracing out of the
    // tests that follow.
    void TearDown() override { TraceRecorder::enableDebugAreas(0); }

    std::string path(const char *name) const { return mDir.filePath(name).toStdString(); }

    std::string write(const char *name, const std::string &bytes) const
    {
        const std::string file = path(name);
        // The temporary stream is closed at the end of this statement, so the bytes are on file
        // before the path is handed out. Binary mode keeps the exact line ends that the tests
        // depend on.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    static std::string read(const std::string &file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // Counts log lines equal to the whole text. It looks at the debug log, while countFailures
    // looks at the Debug traces, and a message can appear in one without the other.
    static long countLog(const std::string &line)
    {
        const auto lines = TraceRecorder::debugLogLines();
        return std::count(lines.begin(), lines.end(), line);
    }

    static long countFailures()
    {
        const auto texts = TraceRecorder::texts(TraceLine::Debug);
        // rfind with position 0 can only match at the start, so stars later in a text do not
        // count.
        return std::count_if(texts.begin(), texts.end(),
                             [](const std::string &t) { return t.rfind("***** ", 0) == 0; });
    }

    QTemporaryDir mDir;
};

// Settings are stored out of order and written sorted by name. The double 1000000.0 comes out as
// 1e+06, the short form with six significant digits.
TEST_F(ConfigTest, WritesOneSortedTypedLinePerSetting)
{
    CConfig config;
    config.Set("c", 7);
    config.Set("a", "x y");
    config.Set("b", 1000000.0);
    const std::string file = path("config3.txt");
    ASSERT_TRUE(config.WriteConfig(file.c_str()));
    EXPECT_EQ(read(file), "a\tSTR\tx y\nb\tDBL\t1e+06\nc\tINT\t7\n");
    // The folder holds nothing but the result, so no helper file may be left behind by writing.
    EXPECT_EQ(QDir(mDir.path()).entryList(QDir::Files), QStringList{"config3.txt"});
}

// Carriage return and line feed each end a line, so every CR LF pair leaves an empty line in
// between. Splitting that gives one part instead of three, which accounts for the three messages.
TEST_F(ConfigTest, ReadsCrLfLinesAndTracesTheEmptyLineAfterEach)
{
    const std::string file = write("crlf.txt", "a\tSTR\tx y\r\nb\tDBL\t1e+06\r\nc\tINT\t7\r\n");
    CConfig config;
    ASSERT_TRUE(config.ReadConfig(file.c_str()));

    std::string text;
    double number = 0;
    int integer = 0;
    EXPECT_TRUE(config.Get("a", &text));
    EXPECT_EQ(text, "x y");
    EXPECT_TRUE(config.Get("b", &number));
    EXPECT_EQ(number, 1e6);
    EXPECT_TRUE(config.Get("c", &integer));
    EXPECT_EQ(integer, 7);

    EXPECT_EQ(countLog("***** wrong size SplitVector.size()=1"), 3);
    const auto lines = TraceRecorder::debugLogLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "String Param: a x y"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "int Param: c 7"), lines.end());
    EXPECT_EQ(TraceRecorder::texts(TraceLine::Enter), std::vector<std::string>{"CConfig::ReadConfig START"});
    EXPECT_EQ(TraceRecorder::texts(TraceLine::Leave), std::vector<std::string>{"CConfig::ReadConfig OK"});
}

// What reading one file leaves under one name: the type that Get accepts and the value.
struct ReadCase
{
    const char *label;
    const char *content;
    const char *name;
    // Tells which Get has to succeed. integer counts only for Int and text only for Text; the
    // other fields are fillers.
    enum { Missing, Int, Text } expect;
    int integer;
    const char *text;
};

// Google Test finds this through the argument's namespace, so it has to stay beside ReadCase.
// Failures then show the label instead of the raw bytes.
void PrintTo(const ReadCase &c, std::ostream *out)
{
    *out << c.label;
}

// ConfigTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ConfigReadTest : public ConfigTest, public testing::WithParamInterface<ReadCase>
{
};

TEST_P(ConfigReadTest, ReadsOnlyWellFormedLines)
{
    const ReadCase &c = GetParam();
    const std::string file = write("case.txt", c.content);
    CConfig config;
    // Reading succeeds even when lines are rejected; a bad line is skipped and does not fail the
    // file.
    ASSERT_TRUE(config.ReadConfig(file.c_str()));

    int integer = -1;
    std::string text = "untouched";
    switch (c.expect) {
    case ReadCase::Missing:
        EXPECT_FALSE(config.Get(c.name, &text));
        // The integer is not compared afterwards, because this Get sets its output to 0 when it
        // fails, while the text version leaves it alone.
        EXPECT_FALSE(config.Get(c.name, &integer));
        EXPECT_EQ(text, "untouched");
        break;
    case ReadCase::Int:
        EXPECT_TRUE(config.Get(c.name, &integer));
        EXPECT_EQ(integer, c.integer);
        break;
    case ReadCase::Text:
        EXPECT_TRUE(config.Get(c.name, &text));
        EXPECT_EQ(text, c.text);
        break;
    }
}

// A line counts only once its break has been read, so "b" in the first case is lost. Numbers are
// taken up to the first character that does not fit: "12ab" gives 12 and "ab" gives 0. The type
// word must match in upper case, and blanks in a text value are kept. A tab inside a value makes
// four parts and drops the line.
INSTANTIATE_TEST_SUITE_P(
    Lines, ConfigReadTest,
    testing::Values(
        ReadCase{"LastLineWithoutBreak", "a\tINT\t1\nb\tINT\t2", "b", ReadCase::Missing, 0, ""},
        ReadCase{"FirstLineOfANameWins", "n\tINT\t1\nn\tINT\t2\n", "n", ReadCase::Int, 1, ""},
        ReadCase{"DigitsBeforeLetters", "n\tINT\t12ab\n", "n", ReadCase::Int, 12, ""},
        ReadCase{"LettersOnly", "n\tINT\tab\n", "n", ReadCase::Int, 0, ""},
        ReadCase{"NegativeWithBlanks", "n\tINT\t  -42\n", "n", ReadCase::Int, -42, ""},
        ReadCase{"TabInValue", "v\tSTR\ta\tb\n", "v", ReadCase::Missing, 0, ""},
        ReadCase{"UnknownTypeWord", "v\tBOOL\t1\nw\tSTR\tok\n", "v", ReadCase::Missing, 0, ""},
        ReadCase{"BlanksKept", "v\tSTR\t a b \n", "v", ReadCase::Text, 0, " a b "},
        ReadCase{"LowerCaseTypeWord", "v\tstr\tx\n", "v", ReadCase::Missing, 0, ""},
        ReadCase{"CarriageReturnOnly", "v\tSTR\tx\rw\tINT\t3\r", "w", ReadCase::Int, 3, ""}),
    [](const testing::TestParamInfo<ReadCase> &info) { return std::string(info.param.label); });

// The three lines split into four, three and one parts. Wrong part counts appear only in the log,
// whereas the unknown type word is a Debug failure. The final line break adds no empty line, so
// size 1 is seen once.
TEST_F(ConfigTest, MalformedLinesAreTracedAsFailures)
{
    const std::string file = write("bad.txt", "v\tSTR\ta\tb\nv\tBOOL\t1\nno tabs\n");
    CConfig config;
    ASSERT_TRUE(config.ReadConfig(file.c_str()));
    EXPECT_EQ(countLog("***** wrong size SplitVector.size()=4"), 1);
    EXPECT_EQ(countLog("***** wrong size SplitVector.size()=1"), 1);
    EXPECT_EQ(countFailures(), 1); // the unknown type word
}

// A name that exists already wins over the file, by the same rule that lets the first of two equal
// names in one file win.
TEST_F(ConfigTest, ReadingKeepsWhatWasSetBefore)
{
    const std::string file = write("c.txt", "n\tINT\t1\nm\tINT\t2\n");
    CConfig config;
    config.Set("n", 99);
    ASSERT_TRUE(config.ReadConfig(file.c_str()));
    int value = 0;
    EXPECT_TRUE(config.Get("n", &value));
    EXPECT_EQ(value, 99);
    EXPECT_TRUE(config.Get("m", &value));
    EXPECT_EQ(value, 2);
}

TEST_F(ConfigTest, MissingFileReadsNothing)
{
    CConfig config;
    config.Set("kept", 5);
    const std::string file = path("missing.txt");
    EXPECT_FALSE(config.ReadConfig(file.c_str()));
    int value = 0;
    EXPECT_TRUE(config.Get("kept", &value));
    EXPECT_EQ(value, 5);
    const auto debug = TraceRecorder::texts(TraceLine::Debug);
    EXPECT_EQ(debug, std::vector<std::string>{"***** OpenFileRead failed:" + file});
    // The closing trace reads OK here too, so only the return value tells a caller that nothing
    // was read.
    EXPECT_EQ(TraceRecorder::texts(TraceLine::Leave), std::vector<std::string>{"CConfig::ReadConfig OK"});
}

// The integer Get behaves differently from the other two: on failure it sets the output to 0, and
// for a name holding another type it also raises an error message. A missing name stays silent.
TEST_F(ConfigTest, IntegerOfAnotherTypeIsShownToTheUser)
{
    CConfig config;
    config.Set("s", "text");
    int value = 7;
    EXPECT_FALSE(config.Get("s", &value));
    EXPECT_EQ(value, 0);
    EXPECT_EQ(TraceRecorder::texts(TraceLine::Error), std::vector<std::string>{"s is not an INT\n"});

    // Removes the first error, so the last check sees only what the missing name causes.
    TraceRecorder::clear();
    value = 7;
    EXPECT_FALSE(config.Get("missing", &value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(TraceRecorder::texts(TraceLine::Error).empty());
}

// A caller may preset a default for text and doubles, since a failed Get does not touch it. That
// does not work for integers.
TEST_F(ConfigTest, TextAndNumberOfAnotherTypeLeaveTheOutput)
{
    CConfig config;
    config.Set("i", 3);
    std::string text = "untouched";
    double number = 2.5;
    EXPECT_FALSE(config.Get("i", &text));
    EXPECT_FALSE(config.Get("i", &number));
    EXPECT_FALSE(config.Get("missing", &number));
    EXPECT_EQ(text, "untouched");
    EXPECT_EQ(number, 2.5);
    EXPECT_TRUE(TraceRecorder::texts(TraceLine::Error).empty());
}

// The name keeps a single entry: after INT 1 is replaced by 3.5, the file has one DBL line and no
// INT line.
TEST_F(ConfigTest, SetReplacesTypeAndValue)
{
    const std::string file = write("c.txt", "n\tINT\t1\n");
    CConfig config;
    ASSERT_TRUE(config.ReadConfig(file.c_str()));
    config.Set("n", 3.5);

    double number = 0;
    EXPECT_TRUE(config.Get("n", &number));
    EXPECT_EQ(number, 3.5);
    ASSERT_TRUE(config.WriteConfig(file.c_str()));
    EXPECT_EQ(read(file), "n\tDBL\t3.5\n");
}

// Tabs separate the fields and either line break ends a line, so such a character in a name or
// value would be read back as a different setting.
TEST_F(ConfigTest, SetRefusesTabsAndLineBreaks)
{
    const struct
    {
        std::string name;
        std::string value;
    } cases[] = {{"a\tb", "v"}, {"a\nb", "v"}, {"a\rb", "v"}, {"n", "x\ty"}, {"n", "x\ny"}, {"n", "x\ry"}};
    const std::string file = path("refused.txt");
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.name + "=" + c.value));
        CConfig config;
        // Gives "n" a good value first, so a refused value can be seen to leave the old one in
        // place.
        config.Set("n", std::string("before"));
        TraceRecorder::clear();
        config.Set(c.name, c.value);
        const bool badName = c.name != "n";
        if (badName) {
            config.Set(c.name, 1);
            config.Set(c.name, 1.5);
        }
        // A bad name is tried with text, int and double, which makes three refusals; a bad value
        // is tried once, as text.
        EXPECT_EQ(countFailures(), badName ? 3 : 1);
        // Whatever was refused, the file holds exactly the one good setting.
        ASSERT_TRUE(config.WriteConfig(file.c_str()));
        EXPECT_EQ(read(file), "n\tSTR\tbefore\n");
    }
}

// A path that runs through a regular file cannot be opened whatever the access rights, so the
// failure does not depend on the user running the test. The blocking file has to keep its content.
TEST_F(ConfigTest, WriteIntoAPathUnderAFileFails)
{
    const std::string blocker = write("blocker", "x");
    CConfig config;
    config.Set("a", 1);
    EXPECT_FALSE(config.WriteConfig((blocker + "/config3.txt").c_str()));
    EXPECT_EQ(read(blocker), "x");
}

} // namespace
