#pragma once

// Unit conversions of the globe model, whose sphere of radius 25 stands for the Earth.
namespace NRavaveTools {
// Metres of height in model units.
inline double HeightToModelspace(double metres)
{
    return metres / 254900.0;
}
} // namespace NRavaveTools
