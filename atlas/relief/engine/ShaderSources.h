#pragma once

namespace NMap3D {

// The GLSL 1.10 sources of the relief engine's three programs: terrain, water with moving
// ripples, and overlay text.
extern const char *const shader_vert_3d;
extern const char *const shader_frag_3d;
extern const char *const shader_vert_water;
extern const char *const shader_frag_water;
extern const char *const shader_vert_2d;
extern const char *const shader_frag_2d;

} // namespace NMap3D
