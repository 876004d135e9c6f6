#pragma once

namespace NMap3D {

// Three floats: the axis and offset arguments of the matrix operations.
struct Vector3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    Vector3() = default;
    Vector3(float vx, float vy, float vz) : x(vx), y(vy), z(vz) {}
};

} // namespace NMap3D
