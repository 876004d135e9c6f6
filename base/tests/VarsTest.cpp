/*
 * These tests pin down the text format behind CVars: one variable per line, name and value
 * separated by a single tab. They write files byte for byte in a temporary folder, call the static
 * functions and compare the resulting bytes. Changing an existing name rewrites the file and keeps
 * only variables, whereas a new name is appended and leaves earlier text alone. Several tests also
 * list the folder, to catch leftovers of a rewrite.
 */
#include "CVars.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <fstream>
#include <iterator>
#include <string>

namespace {

class VarsTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(mDir.isValid()); }

    std::string path(const char *name) const { return mDir.filePath(name).toStdString(); }

    std::string write(const char *name, const std::string &bytes) const
    {
        const std::string file = path(name);
        // Binary mode keeps \r\n and \n as given on all platforms. The temporary stream closes at
        // the end of the statement, so the file is complete before its path is returned.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    static std::string read(const std::string &file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // Only the file itself: a rewrite must leave no temporary file behind.
    QStringList files() const { return QDir(mDir.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir mDir;
};

TEST_F(VarsTest, GetStrFindsTheFirstVariableOfAName)
{
    const std::string file =
        write("vars.txt", "x\t1\r\nX\t2\r\ny\tfirst value\r\ny\tsecond\r\n\r\nplain\r\nlast\tno break");
    const struct
    {
        const char *name;
        bool found;
        const char *value;
    } cases[] = {{"x", true, "1"},          {"X", true, "2"},      {"y", true, "first value"},
                 {"last", true, "no break"}, {"x ", false, ""},     {"plain", false, ""},
                 {"", false, ""}};
    // Names match exactly, so case and a trailing space count. A line without a tab is no
    // variable, and a failed lookup leaves the output string as it was.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::string value = "untouched";
        EXPECT_EQ(CVars::GetStr(file.c_str(), c.name, &value), c.found);
        EXPECT_EQ(value, c.found ? c.value : "untouched");
    }
    std::string value;
    EXPECT_FALSE(CVars::GetStr(path("missing.txt").c_str(), "x", &value));
}

TEST_F(VarsTest, ReadGivesARowPerLineAndGetIndexCountsEveryRow)
{
    const std::string file = write("vars.txt", "a\t1\r\nb\t2\r\nc\td\te\r\nlast\tno break");
    CVars::Rows rows{{"kept", "row"}};
    ASSERT_TRUE(CVars::Read(file.c_str(), &rows));
    // Read appends to the rows already there. Each \r\n adds a row with one empty string after its
    // line, while the unterminated last line adds none.
    const CVars::Rows expected{{"kept", "row"}, {"a", "1"}, {""}, {"b", "2"}, {""}, {"c", "d", "e"}, {""},
                               {"last", "no break"}};
    EXPECT_EQ(rows, expected);
    // The empty rows and the kept one count too: kept 0, a 1, empty 2, b 3. Row "c" has three
    // fields, so it is no variable and gives -1.
    EXPECT_EQ(CVars::GetIndex(&rows, "b"), 3);
    EXPECT_EQ(CVars::GetIndex(&rows, "c"), -1);
    EXPECT_EQ(CVars::GetIndex(&rows, "last"), 7);
    EXPECT_FALSE(CVars::Read(path("missing.txt").c_str(), &rows));
}

TEST_F(VarsTest, ChangeStrOfAnExistingNameRewritesVariablesOnly)
{
    const std::string file = write("vars.txt", "# settings\n\na\t1\nb\t2\na\t3\nc\td\te\n");
    EXPECT_TRUE(CVars::ChangeStr(file.c_str(), "a", "9"));
    // The first "a" changes and the second keeps its 3, in line with GetStr, which reads the
    // first. The comment, the blank line and the three-field line are dropped.
    EXPECT_EQ(read(file), "a\t9\nb\t2\na\t3\n");
    EXPECT_EQ(files(), QStringList{"vars.txt"});
}

TEST_F(VarsTest, ChangeStrOfANewNameAppendsOneLine)
{
    const std::string before = "# settings\n\na\t1\r\n";
    const std::string file = write("vars.txt", before);
    EXPECT_TRUE(CVars::ChangeStr(file.c_str(), "new", "v w"));
    // Nothing is parsed away when appending: the comment, the blank line and the \r\n survive, and
    // the new line ends in a plain \n.
    EXPECT_EQ(read(file), before + "new\tv w\n");
    EXPECT_EQ(files(), QStringList{"vars.txt"});
}

TEST_F(VarsTest, ChangeStrAfterAnUnterminatedLastLineStillAddsAReadableVariable)
{
    const std::string file = write("vars.txt", "a\t1\npartial");
    EXPECT_TRUE(CVars::ChangeStr(file.c_str(), "b", "2"));
    // A line break goes in first. Without it the text would read "partialb", a tab and 2, and "b"
    // could not be found.
    EXPECT_EQ(read(file), "a\t1\npartial\nb\t2\n");
    std::string value;
    EXPECT_TRUE(CVars::GetStr(file.c_str(), "b", &value));
    EXPECT_EQ(value, "2");
}

TEST_F(VarsTest, RewriteKeepsAnUnterminatedLastVariable)
{
    const std::string file = write("vars.txt", "a\t1\nlast\tkept");
    EXPECT_TRUE(CVars::ChangeStr(file.c_str(), "a", "2"));
    EXPECT_EQ(read(file), "a\t2\nlast\tkept\n");
    EXPECT_TRUE(CVars::ChangeStr(file.c_str(), "last", "changed"));
    EXPECT_EQ(read(file), "a\t2\nlast\tchanged\n");
}

TEST_F(VarsTest, ChangeStrCreatesAMissingFile)
{
    const std::string file = path("vars.txt");
    EXPECT_TRUE(CVars::ChangeStr(file.c_str(), "n", "v"));
    EXPECT_EQ(read(file), "n\tv\n");
    EXPECT_EQ(files(), QStringList{"vars.txt"});
}

TEST_F(VarsTest, ChangeStrFailsWhereNothingCanBeWritten)
{
    const std::string blocker = write("blocker", "x");
    // An ordinary file stands where a folder is needed, so the path can be neither opened nor
    // created.
    EXPECT_FALSE(CVars::ChangeStr((blocker + "/vars.txt").c_str(), "n", "v"));
    EXPECT_EQ(files(), QStringList{"blocker"});
}

TEST_F(VarsTest, ChangeStrRefusesWhatWouldBreakTheLine)
{
    const std::string before = "n\told\n";
    const std::string file = write("vars.txt", before);
    const struct
    {
        const char *name;
        // A tab would add a field and a line break would split the variable in two. The cases
        // cover both routes: "n" exists and would be rewritten, the "m" names would be appended.
        const char *value;
    } cases[] = {{"n", "a\tb"}, {"n", "a\nb"}, {"n", "a\rb"}, {"m\tx", "v"}, {"m\nx", "v"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.name) + "=" + c.value));
        EXPECT_FALSE(CVars::ChangeStr(file.c_str(), c.name, c.value));
        EXPECT_EQ(read(file), before);
    }
    EXPECT_FALSE(CVars::Append(file.c_str(), "n", "a\nb"));
    EXPECT_EQ(read(file), before);
}

TEST_F(VarsTest, WriteSkipsRowsThatAreNoVariables)
{
    const std::string file = write("vars.txt", "old\tcontent\n");
    const CVars::Rows rows{{"a", "1"}, {"single"}, {"x", "y", "z"}, {"tab\tname", "v"}, {"b", "line\nbreak"}, {"c", ""}};
    EXPECT_TRUE(CVars::Write(file.c_str(), &rows));
    // An empty value is still a variable, so "c" stays. The rows with one or three fields go, as
    // do those whose name or value contains a tab or line break.
    EXPECT_EQ(read(file), "a\t1\nc\t\n");
    EXPECT_EQ(files(), QStringList{"vars.txt"});
}

} // namespace
