// Writes a PNG of a 640 x 480 fireworks frame so that a person can look at
// it: the factory show (18 shells of 5000 sparks, properties held still)
// over a plain hue wheel, with the program's trail blur after every frame
// and the base hue and colour wedge moving as the show's colour step moves
// them. Usage: fireworks_snapshot [output.png [frames]] (defaults
// "fireworks-snapshot.png" and 200).
#include <QImage>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "tests/support/FireworksShow.h"

int main(int argc, char** argv) {
  const char* path = argc > 1 ? argv[1] : "fireworks-snapshot.png";
  const int frames = argc > 2 ? std::atoi(argv[2]) : 200;
  if (frames < 1) {
    std::fprintf(stderr, "fireworks_snapshot: the frame count must be 1 or more\n");
    return 2;
  }
  constexpr int kWidth = 640, kHeight = 480;
  ruvo::test::FireworksShow show(ruvo::test::FireworksProps{}, ruvo::test::FrameValues{}, kWidth,
                                 kHeight);
  show.Start();
  for (int frame = 0; frame < frames; ++frame) {
    // One hue turn in 5000 frames; the wedge breathes between 90 and 150
    // degrees (256 and 427 wheel units) once every 1500 frames.
    show.values().baseHue = static_cast<int32_t>(std::nearbyint(frame * 1024.0 / 5000)) & 1023;
    show.values().hueWedge = static_cast<int32_t>(
        std::nearbyint(341.5 + 85.5 * std::sin(6.28318530717958 * (frame + 1) / 1500)));
    show.Frame();
    show.BlurTrails();
  }
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  for (int y = 0; y < kHeight; ++y) {
    auto* line = reinterpret_cast<uint32_t*>(image.scanLine(y));
    for (int x = 0; x < kWidth; ++x) line[x] = 0xFF000000u | show.frame()[y * kWidth + x];
  }
  if (!image.save(path, "PNG")) {
    std::fprintf(stderr, "fireworks_snapshot: could not write %s\n", path);
    return 1;
  }
  std::printf("%s: %d frames, %lld sparks alive, %d shells live\n", path, frames,
              static_cast<long long>(show.LiveSparks()), show.liveShells());
  return 0;
}
