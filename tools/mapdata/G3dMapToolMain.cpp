// g3dmap-tool build <folder> <name>: builds "<folder>.g3dmap" from "<folder>/<name>.txt".
// g3dmap-tool extract <name>: takes "<name>.g3dmap" apart into "<name>Ex".
// g3dmap-tool convert <folder>: builds every map that "<folder>/<folder>.txt" lists.
// Progress goes to standard output; the exit status is non-zero on failure.
#include "CMapSegment.h"

#include <cstring>
#include <iostream>

int main(int argc, char **argv)
{
    CMapSegment segment;
    if (argc == 4 && std::strcmp(argv[1], "build") == 0)
        return segment.CreateMapSegmentFile(argv[2], argv[3]) ? 0 : 1;
    if (argc == 3 && std::strcmp(argv[1], "extract") == 0)
        return segment.ExtractMapSegmentFile(argv[2]) ? 0 : 1;
    if (argc == 3 && std::strcmp(argv[1], "convert") == 0)
        return segment.ConvertMapFolder(argv[2]) ? 0 : 1;
    std::cerr << "usage: g3dmap-tool build FOLDER NAME\n"
                 "       g3dmap-tool extract NAME\n"
                 "       g3dmap-tool convert FOLDER\n";
    return 2;
}
