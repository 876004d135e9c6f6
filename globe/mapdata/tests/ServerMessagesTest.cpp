// The globe server's data messages: dispatch, the town-record walk over whole and cut
// messages, town labels, search results, the cache-version file, country names and
// distances.
#include "CCacheVersions.h"
#include "CCalcDistance.h"
#include "CCountryNames.h"
#include "CGL_FontTableau.h"
#include "COrtSuchErgebnis.h"
#include "CSegment.h"
#include "CSegmentRequests.h"
#include "CServerMessages.h"
#include "CTown.h"
#include "TraceRecorder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>

namespace {

// Cases fill this by position, so the member order is part of every test: {"A", 1, 1} means name,
// population, id, and the rest keep their defaults. A member inserted in the middle would shift
// the values of the longer lists without changing their look.
struct STestTown
{
    QByteArray name;
    uint32_t population = 1000;
    int32_t id = 1;
    QByteArray country = "GM";
    uint8_t capital = 0;
    float lon = 13.4f, lat = 52.5f, height = 34.0f;
    int32_t first = 0;
};

// A data message as the server writes it; a count of its own for damaged ones.
QByteArray Message(int type, const std::vector<STestTown> &towns, int count = -1000)
{
    std::vector<SOrt> records;
    for (const STestTown &town : towns) {
        SOrt record;
        record.mFirst = town.first;
        record.mLongitude = town.lon;
        record.mLatitude = town.lat;
        record.mHeight = town.height;
        record.mPopulation = town.population;
        record.mId = town.id;
        // Copies exactly two bytes and no terminator, so a country needs at least two letters
        // here, and readers of mCountry must give the length 2 themselves.
        std::memcpy(record.mCountry, town.country.constData(), 2);
        record.mCapital = town.capital;
        record.mName = town.name.toStdString();
        records.push_back(record);
    }
    // The default -1000 only marks "no count given", which leaves -1 and -3 free to be sent as
    // real, damaged counts. Without it the writer is left to supply the count itself.
    return count == -1000 ? CServerMessages::TownMessage(type, records)
                          : CServerMessages::TownMessage(type, records, count);
}

// The town layer as the decoder sees it: segments and towns by id, owning what it takes.
struct STownLayer
{
    std::vector<CSegment> segments;
    std::map<unsigned, std::unique_ptr<CTown>> towns;
    std::vector<CTown *> listed;
    // The callbacks capture this, so the layer must stay in place and outlive every
    // CServerMessages made from the receiver. The font is only pointed to, not owned.
    CServerMessages::STownReceiver Receiver(const CGL_FontTableau *font)
    {
        CServerMessages::STownReceiver receiver;
        receiver.insertSegment = [this](const CSegment &segment) {
            segments.push_back(segment);
            return true;
        };
        // The return value settles ownership. True means the layer has taken the pointer into its
        // map; false means the id was already known, the known town is listed again and the new
        // object still belongs to the caller.
        receiver.addTown = [this](CTown *town) {
            const auto known = towns.find(town->mId);
            if (known != towns.end()) {
                listed.push_back(known->second.get());
                return false;
            }
            towns.emplace(town->mId, std::unique_ptr<CTown>(town));
            listed.push_back(town);
            return true;
        };
        receiver.font = font;
        return receiver;
    }
};

class ServerMessages : public ::testing::Test
{
protected:
    // Neighbouring glyphs differ in width, and so do the six symbols, so a label width that misses
    // a glyph or takes the wrong symbol shows up in the sum. Symbol 163 is 163 - 153 = 10 wide,
    // symbol 168 is 15.
    void SetUp() override
    {
        // Glyph c is c % 7 + 1 pixels wide and 12 high; the class symbols 163-168 10 to 15.
        for (int c = 0; c < 256; ++c)
            mFont.mRects[c] = CRectT<int>(0, 0, c % 7 + 1, 12);
        for (int c = 163; c <= 168; ++c)
            mFont.mRects[c] = CRectT<int>(0, 0, c - 153, 14);
        // The recorder is reached through static calls and outlives a single test, so lines left
        // by an earlier one would otherwise be counted here.
        TraceRecorder::clear();
    }
    // Each call builds a fresh decoder over the same layer, search result and directory. Whatever
    // carries over from one message to the next within a test therefore lives in those members,
    // not in the decoder.
    CServerMessages Messages() { return CServerMessages(mLayer.Receiver(&mFont), &mSearch, mTemp.path().toStdString()); }
    QByteArray Malformed() const
    {
        QFile file(mTemp.filePath(CServerMessages::kMalformedFile));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }

    QTemporaryDir mTemp;
    CGL_FontTableau mFont;
    STownLayer mLayer;
    COrtSuchErgebnis mSearch;
    CSegment mSegment{137, 83, 8, 8};
};

TEST_F(ServerMessages, DispatchByType)
{
    // The three flags name the places where a message may leave a trace: the town layer, the
    // search result and the file for malformed data. Each case checks all three, so a message that
    // reaches the wrong handler is noticed as well.
    struct SCase { QByteArray data; int type; bool towns; bool search; bool malformed; };
    // The first two cases return 15 for data that is no message at all: one is a byte short of the
    // 8-byte head, the other has the wrong four letters in front. Neither is kept as malformed,
    // unlike type 5, which has a proper head but an unknown type and returns its own number.
    const std::vector<SCase> cases = {
        {QByteArray("IMSG\x08\0\0", 7), 15, false, false, false},
        {QByteArray("IMSX\x08\0\0\0\x01\0\0\0", 12), 15, false, false, false},
        {Message(1, {}), 1, false, false, false},
        {Message(2, {}) + "picture", 2, false, false, false},
        {Message(4, {}), 4, false, false, false},
        {Message(7, {}), 7, false, false, false},
        {Message(8, {{"Berlin"}}), 8, true, false, false},
        {Message(13, {{"Berlin"}}), 13, false, true, false},
        {Message(5, {}), 5, false, false, true},
    };
    for (const SCase &c : cases) {
        STownLayer layer;
        COrtSuchErgebnis search;
        // The directory is shared by all cases, so the file must go before each one, or the
        // existence check would see the leftovers of an earlier case.
        QFile::remove(mTemp.filePath(CServerMessages::kMalformedFile));
        TraceRecorder::clear();
        CServerMessages messages(layer.Receiver(&mFont), &search, mTemp.path().toStdString());
        EXPECT_EQ(messages.ProcessCacheData(c.data.constData(), c.data.size(), &mSegment), c.type) << c.type;
        EXPECT_EQ(layer.towns.size(), c.towns ? 1u : 0u) << c.type;
        EXPECT_EQ(search.Count(), c.search ? 1 : 0) << c.type;
        EXPECT_EQ(QFile::exists(mTemp.filePath(CServerMessages::kMalformedFile)), c.malformed) << c.type;
        const auto errors = TraceRecorder::texts(TraceLine::Error);
        if (c.malformed) {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0], "***** unkown network message:5 *****");
            EXPECT_EQ(Malformed(), c.data);
        } else {
            EXPECT_TRUE(errors.empty()) << c.type;
        }
    }
}

TEST_F(ServerMessages, RecordWalkReadsFieldsAndStopsAtTheEndOfTheBytes)
{
    STestTown town{"Hamburg", 1841179, 2911298, "GM", 2, 9.99f, 53.55f, 8.0f, 77};
    const QByteArray message = Message(8, {town, {"Lübeck", 217198, 2875601}});
    std::vector<SOrt> seen;
    // The walk returns the number of whole records it handed to the callback, which is why the
    // result is compared with 2 and with the size of the collected list.
    EXPECT_EQ(CServerMessages::WalkTownRecords(message.constData(), message.size(),
                                               [&](const SOrt &place) { seen.push_back(place); }),
              2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].mFirst, 77);
    EXPECT_FLOAT_EQ(seen[0].mLongitude, 9.99f);
    EXPECT_FLOAT_EQ(seen[0].mLatitude, 53.55f);
    EXPECT_FLOAT_EQ(seen[0].mHeight, 8.0f);
    EXPECT_EQ(seen[0].mPopulation, 1841179u);
    // The Message helper never sets mNameLength, so the 7 has to come from the name itself when
    // the message is written. The walk needs it to find where the next record starts.
    EXPECT_EQ(seen[0].mNameLength, 7u);
    EXPECT_EQ(seen[0].mId, 2911298);
    EXPECT_EQ(std::string(seen[0].mCountry, 2), "GM");
    EXPECT_EQ(seen[0].mCapital, 2);
    EXPECT_EQ(seen[0].mName, "Hamburg");
    EXPECT_EQ(seen[1].mName, "Lübeck");

    // Counts that promise more than the bytes hold, names that run past the end: the walk
    // stops at the last whole record. A copy on the heap of exactly the message's size lets
    // the address sanitizer see any read beyond it.
    const std::vector<STestTown> five = {{"A", 1, 1}, {"B", 2, 2}, {"C", 3, 3}, {"D", 4, 4}, {"E", 5, 5}};
    struct SCut { QByteArray data; int whole; };
    const QByteArray full = Message(8, five);
    // Each case pairs the bytes with the number of towns that can still be read from them. The
    // first claims five records but carries two. The third keeps 12 bytes before the records, 33
    // for the first with its one-letter name, and 20 of the second, which is too few for its fixed
    // part.
    const std::vector<SCut> cuts = {
        {Message(8, {five[0], five[1]}, 5), 2},
        {full.left(full.size() - 1), 4},             // the last name cut
        {full.left(12 + 33 + 20), 1},               // the second head cut
        {Message(8, {}, 3), 0},
        {Message(8, {five[0]}, -3), 0},
    };
    for (const SCut &cut : cuts) {
        auto bytes = std::make_unique<char[]>(size_t(cut.data.size()));
        std::memcpy(bytes.get(), cut.data.constData(), size_t(cut.data.size()));
        STownLayer layer;
        // Segment answers do not touch the search result, so none is supplied here.
        CServerMessages messages(layer.Receiver(&mFont), nullptr, mTemp.path().toStdString());
        const bool registered = messages.ProcessTownData(bytes.get(), cut.data.size(), &mSegment);
        EXPECT_EQ(int(layer.towns.size()), cut.whole) << cut.data.size();
        // A negative count is no answer: the segment stays unknown to the town layer.
        const bool answer = CServerMessages::TownCount(bytes.get(), cut.data.size()) >= 0;
        // A cut message still counts as an answer. The first case yields two of its five promised
        // towns and registers the segment all the same, because only the sign of the count
        // decides; a count of -3 registers nothing, even though a whole record follows it.
        EXPECT_EQ(registered, answer) << cut.data.size();
        EXPECT_EQ(layer.segments.size(), answer ? 1u : 0u) << cut.data.size();
    }
}

TEST_F(ServerMessages, AnAnswerWithoutTownsRegistersItsSegment)
{
    // The server's word that a segment has no towns is an answer like any other: without it
    // the segment would be asked for again at every look at the view.
    struct SCase { QByteArray data; bool registered; };
    // What decides is the type together with a readable count that is not negative. The 8-byte
    // message has the right type but ends where the count should begin, and the search answer has
    // a count but the wrong type.
    const std::vector<SCase> cases = {
        {Message(8, {}), true},
        {Message(8, {{"Berlin"}}), true},
        {QByteArray("IMSG\x08\0\0\0", 8), false},        // no count
        {Message(8, {}, -1), false},
        {Message(13, {}), false},                           // a search answer, not a segment's
        {QByteArray("<html>502</html>"), false},
    };
    for (const SCase &c : cases) {
        STownLayer layer;
        CServerMessages messages(layer.Receiver(&mFont), &mSearch, mTemp.path().toStdString());
        EXPECT_EQ(messages.ProcessTownData(c.data.constData(), c.data.size(), &mSegment), c.registered)
            << c.data.toHex().toStdString();
        // This has to be an assertion that ends the test, since the next check reads the first
        // segment and there must be one.
        ASSERT_EQ(layer.segments.size(), c.registered ? 1u : 0u) << c.data.toHex().toStdString();
        if (c.registered) {
            EXPECT_EQ(layer.segments[0].Text(), mSegment.Text());
        }
    }
}

TEST(TownSegmentRequests, AnsweredOnceFailedAfterAGrowingPause)
{
    int64_t now = 1000;
    // The clock reads now by reference, so the test moves time on by changing the variable and
    // never has to wait.
    CSegmentRequests requests([&now] { return now; });
    const CSegment asked(33, 21, 6, CSegment::kAnyType);
    // The town key of the same place, as the client sends it.
    const CSegment sent(33, 21, 6, CSegment::kTypeTowns);
    const CSegment other(34, 21, 6, CSegment::kAnyType);
    EXPECT_TRUE(requests.MayRequest(asked));

    // Under way: not asked twice until the answer is overdue.
    requests.Requested(asked);
    // Asked with one type and checked with the other: requests for the same place must meet in one
    // entry, whether the key carries kAnyType or kTypeTowns. If they did not, an answer or failure
    // reported under the sent key would never reach the asked one.
    EXPECT_FALSE(requests.MayRequest(sent));
    EXPECT_TRUE(requests.MayRequest(other));
    // One millisecond before the limit the request is still refused, and exactly at the limit it
    // is allowed.
    now += CSegmentRequests::kAnswerWaitMs - 1;
    EXPECT_FALSE(requests.MayRequest(asked));
    now += 1;
    EXPECT_TRUE(requests.MayRequest(asked));

    // Failures in a row: 5 s, 10 s, 20 s ... up to five minutes.
    int64_t pause = 5000;
    // The pauses run 5, 10, 20, 40, 80 and 160 seconds. The seventh would be 320 and is held at
    // 300, as are the eighth and ninth, so the loop passes the cap and stays there. Each round
    // checks both sides of the end of the pause.
    for (int failure = 1; failure <= 9; ++failure) {
        requests.Requested(asked);
        requests.Failed(sent);
        EXPECT_EQ(requests.Failures(asked), failure);
        EXPECT_EQ(CSegmentRequests::RetryPauseMs(failure), pause) << failure;
        now += pause - 1;
        EXPECT_FALSE(requests.MayRequest(asked)) << failure;
        now += 1;
        EXPECT_TRUE(requests.MayRequest(asked)) << failure;
        pause = std::min<int64_t>(pause * 2, 300000);
    }
    // Doubling 5000 for a thousand failures would overflow any integer type, so the cap has to
    // take effect before the growth does.
    EXPECT_EQ(CSegmentRequests::RetryPauseMs(1000), 300000);

    // An answer ends the count: a later failure starts again at the shortest pause.
    requests.Answered(sent);
    EXPECT_EQ(requests.Failures(asked), 0);
    // An answer removes the entry instead of setting its count to zero, so answered segments do
    // not pile up.
    EXPECT_EQ(requests.Size(), 0u);
    // A failure counts even without a request noted just before it. Clear then lifts the pause at
    // once, although the clock has not moved.
    requests.Failed(asked);
    EXPECT_EQ(requests.Failures(asked), 1);
    requests.Clear();
    EXPECT_TRUE(requests.MayRequest(asked));
}

TEST_F(ServerMessages, LabelsCarryTheClassSymbolAndTheCleanedName)
{
    struct SCase { uint32_t population; QByteArray name; int cls; std::string label; };
    const QByteArray sixty(60, 'x');
    // The populations sit on the class limits: 3000000 is class 1 and one less is class 2. The
    // symbol byte is 162 plus the class, so class 1 gives 0xA3. The literals are split after the
    // symbol because a hex escape takes every hex digit that follows, and the B and e of Berlin
    // would become part of it. Percent escapes are dropped, even a cut one. Sixty bytes of name
    // still fit; 61 or none give a question mark.
    const std::vector<SCase> cases = {
        {3000000, "Berlin", 1, "\xA3" "Berlin"},
        {2999999, "Hamburg", 2, "\xA4" "Hamburg"},
        {1000000, "K", 2, "\xA4" "K"},
        {999999, "K", 3, "\xA5" "K"},
        {500000, "K", 3, "\xA5" "K"},
        {100000, "K", 4, "\xA6" "K"},
        {20000, "K", 5, "\xA7" "K"},
        {19999, "K", 6, "\xA8" "K"},
        {19999, "New%20York", 6, "\xA8" "NewYork"},
        {19999, "Ab%4", 6, "\xA8" "Ab"},
        {19999, sixty, 6, "\xA8" + sixty.toStdString()},
        {19999, QByteArray(61, 'x'), 6, "\xA8?"},
        {19999, "", 6, "\xA8?"},
    };
    int id = 100;
    for (const SCase &c : cases) {
        // The id is raised before use, so the cases get 101, 102 and so on, and each makes a new
        // town. The check for a known id below relies on 101 being Berlin.
        STestTown town{c.name, c.population, ++id, "GM", 1};
        const QByteArray message = Message(8, {town});
        Messages().ProcessTownData(message.constData(), message.size(), &mSegment);
        const CTown *made = mLayer.towns.at(unsigned(id)).get();
        EXPECT_EQ(std::string(made->mName), c.label) << c.population << ' ' << c.name.toStdString();
        EXPECT_EQ(made->mClass, c.cls) << c.population;
        EXPECT_EQ(made->mFlags, CTown::kCapital);
        EXPECT_TRUE(made->mVisible);
        // The label is the symbol and every name glyph.
        int width = 0;
        // The characters must be unsigned: where plain char is signed, the symbol bytes from 0xA3
        // up would be negative and index in front of the glyph table.
        for (unsigned char ch : c.label)
            width += mFont.mRects[ch].Width();
        EXPECT_EQ(made->mLabelWidth, width);
        // Class 1 gives 162 + 1 - 153 = 10 and class 6 gives 15, the widths set up for symbols 163
        // to 168.
        EXPECT_EQ(made->mSymbolWidth, 162 + c.cls - 153);
        EXPECT_EQ(made->mSymbolHeight, 14);
    }

    // A known id: the new segment lists the known town and no second label is made.
    const QByteArray again = Message(8, {{"Anders", 5, 101}});
    const CSegment other(138, 83, 8, 8);
    Messages().ProcessTownData(again.constData(), again.size(), &other);
    EXPECT_EQ(mLayer.towns.size(), cases.size());
    EXPECT_EQ(std::string(mLayer.towns.at(101)->mName), "\xA3" "Berlin");
    EXPECT_EQ(mLayer.listed.back(), mLayer.towns.at(101).get());
    EXPECT_EQ(mLayer.segments.back().Text(), other.Text());

    CTown hamburg;
    std::strcpy(hamburg.mName, "\xA4Hamburg (Elbe)");
    // The plain name leaves out the class symbol and everything from the bracket on, and the
    // second example shows that blanks at both ends go too.
    EXPECT_EQ(hamburg.NameStr(), "Hamburg");
    std::strcpy(hamburg.mName, "\xA4  Bad Tölz ");
    EXPECT_EQ(hamburg.NameStr(), "Bad Tölz");
}

TEST_F(ServerMessages, SearchResultsRunByPopulation)
{
    // Three bytes are too short for a message head, so there is no first place to return.
    mSearch.SetMessageData("old", 3);
    EXPECT_EQ(mSearch.GetFirst(), nullptr);
    const QByteArray message = Message(13, {{"Klein", 10, 1, "AU", 0, 1, 2, 3, 41},
                                            {"Groß", 3000, 2, "SZ", 1, 4, 5, 6, 42},
                                            {"Mittel", 200, 3, "UK", 2, 7, 8, 9, 43}});
    // A second answer drops what the first left.
    Messages().ProcessTownSearchData(Message(13, {{"Vorher", 5, 9}}).constData(), Message(13, {{"Vorher", 5, 9}}).size());
    EXPECT_EQ(mSearch.Count(), 1);
    Messages().ProcessTownSearchData(message.constData(), message.size());
    ASSERT_EQ(mSearch.Count(), 3);
    std::vector<std::string> order;
    // GetFirst sets the position that GetNext moves on, so the two must be called in this order.
    // Past the last place GetNext returns null, and does so again when asked once more.
    for (SOrt *place = mSearch.GetFirst(); place; place = mSearch.GetNext())
        order.push_back(place->mName);
    EXPECT_EQ(order, (std::vector<std::string>{"Groß", "Mittel", "Klein"}));
    EXPECT_EQ(mSearch.GetNext(), nullptr);
    // The index follows the order by population, not the message: 0 is Groß with 3000, which was
    // sent second. With three places only 0 to 2 are valid, and -1 and 3 give null.
    const SOrt *big = mSearch.GetTown(0);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->mFirst, 42);
    EXPECT_FLOAT_EQ(big->mLongitude, 4);
    EXPECT_FLOAT_EQ(big->mLatitude, 5);
    EXPECT_FLOAT_EQ(big->mHeight, 6);
    EXPECT_EQ(std::string(big->mCountry, 2), "SZ");
    EXPECT_EQ(big->mCapital, 1);
    EXPECT_EQ(big->mId, 2);
    // The ß takes two bytes in UTF-8, so the four letters make 5. A larger figure would mean that
    // bytes of the next record had run into the name.
    EXPECT_EQ(std::strlen(big->mName.c_str()), 5u);
    EXPECT_EQ(mSearch.GetTown(-1), nullptr);
    EXPECT_EQ(mSearch.GetTown(3), nullptr);
    const auto lines = TraceRecorder::texts(TraceLine::Debug);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Anzahl Orte=3"), lines.end());
    mSearch.Clear();
    EXPECT_EQ(mSearch.GetFirst(), nullptr);
}

TEST_F(ServerMessages, LegendAndPictureChecks)
{
    QByteArray legend = Message(7, {});
    legend.resize(1000);
    // The result is the number of bytes after the 8-byte head, 1000 - 8 = 992, or -1 when the data
    // is not accepted. Types 7 and 2 are accepted and leave no malformed file.
    EXPECT_EQ(Messages().TestLegendData(legend.constData(), legend.size()), 992);
    const QByteArray two = Message(2, {}) + QByteArray(30, 'p');
    EXPECT_EQ(Messages().TestLegendData(two.constData(), two.size()), two.size() - 8);
    EXPECT_EQ(Malformed(), "<none>");
    const QByteArray four = Message(4, {});
    // Type 4 is a known type for the dispatcher but does not pass this check, so it is kept as
    // malformed data.
    EXPECT_EQ(Messages().TestLegendData(four.constData(), four.size()), -1);
    EXPECT_EQ(Malformed(), four);
    // A huge message is kept only in part.
    const QByteArray huge(CServerMessages::kMaxMalformedBytes + 100, 'z');
    EXPECT_EQ(Messages().TestLegendData(huge.constData(), huge.size()), -1);
    // The size is exactly the limit although the type 4 message was stored just before, so a new
    // malformed message replaces the old one and is not appended.
    EXPECT_EQ(Malformed().size(), CServerMessages::kMaxMalformedBytes);

    EXPECT_TRUE(CServerMessages::TestJpegData("\xFF\xD8\xFF", 3));
    // All three bytes are needed, so the right start with only two is refused. The null pointer
    // comes with a size of 5, so the size alone cannot be what protects the read.
    EXPECT_FALSE(CServerMessages::TestJpegData("\xFF\xD8", 2));
    EXPECT_FALSE(CServerMessages::TestJpegData("\xFF\xD9\xFF", 3));
    EXPECT_FALSE(CServerMessages::TestJpegData(nullptr, 5));
}

TEST(CacheVersions, OnlyChangedCachesAreThrownAway)
{
    const CCacheVersions::SVersions server{7, 2, 4};
    const QByteArray written = "TEXTURES\t7\nLINES\t2\nMAPS\t4\n";
    struct SCase { const char *file; bool reset; bool maps; bool answer; };
    // Changed textures call the reset callback, changed maps add the maps folder to the list, and
    // the answer tells whether the file was rewritten. A missing entry counts as changed here, so
    // no file and an empty file do both. Line order and a carriage return at the end do not
    // matter.
    const std::vector<SCase> cases = {
        {nullptr, true, true, true},
        {"TEXTURES\t7\nMAPS\t3\n", false, true, true},
        {"TEXTURES\t7\nLINES\t1\nMAPS\t4\n", false, false, false},   // LINES never compared
        {"MAPS\t4\nTEXTURES\t7\r\n", false, false, false},
        {"TEXTURES\t7\tx\nMAPS\t4\n", true, false, true},             // three fields: ignored
        {"TEXTURES\tsieben\nMAPS\t4\n", true, false, true},           // not a number: 0
        {"", true, true, true},
    };
    for (const SCase &c : cases) {
        QTemporaryDir cache;
        const QString path = cache.filePath(CCacheVersions::kFileName);
        // The inner block closes the file, and so writes it out, before the version test opens it.
        if (c.file) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.file);
        }
        // A folder already in the list must survive, since the test may only add to it.
        std::vector<std::string> folders{"earlier"};
        int resets = 0;
        EXPECT_EQ(CCacheVersions::CacheVersionTest(cache.path().toStdString(), server, "/maps", folders,
                                                   [&] { ++resets; }),
                  c.answer)
            << (c.file ? c.file : "no file");
        EXPECT_EQ(resets, c.reset ? 1 : 0) << (c.file ? c.file : "no file");
        EXPECT_EQ(folders, c.maps ? (std::vector<std::string>{"earlier", "/maps"}) : std::vector<std::string>{"earlier"});
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // After a change the whole file is written with the server's versions, including a LINES
        // entry that was not there before. Without a change its bytes stay exactly as they were.
        EXPECT_EQ(file.readAll(), c.answer ? written : QByteArray(c.file)) << (c.file ? c.file : "no file");
    }
    // Zero as the server's version against a value that is no number: equal.
    QTemporaryDir cache;
    QFile file(cache.filePath(CCacheVersions::kFileName));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("TEXTURES\tx\nMAPS\t\n");
    // This file object stays alive to the end of the test, so it must be closed by hand for the
    // contents to be on disk in time.
    file.close();
    std::vector<std::string> folders;
    // The missing callback is fine here, because equal versions never lead to a reset.
    EXPECT_FALSE(CCacheVersions::CacheVersionTest(cache.path().toStdString(), {0, 0, 0}, "/maps", folders, nullptr));
}

TEST(Distances, GreatCirclesCentralAnglesAndDirections)
{
    const double r = CCalcDistance::kEarthRadiusKm;
    // The arguments are longitude before latitude for both points. A quarter of the equator is the
    // radius times half of pi.
    EXPECT_DOUBLE_EQ(CCalcDistance::Calc(0, 0, 90, 0), r * M_PI / 2);
    EXPECT_EQ(CCalcDistance::Calc(0, 0, 0, 0), 0.0);
    // For two equal points rounding can lift the cosine slightly above 1, where arccos gives NaN.
    // The result must stay a number and below 0.001 km, one metre.
    for (double lat : {-78.0, 8.0, 78.0, 82.0}) {
        const double d = CCalcDistance::Calc(10, lat, 10, lat);
        EXPECT_FALSE(std::isnan(d)) << lat;
        EXPECT_LT(d, 1e-3) << lat;
    }
    for (double lon = -180; lon <= 180; lon += 7.3)
        for (double lat = -89; lat <= 89; lat += 11.1)
            ASSERT_LT(CCalcDistance::Calc(lon, lat, lon, lat), 1e-3) << lon << ' ' << lat;
    EXPECT_NEAR(CCalcDistance::Calc(13.40, 52.52, 2.35, 48.86), 878.0, 5.0); // Berlin - Paris

    double dlon = 0, course = 0;
    // With the extra outputs the result is the central angle in radians, not kilometres. From 170
    // to -170 the plain difference is -340 degrees, which has to wrap to 20 eastward. On the
    // equator the angle equals that difference, and the course is half of pi for east and minus
    // half of pi for west.
    const double sigma = CCalcDistance::Calc(170, 0, -170, 0, &dlon, &course);
    EXPECT_DOUBLE_EQ(dlon, 20 / CCalcDistance::kDegreesPerRadian);
    EXPECT_DOUBLE_EQ(course, M_PI / 2);
    EXPECT_NEAR(sigma, dlon, 1e-12);
    CCalcDistance::Calc(-170, 0, 170, 0, &dlon, &course);
    EXPECT_DOUBLE_EQ(course, -M_PI / 2);
    // A caller that does not need the course may pass null for it.
    EXPECT_EQ(CCalcDistance::Calc(5, 5, 5, 5, &dlon, nullptr), 0.0);
    CCalcDistance::Calc(0, 0, 0, 10, &dlon, &course);
    EXPECT_NEAR(course, 0.0, 1e-6); // due north (arccos near 1 keeps about half the digits)

    // True means the shorter way from a to b runs west. The difference is in degrees and has no
    // sign: 170 to -170 is 20 east across the date line, and the way back is 20 west.
    struct SCase { double a, b; bool west; double diff; };
    for (const SCase &c : std::vector<SCase>{{10, 20, false, 10}, {20, 10, true, 10}, {170, -170, false, 20},
                                             {-170, 170, true, 20}}) {
        double diff = 0;
        EXPECT_EQ(CCalcDistance::GetDirection(c.a, c.b, &diff), c.west) << c.a << ' ' << c.b;
        EXPECT_DOUBLE_EQ(diff, c.diff);
    }
}

TEST(CountryNames, GermanNamesOfTheServersCodes)
{
    CCountryNames names;
    names.Init();
    // The second call is deliberate: the count of 270 must not grow when the table is set up
    // again.
    names.Init();
    EXPECT_EQ(names.Count(), 270);
    // Only the first two letters are compared, so GMxyz still finds Deutschland, while a single
    // letter or nothing gives the question marks. The codes are not the ISO ones: AU is Österreich
    // here but Australia in ISO 3166, so the two sets must not be mixed.
    const std::vector<std::pair<const char *, const char *>> cases = {
        {"GM", "Deutschland"}, {"GMxyz", "Deutschland"}, {"AU", "Österreich"}, {"AS", "Australien"},
        {"UK", "Großbritannien"}, {"TT", "Ost-Timor"}, {"SZ", "Schweiz"}, {"US", "USA"}, {"KO", "Kosovo"},
        {"QQ", "???"}, {"G", "???"}, {"", "???"},
    };
    for (const auto &[code, name] : cases)
        EXPECT_STREQ(names.GetName(code), name) << code;
    EXPECT_STREQ(names.GetName(nullptr), "???");
}

} // namespace
