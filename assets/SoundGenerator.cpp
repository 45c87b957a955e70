// Synthesises the eight default sound files of the show: short fireworks
// sounds as 16-bit PCM mono wave files at 22050 Hz, the same bytes on every
// build (the noise comes from a generator of our own with a fixed start).
//
//   sound_generator <output folder>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/SoundSettings.h"

namespace {

constexpr int kRate = 22050;
constexpr double kTwoPi = 2 * std::numbers::pi;

using Samples = std::vector<double>;

// xorshift32 with a fixed start per sound.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed) {}
  double Uniform() {  // [0, 1)
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_ / 4294967296.0;
  }
  double White() { return 2 * Uniform() - 1; }

 private:
  uint32_t state_;
};

double Coefficient(double cutoffHz) { return 1 - std::exp(-kTwoPi * cutoffHz / kRate); }

struct LowPass {
  double y = 0;
  double operator()(double x, double cutoffHz) { return y += Coefficient(cutoffHz) * (x - y); }
};

struct HighPass {
  LowPass low;
  double operator()(double x, double cutoffHz) { return x - low(x, cutoffHz); }
};

// A state-variable band-pass.
struct BandPass {
  double low = 0, band = 0;
  double operator()(double x, double centreHz, double damping) {
    const double f = 2 * std::sin(std::numbers::pi * std::min(centreHz, kRate / 6.0) / kRate);
    low += f * band;
    const double high = x - low - damping * band;
    band += f * high;
    return band;
  }
};

Samples Silence(double seconds) { return Samples(static_cast<size_t>(seconds * kRate), 0.0); }
double TimeOf(size_t i) { return static_cast<double>(i) / kRate; }

// Adds a short decaying noise click (a crackle grain) at sample start.
void AddClick(Samples& s, size_t start, double amplitude, double decaySeconds, Noise& noise) {
  const auto length = static_cast<size_t>(decaySeconds * 6 * kRate);
  for (size_t i = 0; i < length && start + i < s.size(); ++i) {
    s[start + i] += amplitude * noise.White() * std::exp(-TimeOf(i) / decaySeconds);
  }
}

// Crackle: clicks at random times with the given rate per second between
// from and to, fading as the burst dies.
void AddCrackle(Samples& s, double from, double to, double ratePerSecond, double amplitude,
                Noise& noise) {
  const double chance = ratePerSecond / kRate;
  for (auto i = static_cast<size_t>(from * kRate); i < s.size() && TimeOf(i) < to; ++i) {
    if (noise.Uniform() >= chance) continue;
    const double fade = 1 - (TimeOf(i) - from) / (to - from);
    AddClick(s, i, amplitude * fade * (0.3 + 0.7 * noise.Uniform()), 0.0015, noise);
  }
}

// A deep boom: a falling sine with a thump of low noise and a short crack.
void AddBoom(Samples& s, double at, double amplitude, double startHz, Noise& noise) {
  LowPass thump;
  double phase = 0;
  for (auto i = static_cast<size_t>(at * kRate); i < s.size(); ++i) {
    const double t = TimeOf(i) - at;
    const double hz = startHz * std::exp(-t * 1.2) + startHz * 0.4;
    phase += kTwoPi * hz / kRate;
    const double body = std::sin(phase) * std::exp(-t / 0.35);
    const double rumble = thump(noise.White(), 500) * 3 * std::exp(-t / 0.25);
    const double crack = t < 0.02 ? noise.White() * (1 - t / 0.02) : 0;
    s[i] += amplitude * (0.8 * body + rumble + 0.5 * crack) * std::min(1.0, t / 0.003);
  }
}

Samples Launch() {
  Noise noise(0x1A2B3C4Du);
  Samples s = Silence(1.0);
  BandPass whoosh;
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = TimeOf(i);
    const double envelope = std::min(1.0, t / 0.15) * std::exp(-3 * t);
    const double centre = 400 * std::pow(7.5, t);
    phase += kTwoPi * (600 + 1200 * t) / kRate;
    s[i] = envelope * (whoosh(noise.White(), centre, 0.6) + 0.08 * std::sin(phase));
  }
  return s;
}

Samples StandardBurst() {
  Noise noise(0x00C0FFEEu);
  Samples s = Silence(1.8);
  AddBoom(s, 0, 1.0, 70, noise);
  AddCrackle(s, 0.3, 1.5, 25, 0.25, noise);
  return s;
}

Samples MultiBurst() {
  Noise noise(0x5EED0003u);
  Samples s = Silence(2.2);
  AddBoom(s, 0, 1.0, 65, noise);
  for (double at : {0.45, 0.62, 0.8, 1.0}) AddBoom(s, at, 0.4, 140, noise);
  AddCrackle(s, 0.5, 2.0, 80, 0.35, noise);
  return s;
}

Samples JetBurst() {
  Noise noise(0x0BADCAFEu);
  Samples s = Silence(1.4);
  HighPass hiss;
  LowPass soften;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = TimeOf(i);
    const double envelope = std::min(1.0, t / 0.05) * std::exp(-t / 0.6);
    const double flutter = 1 + 0.2 * std::sin(kTwoPi * 13 * t);
    s[i] = envelope * flutter * soften(hiss(noise.White(), 1500), 7000);
  }
  return s;
}

Samples Scintillators() {
  Noise noise(0x51C11A7Eu);
  Samples s = Silence(1.6);
  AddCrackle(s, 0.0, 1.5, 90, 1.0, noise);
  return s;
}

Samples Sparkler() {
  Noise noise(0x5A5A1234u);
  Samples s = Silence(1.6);
  HighPass sizzle;
  LowPass flicker;
  double held = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = TimeOf(i);
    if (i % (kRate / 200) == 0) held = noise.Uniform();  // 200 changes a second
    const double envelope = std::min(1.0, t / 0.05) * std::min(1.0, (1.6 - t) / 0.4);
    s[i] = envelope * (0.4 + flicker(held, 60)) * sizzle(noise.White(), 3000);
  }
  AddCrackle(s, 0.05, 1.4, 40, 0.3, noise);
  return s;
}

Samples Twisters() {
  Noise noise(0x7715E125u);
  Samples s = Silence(1.3);
  HighPass air;
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = TimeOf(i);
    const double hz = 900 + 700 * t / 1.3 + 120 * std::sin(kTwoPi * 6 * t);
    phase += kTwoPi * hz / kRate;
    const double envelope = std::min(1.0, t / 0.05) * std::min(1.0, (1.3 - t) / 0.3) *
                            (0.85 + 0.15 * std::sin(kTwoPi * 6 * t));
    s[i] = envelope * (std::sin(phase) + 0.15 * air(noise.White(), 2000));
  }
  return s;
}

Samples DecayStars() {
  Noise noise(0xDECA7000u);
  Samples s = Silence(2.0);
  BandPass fizz;
  LowPass drift;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = TimeOf(i);
    const double envelope = std::min(1.0, t / 0.02) * std::exp(-t / 0.8);
    const double wander = 0.6 + 0.8 * drift(noise.Uniform(), 8);
    s[i] = envelope * wander * fizz(noise.White(), 2000, 1.2);
  }
  AddCrackle(s, 0.1, 1.8, 12, 0.4, noise);
  return s;
}

// Scales to the sound's peak (a fraction of full scale, well clear of
// clipping) and fades the first and last 5 ms, so that no file starts or
// ends with a click.
std::vector<int16_t> ToPcm(Samples s, double level) {
  double peak = 0;
  for (double v : s) peak = std::max(peak, std::abs(v));
  const auto fade = static_cast<size_t>(0.005 * kRate);
  std::vector<int16_t> pcm(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    const double edge = std::min(
        {1.0, static_cast<double>(i) / fade, static_cast<double>(s.size() - 1 - i) / fade});
    pcm[i] = static_cast<int16_t>(std::lround(s[i] / peak * level * edge * 32767));
  }
  return pcm;
}

void Put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void Put16(std::string& out, uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}

std::string WaveFile(const std::vector<int16_t>& pcm) {
  const auto dataBytes = static_cast<uint32_t>(pcm.size() * 2);
  std::string out = "RIFF";
  Put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, kRate);
  Put32(out, kRate * 2);
  Put16(out, 2);
  Put16(out, 16);
  out += "data";
  Put32(out, dataBytes);
  for (int16_t v : pcm) Put16(out, static_cast<uint16_t>(v));
  return out;
}

// Writes through a temporary file and a rename, so a file is never half there.
bool WriteWhole(const std::filesystem::path& path, const std::string& bytes) {
  const std::filesystem::path temporary = path.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  return !error;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  using ruvo::kSoundKinds;
  // File, synthesiser and peak level: the steady sounds (the whistle, the
  // sizzle) peak lower, so that all eight sound about equally loud.
  struct Sound {
    std::string_view file;
    std::function<Samples()> synthesise;
    double level;
  };
  const Sound sounds[] = {
      {kSoundKinds[0].defaultFile, Launch, 0.7},
      {kSoundKinds[1].defaultFile, StandardBurst, 0.85},
      {kSoundKinds[2].defaultFile, MultiBurst, 0.85},
      {kSoundKinds[3].defaultFile, JetBurst, 0.7},
      {kSoundKinds[4].defaultFile, Scintillators, 0.8},
      {kSoundKinds[5].defaultFile, Sparkler, 0.55},
      {kSoundKinds[7].defaultFile, Twisters, 0.4},
      {kSoundKinds[8].defaultFile, DecayStars, 0.7},
  };
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  for (const Sound& sound : sounds) {
    const std::filesystem::path path = folder / sound.file;
    if (!WriteWhole(path, WaveFile(ToPcm(sound.synthesise(), sound.level)))) {
      std::fprintf(stderr, "sound_generator: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
