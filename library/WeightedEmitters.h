// What the Quellan and Calipse renderers share: up to 1024 emitters (systems)
// seen from an eye through a view matrix, a choice of emitter for every new
// particle weighted by its apparent size, and particles drawn twice, once on
// each side of their emitter.
#pragma once

#include <cstdint>

#include "library/CrossfadeTable.h"

namespace ruvo {

constexpr int32_t kMaxEmitters = 1024;
constexpr int32_t kSelectionEntries = 32768;
constexpr int32_t kMaxWeight = 16384;

// sqrt(x^2 + y^2 + z^2) of three consecutive floats.
float VectorLength(const float* v);

// The per-call working data of one frame (discarded at its end; a static
// because the frame is too large for the stack and calls never overlap).
struct EmitterField {
  int32_t count;                 // emitters of this call, at most kMaxEmitters
  float view[kMaxEmitters][3];   // view-space positions
  int32_t weight[kMaxEmitters];  // selection weights 1..kMaxWeight
  float lifeFactor[kMaxEmitters];
  int32_t selection[kSelectionEntries];  // emitter indexes, indexed by RandomInt
};

extern EmitterField gField;

// The crossfade table of the two renderers (they share one), rebuilt through
// BuildCrossfadeTable with the counter each caller holds.
extern float gEmitterCrossfade[];

// out = matrix x (x, y, z), matrix rows first.
void MatrixTimes(const float* matrix, float x, float y, float z, float* out);

// view = matrix x (x - eye x, y - eye y, z - eye z), matrix rows first.
void ToViewSpace(const float* matrix, float eyeX, float eyeY, float eyeZ, float x, float y, float z,
                 float* view);

// From the sizes and the view positions in gField: the weights
// trunc(size^2 * 32768 / distance^2) held within 1..16384 (a distance of 0
// counts as the closest), the life factors weight ^ lifeExponent + lifeBase,
// and the selection table, in which each emitter fills a share of the
// entries in proportion to its weight and the last one fills the rest.
void WeighEmitters(const float* size, double lifeExponent, float lifeBase);

// Projection of view-space points onto the frame: plot point (X, Y) with
// X = trunc(x * scale / z + centre x) and Y = trunc(centre y - y * scale / z)
// is queued when z > 0, 0 <= X < xLimit and 0 <= Y < yLimit.
struct Projection {
  float centreX;
  float centreY;
  float scale;
  int32_t xLimit;
  int32_t yLimit;
  int32_t stride;
};

// Queues the particle at view + offset and its mirror image at view - offset.
void PlotMirrored(const Projection& projection, const float* view, const float* offset,
                  uint32_t colour, int32_t brightness);

}  // namespace ruvo
