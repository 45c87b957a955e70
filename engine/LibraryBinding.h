// The program's binding to the rendering library libRuvoM6.so.
//
// The library is loaded by name at the first call of RuvoLibrary(): from the
// program's own folder first (the build tree), then from the install's
// library folder relative to the program (<prefix>/lib/ruvo-zarurovev), then
// through the system's library search (a plain dlopen of the name); never
// from the current folder. Each export is
// resolved into a pointer of exactly the type its declaration in
// library/RuvoM6.h has, so a wrong argument list cannot compile.
//
// When the library cannot be loaded (or lacks an export), RuvoLibrary()
// returns nullptr for the life of the process: every caller then skips its
// library call, as the program's failure style asks.
#pragma once

#include <string>
#include <vector>

#include "library/RuvoM6.h"

namespace ruvo {

// The 16 exports, one pointer each, named as the exports.
struct RuvoLibraryFunctions {
  decltype(&::BlendPixelRGB32) BlendPixelRGB32 = nullptr;
  decltype(&::BlendPixel32Filter) BlendPixel32Filter = nullptr;
  decltype(&::BlendPixelDeskRGB32Mask) BlendPixelDeskRGB32Mask = nullptr;
  decltype(&::CopyRGBtoBMP) CopyRGBtoBMP = nullptr;
  decltype(&::MultDesktopIntensity) MultDesktopIntensity = nullptr;
  decltype(&::SetBrightQuellan) SetBrightQuellan = nullptr;
  decltype(&::SetBrightFireworks) SetBrightFireworks = nullptr;
  decltype(&::SetBrightVelnor) SetBrightVelnor = nullptr;
  decltype(&::SetBrightMorvane) SetBrightMorvane = nullptr;
  decltype(&::SetBrightCalipse) SetBrightCalipse = nullptr;
  decltype(&::SetBrightBrevondC) SetBrightBrevondC = nullptr;
  decltype(&::FireworksSetProps) FireworksSetProps = nullptr;
  decltype(&::CalcHueConeBrightness) CalcHueConeBrightness = nullptr;
  decltype(&::DisplayCreditsVelnor) DisplayCreditsVelnor = nullptr;
  decltype(&::InitRandomArray) InitRandomArray = nullptr;
  decltype(&::PlotMessage) PlotMessage = nullptr;
};

// The loaded library's functions, or nullptr when it is not available.
// Loads it on the first call.
const RuvoLibraryFunctions* RuvoLibrary();

// The file names tried, in order: the program's folder, the install's
// library folder, then the bare name
// for the system's search.
std::vector<std::string> RuvoLibraryCandidates();

// What the user is told when the library cannot be loaded: its file name
// and every place it was looked for, in order. The first call of
// RuvoLibrary() that finds no library writes it to stderr once.
std::string RuvoLibraryMissingText();

// Replaces the binding (a recording fake in tests); nullptr makes the
// library unavailable. The table must outlive its use.
void SetRuvoLibraryForTesting(const RuvoLibraryFunctions* functions);

}  // namespace ruvo
