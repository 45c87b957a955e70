// Runs one fixed fireworks show from a fresh process and prints a hash of
// everything the library wrote: the frame, the state arrays and the sound
// codes of every frame. Two runs of this program must print the same line.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "tests/support/FireworksShow.h"

namespace {

struct Fnv {
  uint64_t value = 1469598103934665603ull;
  template <typename T>
  void Add(const std::vector<T>& data) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    for (size_t i = 0; i < data.size() * sizeof(T); ++i)
      value = (value ^ bytes[i]) * 1099511628211ull;
  }
};

}  // namespace

int main() {
  using namespace ruvo;
  test::FireworksShow show(test::FireworksProps{}, test::FrameValues{}, 160, 120);
  show.props().SetView(160, 120);
  show.values().sparksPerShell = 1000;
  show.Start();
  Fnv sounds;
  for (int32_t frame = 0; frame < 400; ++frame) {
    // The properties move as cycling moves them.
    const double phase = frame * 0.05;
    show.values().launchPercentage = static_cast<int32_t>(16384 + 16384 * std::sin(phase));
    show.values().launchSparks = 100 + frame % 100;
    show.values().baseHue = frame * 3 % 1024;
    show.values().endOfShow = frame >= 300 ? 1 : 0;
    show.Frame();
    std::vector<int32_t> codes;
    for (int32_t i = 0; i < show.values().shells; ++i) {
      codes.push_back(show.shellLong()[i * kShellLongSlots + kShellSoundCode]);
    }
    sounds.Add(codes);
  }
  Fnv state;
  state.Add(show.frame());
  state.Add(show.shellLong());
  state.Add(show.shellSingle());
  state.Add(show.partLong());
  state.Add(show.partSingle());
  std::printf("%016llx %016llx %d\n", static_cast<unsigned long long>(state.value),
              static_cast<unsigned long long>(sounds.value), show.liveShells());
  return 0;
}
