// Record files (fields, comments, block comments, includes) and the layer lists read
// from them.
#include "CDatabase.h"
#include "CRenderSegment.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using Tile::CRenderSegment;

namespace {

// Writes each input into a temporary folder and turns the records read into short texts, so that
// one comparison covers line number, field borders and field count.
class RecordFile : public testing::Test
{
protected:
    std::string write(const std::string &name, const std::string &bytes) const
    {
        const std::string p = mDir.path().toStdString() + "/" + name;
        // Binary mode keeps the bytes as given, such as \r\n or a missing last line feed. The
        // unnamed stream closes at the end of the statement, so the file is complete before Read
        // opens it.
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    static std::vector<std::string> Lines(const CDatabase &db)
    {
        std::vector<std::string> out;
        for (const CRecord &r : db) {
            std::string line = std::to_string(r.mLineNumber) + ":";
            for (const std::string &f : r.mFields)
                line += "[" + f + "]";
            out.push_back(line);
        }
        return out;
    }

    QTemporaryDir mDir;
};

struct RecordCase {
    const char *name;
    std::string bytes;
    std::vector<std::string> records; // line number, then each field in brackets
};

class RecordSyntax : public RecordFile, public testing::WithParamInterface<RecordCase>
{
};

} // namespace

TEST_P(RecordSyntax, ReadsTheRecordsOfEachLine)
{
    const RecordCase &c = GetParam();
    CDatabase db;
    EXPECT_EQ(db.Read(write("r.txt", c.bytes).c_str(), '\t'), int(c.records.size()));
    EXPECT_EQ(Lines(db), c.records);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordSyntax,
    testing::Values(
        RecordCase{ "OneLine", "A\tB\n", { "1:[A][B]" } },
        RecordCase{ "NoFinalLineFeed", "A\tB", {} },
        RecordCase{ "CommentLineCounts", "# heading\nX\tY\n", { "2:[X][Y]" } },
        RecordCase{ "CommentCarriesFieldsOn", "A\t# rest\nB\n", { "2:[A][B]" } },
        RecordCase{ "BlockComment", "/*\nA\tB\n*/\nC\n", { "4:[C]" } },
        RecordCase{ "EmptyMiddleField", "A\t\tB\n", { "1:[A][][B]" } },
        RecordCase{ "SeparatorBeforeLineEnd", "A\t\n", { "1:[A]" } },
        RecordCase{ "CarriageReturnsIgnored", "A\tB\r\n\r\nC\n", { "1:[A][B]", "3:[C]" } },
        RecordCase{ "EmptyLinesAddNothing", "\n\nA\n", { "3:[A]" } }),
    [](const testing::TestParamInfo<RecordCase> &i) { return std::string(i.param.name); });

TEST_F(RecordFile, IncludesReadInPlace)
{
    const std::string inner = write("inner.txt", "I1\nI2\n");
    CDatabase db;
    const std::string outer = write("outer.txt", "A\n$INCLUDE\t" + inner + "\nB\n");
    EXPECT_EQ(db.Read(outer.c_str(), '\t'), 4);
    EXPECT_EQ(Lines(db), (std::vector<std::string>{ "1:[A]", "1:[I1]", "2:[I2]", "3:[B]" }));
    EXPECT_EQ(db.back().mFileName, outer);
    EXPECT_EQ(std::next(db.begin())->mFileName, inner);
}

TEST_F(RecordFile, WrongIncludesStopReadingWithAnError)
{
    struct Case {
        const char *name;
        std::string bytes;
        std::string message;
    };
    // Must be the same path the loop writes each case to, so that the third case includes the file
    // it stands in.
    const std::string self = mDir.path().toStdString() + "/self.txt";
    // The number at the end of the message matches the line of the $INCLUDE here, 2 and 1, not its
    // field count of 1 and 3.
    const Case cases[] = {
        { "OneField", "A\n$INCLUDE\nB\n", "****** wrong include parameter count 2\n" },
        { "ThreeFields", "$INCLUDE\ta\tb\n", "****** wrong include parameter count 1\n" },
        { "Itself", "A\n$INCLUDE\t" + self + "\n", "" },
    };
    for (const Case &c : cases) {
        CDatabase db;
        testing::internal::CaptureStdout();
        EXPECT_EQ(db.Read(write("self.txt", c.bytes).c_str(), '\t'), -1) << c.name;
        const std::string out = testing::internal::GetCapturedStdout();
        // A nesting limit stops the file that includes itself; its output is searched and not
        // compared, since only the start of the message is pinned.
        if (!c.message.empty()) {
            EXPECT_EQ(out, c.message) << c.name;
        } else {
            EXPECT_NE(out.find("****** include nested too deep"), std::string::npos) << c.name;
        }
    }
}

TEST_F(RecordFile, MissingFileSaysSoAndKeepsTheList)
{
    CDatabase db;
    db.Read(write("a.txt", "A\n").c_str(), '\t');
    testing::internal::CaptureStdout();
    // The failed read returns 1, the size of the list kept from a.txt, so the return value alone
    // does not show the failure; the printed line does.
    EXPECT_EQ(db.Read((mDir.path().toStdString() + "/none.txt").c_str(), '\t'), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "***** cannot open " + mDir.path().toStdString() + "/none.txt\n");
    std::list<CRecord> other;
    // Records go to the given list, yet the result is 1 and not the 2 records that other receives.
    EXPECT_EQ(db.Read(&other, write("b.txt", "B\nC\n").c_str(), '\t'), 1);
    EXPECT_EQ(other.size(), 2u);
}

TEST_F(RecordFile, LayerListGivesLayersAndColours)
{
    // One byte of content is enough: the parser accepts a picture file that exists, even if it
    // holds no picture.
    const std::string base = write("base.idx", "x");
    const std::string text = write("text.idx", "x");
    const std::string list = write("layers.txt",
                                   "ADD\tBasis\t" + base + "\n"
                                   "COLOR\tBLAU\t0\t0\t255\n"
                                   "FOO\tbar\n"
                                   "TEXT\tNamen\t" + text + "\tBLAU\n"
                                   "SCHUMM\tRelief\t" + base + "\n"
                                   "MULT\tWald\t" + base + "\n");
    CRenderSegment renderer;
    int count = -1;
    testing::internal::CaptureStdout();
    SKvLayer *layers = renderer.ParseLayerListe(list.c_str(), &count);
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_NE(layers, nullptr);
    // Six records give four layers: COLOR only defines BLAU for the later TEXT line, and the
    // unknown word FOO is reported and skipped.
    ASSERT_EQ(count, 4);
    EXPECT_STREQ(layers[0].file, base.c_str());
    EXPECT_EQ(layers[0].mixMode, SKvLayer::ADD);
    EXPECT_EQ(layers[1].mixMode, SKvLayer::TEXT);
    EXPECT_EQ(layers[1].colorName, "BLAU");
    EXPECT_EQ(layers[1].rgb.b, 255);
    EXPECT_EQ(layers[2].mixMode, SKvLayer::SCHUMM);
    EXPECT_EQ(layers[3].mixMode, SKvLayer::MULT);
    // The MULT line names no colour, and its layer then holds BLACK.
    EXPECT_EQ(layers[3].colorName, "BLACK");
    EXPECT_NE(out.find("db.Read OK size=6\n"), std::string::npos);
    EXPECT_NE(out.find("Farbe:BLAU r=0 g=0 b=255\n"), std::string::npos);
    EXPECT_NE(out.find("***** Unbekanntes Wort:FOO\n"), std::string::npos);
    EXPECT_NE(out.find(" TEXT:" + text + "\nFarbe=BLAU\n"), std::string::npos);
    EXPECT_NE(out.find(" SCHUMMERUNG:" + base + "\n"), std::string::npos);
    // The caller owns the array and must release it with the array form of delete.
    delete[] layers;
}

TEST_F(RecordFile, WrongLayerListsGiveNothing)
{
    const std::string base = write("base.idx", "x");
    struct Case {
        const char *name;
        std::string list;
        std::string message;
    };
    const Case cases[] = {
        { "AddWithFourFields", "ADD\tBasis\t" + base + "\textra\n", "***** falsche Parameter Anzahl (4) in Zeile 1\n" },
        { "ColorWithFourFields", "ADD\tB\t" + base + "\nCOLOR\tX\t1\t2\n", "***** falsche Parameter Anzahl (4) in Zeile 2\n" },
        { "MissingPicture", "ADD\tB\t" + base + ".none\n", "***** Datei nicht gefunden: " + base + ".none\n" },
        { "Empty", "", "" },
    };
    for (const Case &c : cases) {
        CRenderSegment renderer;
        int count = -1;
        testing::internal::CaptureStdout();
        EXPECT_EQ(renderer.ParseLayerListe(write("l.txt", c.list).c_str(), &count), nullptr) << c.name;
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(count, -1) << c.name;
        EXPECT_NE(out.find(c.message), std::string::npos) << c.name << ": " << out;
    }
}
