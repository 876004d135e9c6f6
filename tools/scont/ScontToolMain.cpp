// scont-tool: fills, reads and lists segment containers.
//   scont-tool add <input> <folder> <bits> <type> <level> <x> <y>
//   scont-tool get <output> <folder> <bits> <type> <level> <x> <y>
//   scont-tool dump <container>

#include "CSegmentContainer.h"

#include <cstdlib>
#include <iostream>
#include <string>

namespace {

int Usage()
{
    std::cerr << "usage: scont-tool add <input> <folder> <bits> <type> <level> <x> <y>\n"
                 "       scont-tool get <output> <folder> <bits> <type> <level> <x> <y>\n"
                 "       scont-tool dump <container>\n";
    return 2;
}

// A whole decimal number of at least 0; false for anything else.
bool Number(const char *text, unsigned long *value)
{
    if (!text || !*text || *text == '-')
        return false;
    char *end = nullptr;
    *value = std::strtoul(text, &end, 10);
    return end && *end == '\0';
}

} // namespace

int main(int argc, char **argv)
{
    using NSegCont::CSegmentContainer;
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "dump" && argc == 3)
        return CSegmentContainer::DumpContainer(argv[2]) ? 0 : 1;
    if ((command != "add" && command != "get") || argc != 9)
        return Usage();

    unsigned long numbers[5];
    for (int i = 0; i < 5; ++i) {
        if (!Number(argv[4 + i], &numbers[i])) {
            std::cerr << "scont-tool: not a number: " << argv[4 + i] << "\n";
            return 2;
        }
    }
    const int bits = int(numbers[0]);
    const int type = int(numbers[1]);
    const int level = int(numbers[2]);
    if (command == "add") {
        const std::string path = CSegmentContainer::AddSegment(argv[2], argv[3], bits, type, level, numbers[3], numbers[4]);
        if (path.empty())
            return 1;
        std::cout << path << std::endl;
        return 0;
    }
    return CSegmentContainer::GetSegment(argv[2], argv[3], bits, type, level, numbers[3], numbers[4]) ? 0 : 1;
}
