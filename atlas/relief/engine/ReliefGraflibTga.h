#pragma once

#include "ReliefImages.h"

namespace NMap3D {

// The relief engine's TGA codec: the base library's TGA codec of the relief set (32-bit
// pictures too; Write(path) writes run-length data with the origin at the top left) and
// the engine's readers of TGA pictures in memory. The memory readers keep the file's
// byte order (blue first) and skip no identification field: its bytes are taken as the
// colour map or the pixels. Rows come top row first.
class CGraflibTga : public CGraflibTgaT<SReliefRules>
{
public:
    // For pictures compiled into the program only: the picture is bounded by what its own
    // header needs, the palette points into `data`, and the steps go to the log.
    bool ReadMem(const unsigned char *data);
    // A picture of `size` bytes from outside: no byte outside the block is read, the
    // palette is copied (768 bytes), nothing is logged. False, and no pixels, when the
    // picture is malformed, cut short, larger than 16384 on a side or of an unsupported
    // depth and type.
    bool ReadMem(const unsigned char *data, unsigned int size);

private:
    bool Decode(const unsigned char *data, unsigned int size, bool compiledIn);
};

} // namespace NMap3D
