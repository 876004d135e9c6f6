#pragma once

// A place to go to: longitude x, latitude y (degrees) and distance z from the globe (km).
template <typename T>
struct CG3D_Position
{
    T x = 0;
    T y = 0;
    T z = 0;
};
