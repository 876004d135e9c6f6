/*
 * Checks the relief log by writing messages and comparing the file's exact text. Text collects in
 * gdstr until gdlog or gderr ends the line, while gdenter and gdleave move the indentation. The
 * switch, the file name and the nesting level outlive a single test, so the fixture sets them up
 * before each test and switches the log off after it.
 */
#include "NGlobalLog.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

using namespace NMap3D;

namespace {

std::string ReadText(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ReliefLog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = dir.filePath("debug_maplib3d.txt").toStdString();
        NGlobalLog::SetLogFile(path);
        NGlobalLog::SetEnabled(true);
        // An earlier test may have left the level raised, which would indent the lines expected
        // here.
        while (NGlobalLog::NestingLevel() > 0)
            gdleave();
    }
    void TearDown() override
    {
        NGlobalLog::SetEnabled(false);
        NGlobalLog::SetLogFile(std::string());
    }

    QTemporaryDir dir;
    std::string path;
};

TEST_F(ReliefLog, LinesAreIndentedByTheNestingLevel)
{
    gdstr << "CMap3DViewer::Draw3D() START w=" << 800 << " h=" << 600;
    gdlog();
    // Each level adds two, and the level is the number of spaces: 4 before "inner". An error line
    // starts with five stars instead.
    EXPECT_EQ(gdenter(), 2);
    EXPECT_EQ(gdenter(), 4);
    gdstr << "inner";
    gdlog();
    gdstr << "failed";
    gderr();
    gdleave();
    gdleave();
    // One call more than was entered: the level must stop at 0.
    gdleave();
    EXPECT_EQ(NGlobalLog::NestingLevel(), 0);
    EXPECT_EQ(ReadText(path), "CMap3DViewer::Draw3D() START w=800 h=600\n    inner\n*****failed\n");
}

TEST_F(ReliefLog, EachCallEmptiesTheCollectedText)
{
    gdstr << "message";
    gdlog();
    gdlog();
    EXPECT_EQ(ReadText(path), "message\n\n");
}

TEST_F(ReliefLog, DisabledWritesNothingButStillEmptiesTheText)
{
    NGlobalLog::SetEnabled(false);
    gdstr << "lost";
    gdlog();
    gderr();
    EXPECT_TRUE(gdstr.str().empty());
    NGlobalLog::SetEnabled(true);
    gdstr << "kept";
    gdlog();
    EXPECT_EQ(ReadText(path), "kept\n");
}

TEST_F(ReliefLog, ClearEmptiesTheFileAndLaterLinesAppend)
{
    gdstr << "old";
    gdlog();
    gdclear();
    EXPECT_EQ(ReadText(path), "");
    gdstr << "new";
    gdlog();
    EXPECT_EQ(ReadText(path), "new\n");
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // Only the owner may read or write the log.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(ReliefLog, ALinkInPlaceOfTheFileIsNotFollowed)
{
    const std::string target = dir.filePath("victim.txt").toStdString();
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // link is made.
    std::ofstream(target) << "precious\n";
    NGlobalLog::SetLogFile(path);
    ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
    gdstr << "planted";
    gdlog();
    gdclear();
    EXPECT_EQ(ReadText(target), "precious\n");
}

TEST_F(ReliefLog, AFullFileMovesAside)
{
    const std::string older = dir.filePath("debug_maplib3d.1.txt").toStdString();
    const std::string block(64 * 1024, 'x');
    // Each pass writes 65,536 characters and a line feed. The loop ends once the sum exceeds the
    // limit, so the next line has to start a new file.
    for (long long written = 0; written <= NGlobalLog::kRotateBytes; written += block.size() + 1) {
        gdstr << block;
        gdlog();
    }
    gdstr << "fresh";
    gdlog();
    EXPECT_EQ(ReadText(path), "fresh\n");
    struct stat st;
    ASSERT_EQ(::stat(older.c_str(), &st), 0);
    EXPECT_GE(st.st_size, NGlobalLog::kRotateBytes);
}

} // namespace
