/*
 * Finds the rendering library, fills a table with its function pointers and remembers the outcome
 * for the process. RuvoLibrary walks the candidate paths on its first call and afterwards answers
 * from the stored Binding, success or failure alike. A test may store its own table in that same
 * Binding, which skips the search.
 */
#include "engine/LibraryBinding.h"

#include <dlfcn.h>

#include <cstdio>

#include "platform/ProgramPaths.h"

namespace ruvo {

namespace {

constexpr const char* kLibraryFileName = "libRuvoM6.so";

// Resolves one export into its typed pointer; false when it is missing.
template <typename Pointer>
bool Resolve(void* handle, const char* name, Pointer& pointer) {
  pointer = reinterpret_cast<Pointer>(dlsym(handle, name));
  return pointer != nullptr;
}

// The &= does not short-circuit, so every name is looked up even after a miss. dlsym knows nothing
// of types, so each string has to match the field beside it; a mismatch would still compile.
bool ResolveAll(void* handle, RuvoLibraryFunctions& f) {
  bool ok = true;
  ok &= Resolve(handle, "BlendPixelRGB32", f.BlendPixelRGB32);
  ok &= Resolve(handle, "BlendPixel32Filter", f.BlendPixel32Filter);
  ok &= Resolve(handle, "BlendPixelDeskRGB32Mask", f.BlendPixelDeskRGB32Mask);
  ok &= Resolve(handle, "CopyRGBtoBMP", f.CopyRGBtoBMP);
  ok &= Resolve(handle, "MultDesktopIntensity", f.MultDesktopIntensity);
  ok &= Resolve(handle, "SetBrightQuellan", f.SetBrightQuellan);
  ok &= Resolve(handle, "SetBrightFireworks", f.SetBrightFireworks);
  ok &= Resolve(handle, "SetBrightVelnor", f.SetBrightVelnor);
  ok &= Resolve(handle, "SetBrightMorvane", f.SetBrightMorvane);
  ok &= Resolve(handle, "SetBrightCalipse", f.SetBrightCalipse);
  ok &= Resolve(handle, "SetBrightBrevondC", f.SetBrightBrevondC);
  ok &= Resolve(handle, "FireworksSetProps", f.FireworksSetProps);
  ok &= Resolve(handle, "CalcHueConeBrightness", f.CalcHueConeBrightness);
  ok &= Resolve(handle, "DisplayCreditsVelnor", f.DisplayCreditsVelnor);
  ok &= Resolve(handle, "InitRandomArray", f.InitRandomArray);
  ok &= Resolve(handle, "PlotMessage", f.PlotMessage);
  return ok;
}

const RuvoLibraryFunctions* LoadLibrary() {
  static RuvoLibraryFunctions functions;
  for (const std::string& candidate : RuvoLibraryCandidates()) {
    // RTLD_NOW makes unresolved functions fail here, where the next candidate can still be tried,
    // and not at a later call. On success the handle is never closed, so the pointers stay valid.
    void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) continue;
    if (ResolveAll(handle, functions)) return &functions;
    // A library of that name without every export is not ours: try the next.
    dlclose(handle);
    // The pointers found so far refer to the library just closed, so they are wiped before the
    // next try.
    functions = RuvoLibraryFunctions{};
  }
  return nullptr;
}

struct Binding {
  // Tells a search that found nothing from one not yet made, since functions is null in both
  // cases.
  bool decided = false;
  const RuvoLibraryFunctions* functions = nullptr;
};

Binding& TheBinding() {
  static Binding binding;
  return binding;
}

}  // namespace

std::vector<std::string> RuvoLibraryCandidates() {
  std::vector<std::string> candidates;
  const std::string folder = ProgramFolder();
  if (!folder.empty()) candidates.push_back(JoinPath(folder, kLibraryFileName));
  const std::string installed = InstalledLibraryFolder();
  if (!installed.empty()) candidates.push_back(JoinPath(installed, kLibraryFileName));
  // A name without "/" makes dlopen search the system's library path only.
  candidates.push_back(kLibraryFileName);
  return candidates;
}

std::string RuvoLibraryMissingText() {
  std::string places;
  for (const std::string& candidate : RuvoLibraryCandidates()) {
    if (!places.empty()) places += ", then ";
    places += candidate.find('/') == std::string::npos ? "the system library path" : candidate;
  }
  return std::string("The rendering library ") + kLibraryFileName +
         " could not be loaded; the show stays black. Looked for: " + places + ".";
}

const RuvoLibraryFunctions* RuvoLibrary() {
  Binding& binding = TheBinding();
  if (!binding.decided) {
    binding.functions = LoadLibrary();
    binding.decided = true;
    // Said once per process, at the first call that finds no library.
    if (!binding.functions)
      std::fprintf(stderr, "zarurovev: %s\n", RuvoLibraryMissingText().c_str());
  }
  return binding.functions;
}

void SetRuvoLibraryForTesting(const RuvoLibraryFunctions* functions) {
  Binding& binding = TheBinding();
  // Only the pointer is stored, not a copy of the table. Setting decided as well keeps a null from
  // starting a search or printing the message.
  binding.functions = functions;
  binding.decided = true;
}

}  // namespace ruvo
