#include "library/WeightedEmitters.h"

#include <cmath>

#include "library/PlotList.h"
#include "library/Truncate.h"

namespace ruvo {

EmitterField gField;
float gEmitterCrossfade[kCrossfadeValues];

float VectorLength(const float* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

void MatrixTimes(const float* m, float x, float y, float z, float* out) {
  out[0] = m[0] * x + m[1] * y + m[2] * z;
  out[1] = m[3] * x + m[4] * y + m[5] * z;
  out[2] = m[6] * x + m[7] * y + m[8] * z;
}

void ToViewSpace(const float* matrix, float eyeX, float eyeY, float eyeZ, float x, float y, float z,
                 float* view) {
  MatrixTimes(matrix, x - eyeX, y - eyeY, z - eyeZ, view);
}

namespace {

// The weight is taken before truncation, so that a ratio too large for a
// whole number (a very close emitter) is capped like any other above 16384;
// a ratio that is not a number (size 0 at distance 0) gets the least weight.
int32_t ApparentWeight(float size, const float* v) {
  const float ratio = size * size * 32768 / (v[2] * v[2] + v[1] * v[1] + v[0] * v[0]);
  if (ratio >= kMaxWeight) return kMaxWeight;
  if (!(ratio >= 1)) return 1;
  return TruncToInt(ratio);
}

}  // namespace

void WeighEmitters(const float* size, double lifeExponent, float lifeBase) {
  EmitterField& f = gField;
  int32_t total = 0;
  for (int32_t e = 0; e < f.count; ++e) {
    f.weight[e] = ApparentWeight(size[e], f.view[e]);
    // The power and the sum are one double-precision expression, stored once.
    f.lifeFactor[e] = static_cast<float>(std::pow(f.weight[e], lifeExponent) + lifeBase);
    total += f.weight[e];
  }
  if (f.count < 1) return;
  const float share = 32768.0f / total;
  int32_t next = 0;
  for (int32_t e = 0; e < f.count; ++e) {
    int32_t n = TruncToInt(f.weight[e] * share);
    if (n > kSelectionEntries - next) n = kSelectionEntries - next;
    for (int32_t k = 0; k < n; ++k) f.selection[next++] = e;
  }
  while (next < kSelectionEntries) f.selection[next++] = f.count - 1;
}

namespace {

void PlotSide(const Projection& p, float x, float y, float z, uint32_t colour, int32_t brightness) {
  if (!(z > 0)) return;
  const float f = p.scale / z;
  const int32_t px = TruncToInt(x * f + p.centreX);
  if (!InPlotRange(px, p.xLimit)) return;
  const int32_t py = TruncToInt(p.centreY - y * f);
  if (!InPlotRange(py, p.yLimit)) return;
  AppendPlot(static_cast<int32_t>(static_cast<int64_t>(py) * p.stride + px), brightness, colour);
}

}  // namespace

void PlotMirrored(const Projection& p, const float* view, const float* offset, uint32_t colour,
                  int32_t brightness) {
  PlotSide(p, view[0] + offset[0], view[1] + offset[1], view[2] + offset[2], colour, brightness);
  PlotSide(p, view[0] - offset[0], view[1] - offset[1], view[2] - offset[2], colour, brightness);
}

}  // namespace ruvo
