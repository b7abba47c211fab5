// How far apart two sRGB colours look: sRGB to CIELAB (D65) and the CIEDE2000
// colour difference of Sharma, Wu and Dalal (Color Research & Application
// 30(1), 2005), which the palette tests measure the theme colours with.
#pragma once

#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

namespace coword::testing {

using LinearRgb = std::array<double, 3>;  // each 0..1, light-linear
using Lab = std::array<double, 3>;        // L*, a*, b*

// "#rrggbb" as its three channels, 0..1.
inline std::array<double, 3> srgbOf(const std::string& hex) {
  // Skips the leading '#' and reads the six hex digits as one number, then takes one byte per
  // channel; "#3c78ff" gives 0x3c78ff, so the channels are 60/255, 120/255 and 255/255.
  const long value = std::strtol(hex.c_str() + 1, nullptr, 16);
  return {((value >> 16) & 0xff) / 255.0, ((value >> 8) & 0xff) / 255.0, (value & 0xff) / 255.0};
}

// The sRGB transfer curve: a straight segment up to 0.04045 and the 2.4 power above it.
// srgbFromLinear below inverts it, switching at the matching linear value 0.0031308.
inline double linearFromSrgb(double c) {
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

inline double srgbFromLinear(double c) {
  return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

inline LinearRgb linearOf(const std::array<double, 3>& srgb) {
  return {linearFromSrgb(srgb[0]), linearFromSrgb(srgb[1]), linearFromSrgb(srgb[2])};
}

inline Lab labOfSrgb(const std::array<double, 3>& srgb) {
  const LinearRgb c = linearOf(srgb);
  // The sRGB-to-XYZ matrix for a D65 white. White (1, 1, 1) gives x 0.95047, y 1 and z 1.08883,
  // which are the divisors applied to fx and fz, so white lands on L* 100 with a* and b* both 0.
  const double x = 0.4124564 * c[0] + 0.3575761 * c[1] + 0.1804375 * c[2];
  const double y = 0.2126729 * c[0] + 0.7151522 * c[1] + 0.0721750 * c[2];
  const double z = 0.0193339 * c[0] + 0.1191920 * c[1] + 0.9503041 * c[2];
  // CIELAB's f: the cube root above e = 216/24389, and a straight line below it that meets the
  // cube root there, so very dark colours do not get the root's steep slope near zero.
  auto f = [](double t) {
    constexpr double e = 216.0 / 24389.0, k = 24389.0 / 27.0;
    return t > e ? std::cbrt(t) : (k * t + 16) / 116;
  };
  const double fx = f(x / 0.95047), fy = f(y), fz = f(z / 1.08883);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

inline double degrees(double radians) { return radians * 180 / std::numbers::pi; }
inline double radians(double degrees) { return degrees * std::numbers::pi / 180; }

// The hue angle h' of CIEDE2000, 0..360 degrees.
inline double hueAngle(double b, double a) {
  // atan2 of signed zeros can give 180 degrees, so a colour without chroma is given hue 0 instead.
  if (a == 0 && b == 0) return 0;
  const double h = degrees(std::atan2(b, a));
  return h < 0 ? h + 360 : h;
}

inline double ciede2000(const Lab& one, const Lab& two) {
  // G stretches a* for near-neutral pairs. At a mean chroma of 0, g is 0.5 and a* is multiplied by
  // 1.5. As the mean chroma grows well past 25, g falls towards 0 and a* is left almost as it was.
  const double c1 = std::hypot(one[1], one[2]), c2 = std::hypot(two[1], two[2]);
  const double meanC7 = std::pow((c1 + c2) / 2, 7);
  const double g = 0.5 * (1 - std::sqrt(meanC7 / (meanC7 + std::pow(25.0, 7))));
  const double a1 = (1 + g) * one[1], a2 = (1 + g) * two[1];
  const double cp1 = std::hypot(a1, one[2]), cp2 = std::hypot(a2, two[2]);
  const double h1 = hueAngle(one[2], a1), h2 = hueAngle(two[2], a2);

  const double dL = two[0] - one[0];
  const double dC = cp2 - cp1;
  double dh = 0;
  // If either colour has zero chroma, the hue difference stays 0 and adds nothing. Otherwise it is
  // wrapped into -180..180, so h1 350 and h2 10 give -340 + 360 = 20.
  if (cp1 * cp2 != 0) {
    dh = h2 - h1;
    if (dh > 180) dh -= 360;
    else if (dh < -180) dh += 360;
  }
  // The hue difference becomes a distance scaled by both chromas, so the same angle counts for
  // more between saturated colours.
  const double dH = 2 * std::sqrt(cp1 * cp2) * std::sin(radians(dh / 2));

  const double meanL = (one[0] + two[0]) / 2;
  const double meanCp = (cp1 + cp2) / 2;
  double meanH = h1 + h2;
  // A mean hue across the 0/360 boundary: h1 350 and h2 10 differ by 340 and their sum, 360, is
  // not below 360, so the mean is (360 - 360) / 2 = 0. With zero chroma the plain sum is kept.
  if (cp1 * cp2 != 0) {
    if (std::abs(h1 - h2) <= 180) meanH /= 2;
    else meanH = h1 + h2 < 360 ? (meanH + 360) / 2 : (meanH - 360) / 2;
  }
  const double t = 1 - 0.17 * std::cos(radians(meanH - 30)) + 0.24 * std::cos(radians(2 * meanH)) +
                   0.32 * std::cos(radians(3 * meanH + 6)) - 0.20 * std::cos(radians(4 * meanH - 63));
  // dTheta peaks at 30 degrees for a mean hue of 275 and fades within a few tens of degrees of it.
  // rT then couples the chroma and hue differences only there, scaled by rC.
  const double dTheta = 30 * std::exp(-std::pow((meanH - 275) / 25, 2));
  const double meanCp7 = std::pow(meanCp, 7);
  const double rC = 2 * std::sqrt(meanCp7 / (meanCp7 + std::pow(25.0, 7)));
  const double l50 = (meanL - 50) * (meanL - 50);
  // sL is 1 at L* 50 and grows towards black and white. sC and sH grow with chroma, so equal raw
  // differences count for less among saturated colours.
  const double sL = 1 + 0.015 * l50 / std::sqrt(20 + l50);
  const double sC = 1 + 0.045 * meanCp;
  const double sH = 1 + 0.015 * meanCp * t;
  const double rT = -std::sin(radians(2 * dTheta)) * rC;
  const double l = dL / sL, c = dC / sC, h = dH / sH;
  // The parametric factors kL, kC and kH are all taken as 1, so each difference is divided only by
  // its weight.
  return std::sqrt(l * l + c * c + h * h + rT * c * h);
}

}  // namespace coword::testing
