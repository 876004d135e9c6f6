#pragma once

// A 4 x 4 matrix in OpenGL's column order that an object applies to its drawing; a new
// object holds the identity.
template <class T>
class CGL_MatObject
{
public:
    T mMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};
