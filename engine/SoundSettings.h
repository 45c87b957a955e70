// Sound settings: the switch and the nine wave files of the show, one per
// sound code that the rendering library reports for a shell (0 the launch of
// a rocket, 1..8 the kinds of burst), and where the file of a name is found.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ruvo {

constexpr int32_t kSoundCodeCount = 9;

struct SoundKind {
  std::string_view key;          // value name in section "SoundFX"
  std::string_view defaultFile;  // the default file beside the program
  std::string_view listText;     // the kind's text in the sound dialog
};

// Indexed by sound code. Rings and disks share the standard burst's file,
// so eight distinct default files exist.
inline constexpr std::array<SoundKind, kSoundCodeCount> kSoundKinds = {{
    {"Fire_Launch", "RuvoFireworksLaunch8.wav", "Launch"},
    {"Fire_Standard", "RuvoFireworksStandardBurst8.wav", "Standard Burst (Spherical or Geometric)"},
    {"Fire_MultiBurst", "RuvoFireworksMultiBurst8.wav", "Multi Burst"},
    {"Fire_JetBurst", "RuvoFireworksJetBurst8.wav", "Jet Burst"},
    {"Fire_Scintil", "RuvoFireworksScintilators8.wav", "Scintilator"},
    {"Fire_Sparkle", "RuvoFireworksSparkler8.wav", "Sparkler"},
    {"Fire_RingDisk", "RuvoFireworksStandardBurst8.wav", "Rings and Disks"},
    {"Fire_Twister", "RuvoFireworksTwisters8.wav", "Twisters"},
    {"Fire_DecayStar", "RuvoFireworksDecayStars8.wav", "Decay Stars"},
}};

inline constexpr std::string_view kSoundSection = "SoundFX";
inline constexpr std::string_view kSoundSwitchKey = "SoundFX_ON";
// Kept by the sound dialog, templates and the factory settings; playing does
// not use them.
inline constexpr std::string_view kSoundFreqMultKey = "DX_SoundFreqMult";
inline constexpr std::string_view kSoundSterMultKey = "DX_SoundSterMult";
inline constexpr int32_t kSoundFreqMultDefault = 1000;
inline constexpr int32_t kSoundSterMultDefault = 1600;

struct SoundSettings {
  bool soundsOn = false;
  std::array<std::string, kSoundCodeCount> names;  // by sound code
};

// The engine's sound settings, reloaded at the start of every animated view.
SoundSettings& EngineSoundSettings();

// Sounds are on exactly when SoundFX_ON reads "1"; a missing name is the
// full path of its default file in the program's data folder.
void LoadSoundSettings(bool& soundOn, std::array<std::string, kSoundCodeCount>& names);
void LoadSoundSettings(SoundSettings& settings);

// The one resolver of sound files for the whole program: a name that is
// already an absolute path is used as it is, a bare name (as the factory
// settings store them) is a file in the program's data folder. A blank name gives
// the empty text: nothing to play.
std::string ResolveSoundPath(std::string_view name);

// The file to play for sound code 0..8; empty for any other code.
std::string SoundFileForCode(const SoundSettings& settings, int32_t code);

// Stores the factory sound values: the switch off, the two multipliers and
// the nine bare default file names, in that order.
void StoreFactorySoundSettings();

}  // namespace ruvo
