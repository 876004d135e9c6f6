#pragma once

#include "Matrix4.h"

namespace NMap3D {

// The projection builders, each the matrix that the like-named OpenGL call defines.
namespace NMatrix {

Matrix4 setFrustum(float left, float right, float bottom, float top, float zNear, float zFar);
// A symmetric perspective with the vertical field of view in degrees.
Matrix4 setFrustum(float fovY, float aspect, float zNear, float zFar);
Matrix4 setOrthoFrustum(float left, float right, float bottom, float top, float zNear, float zFar);

} // namespace NMatrix
} // namespace NMap3D
