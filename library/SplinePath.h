// The closed spline paths of the Quellan, Velnor and Calipse renderers. Each
// renderer stores its own knot arrays as the library's knot arrays (gKnots)
// and places points along them with SplinePoint.
#pragma once

#include <cstdint>

namespace ruvo {

// Point of the closed path at s knot segments from its start; a position one
// circuit past the end is taken back once. Returns m + frac, the position in
// segments that the renderers colour by. Without a segment (knots < 1) the
// point is the origin and the position 0; a segment off the path (an offset
// or step count outside its range) is held to the first or last, so the
// knot arrays (knots + 3 entries) are never read past their ends.
float ClosedPathPoint(float s, int32_t knots, float& x, float& y, float& z);

// The per-call path values that path emission of the Quellan and Calipse
// renderers uses: a path of knots segments with steps whole birth positions.
struct PathValues {
  int32_t knots;
  float pathScale;     // knots / steps: segments per path step
  float drawScale;     // steps / 32768: path steps per random draw unit
  float inverseKnots;  // 1 / knots
  float angleScale;    // 2 pi / knots
  float halfSwing;     // half the hue swing along the path
  float offset;        // in path steps
};

PathValues MakePathValues(int32_t knots, int32_t steps, float hueSwing, float offset);

// A random whole path step, moved by a crossfade value (kCrossfadeValues
// floats) and the path offset, as a point of the path; returns its position
// in segments.
float RandomPathPoint(const PathValues& path, const float* crossfade, float& x, float& y, float& z);

// The hue row of a path position: the swing rises from 0 at the start to the
// whole swing halfway round and back, plus the hue base.
int32_t PathSwingHue(const PathValues& path, float position, int32_t hueBase);

}  // namespace ruvo
