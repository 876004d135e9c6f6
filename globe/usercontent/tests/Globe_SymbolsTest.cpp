// The symbol catalogue (symbol sets and traffic signs) and the editing of placed symbols.
#include "CG3D_SymbolTable.h"
#include "NRavaveTools.h"
#include "SSymbolInitParams.h"
#include "SymbolSheets.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace SymbolSheets;

namespace {
// Rotations of entries are held in radians, so the tests give angles in degrees times this factor.
constexpr double kDegree = M_PI / 180.0;

// gtest builds a new fixture for each test, so each starts with its own temporary directory and an
// empty table. Sets read one after another within a test pile up in the same mTable. Nothing here
// sets up a GL context.
class Symbols : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mDir.isValid());
        // The sheet sizes matter to the results: texture rectangles are pixel positions divided by
        // 980 and 990, and the width tells this sheet from the 100 pixel one when a texture index
        // is repeated.
        WriteSheet(mDir.path() + "/icons.png", 980, 990, Qt::red);
        WriteSheet(mDir.path() + "/other.png", 100, 100, Qt::blue);
    }
    // Writes a set file and reads it into the table.
    bool ReadSet(const char *name, const std::string &text)
    {
        WriteText(mDir.path() + "/" + name, text);
        return mTable.ReadSymbolSet(Path(mDir.path(), name).c_str());
    }
    // The map runs by rising id, so the list comes out sorted whatever the order of the lines or
    // sets that were read.
    std::vector<unsigned> Ids() const
    {
        std::vector<unsigned> ids;
        for (const auto &entry : mTable.mSymbolMap)
            ids.push_back(entry.first);
        return ids;
    }
    // Puts an entry straight into the list and so goes round AddSymbolEntry: no selection is made,
    // mLastEntryNr stays as it was and mSymbol is not looked up. The returned reference survives
    // further additions because the list holds pointers, but it ends with the deletion of the
    // entry.
    CG3D_SymbolEntry &Placed(unsigned nr, unsigned flags)
    {
        auto entry = std::make_unique<CG3D_SymbolEntry>();
        entry->mNr = nr;
        entry->mFlags = flags;
        mTable.mSymbolList.push_back(std::move(entry));
        return *mTable.mSymbolList.back();
    }

    QTemporaryDir mDir;
    CG3D_SymbolTable mTable;
};

// Fields after SYMBOL are the texture index, the link type, the rectangle in pixels as left, top,
// right, bottom, and the two names in the order of mNames. The tests count on the first line
// becoming "Bild" and the second "Karte".
const std::string kIcons = "TEXTURE\t1\ticons.png\n"
                           "SYMBOL\t1\t1\t75,90,150,180\tBild\tPicture\n"
                           "SYMBOL\t1\t2\t0,0,75,90\tKarte\tMap\n";
} // namespace

TEST_F(Symbols, SetWithoutStartIdCountsFrom2000)
{
    ASSERT_TRUE(ReadSet("a.tabsv", kIcons));
    EXPECT_EQ(Ids(), (std::vector<unsigned>{2000, 2001}));
    const CG3D_Symbol &picture = *mTable.FindSymbol(2000);
    EXPECT_EQ(picture.mNames[0], "Bild");
    EXPECT_EQ(picture.mNames[1], "Picture");
    EXPECT_EQ(picture.mType, ESYMBOLTYPE_DEFAULT);
    EXPECT_EQ(picture.mLinkType, 1);
    EXPECT_EQ(mTable.FindSymbol(2001)->mLinkType, 2);
    EXPECT_EQ(picture.mIconScale, 1.0f);
    EXPECT_EQ(picture.mBaseScale, 1.0f);
    EXPECT_EQ(picture.mTexture, mTable.FindTexture(1));
    // Texture coordinates are fractions of the whole sheet: the left edge at pixel 75 of 980, the
    // upper edge at pixel 90 of 990.
    EXPECT_EQ(picture.mTexRect, CRectT<float>(75.0f / 980.0f, 90.0f / 990.0f, 150.0f / 980.0f, 180.0f / 990.0f));
    EXPECT_EQ(picture.mRect.right, 150);

    // A second set with the same ids keeps the first symbols.
    ASSERT_TRUE(ReadSet("b.tabsv", "TEXTURE\t2\tother.png\nSYMBOL\t2\t0\t0,0,10,10\tAnders\tOther\n"));
    // Numbering starts again at 2000 for a set without STARTID instead of going on at 2002.
    // "Anders" therefore meets the taken id 2000 and is dropped.
    EXPECT_EQ(Ids(), (std::vector<unsigned>{2000, 2001}));
    EXPECT_EQ(mTable.FindSymbol(2000)->mNames[0], "Bild");
}

// Each case puts a doubtful line near a good one and reads from the resulting ids whether the
// doubtful line consumed a number.
TEST_F(Symbols, SetLinesThatUseUpIdsOrNot)
{
    struct Case {
        const char *name;
        std::string lines;
        std::vector<unsigned> ids;
    };
    const std::string texture = "TEXTURE\t1\ticons.png\n";
    const std::string symbol = "SYMBOL\t1\t1\t0,0,10,10\tA\tA\n";
    // The lists hold only the ids that ended up in the catalogue, so a lone 2001 means the bad
    // line took 2000 and left it empty. A SYMBOL line with fewer than six fields, keyword
    // included, takes no id, while one with all fields but an unknown texture or a wrong count of
    // numbers does. A last line without a line end adds no symbol.
    const Case cases[] = {
        {"five fields use no id", "SYMBOL\t1\t1\t0,0,10,10\tA\n" + symbol, {2000}},
        {"unknown texture uses an id", "SYMBOL\t9\t1\t0,0,10,10\tA\tA\n" + symbol, {2001}},
        {"three numbers use an id", "SYMBOL\t1\t1\t0,0,10\tA\tA\n" + symbol, {2001}},
        {"five numbers use an id", "SYMBOL\t1\t1\t0,0,10,10,10\tA\tA\n" + symbol, {2001}},
        {"start id", "STARTID\t3000\n" + symbol + symbol, {3000, 3001}},
        {"start id without value", "STARTID\n" + symbol, {2000}},
        {"other keywords and case", "symbol\t1\t1\t0,0,10,10\tA\tA\n# x\n\n" + symbol, {2000}},
        {"CR LF lines", "STARTID\t5\r\nSYMBOL\t1\t1\t0,0,10,10\tA\tA\r\n", {5}},
        {"last line without end", symbol + "SYMBOL\t1\t1\t0,0,10,10\tB\tB", {2000}},
    };
    for (const Case &c : cases) {
        // A table of its own for each case, as symbols left from the case before would hold on to
        // their ids. Reading still answers true when single lines are unusable.
        CG3D_SymbolTable table;
        WriteText(mDir.path() + "/c.tabsv", texture + c.lines);
        ASSERT_TRUE(table.ReadSymbolSet(Path(mDir.path(), "c.tabsv").c_str())) << c.name;
        std::vector<unsigned> ids;
        for (const auto &entry : table.mSymbolMap)
            ids.push_back(entry.first);
        EXPECT_EQ(ids, c.ids) << c.name;
    }
}

// The second set starts at 2001, which "Karte" already holds. "Neu" is discarded but the counter
// still moves on, so "Drei" gets 2002 and not 2001.
TEST_F(Symbols, ExistingIdStillUsesOneUp)
{
    ASSERT_TRUE(ReadSet("a.tabsv", kIcons));
    ASSERT_TRUE(ReadSet("b.tabsv", "TEXTURE\t1\tother.png\nSTARTID\t2001\n"
                                   "SYMBOL\t1\t1\t0,0,10,10\tNeu\tNew\nSYMBOL\t1\t1\t0,0,10,10\tDrei\tThree\n"));
    EXPECT_EQ(Ids(), (std::vector<unsigned>{2000, 2001, 2002}));
    EXPECT_EQ(mTable.FindSymbol(2001)->mNames[0], "Karte");
    EXPECT_EQ(mTable.FindSymbol(2002)->mNames[0], "Drei");
    // The repeated texture index kept its first picture.
    EXPECT_EQ(mTable.FindTexture(1)->mTex.mWidth, 980);
    // The rectangle of the second set is measured against the kept 980 pixel sheet. Had other.png
    // replaced it, the value would be 10 / 100.
    EXPECT_EQ(mTable.FindSymbol(2002)->mTexRect.right, 10.0f / 980.0f);
}

TEST_F(Symbols, IconScaleAndTypeApplyToTheFollowingSymbols)
{
    ASSERT_TRUE(ReadSet("a.tabsv", "TEXTURE\t1\ticons.png\nSYMBOL\t1\t1\t0,0,10,10\tA\tA\n"
                                   "ICONSCALE\t2.5\nSYMBOLTYPE\t1\nSYMBOL\t1\t1\t0,0,10,10\tB\tB\n"
                                   "ICONSCALE\nSYMBOLTYPE\nSYMBOL\t1\t1\t0,0,10,10\tC\tC\n"));
    EXPECT_EQ(mTable.FindSymbol(2000)->mIconScale, 1.0f);
    EXPECT_EQ(mTable.FindSymbol(2000)->mType, ESYMBOLTYPE_DEFAULT);
    // Symbol 2002 follows an ICONSCALE and a SYMBOLTYPE line without a value. Such lines leave the
    // last setting in force, so it is given the same 2.5 and type 1 as 2001.
    for (unsigned id : {2001u, 2002u}) {
        EXPECT_EQ(mTable.FindSymbol(id)->mIconScale, 2.5f) << id;
        EXPECT_EQ(mTable.FindSymbol(id)->mType, ESYMBOLTYPE_MATERIAL) << id;
        // ICONSCALE reaches mIconScale alone; the base scale stays at 1.
        EXPECT_EQ(mTable.FindSymbol(id)->mBaseScale, 1.0f) << id;
    }
}

TEST_F(Symbols, MissingFileLeavesTheCatalogue)
{
    ASSERT_TRUE(ReadSet("a.tabsv", kIcons));
    EXPECT_FALSE(mTable.ReadSymbolSet(Path(mDir.path(), "missing.tabsv").c_str()));
    EXPECT_FALSE(mTable.ReadSymbolSet(nullptr));
    EXPECT_EQ(Ids(), (std::vector<unsigned>{2000, 2001}));
    // A picture that cannot be read adds no record.
    ASSERT_TRUE(ReadSet("b.tabsv", "TEXTURE\t7\tmissing.png\nTEXTURE\t8\n"));
    EXPECT_EQ(mTable.FindTexture(7), nullptr);
    // The one record is index 1 from the first set: neither the unreadable picture at 7 nor the
    // line at 8, which names no file, left anything behind. The set as a whole still counted as
    // read.
    EXPECT_EQ(mTable.mTextureMap.size(), 1u);
}

// The first set gives A id 10, B id 11 and C id 12, with B alone of type 2. The second adds D as
// id 5, so the order of reading differs from the order of ids.
TEST_F(Symbols, EnumerationWalksOneTypeByRisingId)
{
    ASSERT_TRUE(ReadSet("a.tabsv", "TEXTURE\t1\ticons.png\nSTARTID\t10\nSYMBOLTYPE\t1\n"
                                   "SYMBOL\t1\t1\t0,0,1,1\tA\tA\nSYMBOLTYPE\t2\nSYMBOL\t1\t1\t0,0,1,1\tB\tB\n"
                                   "SYMBOLTYPE\t1\nSYMBOL\t1\t1\t0,0,1,1\tC\tC\n"));
    ASSERT_TRUE(ReadSet("b.tabsv", "TEXTURE\t1\ticons.png\nSYMBOLTYPE\t1\nSTARTID\t5\nSYMBOL\t1\t1\t0,0,1,1\tD\tD\n"));
    EXPECT_EQ(mTable.GetStockSymbolCount(ESYMBOLTYPE_MATERIAL), 3u);
    EXPECT_EQ(mTable.GetStockSymbolCount(ESYMBOLTYPE_3D), 1u);
    EXPECT_EQ(mTable.GetStockSymbolCount(ESYMBOLTYPE_TRAFFIC_SIGN), 0u);

    std::vector<std::string> names;
    CG3D_Symbol out;
    for (bool more = mTable.GetFirstStockSymbol(ESYMBOLTYPE_MATERIAL, &out); more;
         more = mTable.GetNextStockSymbol(ESYMBOLTYPE_MATERIAL, &out))
        names.push_back(out.mNames[0]);
    // D was read last but has the lowest id, and B is passed over because its type differs.
    EXPECT_EQ(names, (std::vector<std::string>{"D", "A", "C"}));
    // The call that ended the loop returned false and left out as it was, still holding C.
    EXPECT_EQ(out.mNames[0], "C");
    EXPECT_FALSE(mTable.GetNextStockSymbol(ESYMBOLTYPE_MATERIAL, &out));
    EXPECT_EQ(out.mId, 12u);

    ASSERT_TRUE(mTable.GetFirstStockSymbol(ESYMBOLTYPE_3D, &out));
    EXPECT_EQ(out.mId, 11u);
    EXPECT_FALSE(mTable.GetFirstStockSymbol(ESYMBOLTYPE_TRAFFIC_SIGN, &out));
    // A first call that finds nothing of the type also leaves the caller's symbol alone, here the
    // one with id 11.
    EXPECT_EQ(out.mId, 11u);
}

TEST_F(Symbols, TrafficSignsFromTheTwoSheets)
{
    WriteSigns(mDir.path(), 143);
    mTable.InitTrafficSigns(Path(mDir.path(), "signs1.png").c_str(), Path(mDir.path(), "signs2.png").c_str(),
                            Path(mDir.path(), "signs.txt").c_str());
    ASSERT_EQ(mTable.GetStockSymbolCount(ESYMBOLTYPE_TRAFFIC_SIGN), 143u);
    EXPECT_EQ(mTable.mSymbolMap.begin()->first, 1000u);
    EXPECT_EQ(mTable.mSymbolMap.rbegin()->first, 1142u);
    // Samples the first, middle and last row and column of a grid of 9 rows by 13 columns with
    // cells of 75 x 90 pixels. For r = 8 and c = 12 the id is 1000 + 104 + 12 = 1116, the
    // rectangle runs from (900, 720) to (975, 810) and the name is "Zeichen 117".
    for (int r = 0; r < 9; r += 4) {
        for (int c = 0; c < 13; c += 6) {
            const CG3D_Symbol &sign = *mTable.FindSymbol(1000 + unsigned(13 * r + c));
            EXPECT_EQ(sign.mRect.left, 75 * c);
            EXPECT_EQ(sign.mRect.top, 90 * r);
            EXPECT_EQ(sign.mRect.right, 75 * (c + 1));
            EXPECT_EQ(sign.mRect.bottom, 90 * (r + 1));
            EXPECT_EQ(sign.mNames[1], "Sign");
            EXPECT_EQ(sign.mNames[0], "Zeichen " + std::to_string(13 * r + c + 1));
            EXPECT_EQ(sign.mType, ESYMBOLTYPE_TRAFFIC_SIGN);
        }
    }
    // The grid uses up 13 * 9 = 117 ids, so 1117 is the first sign after it. It sits at the left
    // edge just below the grid, at 9 * 90 = 810.
    const CG3D_Symbol &first = *mTable.FindSymbol(1117);
    EXPECT_EQ(first.mNames[0], "Zeichen 118");
    EXPECT_EQ(first.mNames[1], "Sign");
    EXPECT_EQ(first.mLinkType, 0);
    EXPECT_EQ(first.mTexRect, CRectT<float>(0.0f, 810.0f / 990.0f, 75.0f / 980.0f, 900.0f / 990.0f));
    const CG3D_Symbol &onSecond = *mTable.FindSymbol(1135);
    // On the second sheet the cells no longer have the 75 pixel width: this one covers 69 of 707
    // pixels and the full height of the picture.
    EXPECT_EQ(onSecond.mTexRect, CRectT<float>(0.0f, 0.0f, 69.0f / 707.0f, 1.0f));
    EXPECT_NE(onSecond.mTexture, first.mTexture);
    EXPECT_EQ(mTable.FindSymbol(1142)->mRect.right, 707);

    // The kept picture has red and blue swapped: the bytes of a 32-bit ARGB picture.
    std::unique_ptr<CDataRect> data(mTable.FindSymbol(1001)->GetSymbolData());
    ASSERT_TRUE(data);
    ASSERT_EQ(data->mWidth, 75);
    ASSERT_EQ(data->mHeight, 90);
    ASSERT_EQ(data->mBits, 32u);
    // QImage only wraps this memory and does not copy it, so the pixels have to be read before
    // DeleteData. The picture is released by that call, separately from the CDataRect itself,
    // which the unique_ptr deletes.
    const QImage picture(data->mData, 75, 90, QImage::Format_ARGB32);
    for (const QPoint p : {QPoint(0, 0), QPoint(74, 89), QPoint(37, 45)})
        EXPECT_EQ(QColor(picture.pixel(p)), SignColour(1001)) << p.x() << "," << p.y();
    data->DeleteData();
}

TEST_F(Symbols, ShortNameFileAndMissingSheet)
{
    WriteSigns(mDir.path(), 100);
    mTable.InitTrafficSigns(Path(mDir.path(), "signs1.png").c_str(), Path(mDir.path(), "signs2.png").c_str(),
                            Path(mDir.path(), "signs.txt").c_str());
    EXPECT_EQ(mTable.FindSymbol(1099)->mNames[0], "Zeichen 100");
    // The names run out after 100 signs, the last being 1099. The signs behind that are still
    // created, with an empty name.
    for (unsigned id : {1100u, 1117u, 1142u})
        EXPECT_EQ(mTable.FindSymbol(id)->mNames[0], "") << id;

    // Both sheets are needed: if either cannot be read, the signs of the other one are not added
    // either. The path none.png stands in for the sheet under test, while the other path stays
    // valid.
    for (const char *missing : {"signs1.png", "signs2.png"}) {
        CG3D_SymbolTable table;
        const std::string one = Path(mDir.path(), std::string(missing) == "signs1.png" ? "none.png" : "signs1.png");
        const std::string two = Path(mDir.path(), std::string(missing) == "signs2.png" ? "none.png" : "signs2.png");
        table.InitTrafficSigns(one.c_str(), two.c_str(), Path(mDir.path(), "signs.txt").c_str());
        EXPECT_TRUE(table.mSymbolMap.empty()) << missing;
    }
}

TEST_F(Symbols, PlacingByType)
{
    ASSERT_TRUE(ReadSet("a.tabsv", kIcons));
    struct Case {
        ESymbolType type;
        double distance;
        bool detail;
        double scale;
        bool is3d;
    };
    // The type given to AddSymbolEntry decides the scale and the 3D flag, not the type in the
    // catalogue, since symbol 2000 is a default one throughout. For a traffic sign the detail
    // argument also counts: 0.1 with it and 3.0 without at the same distance. A type outside the
    // known ones is placed like the default.
    const Case cases[] = {
        {ESYMBOLTYPE_TRAFFIC_SIGN, 200, true, 0.1, true},  {ESYMBOLTYPE_TRAFFIC_SIGN, 200, false, 3.0, true},
        {ESYMBOLTYPE_3D, 200, true, 12.0, true},            {ESYMBOLTYPE_MATERIAL, 200, true, 0.75, false},
        {ESYMBOLTYPE_DEFAULT, 200, true, 1.0, false},       {ESymbolType(9), 200, true, 1.0, false},
    };
    unsigned nr = 0;
    for (const Case &c : cases) {
        ASSERT_TRUE(mTable.AddSymbolEntry(2000, c.type, CVector3<double>(10, 50, 25), c.distance, c.detail));
        const CG3D_SymbolEntry &e = *mTable.GetLastEntry();
        EXPECT_NEAR(e.mScale, c.scale, 1e-6) << c.type;
        EXPECT_EQ((e.mFlags & CG3D_SymbolEntry::FLAG_3D) != 0, c.is3d) << c.type;
        EXPECT_EQ(e.mNr, ++nr);
        EXPECT_EQ(e.mSymbol, mTable.FindSymbol(2000));
        EXPECT_EQ(e.mPos.x, 10.0);
        // With both limits at 0 the entry is visible only at distance 0 until they are changed.
        EXPECT_EQ(e.mMinDist, 0.0f);
        EXPECT_EQ(e.mMaxDist, 0.0f);
        EXPECT_EQ(mTable.mSelectedSymbol, &e);
        // Placing moves the selection to the new entry, so the mark has to be taken off the one
        // placed before. Exactly one entry may carry it after each round.
        for (const auto &other : mTable.mSymbolList)
            EXPECT_EQ((other->mFlags & CG3D_SymbolEntry::FLAG_SELECTED) != 0, other.get() == &e);
    }
    // An id missing from the catalogue adds no entry and uses up no entry number, and the
    // selection stays on the last one placed.
    EXPECT_FALSE(mTable.AddSymbolEntry(4711, ESYMBOLTYPE_DEFAULT, CVector3<double>(), 0, false));
    EXPECT_EQ(mTable.mSymbolList.size(), std::size(cases));
    EXPECT_EQ(mTable.mLastEntryNr, int(std::size(cases)));
    EXPECT_EQ(mTable.GetSelectedSymbolName(), "Bild");
}

TEST_F(Symbols, EditingTheSelection)
{
    CG3D_SymbolEntry &flat = Placed(1, CG3D_SymbolEntry::FLAG_VERTS);
    mTable.mSelectedSymbol = &flat;

    // Rotations are wrapped into one turn: 358 + 4.5 = 362.5 becomes 2.5 degrees, and 2.5 - 5 =
    // -2.5 becomes 357.5.
    flat.mRotation = 358.0 * kDegree;
    EXPECT_TRUE(mTable.RotateSelectedSymbol(float(4.5 * kDegree)));
    EXPECT_NEAR(flat.mRotation, 2.5 * kDegree, 1e-6);
    // FLAG_VERTS marks the cached corners as valid. An edit that changes the shape or place of a
    // flat symbol must clear it, or the next drawing would go on using the old corners.
    EXPECT_FALSE(flat.mFlags & CG3D_SymbolEntry::FLAG_VERTS);
    mTable.RotateSelectedSymbol(float(-5 * kDegree));
    EXPECT_NEAR(flat.mRotation, 357.5 * kDegree, 1e-6);

    struct Case {
        unsigned flags;
        double from;
        float factor;
        double to;
    };
    // Upright symbols are held within 0.2 and 5.0: 4.8 * 1.1 = 5.28 stops at 5.0, and 0.21 / 1.1 =
    // 0.1909 is raised to 0.2. Flat ones, with FLAG_3D, take the same products unlimited.
    const Case cases[] = {{0, 4.8, 1.1f, 5.0},
                          {CG3D_SymbolEntry::FLAG_3D, 4.8, 1.1f, 5.28},
                          {0, 0.21, float(1.0 / 1.1), 0.2},
                          {CG3D_SymbolEntry::FLAG_3D, 0.21, float(1.0 / 1.1), 0.190909},
                          {0, 1.0, 1.1f, 1.1}};
    for (const Case &c : cases) {
        flat.mFlags = c.flags | CG3D_SymbolEntry::FLAG_VERTS;
        flat.mScale = c.from;
        EXPECT_TRUE(mTable.ScaleSelectedSymbol(c.factor));
        EXPECT_NEAR(flat.mScale, c.to, 1e-6) << c.from << " x " << c.factor;
        EXPECT_FALSE(flat.mFlags & CG3D_SymbolEntry::FLAG_VERTS);
    }

    flat.mFlags |= CG3D_SymbolEntry::FLAG_VERTS;
    mTable.SetSelectedSymbolHeight(1234.9);
    // The height is cut to a whole number before it is converted, so 1234.9 counts as 1234. The
    // converted value is then added to 25.
    EXPECT_DOUBLE_EQ(flat.mPos.z, NRavaveTools::HeightToModelspace(1234.0) + 25.0);
    EXPECT_NEAR(flat.mPos.z, 1234.0 / 254900.0 + 25.0, 1e-12);
    EXPECT_FALSE(flat.mFlags & CG3D_SymbolEntry::FLAG_VERTS);

    flat.mFlags |= CG3D_SymbolEntry::FLAG_VERTS;
    EXPECT_TRUE(mTable.MoveSelectedSymbol(190.0, -1.5, 7.0));
    // The longitude is stored as given; 190 is not turned into -170.
    EXPECT_EQ(flat.mPos.x, 190.0);
    EXPECT_EQ(flat.mPos.y, -1.5);
    EXPECT_FALSE(flat.mFlags & CG3D_SymbolEntry::FLAG_VERTS);

    // Without a selection rotating and scaling answer true and change nothing.
    EXPECT_EQ(mTable.UnselectSymbol(), &flat);
    EXPECT_EQ(mTable.UnselectSymbol(), nullptr);
    const double scale = flat.mScale, rotation = flat.mRotation;
    EXPECT_TRUE(mTable.RotateSelectedSymbol(1.0f));
    EXPECT_TRUE(mTable.ScaleSelectedSymbol(2.0f));
    // Moving differs from rotating and scaling here: it reports false when nothing is selected.
    EXPECT_FALSE(mTable.MoveSelectedSymbol(1, 1, 0));
    mTable.SetSelectedSymbolHeight(500);
    EXPECT_EQ(flat.mScale, scale);
    EXPECT_EQ(flat.mRotation, rotation);
    EXPECT_EQ(flat.mPos.x, 190.0);
    EXPECT_EQ(mTable.GetSelectedSymbolName(), "");
}

TEST_F(Symbols, DeletingEntries)
{
    // An added entry goes alone; the last remaining one becomes the selection.
    Placed(1, 0);
    CG3D_SymbolEntry &second = Placed(2, CG3D_SymbolEntry::FLAG_SELECTED);
    Placed(3, 0);
    mTable.mSelectedSymbol = &second;
    mTable.mClickedSymbol = &second;
    // True means that an entry is left to take over the selection. Entry 3 gets both the pointer
    // and the flag, and mClickedSymbol is emptied because it pointed to the deleted entry.
    EXPECT_TRUE(mTable.DeleteSelectedSymbol());
    ASSERT_EQ(mTable.mSymbolList.size(), 2u);
    EXPECT_EQ(mTable.mSelectedSymbol->mNr, 3u);
    EXPECT_TRUE(mTable.mSelectedSymbol->mFlags & CG3D_SymbolEntry::FLAG_SELECTED);
    EXPECT_EQ(mTable.mClickedSymbol, nullptr);

    // Deleting a selected scene entry takes only that entry, not the other scene entries.
    mTable.ClearEntryList();
    // Scene entries all carry number 0, so the number cannot tell them apart. The deletion has to
    // go by the selected entry itself.
    const unsigned scene = CG3D_SymbolEntry::FLAG_SZENE;
    Placed(0, scene);
    CG3D_SymbolEntry &middle = Placed(0, scene);
    Placed(0, scene);
    Placed(4, 0);
    mTable.mSelectedSymbol = &middle;
    EXPECT_TRUE(mTable.DeleteSelectedSymbol());
    EXPECT_EQ(mTable.mSymbolList.size(), 3u);
    EXPECT_EQ(mTable.mSelectedSymbol->mNr, 4u);

    // Switching the scene off removes exactly the scene entries.
    mTable.mClickedSymbol = mTable.mSymbolList[0].get();
    mTable.mSelectedSymbol = mTable.mSymbolList[1].get();
    mTable.DeleteSzeneSymbols();
    ASSERT_EQ(mTable.mSymbolList.size(), 1u);
    EXPECT_EQ(mTable.mSymbolList[0]->mNr, 4u);
    EXPECT_EQ(mTable.mClickedSymbol, nullptr);
    EXPECT_EQ(mTable.mSelectedSymbol, nullptr);

    // The only entry: false and no selection.
    mTable.mSelectedSymbol = mTable.mSymbolList[0].get();
    // False here means that the list has become empty, although the entry was deleted. The call
    // after it, with no selection at all, gives the same answer.
    EXPECT_FALSE(mTable.DeleteSelectedSymbol());
    EXPECT_TRUE(mTable.mSymbolList.empty());
    EXPECT_EQ(mTable.mSelectedSymbol, nullptr);
    EXPECT_FALSE(mTable.DeleteSelectedSymbol());

    // Clearing keeps the counter.
    mTable.mLastEntryNr = 7;
    Placed(7, 0);
    mTable.ClearEntryList();
    // Since the counter outlives the list, numbers given out before clearing are not handed out
    // again.
    EXPECT_EQ(mTable.mLastEntryNr, 7);
    EXPECT_EQ(mTable.GetLastEntry(), nullptr);
}

TEST_F(Symbols, EntryFromSceneValues)
{
    SSymbolInitParams params;
    params.mId = 3001;
    params.mPosition.Set(8.5, 47.4, 25.0);
    params.mScale = 2.0;
    params.mRotation = 0.5;
    params.mLimit[0] = 10.0f;
    params.mLimit[1] = 500.0f;
    params.mLink = "https://example.org";
    params.mTitel = "Burg";
    params.mText = "72,105";
    params.mMode3d = true;
    const CG3D_SymbolEntry e(params);
    EXPECT_EQ(e.mNr, 0u);
    EXPECT_EQ(e.mId, 3001u);
    // The constructor takes over the id only. The link to the catalogue is made later by
    // TestSymbol, which needs the table.
    EXPECT_EQ(e.mSymbol, nullptr);
    // Only the 3D flag comes from the parameters; the scene and selection flags are not set by the
    // constructor.
    EXPECT_EQ(e.mFlags, unsigned(CG3D_SymbolEntry::FLAG_3D));
    EXPECT_EQ(e.mPos.y, 47.4);
    EXPECT_EQ(e.mScale, 2.0);
    EXPECT_EQ(e.mRotation, 0.5);
    EXPECT_EQ(e.mMinDist, 10.0f);
    EXPECT_EQ(e.mMaxDist, 500.0f);
    EXPECT_EQ(e.mLink, "https://example.org");
    EXPECT_EQ(e.mTitel, "Burg");
    EXPECT_EQ(e.mText, "72,105");
    // The lower limit belongs to the visible range, so 10 is enough, while 500.5 lies beyond the
    // upper one. Visible2D refuses the same distance because the entry is a flat one.
    EXPECT_TRUE(e.Visible3D(10.0f));
    EXPECT_FALSE(e.Visible2D(10.0f));
    EXPECT_FALSE(e.Visible3D(500.5f));

    // An entry whose id is not in the catalogue stays unresolved.
    CG3D_SymbolEntry unknown(params);
    EXPECT_FALSE(mTable.TestSymbol(unknown));
    ASSERT_TRUE(ReadSet("a.tabsv", "TEXTURE\t1\ticons.png\nSTARTID\t3001\nSYMBOL\t1\t0\t0,0,5,5\tBurg\tCastle\n"));
    // A failed lookup is not final: once a set supplies id 3001, the same entry resolves and
    // receives its symbol.
    EXPECT_TRUE(mTable.TestSymbol(unknown));
    EXPECT_EQ(unknown.mSymbol, mTable.FindSymbol(3001));
}

TEST(SymbolGeometry, CorrectRectAndSpherePatch)
{
    CVector2<double> corners[4] = {{1.0, 0.0}, {0.8, 0.0}, {1.0, 0.1}, {0.8, 0.1}};
    // The width is divided by the second argument about the middle, and y is left alone. From 1.0
    // to 0.8 is 0.2 around 0.9; divided by 0.5 it becomes 0.4, hence 1.1 and 0.7.
    CG3D_SymbolEntry::CorrectRect(corners, 0.5);
    EXPECT_NEAR(corners[0].x, 1.1, 1e-12);
    EXPECT_NEAR(corners[1].x, 0.7, 1e-12);
    EXPECT_NEAR(corners[2].y, 0.1, 1e-12);

    // Each point is an angle around the y axis and a height angle above the equator, both in
    // radians. Angle 0 lies on +x, a quarter turn on +z, and the pole on +y, all at radius 25.
    const CVector2<double> at[4] = {{0.0, 0.0}, {M_PI / 2, 0.0}, {0.0, M_PI / 2}, {M_PI, 0.0}};
    CVector3<double> out[4];
    CG3D_SymbolEntry::CalcSpherePatch(at, out, 25.0f);
    EXPECT_NEAR(out[0].x, 25.0, 1e-5);
    EXPECT_NEAR(out[1].z, 25.0, 1e-5);
    // The tight tolerance fits y alone, which keeps double precision; x and z pass through float
    // and are allowed 1e-5.
    EXPECT_NEAR(out[2].y, 25.0, 1e-12);
    EXPECT_NEAR(out[3].x, -25.0, 1e-5);
    // x and z keep single precision.
    EXPECT_EQ(out[1].x, double(float(out[1].x)));
}
