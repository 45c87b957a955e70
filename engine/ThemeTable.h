// The 24 built-in themes. Each theme is one constant row of 89 comma-separated
// fields (every field followed by a comma, the row ending in ", "), in the
// units of the stored settings:
//   0-57  the burst properties in the order of the property set
//   58    blank
//   59    FireBlendMult
//   60-63 HWC_ConeBright, HWC_ConeBlack, HWC_ConeBBias, HWC_ConeTwist
//   64    blank
//   65-69 HWC_WedgeMin, HWC_WedgeMax, HWC_WedgeFra, HWC_StartFra, HWC_StartAng
//   70    FireCycleProps
//   71-88 low, high and period of the six cycled properties
// Fields are read with CsvField (engine/PropertyCycling.h).
#pragma once

#include <cstdint>
#include <string_view>

namespace ruvo {

constexpr int32_t kThemeCount = 24;
constexpr int32_t kThemeFieldCount = 89;
// First fields of the colour values and of the cycling ranges in a row.
constexpr int32_t kThemeColorField = 60;
constexpr int32_t kThemeCycleField = 71;

// The row of built-in theme 1..24; the empty text for any other number.
std::string_view GetThemeString(int32_t theme);

}  // namespace ruvo
