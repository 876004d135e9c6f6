// dmap-tool <description> [--test]: assembles a map-cache document ("DMAP") from a text
// description and writes its bytes, or with --test its header values, to standard output.
#include "CException.h"
#include "CMapContainer.h"

#include <cstring>
#include <fstream>
#include <iostream>

int main(int argc, char **argv)
{
    const bool test = argc == 3 && std::strcmp(argv[2], "--test") == 0;
    if (argc != 2 && !test) {
        std::cerr << "usage: dmap-tool DESCRIPTION [--test]\n";
        return 2;
    }
    if (!std::ifstream(argv[1])) {
        std::cerr << "dmap-tool: cannot open " << argv[1] << '\n';
        return 1;
    }
    CMapContainer container;
    try {
        container.ParseMapFile(argv[1], false);
    } catch (const CException &e) {
        std::cerr << "dmap-tool: cannot read " << e.GetText() << '\n';
        return 1;
    }
    if (test)
        container.WriteTestCout();
    else
        container.WriteDataCout();
    return std::cout ? 0 : 1;
}
