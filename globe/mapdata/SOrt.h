#pragma once

#include <cstdint>
#include <string>

// One place of a place-search answer: the 32-byte head of the server's town record and an
// own copy of the name.
struct SOrt
{
    int32_t mFirst = 0;       // carried along; the program does not read it
    float mLongitude = 0.0f;  // degrees
    float mLatitude = 0.0f;
    float mHeight = 0.0f;     // metres
    uint32_t mPopulation = 0;
    uint32_t mNameLength = 0;
    int32_t mId = 0;
    char mCountry[2] = {};    // the country-name table's code
    uint8_t mCapital = 0;     // bit 0 capital, bit 1 regional capital
    uint8_t mSpare = 0;
    std::string mName;        // 8-bit, zero-terminated through c_str()
};
