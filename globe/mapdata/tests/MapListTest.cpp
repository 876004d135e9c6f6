// The map-XML server's map lists and single-map answers, the map themes, and the globe
// server's map file list with its names and download paths.
#include "CMapListXml.h"
#include "CVelmoraMaps.h"
#include "CXml.h"
#include "TraceRecorder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The line break at the end lets tests join several elements by plain concatenation and hand the
// result to Hrz().
std::string Karte(const std::string &children)
{
    return "<karte>" + children + "</karte>\n";
}

// The root element matters: the reader finds maps under hrz, while a later test puts the same
// elements under liste and gets none.
std::string Hrz(const std::string &karten)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<hrz>\n" + karten + "</hrz>\n";
}

// Fixture for the XML side. A test stores a text with Load(), which fills mDocument, and Maps()
// then turns whatever mDocument holds at that moment into records. Load() can be called repeatedly
// within one test, since the new text replaces the old content.
class MapList : public ::testing::Test
{
protected:
    void SetUp() override { TraceRecorder::clear(); }
    // Goes through a real file, so storing and parsing are tested together. A failed ASSERT in
    // this helper leaves the helper but not the calling test, which then goes on with whatever the
    // document holds.
    void Load(const std::string &text)
    {
        ASSERT_TRUE(CMapListXml::StoreAndRead(mDocument, mTemp.filePath("maplist.xml").toStdString(), text.data(),
                                              unsigned(text.size())));
    }
    // GetMapInfoXml appends to the vector it is given. Starting from an empty one makes the
    // indices in mVariants count from 0 here.
    std::vector<CMapInfoXml> Maps()
    {
        std::vector<CMapInfoXml> maps;
        CMapListXml::GetMapInfoXml(mDocument, maps);
        return maps;
    }

    QTemporaryDir mTemp;
    CXml mDocument;
};

TEST_F(MapList, KarteElementsBecomeRecords)
{
    // When record is false the whole element must be skipped, and the expected values after it are
    // not looked at.
    struct SCase { std::string children; bool record; std::string kmz; int part, page, map, variant; std::string title; };
    // An element without a titel gives no record. Part is 2 when regionalteil is absent or 0. A
    // layer of 0 gives way to the letter in the file name, so 2b yields variant 2, while layer 5
    // is kept. Without a usable kmz-datei the name is built from the ISBN, page and map:
    // 978-0-00-570210-0, 183 and 2 become 570210_183_2.kmz, and page 0 is padded to 000. With no
    // number to take from the ISBN, the element is dropped.
    const std::vector<SCase> cases = {
        {"<seite>12</seite><kmz-datei>a.kmz</kmz-datei>", false, "", 0, 0, 0, 0, ""},
        {"<titel>T</titel><seite>102</seite><abbildung>2</abbildung><layer>0</layer><kmz-datei>570210_102_2b.kmz</kmz-datei>",
         true, "570210_102_2b.kmz", 2, 102, 2, 2, "T"},
        {"<titel>T</titel><regionalteil>0</regionalteil><kmz-datei>x.kmz</kmz-datei>", true, "x.kmz", 2, 0, 0, 0, "T"},
        {"<titel>T</titel><regionalteil>3</regionalteil><layer>5</layer><kmz-datei>x.kmz</kmz-datei>", true, "x.kmz", 3, 0, 0, 5, "T"},
        {"<titel>T</titel><seite>183</seite><abbildung>2</abbildung><isbn>978-0-00-570210-0</isbn>", true,
         "570210_183_2.kmz", 2, 183, 2, 0, "T"},
        {"<titel>T</titel><kmz-datei> </kmz-datei><isbn>978-0-00-570210-0</isbn>", true, "570210_000_0.kmz", 2, 0, 0, 0, "T"},
        {"<titel>T</titel><seite>183</seite><isbn>keine</isbn>", false, "", 0, 0, 0, 0, ""},
        {"<titel>T</titel><seite>183</seite>", false, "", 0, 0, 0, 0, ""},
        {"<titel>  K&#228;rnten </titel><seite>x</seite><kmz-datei>k.kmz</kmz-datei>", true, "k.kmz", 2, 0, 0, 0, "K\xC3\xA4rnten"},
    };
    for (const SCase &c : cases) {
        Load(Hrz(Karte(c.children)));
        const std::vector<CMapInfoXml> maps = Maps();
        // This has to be an ASSERT, because maps[0] is read below and would be out of range if the
        // record were absent.
        ASSERT_EQ(maps.size(), c.record ? 1u : 0u) << c.children;
        if (!c.record)
            continue;
        const CMapInfoXml &map = maps[0];
        EXPECT_EQ(map.mKmzName, c.kmz) << c.children;
        // Holds for the names built from the ISBN too, not just for those read from kmz-datei.
        EXPECT_TRUE(map.mHasKmz);
        EXPECT_EQ(map.mPart, c.part) << c.children;
        EXPECT_EQ(map.mPage, c.page) << c.children;
        EXPECT_EQ(map.mMap, c.map) << c.children;
        EXPECT_EQ(map.mVariant, c.variant) << c.children;
        EXPECT_EQ(map.mTitle, c.title) << c.children;
        EXPECT_NE(map.mElement, nullptr);
    }
    // Texts: title, subtitle and theme trimmed and decoded, the link decoded only.
    Load(Hrz(Karte("<titel>A</titel><untertitel> Unter &amp; Titel </untertitel><hauptthema> Klima </hauptthema>"
                   "<link> http://x/?a=1&amp;b=2</link><kmz-datei>a.kmz</kmz-datei>")));
    // at() throws on an empty list, so a lost record fails the test instead of reading past the
    // end.
    const CMapInfoXml map = Maps().at(0);
    EXPECT_EQ(map.mSubtitle, "Unter & Titel");
    EXPECT_EQ(map.mTheme, "Klima");
    EXPECT_EQ(map.mLink, " http://x/?a=1&b=2");
}

TEST_F(MapList, DuplicatesSortingAndVariantGroups)
{
    // Writes no layer element, so the variant can come only from the letter in the file name: 2a
    // gives 1 and 2b gives 2.
    const auto karte = [](int page, int map, const std::string &kmz, const std::string &title) {
        return Karte("<titel>" + title + "</titel><seite>" + std::to_string(page) + "</seite><abbildung>"
                     + std::to_string(map) + "</abbildung><kmz-datei>" + kmz + "</kmz-datei>");
    };
    // Six elements with two repeated file names leave four records. The first of two equal names
    // wins, so "Tag" stays and "Tag doppelt" goes. The input is deliberately out of order: the
    // result runs by page 30, 40, 102, and within page 102 variant a comes before b.
    Load(Hrz(karte(102, 2, "570210_102_2b.kmz", "Nacht") + karte(30, 1, "570210_030_1.kmz", "Europa")
             + karte(102, 2, "570210_102_2a.kmz", "Tag") + karte(102, 2, "570210_102_2a.kmz", "Tag doppelt")
             + karte(40, 1, "570210_040_1.kmz", "Ohne Variante") + karte(40, 1, "570210_040_1.kmz", "zweimal")));
    const std::vector<CMapInfoXml> maps = Maps();
    ASSERT_EQ(maps.size(), 4u);
    EXPECT_EQ(maps[0].mTitle, "Europa");
    EXPECT_EQ(maps[1].mTitle, "Ohne Variante");
    EXPECT_EQ(maps[2].mTitle, "Tag");
    // The first variant of a map stands for its group: it is not marked as grouped itself and
    // lists the indices of the others. Here that is 3, the place of "Nacht" after sorting, not its
    // place in the XML.
    EXPECT_FALSE(maps[2].mGrouped);
    EXPECT_EQ(maps[2].mVariants, std::vector<int>{3});
    EXPECT_EQ(maps[3].mTitle, "Nacht");
    EXPECT_TRUE(maps[3].mGrouped);
    EXPECT_FALSE(maps[1].mGrouped);
    // A map without further variants has an empty list, not one that holds its own index.
    EXPECT_TRUE(maps[1].mVariants.empty());

    // Appended behind records the caller has: the indices are those of the caller's list.
    std::vector<CMapInfoXml> longer(2);
    // The two records already present shift everything by two: "Tag" moves from 2 to 4, and its
    // variant index from 3 to 5. An index counted from the first appended record would point at
    // the wrong map.
    CMapListXml::GetMapInfoXml(mDocument, longer);
    ASSERT_EQ(longer.size(), 6u);
    EXPECT_EQ(longer[4].mVariants, std::vector<int>{5});

    // The karte element is well formed and has a title and a file name, so the root element alone
    // is the reason that both calls find nothing.
    Load("<liste>" + karte(1, 1, "a.kmz", "x") + "</liste>");
    EXPECT_TRUE(Maps().empty());
    CMapInfoXml single;
    EXPECT_FALSE(CMapListXml::GetSingleMapInfoXml(mDocument, &single, 1, 1));
}

TEST_F(MapList, SingleMapAndThemes)
{
    // Both elements have regionalteil 2 and differ in page and abbildung, so a search that stopped
    // at the first element would return "Falsch".
    Load(Hrz(Karte("<titel>Falsch</titel><seite>7</seite><regionalteil>2</regionalteil><abbildung>2</abbildung>"
                   "<kmz-datei>a.kmz</kmz-datei>")
             + Karte("<titel>Richtig</titel><seite>99</seite><regionalteil>2</regionalteil><abbildung>3</abbildung>"
                     "<kmz-datei>b.kmz</kmz-datei>")));
    CMapInfoXml single;
    // The first number is not compared with regionalteil as written in the XML: both elements have
    // 2 there, yet 1 and 3 find the second element while 2 and 3 find nothing. The page, 99, is
    // not part of the question.
    ASSERT_TRUE(CMapListXml::GetSingleMapInfoXml(mDocument, &single, 1, 3));
    EXPECT_EQ(single.mTitle, "Richtig");
    EXPECT_FALSE(CMapListXml::GetSingleMapInfoXml(mDocument, &single, 2, 3));

    // The records are made by hand, without a document. The fourth keeps its empty theme and must
    // not produce an entry of its own.
    std::vector<CMapInfoXml> maps(4);
    maps[0].mTheme = "Klima";
    maps[0].mPage = 30;
    maps[1].mTheme = "Relief";
    maps[1].mPage = 20;
    maps[2].mTheme = "Klima";
    maps[2].mPage = 12;
    // Starts with one stale entry. The result has exactly two themes, so CreateThemenSetXml has to
    // clear the vector before filling it.
    std::vector<SThemenInfo> themes(1);
    CMapListXml::CreateThemenSetXml(maps, themes);
    ASSERT_EQ(themes.size(), 2u);
    EXPECT_EQ(themes[0].mName, "Klima");
    // The smallest page of the theme counts, not the first one met: Klima is seen with page 30
    // before page 12.
    EXPECT_EQ(themes[0].mFirstPage, 12);
    EXPECT_EQ(themes[0].mPages, (std::set<int>{12, 30}));
    EXPECT_EQ(themes[1].mName, "Relief");
    EXPECT_EQ(themes[1].mFirstPage, 20);

    // A file that cannot be read leaves the document empty.
    EXPECT_FALSE(CMapListXml::ReadFile(mDocument, mTemp.filePath("fehlt.xml").toStdString()));
    // Until the failed read the document held two maps, so old content must not survive it.
    EXPECT_TRUE(Maps().empty());
}

// Fixture for the text file lists. Parse() puts its list beside the maps and temp folders, so
// these tests do not depend on SaveFilelist, which is given the two folders as its targets.
class FileList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TraceRecorder::clear();
        ASSERT_TRUE(QDir(mTemp.path()).mkpath("maps"));
        ASSERT_TRUE(QDir(mTemp.path()).mkpath("temp"));
    }
    // Carries no slash at the end. The stored path expected later is Maps() + "/liste.txt", so the
    // separator is added by the code under test.
    std::string Maps() const { return mTemp.filePath("maps").toStdString(); }
    std::string Temp() const { return mTemp.filePath("temp").toStdString(); }
    // The file is opened without the text flag, so line ends stay single bytes on any platform and
    // the block positions can be compared with string sizes. It must be closed before parsing,
    // because QFile buffers its writes and the parser could otherwise see a short file.
    void Parse(const std::string &text)
    {
        const QString path = mTemp.filePath("list.txt");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), qint64(text.size()));
        file.close();
        mMaps.ParseFilelist(path.toStdString());
    }

    QTemporaryDir mTemp;
    CVelmoraMaps mMaps;
};

TEST_F(FileList, KeywordsFillTheRecords)
{
    // This block has no FILE and no PARAMS line, which shows the defaults: an empty file list and
    // 1.0 as first parameter.
    const std::string first = "NAME\tEuropa\t12\t3\nLEGENDE\tleg.png\nLEGASPECT\t4\t3\nREGION\t1\t2\t3\t4\n"
                              "STATUS\tSHOWTOWNS\nCORRECT\t0.5\t-0.25\n";
    // The literal is split after \x9F because a hex escape takes in all hex digits that follow,
    // and the b of "britannien" is one.
    const std::string second = "NAME\tGro\xC3\x9F" "britannien\t12\nFILE\t570265_123_4b\nPARAMS\t2.5\t1\t-3\n"
                               "REGION\t1\t2\t3\nLEGASPECT\t4\t0\n";
    const std::string third = "NAME\tSeite\nSEITE\t12-3-2\nFILE\t570310_020_1\n";
    const std::string fourth = "NAME\tLow\t40\nFILE\t570310_040_2c\n";
    // The lines before the first NAME belong to no record, and DISTANCE falls into the last block.
    Parse("VERSION\t3\nFILE\tvorher\n" + first + second + third + fourth + "DISTANCE\t5\n");
    const auto &docs = mMaps.Documents();
    ASSERT_EQ(docs.size(), 4u);
    // The code holds the page from bit 16 upwards and the map and letter below: 12 << 16 | 3 is
    // 786435.
    EXPECT_EQ(docs[0]->mSeitenzahl, 12 << 16 | 3);
    EXPECT_EQ(docs[0]->mLegend, "leg.png");
    EXPECT_FLOAT_EQ(docs[0]->mLegendAspect, 1.3333334f);
    // The four numbers are stored in another order than they are written: 1 2 3 4 in the file
    // becomes 2 4 1 3.
    EXPECT_EQ(docs[0]->mRegion[0], 2);
    EXPECT_EQ(docs[0]->mRegion[1], 4);
    EXPECT_EQ(docs[0]->mRegion[2], 1);
    EXPECT_EQ(docs[0]->mRegion[3], 3);
    EXPECT_EQ(docs[0]->mStatus, CDocumentInfo::kStatusShowTowns);
    EXPECT_EQ(docs[0]->mCorrect[1], -0.25);
    EXPECT_EQ(docs[0]->mParams[0], 1.0);
    // The FILE line in front of the first NAME must not slip into this record.
    EXPECT_TRUE(docs[0]->mFiles.empty());
    // Positions count bytes from the start of the file. The two leading lines take 10 and 12
    // bytes, so the first block starts at 22.
    EXPECT_EQ(docs[0]->mBlockPos, int(std::string("VERSION\t3\nFILE\tvorher\n").size()));
    EXPECT_EQ(docs[0]->mBlockLength, int(first.size()));
    // Lengths refer to the bytes in the file, where the sharp s takes two, not to the converted
    // name, where it takes one.
    EXPECT_EQ(docs[1]->mBlockLength, int(second.size()));
    // With no further NAME to end it, the last block reaches to the end of the file.
    EXPECT_EQ(docs[3]->mBlockLength, int(fourth.size() + std::string("DISTANCE\t5\n").size()));

    // Names are turned from UTF-8 into a one-byte encoding while parsing.
    EXPECT_EQ(docs[1]->mName, "Gro\xDF" "britannien");
    EXPECT_EQ(docs[1]->mSeitenzahl, 12 << 16 | 4 << 8 | 1); // the low bits from the file name
    EXPECT_EQ(docs[1]->mAtlasCode, 570260);
    EXPECT_EQ(docs[1]->mParams[0], 2.5);
    EXPECT_EQ(docs[1]->mParams[2], -3.0);
    EXPECT_EQ(docs[1]->mRegion[0], 0.0);      // three numbers: ignored
    // A second number of 0 leaves the aspect at -1 instead of dividing by it.
    EXPECT_FLOAT_EQ(docs[1]->mLegendAspect, -1.0f);
    // The SEITE line supplies page, map and letter as 12-3-2, and the file name 570310_020_1 that
    // follows does not override it.
    EXPECT_EQ(docs[2]->mSeitenzahl, 12 << 16 | 3 << 8 | 2);
    EXPECT_EQ(docs[3]->mSeitenzahl, 40 << 16 | 2 << 8 | 2);
    const auto lines = TraceRecorder::texts(TraceLine::Debug);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Anzahl:4"), lines.end());

    // Parsing again replaces the earlier records. Without a FILE line nothing fills the low bits,
    // so only the page remains.
    Parse("NAME\tEuropa\t12\n");
    EXPECT_EQ(mMaps.Documents().at(0)->mSeitenzahl, 12 << 16);
    // A file that cannot be opened also drops the old list, so callers do not go on with outdated
    // records.
    mMaps.ParseFilelist(mTemp.filePath("fehlt.txt").toStdString());
    EXPECT_TRUE(mMaps.Documents().empty());
}

TEST_F(FileList, NamesPageCodesAndDownloads)
{
    // Page, map and letter are packed as page << 16 | map << 8 | letter, with b as 1. A further
    // number after the letter replaces it, as the 7 does in the next line. Fields that are absent
    // stay 0. With the extension left on, the low bits become 25, the distance from a to z, so
    // names should be passed without it.
    EXPECT_EQ(CVelmoraMaps::SeitenzahlAusDateiname("570260_123_4b"), 123 << 16 | 4 << 8 | 1);
    EXPECT_EQ(CVelmoraMaps::SeitenzahlAusDateiname("570260_123_4b_7"), 123 << 16 | 4 << 8 | 7);
    EXPECT_EQ(CVelmoraMaps::SeitenzahlAusDateiname("570260_123_4"), 123 << 16 | 4 << 8);
    EXPECT_EQ(CVelmoraMaps::SeitenzahlAusDateiname("570260_123_4.kmz"), 123 << 16 | 4 << 8 | 25);
    EXPECT_EQ(CVelmoraMaps::SeitenzahlAusDateiname("570260_123"), 123 << 16);
    EXPECT_EQ(CVelmoraMaps::SeitenzahlAusDateiname("570260"), 0);
    // A page number beyond its bits (a list written by a faulty server) gives a code of no
    // use, not an overflow.
    EXPECT_EQ(CVelmoraMaps::SeitenzahlAusDateiname("570310_570310_1"), int(570310u << 16 | 1u << 8));
    // 570265 is counted under 570260, while 570273 and 570310 keep their own number. Download
    // folders are named after this code.
    EXPECT_EQ(CVelmoraMaps::GetFileAtlasCode("570265_1_1"), 570260);
    EXPECT_EQ(CVelmoraMaps::GetFileAtlasCode("570273_1_1"), 570273);
    EXPECT_EQ(CVelmoraMaps::GetFileAtlasCode("570310_1_1"), 570310);

    struct SCase { std::string in, out; };
    // German letters become one byte and the long dash a plain hyphen. Any other multi-byte
    // character here gives a single question mark, whatever its length, and so does a sequence cut
    // off at the end of the text.
    for (const SCase &c : std::vector<SCase>{{"Gro\xC3\x9F" "britannien", "Gro\xDF" "britannien"},
                                             {"\xC3\x84" "gypten \xE2\x80\x93 Nil", "\xC4" "gypten - Nil"},
                                             {"a\xC3\xA9" "b", "a?b"},
                                             {"a\xE2\x82\xAC" "b", "a?b"},
                                             {"ende\xC3", "ende?"},
                                             {"ende\xE2\x80", "ende?"},
                                             {"ende\xE2", "ende?"}}) {
        // An exact-size heap copy, so that a read past the end is seen by the address sanitizer.
        std::vector<char> bytes(c.in.begin(), c.in.end());
        // UnicodeToAnsi gets a bare pointer, so this zero is its only sign of the end. After
        // "ende\xE2" a decoder that skipped two more bytes unchecked would step over it.
        bytes.push_back('\0');
        EXPECT_EQ(CVelmoraMaps::UnicodeToAnsi(bytes.data()), c.out) << c.in;
    }

    CDocumentInfo doc;
    doc.mName = "Karte";
    doc.mFiles = {"570260_123_4b", "../boese", "570310_020_1"};
    std::vector<SDownloadFile> files;
    mMaps.CreateDownloadFilelist(&doc, &files, Maps());
    // "../boese" is left out without stopping the others, so three names give two downloads.
    ASSERT_EQ(files.size(), 2u);
    // The server path starts with a folder for the atlas code. The local path leaves that folder
    // out.
    EXPECT_EQ(files[0].mServerFile, "kmz-570260/570260_123_4b/570260_123_4b.txt");
    EXPECT_EQ(files[0].mLocalFile, "570260_123_4b/570260_123_4b.txt");
    EXPECT_EQ(files[1].mServerFile, "kmz-570310/570310_020_1/570310_020_1.txt");
    SDownloadFile legend;
    // No document is passed here, so the folder comes from what the preceding
    // CreateDownloadFilelist left in mMaps: the last map, 570310_020_1. Calling the two in the
    // other order would give another path.
    mMaps.CreateDownloadInfo(&legend, Maps(), "leg.png");
    EXPECT_EQ(legend.mServerFile, "kmz-570310/570310_020_1/leg.png");

    // Letters, digits, dots, hyphens and underscores pass. Separators, spaces, the empty name and
    // the two dot names do not, which keeps a received name inside its folder.
    for (const char *name : {"570310_012_3b", "a.b-c_d"})
        EXPECT_TRUE(CVelmoraMaps::IsPlainFileName(name)) << name;
    for (const char *name : {"", ".", "..", "../x", "a/b", "a\\b", "a b"})
        EXPECT_FALSE(CVelmoraMaps::IsPlainFileName(name)) << name;
}

TEST_F(FileList, ReceivedListsAreStoredOrReported)
{
    const std::string list = "NAME\tEuropa\t12\nFILE\t570310_012_1\n";
    // The length is given because the header contains zero bytes, at which a plain literal would
    // end. It is eight bytes: IMSG and then the number 7, low byte first. The list follows
    // directly.
    const std::string message = std::string("IMSG\x07\0\0\0", 8) + list;
    struct SCase { std::string data; std::string name; std::string error; bool malformed; int docs; };
    // The order matters: the last case has no usable message and finds one record only because the
    // case before it stored liste.txt.
    const std::vector<SCase> cases = {
        {"IMS", "liste.txt", "Fehler beim empfangen der Dateiliste: liste.txt", false, 0},
        {std::string("IMSG\x01\0\0\0", 8), "liste.txt", "Datei kann nicht empfangen werden: liste.txt", false, 0},
        {std::string("IMSG\x04\0\0\0", 8), "liste.txt", "Lese-Fehler: liste.txt", false, 0},
        {std::string("IMSG\x05\0\0\0", 8), "liste.txt", "Unerwartete Message 5 beim empfangen der Dateiliste.txt", true, 0},
        {message, "../liste.txt", "", false, 0},
        {message, "liste.txt", "", false, 1},
        {"NOMSG!", "liste.txt", "", false, 1}, // not stored; the stored list is read again
    };
    for (const SCase &c : cases) {
        TraceRecorder::clear();
        // Removes what an earlier case may have left, so the check below speaks for this case
        // alone.
        QFile::remove(mTemp.filePath("temp/malmsg.txt"));
        mMaps.SaveFilelist(c.name, ENETDATA_FILELIST, c.data.data(), int(c.data.size()), Maps(), Temp());
        const auto errors = TraceRecorder::texts(TraceLine::Error);
        EXPECT_EQ(errors, c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error}) << c.name;
        EXPECT_EQ(QFile::exists(mTemp.filePath("temp/malmsg.txt")), c.malformed) << c.error;
        EXPECT_EQ(int(mMaps.Documents().size()), c.docs) << c.name << ' ' << c.error;
    }
    // From the maps folder "../liste.txt" would lead here, so this shows that the name was refused
    // and not merely reported.
    EXPECT_FALSE(QFile::exists(mTemp.filePath("liste.txt")));
    QFile stored(mTemp.filePath("maps/liste.txt"));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    // Only the list is stored; the eight header bytes are cut off.
    EXPECT_EQ(stored.readAll().toStdString(), list);
    EXPECT_EQ(mMaps.StoredFilelist(), Maps() + "/liste.txt");
}

} // namespace
