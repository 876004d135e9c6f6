// imsg-tool dump FILE
// Prints a data message of the globe server: its type, and for town and search messages the
// promised count and one line per whole record (id, longitude, latitude, population, size
// class, country, capital bits, name). Exit status 1 when the file cannot be read or is no
// message.
#include "CServerMessages.h"
#include "CTown.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: imsg-tool dump FILE\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3 || std::strcmp(argv[1], "dump") != 0)
        return usage();
    std::ifstream file(argv[2], std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "imsg-tool: cannot read %s\n", argv[2]);
        return 1;
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const int size = static_cast<int>(bytes.size());
    const int type = CServerMessages::MessageType(bytes.data(), size);
    if (type == CServerMessages::TYPE_NOT_A_MESSAGE) {
        std::fprintf(stderr, "imsg-tool: %s is no data message\n", argv[2]);
        return 1;
    }
    std::printf("type %d\n", type);
    if (type != CServerMessages::TYPE_TOWNS && type != CServerMessages::TYPE_SEARCH) {
        std::printf("bytes %d\n", size - CServerMessages::kHeaderSize);
        return 0;
    }
    std::printf("count %d\n", CServerMessages::TownCount(bytes.data(), size));
    const int whole = CServerMessages::WalkTownRecords(bytes.data(), size, [](const SOrt &town) {
        std::printf("%d\t%.4f\t%.4f\t%u\t%d\t%.2s\t%u\t%s\n", town.mId, double(town.mLongitude),
                    double(town.mLatitude), town.mPopulation, CTown::ClassOfPopulation(int(town.mPopulation)),
                    town.mCountry, unsigned(town.mCapital), town.mName.c_str());
    });
    std::printf("records %d\n", whole);
    return 0;
}
