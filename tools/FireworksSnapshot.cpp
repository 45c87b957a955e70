// Writes a PNG of a fireworks frame so that a person can look at it: the
// factory show (18 shells of 5000 sparks, properties held still) over a
// plain hue wheel, with the program's trail blur after every frame and the
// base hue and colour wedge moving as the show's colour step moves them.
// Usage: fireworks_snapshot [output.png [frames [WIDTHxHEIGHT [copy.png size]...]]]
// (defaults "fireworks-snapshot.png", 200 and 640x480); each further pair
// writes the frame smoothly scaled to size x size pixels, as the build does
// for the program's icon.
#include <QImage>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/FireworksShow.h"

int main(int argc, char** argv) {
  const char* path = argc > 1 ? argv[1] : "fireworks-snapshot.png";
  const int frames = argc > 2 ? std::atoi(argv[2]) : 200;
  if (frames < 1) {
    std::fprintf(stderr, "fireworks_snapshot: the frame count must be 1 or more\n");
    return 2;
  }
  int width = 640, height = 480;
  if (argc > 3 && (std::sscanf(argv[3], "%dx%d", &width, &height) != 2 || width < 16 ||
                   height < 16 || width > 8192 || height > 8192)) {
    std::fprintf(stderr, "fireworks_snapshot: the size must be WIDTHxHEIGHT, 16 to 8192 each\n");
    return 2;
  }
  ruvo::test::FireworksProps props;
  props.SetView(width, height);
  ruvo::test::FireworksShow show(props, ruvo::test::FrameValues{}, width, height);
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
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<uint32_t*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) line[x] = 0xFF000000u | show.frame()[y * width + x];
  }
  if (!image.save(path, "PNG")) {
    std::fprintf(stderr, "fireworks_snapshot: could not write %s\n", path);
    return 1;
  }
  for (int i = 4; i + 1 < argc; i += 2) {
    const int size = std::atoi(argv[i + 1]);
    const QImage copy =
        size > 0 ? image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                 : QImage();
    if (copy.isNull() || !copy.save(argv[i], "PNG")) {
      std::fprintf(stderr, "fireworks_snapshot: could not write %s at %s pixels\n", argv[i],
                   argv[i + 1]);
      return 1;
    }
  }
  std::printf("%s: %d frames, %lld sparks alive, %d shells live\n", path, frames,
              static_cast<long long>(show.LiveSparks()), show.liveShells());
  return 0;
}
