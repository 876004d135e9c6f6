// Reads arbitrary bytes as a data message of the globe server ("IMSG", a type, the body), the
// way the program handles every answer to a town segment or a place search: the dispatcher,
// the town records into a town layer, the search records into the result list, the legend
// check, and the malformed message kept in "malmsg.txt". Every town and place that comes out
// must have been whole inside the message.
#include "CGL_FontTableau.h"
#include "COrtSuchErgebnis.h"
#include "CSegment.h"
#include "CServerMessages.h"
#include "CTown.h"
#include "FuzzFolder.h"
#include "GlobalBoxes.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const FuzzFolder folder("fuzz-servermessages");
    static const bool quiet = [] {
        GlobalSetBoxRunner([](const SBoxRequest &) { return 0; });
        return true;
    }();
    (void)quiet;
    static CGL_FontTableau font;
    if (size > (1u << 24))
        return 0;
    const char *bytes = reinterpret_cast<const char *>(data);
    const int length = int(size);

    std::set<unsigned> ids;
    std::vector<std::unique_ptr<CTown>> towns;
    int segments = 0;
    CServerMessages::STownReceiver receiver;
    receiver.insertSegment = [&](const CSegment &) { return ++segments > 0; };
    receiver.addTown = [&](CTown *town) {
        if (!ids.insert(town->mId).second)
            return false;
        towns.emplace_back(town);
        return true;
    };
    receiver.font = &font;
    COrtSuchErgebnis places;
    CServerMessages messages(receiver, &places, folder.Path());
    const CSegment segment(3, 4, 5, 0);

    const int type = messages.ProcessCacheData(bytes, length, &segment);
    if (type != CServerMessages::MessageType(bytes, length))
        std::abort();
    // A record is 32 bytes and its name; the count cannot promise more than the bytes hold.
    const int most = length > 12 ? (length - 12) / CServerMessages::kRecordHeadSize : 0;
    if (int(towns.size()) > most || places.Count() > most)
        std::abort();
    for (const auto &town : towns)
        if (std::strlen(town->mName) >= size_t(CTown::kNameLength))
            std::abort();
    for (int i = 0; i < places.Count(); ++i) {
        const SOrt *place = places.GetTown(i);
        if (!place || place->mName.size() != place->mNameLength || place->mNameLength > size_t(length))
            std::abort();
        if (i > 0 && places.GetTown(i - 1)->mPopulation < place->mPopulation)
            std::abort(); // largest first
    }
    const int legend = messages.TestLegendData(bytes, length);
    if (legend >= 0 && legend != length - CServerMessages::kHeaderSize)
        std::abort(); // the picture is the rest of the message
    return 0;
}
