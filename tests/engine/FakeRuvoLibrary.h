// A recording stand-in for the rendering library: every call is kept with
// its arguments (numbered from 1, as the exports' argument positions), and
// SetBrightFireworks runs a test's own behaviour (lowering the live-shell
// counter, reporting sounds). Install() makes it the program's binding.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/LibraryBinding.h"

namespace ruvo::test {

// Only the field that matches the argument's type is filled and the others stay zero, so asking a
// real argument for its whole value gives 0 and no error.
struct RecordedArgument {
  bool isReal = false;
  bool isAddress = false;
  int64_t whole = 0;
  double real = 0;
  const void* address = nullptr;
};

struct RecordedCall {
  std::string name;
  std::vector<RecordedArgument> arguments;  // index 0 is position 1

  // Positions start at 1. A position the call does not have makes at() throw, so a wrong number
  // ends the test instead of reading past the list.
  int64_t Whole(int position) const { return arguments.at(position - 1).whole; }
  double Real(int position) const { return arguments.at(position - 1).real; }
  const void* Address(int position) const { return arguments.at(position - 1).address; }
};

// The pointers are the caller's own, so a behaviour that writes through them changes the counters
// the engine goes on to read.
struct SetBrightFrame {
  uint32_t* frame;
  int32_t shells;
  int32_t endOfShow;
  int32_t* liveShells;
  int32_t* shellLong;
};

class FakeRuvoLibrary {
 public:
  // There is one instance because the library's functions are plain pointers without a context,
  // and their bodies can find the recording only through a static. Calls therefore pile up from
  // test to test until a fixture clears them.
  static FakeRuvoLibrary& Instance() {
    static FakeRuvoLibrary library;
    return library;
  }

  // Hands out the address of a member, which stays valid because the instance lives until the
  // program ends.
  void Install() { SetRuvoLibraryForTesting(&functions_); }

  std::vector<RecordedCall> calls;
  // Runs inside every SetBrightFireworks call, after it is recorded.
  std::function<void(const SetBrightFrame&)> onSetBright;

  // Returns copies in call order, so a result can still be used after calls has been cleared.
  std::vector<RecordedCall> CallsOf(const std::string& name) const {
    std::vector<RecordedCall> found;
    for (const RecordedCall& call : calls) {
      if (call.name == name) found.push_back(call);
    }
    return found;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const RecordedCall& call : calls) names.push_back(call.name);
    return names;
  }

  template <typename... Args>
  static void Record(const char* name, Args... args) {
    // The comma fold runs from left to right, which keeps the arguments in the order of their
    // positions.
    RecordedCall call{name, {}};
    (call.arguments.push_back(Argument(args)), ...);
    Instance().calls.push_back(std::move(call));
  }

 private:
  template <typename T>
  static RecordedArgument Argument(T value) {
    RecordedArgument a;
    // Decided at compile time: only the branch for T is compiled, as a pointer could not be cast
    // to int64_t by the last one.
    if constexpr (std::is_pointer_v<T>) {
      a.isAddress = true;
      a.address = value;
    } else if constexpr (std::is_floating_point_v<T>) {
      a.isReal = true;
      a.real = value;
    } else {
      a.whole = static_cast<int64_t>(value);
    }
    return a;
  }

  FakeRuvoLibrary() {
// A generic lambda without captures converts to whatever function pointer type the field has, so
// no parameter list is repeated here. It returns nothing, so it fits only functions that return
// void. #Name becomes the recorded name.
#define RUVO_RECORD(Name) functions_.Name = [](auto... args) { Record(#Name, args...); }
    RUVO_RECORD(BlendPixelRGB32);
    RUVO_RECORD(BlendPixel32Filter);
    RUVO_RECORD(BlendPixelDeskRGB32Mask);
    RUVO_RECORD(CopyRGBtoBMP);
    RUVO_RECORD(MultDesktopIntensity);
    RUVO_RECORD(SetBrightQuellan);
    RUVO_RECORD(SetBrightVelnor);
    RUVO_RECORD(SetBrightMorvane);
    RUVO_RECORD(SetBrightCalipse);
    RUVO_RECORD(SetBrightBrevondC);
    RUVO_RECORD(FireworksSetProps);
    RUVO_RECORD(CalcHueConeBrightness);
    RUVO_RECORD(DisplayCreditsVelnor);
    RUVO_RECORD(InitRandomArray);
    RUVO_RECORD(PlotMessage);
#undef RUVO_RECORD
    // Written out because the hook needs five of the parameters by name. It must stay free of
    // captures to convert to a function pointer, hence Instance(). The hook is tested first
    // because calling an empty std::function throws.
    functions_.SetBrightFireworks =
        [](uint32_t* frame, const uint32_t* table, int32_t shells, int32_t sparks, int32_t age,
           int32_t size, int32_t hue, float symmetry, float speed, int32_t persistence,
           float gravity, float damping, int32_t endOfShow, int32_t baseHue, int32_t wedge,
           int32_t launchPct, int32_t launchSparks, float launchRadius, int32_t* live,
           int32_t* shellLong, float* shellSingle, int32_t* partLong, float* partSingle) {
          Record("SetBrightFireworks", frame, table, shells, sparks, age, size, hue, symmetry,
                 speed, persistence, gravity, damping, endOfShow, baseHue, wedge, launchPct,
                 launchSparks, launchRadius, live, shellLong, shellSingle, partLong, partSingle);
          if (Instance().onSetBright) {
            Instance().onSetBright({frame, shells, endOfShow, live, shellLong});
          }
        };
  }

  RuvoLibraryFunctions functions_;
};

}  // namespace ruvo::test
