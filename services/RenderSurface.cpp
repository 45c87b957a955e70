/*
 * Keeps the drawing state in function-local statics, built with their defaults on the first call
 * and returned by reference, so callers share and change the same objects.
 */
#include "services/RenderSurface.h"

namespace ruvo {

RenderSurface& Surface() {
  static RenderSurface surface;
  return surface;
}

FramePacing& Pacing() {
  static FramePacing pacing;
  return pacing;
}

int32_t& ThemeFrameLimit() {
  static int32_t limit = 0;
  return limit;
}

int32_t& ThemeFrameCount() {
  static int32_t count = 0;
  return count;
}

float& PerfMult() {
  static float multiplier = 1.0f;
  return multiplier;
}

ScreenMessageSettings& MessageSettings() {
  static ScreenMessageSettings settings;
  return settings;
}

}  // namespace ruvo
