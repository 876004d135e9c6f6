#pragma once

#include <cstdlib>

namespace NMap3D {

// Random numbers from the C library's generator (srand seeds it).
template <class T>
class CRandom;

template <>
class CRandom<float>
{
public:
    // In [0, 1).
    static float Get01() { return float(std::rand()) / 2147483648.0f; }
    static float Get(float a, float b) { return a + Get01() * (b - a); }
};

template <>
class CRandom<int>
{
public:
    // From a to b, each equally likely.
    static int GetInt(int a, int b) { return a + int(CRandom<float>::Get01() * float(b - a + 1)); }
    static int Sign() { return GetInt(0, 1) == 0 ? 1 : -1; }
};

} // namespace NMap3D
