// The scene lists: the server's list reader, the local list file and the layer names.
#include "CG3D_LocalScene.h"
#include "CLayerMap.h"
#include "CSzeneParser.h"
#include "TraceRecorder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
std::vector<std::pair<std::string, unsigned>> Rows(const std::vector<SSzeneFile> &list)
{
    std::vector<std::pair<std::string, unsigned>> rows;
    for (const SSzeneFile &e : list) {
        EXPECT_EQ(e.mOwner, "");
        rows.emplace_back(e.mName, e.mNumber);
    }
    return rows;
}

bool Parse(const std::string &text, std::vector<SSzeneFile> *list)
{
    // The server's text ends with a zero byte.
    const std::string withZero = text + '\0';
    CSzeneParser parser;
    return parser.ParseUserList(list, withZero.data(), static_cast<int>(withZero.size()));
}
} // namespace

TEST(SceneList, ServerListSortedAndOnce)
{
    const std::vector<std::pair<std::string, unsigned>> expected = {{"c", 2}, {"a", 5}, {"b", 5}};
    for (const char *breakText : {"\n", "\r", "\r\n", "\n\n\r\n"}) {
        const std::string nl = breakText;
        std::vector<SSzeneFile> list(3);
        const std::string text = "USERDIR\tSTART" + nl + "FILE\tb\t5" + nl + "FILE\ta\t5" + nl + "FILE\tc\t2\textra" +
                                 nl + "FILE\ta\t5" + nl + "USERDIR\tEND";
        EXPECT_TRUE(Parse(text, &list)) << breakText;
        EXPECT_EQ(Rows(list), expected);
        EXPECT_TRUE(Parse(text + nl, &list));
        EXPECT_EQ(Rows(list), expected);
    }
}

TEST(SceneList, LinesOutsideTheListAndMissingEnd)
{
    std::vector<SSzeneFile> list;
    EXPECT_TRUE(Parse("FILE\tearly\t1\nUSERDIR\tSTART\nFILE\tshort\nFILE\tok\t3\nOTHER\tx\ty\nUSERDIR\tEND\n"
                      "FILE\tlate\t9\n",
                      &list));
    EXPECT_EQ(Rows(list), (std::vector<std::pair<std::string, unsigned>>{{"ok", 3}}));

    TraceRecorder::clear();
    EXPECT_FALSE(Parse("USERDIR\tSTART\nFILE\tone\t1\nFILE\ttwo\t2\n", &list));
    EXPECT_EQ(list.size(), 2u);
    const auto errors = TraceRecorder::texts(TraceLine::Error);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), "USERLIST END tag nicht gefunden!");
    CSzeneParser parser;
    EXPECT_FALSE(parser.ParseUserList(&list, nullptr, 0));
    EXPECT_TRUE(list.empty());

    // The size bounds the text even without its zero byte.
    const std::string unterminated = "USERDIR\tSTART\nFILE\tx\t1\nUSERDIR\tEND";
    EXPECT_TRUE(parser.ParseUserList(&list, unterminated.data(), static_cast<int>(unterminated.size())));
    EXPECT_EQ(list.size(), 1u);
}

TEST(SceneList, GetLineSkipsTheBreak)
{
    const std::string text = std::string("ab\r\n\r\ncd\0", 9);
    CSzeneParser parser;
    std::vector<SSzeneFile> unused;
    parser.ParseUserList(&unused, text.data(), static_cast<int>(text.size())); // sets the end
    const char *cursor = text.data();
    std::string line;
    EXPECT_TRUE(parser.GetLine(&cursor, line));
    EXPECT_EQ(line, "ab");
    line.clear();
    EXPECT_FALSE(parser.GetLine(&cursor, line));
    EXPECT_EQ(line, "cd");
    EXPECT_EQ(*cursor, '\0');
}

TEST(SceneList, LocalListNumbers)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath(QStringLiteral("szenenliste.txt")).toStdString();
    CG3D_LocalScene list("scene_");
    EXPECT_FALSE(list.Read(path));
    EXPECT_EQ(list.AddScene("a"), "scene_000001.xml");
    EXPECT_EQ(list.AddScene("b"), "scene_000002.xml");
    std::string file;
    ASSERT_TRUE(list.DeleteScene("b", &file));
    EXPECT_EQ(list.AddScene("c"), "scene_000003.xml");
    // Saved again: the old entry goes, the new one is numbered after the last one left.
    EXPECT_EQ(list.AddScene("a"), "scene_000004.xml");
    EXPECT_EQ(list.AddScene("a"), "scene_000004.xml");
    SLocalSceneDesc *entry = nullptr;
    ASSERT_TRUE(list.GetScenePtr("c", &entry));
    EXPECT_EQ(entry->mNumber, 3u);
    EXPECT_FALSE(list.GetScenePtr("b", &entry));
    EXPECT_TRUE(list.GetScenePtr("a", nullptr));

    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("SCENE\t3\tc\tscene_000003.xml\nSCENE\t4\ta\tscene_000004.xml\n"));
}

TEST(SceneList, LocalListIgnoresOtherLines)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("szenenliste.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("SCENE\t4\tthree fields\n"
            "SCENES\t5\tother\tscene_000005.xml\n"
            "SCENE\t6\tup\t../x.xml\n"
            "SCENE\t7\tdown\ta/b.xml\n"
            "SCENE\t8\tgood\tscene_000008.xml\n");
    f.close();
    CG3D_LocalScene list("scene_");
    ASSERT_TRUE(list.Read(path.toStdString()));
    ASSERT_EQ(list.Entries().size(), 1u);
    EXPECT_EQ(list.Entries()[0].mName, "good");
    EXPECT_EQ(list.Entries()[0].mNumber, 8u);
}

TEST(SceneList, LayerFlags)
{
    CLayerMap map;
    map.Init();
    EXPECT_EQ(map.Find("graticule"), 9);
    EXPECT_EQ(map.Find("rails"), 16);
    EXPECT_EQ(map.Find("sat"), 34);
    EXPECT_EQ(map.Find("infolayer"), 46);
    EXPECT_EQ(map.Find("pol"), -1);
    EXPECT_EQ(map.Find("rivers"), -1);
    EXPECT_EQ(map.FindText(26).value_or(""), "town500k");

    std::set<SFlagValue> flags = {{40, true}, {16, true}};
    map.GetFlags(flags);
    EXPECT_EQ(flags.size(), 28u); // 27 layers and 40
    EXPECT_TRUE(flags.find({16, false})->mValue); // kept on
    EXPECT_TRUE(flags.find({40, false})->mValue);
    EXPECT_FALSE(flags.find({9, false})->mValue);
    EXPECT_EQ(flags.begin()->mFlag, 9);
    EXPECT_EQ(flags.rbegin()->mFlag, 46);
}
