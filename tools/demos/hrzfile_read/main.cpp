// hrzfile_read <file>: prints the eight integers of a hand-off file's map record on one
// line, as the globe program reads them, or fails when the file cannot be opened.
#include "CHrzFile.h"

#include <iostream>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: hrzfile_read FILE\n";
        return 2;
    }
    // The globe program's preset: fields a short file does not hold keep these values.
    SHrzFileMap map;
    map.value2 = 1;
    if (!CHrzFile::ReadHrzFileMap(argv[1], &map)) {
        std::cerr << "hrzfile_read: cannot open " << argv[1] << '\n';
        return 1;
    }
    std::cout << map.size << ' ' << map.kind << ' ' << map.value1 << ' ' << map.value2 << ' ' << map.value3 << ' '
              << map.value4 << ' ' << map.value5 << ' ' << map.value6 << '\n';
    return 0;
}
