#pragma once

// The globe program's named colours: opaque RGBA quadruples of floats from 0 to 1, handed
// to glColor4fv and glMaterialfv as they are. Callers keep pointers to them (the pen colour
// of the drawing tools), so each colour has one address in the whole program. The "s"
// greys are half transparent, for text shadows.
namespace NColors {

inline constexpr float Schwarz[4] = {0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr float Weiss[4] = {1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr float Rot[4] = {1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr float Gruen[4] = {0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr float Blau[4] = {0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr float Gelb[4] = {1.0f, 1.0f, 0.0f, 1.0f};
inline constexpr float Violett[4] = {0.5f, 0.0f, 1.0f, 1.0f};
inline constexpr float Orange[4] = {1.0f, 0.5f, 0.0f, 1.0f};
inline constexpr float Cyan[4] = {0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr float Magenta[4] = {1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr float Grau10[4] = {0.1f, 0.1f, 0.1f, 1.0f};
inline constexpr float Grau10s[4] = {0.1f, 0.1f, 0.1f, 0.5f};
inline constexpr float Grau90[4] = {0.9f, 0.9f, 0.9f, 1.0f};
inline constexpr float Grau90s[4] = {0.9f, 0.9f, 0.9f, 0.5f};

// The first three values of `rgb` with `alpha`, in one shared array of four floats: every
// call returns the same address and overwrites what the previous call returned.
float *Blend(const float *rgb, float alpha);

} // namespace NColors
