#pragma once

#include "NColors.h"

// A colour of red, green, blue and alpha, each 0 to 1.
struct ZEPH_SColor {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;
};

// The cover-flow wheel's named colours (red, green, blue, alpha). Those that agree with
// the globe's table are taken from it; the atlas program's violet is magenta.
namespace ZEPH_NColors {

using NColors::Blau;
using NColors::Cyan;
using NColors::Gelb;
using NColors::Grau10;
using NColors::Grau10s;
using NColors::Grau90;
using NColors::Grau90s;
using NColors::Gruen;
using NColors::Magenta;
using NColors::Orange;
using NColors::Rot;
using NColors::Schwarz;
using NColors::Weiss;

inline constexpr float Rot50[4] = {0.5f, 0.0f, 0.0f, 1.0f};
inline constexpr float Gruen50[4] = {0.0f, 0.5f, 0.0f, 1.0f};
inline constexpr float Turkis[4] = {0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr float Violett[4] = {1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr float Grau20[4] = {0.2f, 0.2f, 0.2f, 1.0f};
inline constexpr float Grau30[4] = {0.3f, 0.3f, 0.3f, 1.0f};
inline constexpr float Grau40[4] = {0.4f, 0.4f, 0.4f, 1.0f};
inline constexpr float Grau50[4] = {0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr float Grau50s[4] = {0.5f, 0.5f, 0.5f, 0.5f};
inline constexpr float Grau60[4] = {0.6f, 0.6f, 0.6f, 1.0f};
inline constexpr float Grau70[4] = {0.7f, 0.7f, 0.7f, 1.0f};
inline constexpr float Grau80[4] = {0.8f, 0.8f, 0.8f, 1.0f};

// The first three values of `rgb` with `alpha`, in one shared colour: every call
// overwrites what the previous call returned.
const ZEPH_SColor *Blend(const float *rgb, float alpha);

} // namespace ZEPH_NColors
