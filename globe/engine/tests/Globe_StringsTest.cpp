// String lists without drawing: the list file, the choice of visible labels, stretching,
// switching, lookups and the user's own texts.
#include "StringListFixture.h"
#include "TraceRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// Exercises string lists on binary files that the tests build themselves: RecordFields describes a
// label, Record turns it into bytes for a given version, and WriteFile adds the header and can cut
// the result short. The lists then load these files or receive texts through AddElem, and the
// tests read state bits, character places and traced messages. A list has to pass through
// StringListFixture::SetUp before it accepts work, which also goes for the extra lists some tests
// create. TraceRecorder is shared, so it is cleared before a step whose messages are checked.
class StringList : public ::testing::Test, public StringListFixture
{
protected:
    void SetUp() override
    {
        TraceRecorder::clear();
        // The qualified name is needed: SetUp() declared in this class hides the fixture's
        // overload that takes a list.
        StringListFixture::SetUp(list);
    }

    // Holds the messages since the last TraceRecorder::clear, in the order they were traced.
    std::vector<std::string> Errors() const { return TraceRecorder::texts(TraceLine::Error); }

    // Three labels from a version-259 file: "Nord" (category 1), "Fluss" (category 7,
    // tableau 2, which is not loaded) and "See" (category 9, sea floor).
    void LoadThree()
    {
        RecordFields nord, fluss, see;
        nord.text = "Nord";
        nord.category = 1;
        nord.stretchMode = 2;
        fluss.text = "Fluss";
        // The label is loaded all the same but has no font, which lets the tests see how the
        // switches treat such a label.
        fluss.tableau = 2;
        see.text = "See";
        see.category = 9;
        see.flags = 0x2000;
        const std::string file = WriteFile("three.lst", 259, 3, {Record(259, nord), Record(259, fluss), Record(259, see)});
        ASSERT_TRUE(list.Load(file.c_str(), &tableaux, 3000 / 1.2));
        ASSERT_EQ(list.Size(), 3);
    }

    CGL_StringList list;
};

} // namespace

// The result of Load tells only whether the file could be opened. A wrong version gives true, an
// empty list and one traced error; a missing file gives false.
TEST_F(StringList, FileVersionsAndMissingFiles)
{
    RecordFields r;
    for (int version : {256, 260}) {
        TraceRecorder::clear();
        // Only the version in the header is wrong. The record keeps the 259 layout, so the refusal
        // cannot come from a damaged record.
        const std::string file = WriteFile("v.lst", version, 1, {Record(259, r)});
        EXPECT_TRUE(list.Load(file.c_str(), &tableaux, 3000));
        EXPECT_EQ(list.Size(), 0);
        EXPECT_EQ(Errors(), std::vector<std::string>{"Falsche Datei-Version, ist: " + std::to_string(version) + " soll 259"});
    }
    EXPECT_FALSE(list.Load(dir.filePath("missing.lst").toStdString().c_str(), &tableaux, 3000));

    // Any magic; version 258 has no second size and no own colour.
    r.flags = 0x10000;
    std::string file = WriteFile("v258.lst", 258, 1, {Record(258, r)});
    QFile f(QString::fromStdString(file));
    // ReadWrite keeps the existing content, so the write replaces just the first four bytes at
    // position 0.
    f.open(QIODevice::ReadWrite);
    f.write("XXXX", 4);
    f.close();
    // The loop above left error messages behind, which would spoil the check for an empty error
    // list at the end.
    TraceRecorder::clear();
    EXPECT_TRUE(list.Load(file.c_str(), &tableaux, 3000));
    ASSERT_EQ(list.Size(), 1);
    EXPECT_EQ(list.At(0)->mSize2, 0.0);
    // The record has flag 0x10000 set, yet the colour component stays at 1.0, because a 258 record
    // brings no colour to read.
    EXPECT_EQ(list.At(0)->mColor[0], 1.0);
    EXPECT_EQ(list.At(0)->GetString(), "Ort");
    // Freshly loaded labels are switched off and carry their tableau and size.
    EXPECT_EQ(list.At(0)->mState & CGL_TextString::kOn, 0u);
    EXPECT_EQ(list.At(0)->mTableau, &tableau);
    EXPECT_FLOAT_EQ(float(list.At(0)->mRealSize), 0.02f);
    EXPECT_TRUE(Errors().empty());
}

// Load reads record by record and stops at the first incomplete one. What was complete stays in
// the list, the result is still true, and the damage shows only in a single traced error.
TEST_F(StringList, DamagedFilesKeepTheLabelsBeforeTheDamage)
{
    RecordFields a, b;
    a.text = "Erste";
    b.text = "Zweite";
    const std::vector<unsigned char> first = Record(259, a), second = Record(259, b);
    // The header takes 12 bytes. A length of whole - 5 ends within the second record's characters,
    // while 12 + first.size() + 10 leaves just ten bytes of that record.
    const int whole = 12 + int(first.size() + second.size());
    // count is the number written to the header, length is where the file is cut off, and labels
    // is how many must survive.
    struct Case {
        const char *what;
        int32_t count;
        int length;
        int labels;
    } cases[] = {
        {"count beyond the records", 5, whole, 2},
        {"second record's characters cut", 2, whole - 5, 1},
        {"second record's fixed part cut", 2, 12 + int(first.size()) + 10, 1},
        {"negative count", -1, whole, 0},
        {"header cut", 1, 8, 0},
    };
    for (const Case &c : cases) {
        TraceRecorder::clear();
        // A new list per case, since Load adds to what is there and labels would otherwise pile
        // up.
        CGL_StringList damaged;
        StringListFixture::SetUp(damaged);
        const std::string file = WriteFile("damaged.lst", 259, c.count, {first, second}, c.length);
        EXPECT_TRUE(damaged.Load(file.c_str(), &tableaux, 3000)) << c.what;
        EXPECT_EQ(damaged.Size(), c.labels) << c.what;
        EXPECT_EQ(Errors(), std::vector<std::string>{"Die Beschriftungsdatei ist beschädigt: " + file}) << c.what;
        // With a negative count or a cut header the list is empty, and there is no first label to
        // look at.
        if (c.labels > 0) {
            EXPECT_EQ(damaged.At(0)->GetString(), "Erste") << c.what;
        }
    }
}

TEST_F(StringList, SavedListsReadBack)
{
    // A text added by hand and a curved label from a file are saved together, so both kinds go
    // through the same round trip.
    CGL_TextString *user = list.AddElem("Hier", &tableau, 12.5, 48.25, 0.01, 0.002, 0, true);
    user->mKategorie = 7;
    RecordFields curve;
    curve.text = "Lauf";
    curve.flags = 0x400;
    curve.curve = {{1, 2}, {3, 4}, {5, 6}};
    curve.von = 1000;
    curve.bis = 5000;
    const std::string in = WriteFile("in.lst", 259, 1, {Record(259, curve)});
    ASSERT_TRUE(list.Load(in.c_str(), &tableaux, 3000 / 1.2));
    // Load appends: the hand-made text keeps index 0 and the curve label becomes index 1.
    ASSERT_EQ(list.Size(), 2);

    const std::string out = dir.filePath("out.lst").toStdString();
    ASSERT_TRUE(list.Save(out.c_str(), 6000));
    CGL_StringList back;
    StringListFixture::SetUp(back);
    // 6000 / 1.2 = 5000 matches the distance given to Save, so no stretching shifts the characters
    // and their places can be compared exactly.
    ASSERT_TRUE(back.Load(out.c_str(), &tableaux, 6000 / 1.2)); // stretch factor 1
    ASSERT_EQ(back.Size(), 2);
    for (int i = 0; i < 2; ++i) {
        const CGL_TextString *a = list.At(i), *b = back.At(i);
        EXPECT_EQ(b->GetString(), a->GetString());
        EXPECT_EQ(b->mFlags, a->mFlags);
        EXPECT_EQ(b->mKategorie, a->mKategorie);
        // Only the end of the range is compared for both labels, because the start may change on
        // reading; it is checked for each label after the loop.
        EXPECT_EQ(b->mGrenzeBis, a->mGrenzeBis);
        EXPECT_EQ(b->mBezier.size(), a->mBezier.size());
        // Fatal, as the loop below indexes both character lists with the count of the first.
        ASSERT_EQ(b->Count(), a->Count());
        for (int c = 0; c < a->Count(); ++c) {
            // The file keeps places and angles as floats. Narrowing the original the same way
            // makes exact equality the right test, even for values a float cannot hold exactly.
            EXPECT_EQ(b->mChars[size_t(c)].mLong, double(float(a->mChars[size_t(c)].mLong)));
            EXPECT_EQ(b->mChars[size_t(c)].mLati, double(float(a->mChars[size_t(c)].mLati)));
            EXPECT_EQ(b->mChars[size_t(c)].mAngle, double(float(a->mChars[size_t(c)].mAngle)));
        }
    }
    // The user text: its range start 0 comes back as 200 (the rule for long ranges), own
    // colour and fixed size come back.
    EXPECT_EQ(back.At(0)->mGrenzeVon, 200);
    EXPECT_TRUE(back.At(0)->mFlags & 0x10000);
    EXPECT_TRUE(back.At(0)->mState & CGL_TextString::kFixedSize);
    EXPECT_FLOAT_EQ(float(back.At(0)->mSize), 0.002f);
    // The curve label: a start of 1000 is kept.
    EXPECT_EQ(back.At(1)->mGrenzeVon, 1000);
}

// Each condition for visibility is broken on its own and repaired before the next, so an empty
// result has just one possible cause.
TEST_F(StringList, VisibleByDistanceRangeAndSegments)
{
    list.AddElem("Mitte", &tableau, 10, 50, 0, 0.01, 0, false);
    CGL_TextString *label = list.At(0);
    label->mState &= ~unsigned(CGL_TextString::kFixedSize);
    // The label's range runs from 0 to 20000. The upper end still counts as visible, 20001 does
    // not, and distance 0 is refused although the range starts there.
    struct Case {
        double distance;
        bool visible;
    } ranges[] = {{20000, true}, {0, false}, {10, true}, {20001, false}};
    for (const Case &c : ranges) {
        list.CheckVisible(nullptr, 0, c.distance, 1);
        EXPECT_EQ(list.VisibleStrings().size(), c.visible ? 1u : 0u) << c.distance;
    }

    // Level 3: visible only on a visible segment, and then every character is shown.
    std::set<CSegment> segments;
    list.CheckVisible(&segments, 3, 5000, 1);
    EXPECT_TRUE(list.VisibleStrings().empty());
    CSegment here(0, 0, 0, 0);
    // Turns the object into the level 3 segment that holds longitude 10, latitude 50, the place of
    // the label.
    here.GetSegment(3, 10, 50);
    segments.insert(here);
    list.CheckVisible(&segments, 3, 5000, 1);
    ASSERT_EQ(list.VisibleStrings().size(), 1u);
    for (const CGL_TextChar &c : label->mChars)
        EXPECT_TRUE(c.mFlags & CGL_TextChar::kShown);

    // One character off the globe hides the whole label; labels without font or switched
    // off are never chosen.
    label->mChars.back().mLong = 181;
    list.CheckVisible(nullptr, 0, 5000, 1);
    EXPECT_TRUE(list.VisibleStrings().empty());
    label->mChars.back().mLong = 10.1;
    label->mTableau = nullptr;
    list.CheckVisible(nullptr, 0, 5000, 1);
    EXPECT_TRUE(list.VisibleStrings().empty());
    label->mTableau = &tableau;
    label->mState &= ~unsigned(CGL_TextString::kOn);
    list.CheckVisible(nullptr, 0, 5000, 1);
    EXPECT_TRUE(list.VisibleStrings().empty());

    // A list turned upside down reverses its labels once.
    label->mState |= CGL_TextString::kOn;
    // Setting the flag changes no label yet; CheckVisible does the reversing. mReversed remembers
    // it per label, or the second call would turn "ettiM" back into "Mitte".
    list.mReverse = true;
    list.CheckVisible(nullptr, 0, 5000, 1);
    EXPECT_TRUE(label->mReversed);
    EXPECT_EQ(label->GetString(), "ettiM");
    list.CheckVisible(nullptr, 0, 5000, 1);
    EXPECT_EQ(label->GetString(), "ettiM");
}

TEST_F(StringList, UserListTracesTheSegmentOfEachCharacter)
{
    CGL_StringList user;
    // The extra argument 1 sets this list up as the user list, whose CheckVisible traces one
    // segment line per character.
    StringListFixture::SetUp(user, 1);
    user.AddElem("ab", &tableau, 10, 50, 0, 0.01, 0, false);
    // Cleared after the text is added, so that only lines from CheckVisible are counted: two for
    // "ab".
    TraceRecorder::clear();
    user.CheckVisible(nullptr, 0, 5000, 1);
    const std::vector<std::string> lines = TraceRecorder::texts(TraceLine::Debug);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string &l) { return l.rfind("Segment:", 0) == 0; }),
              2);
}

TEST_F(StringList, StretchingThereAndBackRestoresThePlaces)
{
    LoadThree();
    list.SetAllVisible();
    // Longitudes of all characters, label after label. "Nord" fills indices 0 to 3, so before[3]
    // is its last character.
    std::vector<double> before;
    for (int i = 0; i < list.Size(); ++i)
        for (const CGL_TextChar &c : list.At(i)->mChars)
            before.push_back(c.mLong);
    list.StretchFaktor(2);
    // Shows that factor 2 really moved something; without it, a StretchFaktor that does nothing
    // would pass the comparison below.
    EXPECT_GT(std::abs(list.At(0)->mChars.back().mLong - before[3]), 1e-3);
    list.StretchFaktor(0.5);
    // Runs through the characters in the order in which before was filled, which stretching must
    // not change.
    size_t k = 0;
    for (int i = 0; i < list.Size(); ++i)
        for (const CGL_TextChar &c : list.At(i)->mChars)
            EXPECT_NEAR(c.mLong, before[k++], 1e-9);
    // The factors multiply: 2 * 0.5 = 1.
    EXPECT_DOUBLE_EQ(list.StretchFaktorTotal(), 1.0);
}

TEST_F(StringList, SwitchesChangeTheirBits)
{
    LoadThree();
    constexpr unsigned on = CGL_TextString::kOn, both = CGL_TextString::kOn | CGL_TextString::kOn2;
    // Compares just the bits of the mask 0xb for Nord, Fluss and See, so other state bits cannot
    // disturb the result.
    auto states = [&] {
        return std::vector<unsigned>{list.At(0)->mState & 0xb, list.At(1)->mState & 0xb, list.At(2)->mState & 0xb};
    };
    // A category switch sets kOn alone, while the sea-floor switch below sets kOn and kOn2
    // together.
    list.SwitchKat(1, true);
    EXPECT_EQ(states(), (std::vector<unsigned>{on, 0, 0}));
    list.SwitchMeerboden(true);
    EXPECT_EQ(states(), (std::vector<unsigned>{on, 0, both}));
    list.SwitchKat(1, false);
    list.SwitchMeerboden(false);
    EXPECT_EQ(states(), (std::vector<unsigned>{0, 0, 0}));

    // By font: the label without a loaded font and categories 19 and 20 are left alone.
    list.SwitchGewaessernamen(ETexTableau(1), true);
    EXPECT_EQ(states(), (std::vector<unsigned>{both, 0, both}));
    list.At(0)->mKategorie = 19;
    // Nord, now in category 19, keeps both bits while See loses them.
    list.SwitchGewaessernamen(ETexTableau(1), false);
    EXPECT_EQ(states(), (std::vector<unsigned>{both, 0, 0}));
    list.At(0)->mKategorie = 1;

    // Like the category switch it sets only kOn, here on See, which carries flag 0x2000.
    list.SwitchFlagProperty(0x2000, true);
    EXPECT_EQ(states(), (std::vector<unsigned>{both, 0, on}));
    std::set<int> active;
    list.GetActiveKats(active);
    // See is stored with category 9 but reported as 21 because of its sea-floor flag. Fluss is off
    // and its category 7 does not appear.
    EXPECT_EQ(active, (std::set<int>{1, 21}));

    for (int i = 0; i < 3; ++i)
        list.At(i)->mState = 0;
    // Fluss is switched on although it has no font: the switches do not look at fonts, only the
    // choice of visible labels does.
    list.SetActiveKats({7});
    EXPECT_EQ(states(), (std::vector<unsigned>{0, on, 0}));
    list.SetAllVisible();
    EXPECT_EQ(states(), (std::vector<unsigned>{both, both, both}));
}

TEST_F(StringList, LookupsByIdTextAndPickColour)
{
    LoadThree();
    const int a = list.At(0)->mId, b = list.At(2)->mId;
    constexpr unsigned lit = CGL_TextString::kOn | CGL_TextString::kOn2 | CGL_TextString::kSelectedString;
    EXPECT_TRUE(list.SetVisible(a, true));
    // At most one label is lit this way. Lighting See takes all three bits from Nord, which the
    // previous call had lit.
    EXPECT_TRUE(list.SetVisible(b, true));
    EXPECT_EQ(list.At(0)->mState & lit, 0u);
    EXPECT_EQ(list.At(2)->mState & lit, lit);
    const unsigned before = list.At(1)->mState;
    // An unknown id returns false and changes nothing, so the label lit before stays lit.
    EXPECT_FALSE(list.SetVisible(4711, true));
    EXPECT_EQ(list.At(1)->mState, before);
    EXPECT_EQ(list.At(2)->mState & lit, lit);
    EXPECT_TRUE(list.ClearLastVisible(b));
    EXPECT_EQ(list.At(2)->mState & lit, 0u);

    EXPECT_EQ(list.GetGrenzeVon(4711), 400u);
    EXPECT_EQ(list.GetGrenzeVon(a), 500u);
    EXPECT_EQ(list.GetLayoutStringName(4711), "??");
    EXPECT_EQ(list.GetLayoutStringName(a), "Nord");
    double lon = 0, lat = 0;
    EXPECT_FALSE(list.GetLayoutStringPosition(4711, &lon, &lat));
    EXPECT_TRUE(list.GetLayoutStringPosition(a, &lon, &lat));
    EXPECT_NEAR(lon, 11.5, 1.0);
    std::string category;
    EXPECT_FALSE(list.GetKategorie(4711, &category));
    EXPECT_TRUE(list.GetKategorie(a, &category));
    EXPECT_TRUE(list.IsLoaded(list.At(1)->mFilePos));
    // Labels are recognised by the position of their record in the file. Position 3 lies inside
    // the 12-byte header, where no record can start.
    EXPECT_FALSE(list.IsLoaded(3));

    // The vector starts with one entry to show that hits are appended and that the result is the
    // new size of the vector: 1 + 1 = 2. The search without a match also returns 2.
    std::vector<CGL_TextString *> hits{nullptr};
    EXPECT_EQ(list.FindStrings(hits, "Flu"), 2);
    EXPECT_EQ(hits.back(), list.At(1));
    EXPECT_EQ(list.FindStrings(hits, "Quelle"), 2);

    const CPixel24 colour = list.At(2)->mSelColor;
    // Each label has its own pick colour, so the colour alone leads back to the label; one that
    // belongs to none gives nullptr.
    EXPECT_EQ(list.SearchSelColor(&colour), list.At(2));
    CPixel24 none;
    none.Set(1, 2, 3);
    EXPECT_EQ(list.SearchSelColor(&none), nullptr);

    // A font that is not loaded: traced with the list of those that are.
    TraceRecorder::clear();
    EXPECT_EQ(tableaux.GetTableau(9), nullptr);
    const std::vector<std::string> lines = TraceRecorder::texts(TraceLine::Debug);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "***** CGL_FontTableau* CGL_TableauList nicht gefunden! id=9");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "  List id=1"), lines.end());
}

TEST_F(StringList, UserTextsGetIdsStatesAndAreDeleted)
{
    CGL_TextString *first = list.AddElem("Eins", &tableau, 10, 50, 0.001, 0.01, 0, false);
    CGL_TextString *second = list.AddElem("Zwei", &tableau, 11, 50, 0.001, 0.02, 0, false);
    // Ids of added texts start at 100000 and count upwards.
    EXPECT_EQ(first->mId, 100000);
    EXPECT_EQ(second->mId, 100001);
    constexpr unsigned bits = CGL_TextString::kOn | CGL_TextString::kRelayout | CGL_TextString::kFixedSize;
    EXPECT_EQ(second->mState & bits, bits);
    EXPECT_EQ(second->mGrenzeVon, 0);
    EXPECT_EQ(second->mGrenzeBis, 20000);
    EXPECT_EQ(second->mRealSize, 0.02);
    list.DeleteLast();
    // The id 100001 of the deleted text is not given out again; the counter goes on to 100002.
    EXPECT_EQ(list.AddElem("Drei", &tableau, 12, 50, 0, 0.01, 0, false)->mId, 100002);

    // A switched-off text is not exported.
    list.DeleteString(first);
    EXPECT_EQ(list.Size(), 2);
    std::vector<SUserText> texts;
    list.GetUserText(texts);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].mText, "Drei");
    EXPECT_EQ(texts[0].mLongitude, 12);

    // Selection, deleting the selected text and all texts.
    list.SelectString(list.At(1));
    EXPECT_EQ(list.GetSelected(), list.At(1));
    // Fills the list of visible strings with the selected text, to see that deleting it also
    // removes that entry. Otherwise a pointer to a deleted text would remain there.
    list.CheckVisible(nullptr, 0, 100, 1);
    ASSERT_EQ(list.VisibleStrings().size(), 1u);
    list.DeleteSelected();
    // "Eins", switched off earlier, is the one left until DeleteAll.
    EXPECT_EQ(list.Size(), 1);
    EXPECT_TRUE(list.VisibleStrings().empty());
    list.DeleteAll();
    EXPECT_EQ(list.Size(), 0);
}

TEST_F(StringList, AListThatIsNotSetUpIgnoresItsOperations)
{
    // Deliberately not passed to StringListFixture::SetUp. AddElem then returns nullptr and Save
    // returns false, and each traces the same line once, which makes the two counted below.
    CGL_StringList idle;
    TraceRecorder::clear();
    EXPECT_EQ(idle.AddElem("x", &tableau, 0, 0, 0, 0.01, 0, false), nullptr);
    EXPECT_FALSE(idle.Save(dir.filePath("idle.lst").toStdString().c_str(), 1000));
    const std::vector<std::string> lines = TraceRecorder::texts(TraceLine::Debug);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "***** CGL_StringList init=false"), 2);
}
