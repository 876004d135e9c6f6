#pragma once

#include "SOrt.h"

#include <QByteArray>

#include <functional>
#include <string>
#include <vector>

class CGL_FontTableau;
class COrtSuchErgebnis;
class CSegment;
class CTown;

// The small binary data messages of the globe server ("IMSG", an int32 type, the body;
// little-endian): town names of a segment, place-search results, files, legends and the
// short statuses that say why nothing came. Decodes towns into the town layer and search
// results into the result list, and keeps messages it cannot place in "malmsg.txt" of the
// per-user temporary folder.
class CServerMessages
{
public:
    enum EType {
        TYPE_NO_FILE = 1,
        TYPE_FILE_DATA = 2,
        TYPE_READ_ERROR = 4,
        TYPE_FILE = 7,
        TYPE_TOWNS = 8,
        TYPE_SEARCH = 13,
        TYPE_MAP_CACHE = 14,
        TYPE_NOT_A_MESSAGE = 15,
    };
    static constexpr int kHeaderSize = 8;
    static constexpr int kRecordHeadSize = 32;
    // A damaged message is kept for inspection only up to this size.
    static constexpr int kMaxMalformedBytes = 1 << 20;
    static constexpr const char *kMalformedFile = "malmsg.txt";

    // The town layer the towns go to: the segment being filled and each town offered to it.
    // `addTown` answers true when it took the town (it then owns it), false when a town of
    // that id was known already.
    struct STownReceiver
    {
        std::function<bool(const CSegment &)> insertSegment;
        std::function<bool(CTown *)> addTown;
        const CGL_FontTableau *font = nullptr;
    };

    CServerMessages(STownReceiver receiver, COrtSuchErgebnis *searchResult, std::string tempFolder);

    // The message's type after handling towns and search results; 15 when `data` is no
    // message. Types other than 1, 2, 4, 7, 8 and 13 are kept in "malmsg.txt" and reported.
    int ProcessCacheData(const char *data, int size, const CSegment *segment);
    // Type 8: registers `segment` with the town layer and offers it every town. A message
    // with a count of 0 is the server's answer that the segment has no towns, and registers
    // it all the same, so it is not asked for again; one without a count, or with a negative
    // one, is no answer. True when the segment was registered.
    bool ProcessTownData(const char *data, int size, const CSegment *segment);
    // Type 13: the search result list gets the message's places, largest first.
    void ProcessTownSearchData(const char *data, int size);
    // The length of the legend picture at the end of a type-2 or type-7 message, else -1
    // (the bytes are then kept in "malmsg.txt").
    int TestLegendData(const char *data, int size) const;
    // Replaces "malmsg.txt" with at most kMaxMalformedBytes of the message.
    bool WriteMalformedMessage(const char *data, int size) const;
    std::string MalformedPath() const;

    // True for at least three bytes that begin with a JPEG start marker.
    static bool TestJpegData(const void *data, int size);
    // The type of a message; 15 for fewer than 8 bytes or no "IMSG".
    static int MessageType(const char *data, int size);
    // The count a town message promises (0 when it has none).
    static int TownCount(const char *data, int size);
    // Calls `visit` for every whole town record, the name in `mName`; a count promising more
    // records than the bytes hold, or a name running past the end, ends the walk there.
    // Answers the number of records visited.
    static int WalkTownRecords(const char *data, int size, const std::function<void(const SOrt &)> &visit);

    // The bytes of a town (8) or search (13) message as the server writes them; the name
    // length is that of mName. A `count` of its own writes a count the records do not match.
    static QByteArray TownMessage(int type, const std::vector<SOrt> &towns);
    static QByteArray TownMessage(int type, const std::vector<SOrt> &towns, int count);

private:
    STownReceiver mReceiver;
    COrtSuchErgebnis *mSearchResult;
    std::string mTempFolder;
};
