// The Brevond renderer's state between calls: the path in view space, the
// spin and pulse angles of the ring pattern, and the start table of ring
// particles' birth positions.
#pragma once

#include <cstdint>

namespace ruvo {

constexpr int32_t kBrevondMaxKnots = 1004;
// The view knots repeat knots 0..3 after the last one, so that every segment
// of the closed path has four knots.
constexpr int32_t kBrevondViewKnots = kBrevondMaxKnots + 4;
constexpr int32_t kBrevondStartTableSize = 32768;

struct BrevondState {
  float viewX[kBrevondViewKnots];
  float viewY[kBrevondViewKnots];
  float viewZ[kBrevondViewKnots];
  float spinAngle;                           // radians, turns the spokes
  float pulseAngle;                          // radians, drives the breathing of the spokes' spread
  float startTable[kBrevondStartTableSize];  // 3 * (r / 32768)^6
};

extern BrevondState gBrevond;

// Uniform cubic B-spline point of the view knots i0..i3 at parameter t.
void BrevondSplinePoint(float& x, float& y, float& z, float t, int32_t i0, int32_t i1, int32_t i2,
                        int32_t i3);

}  // namespace ruvo
