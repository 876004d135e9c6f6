#pragma once

#include <cstdint>
#include <string>

// One index record of a packed file container as it is held in memory. The words the
// container stores but nobody interprets are kept as read.
struct SFsrcRecord
{
    uint32_t word0 = 0;
    uint16_t length = 0;   // record length in the file: 28 + name bytes
    int32_t offset = 0;    // data offset from the start of the container file
    uint32_t word12 = 0;
    int32_t size = 0;      // data size in bytes
    uint32_t word20 = 0;
    uint32_t word24 = 0;
    std::string name;      // UTF-8 bytes, ASCII letters upper-cased at load
};
