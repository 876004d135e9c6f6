// Reads arbitrary bytes as a theme's colour table ("colors.txt"), both as the first file
// and as one that replaces colours already there, and asks for every id it may hold.
#include "FuzzInputFile.h"
#include "SCol.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const FuzzInputFile input("colours");
    input.Write(data, size);
    const QString path = QString::fromLocal8Bit(input.Path());
    SCol::reset();
    SCol::init(path, false);
    SCol::init(path, true);
    for (unsigned id = 0; id < 300; ++id)
        SCol::c(id);
    SCol::c(0xffffffffu);
    return 0;
}
