// Sines and cosines of the fireworks engine are taken in double precision,
// also of 32-bit angles (std::cos of a float would be the float overload).
#pragma once

#include <cmath>

namespace ruvo {

inline double Cos(double a) { return std::cos(a); }
inline double Sin(double a) { return std::sin(a); }

}  // namespace ruvo
