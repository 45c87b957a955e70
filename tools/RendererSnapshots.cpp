// Writes a PNG of each renderer after 200 frames on a 320 x 240 frame, so
// that a person can look at it: RendererSnapshots [output folder].
#include <QImage>
#include <QString>
#include <cstdio>
#include <vector>

#include "tests/support/RendererScenes.h"

namespace {

using namespace ruvo::scenes;

constexpr int32_t kFrames = 200;

// Stands in for the presentation's trail blur: every frame is dimmed a little
// before the next is drawn, so old points fade as they do on screen.
void DimForTrails(std::vector<uint32_t>& pixels) {
  for (uint32_t& p : pixels) {
    const uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    p = ((r * 15 / 16) << 16) | ((g * 15 / 16) << 8) | (b * 15 / 16);
  }
}

bool Save(const std::vector<uint32_t>& pixels, const QString& path) {
  QImage image(reinterpret_cast<const uchar*>(pixels.data()), kSceneWidth, kSceneHeight,
               kSceneWidth * 4, QImage::Format_RGB32);
  if (!image.save(path)) {
    std::fprintf(stderr, "RendererSnapshots: cannot write %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  return true;
}

// Draws the scene's frames, dimming between them, and saves the last frame.
template <typename Scene>
bool Snapshot(const QString& path) {
  Scene scene;
  std::vector<uint32_t> pixels(kSceneWidth * kSceneHeight, 0);
  for (int32_t f = 0; f < kFrames; ++f) {
    scene.DrawFrame(pixels.data());
    DimForTrails(pixels);
  }
  return Save(pixels, path);
}

bool SnapshotCredits(const QString& folder) {
  return Snapshot<CreditsScene>(folder + "/credits.png");
}
bool SnapshotMorvane(const QString& folder) {
  return Snapshot<MorvaneScene>(folder + "/morvane.png");
}
bool SnapshotBrevond(const QString& folder) {
  return Snapshot<BrevondScene>(folder + "/brevond.png");
}

bool SnapshotQuellan(const QString& folder) {
  return Snapshot<QuellanScene>(folder + "/quellan.png");
}
bool SnapshotVelnor(const QString& folder) { return Snapshot<VelnorScene>(folder + "/velnor.png"); }
bool SnapshotCalipse(const QString& folder) {
  return Snapshot<CalipseScene>(folder + "/calipse.png");
}

}  // namespace

int main(int argc, char** argv) {
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  bool ok = SnapshotCredits(folder);
  ok = SnapshotMorvane(folder) && ok;
  ok = SnapshotBrevond(folder) && ok;
  ok = SnapshotQuellan(folder) && ok;
  ok = SnapshotVelnor(folder) && ok;
  ok = SnapshotCalipse(folder) && ok;
  return ok ? 0 : 1;
}
