/*
 * Moves the show's sound values between the settings store and memory, and turns a sound code into
 * a file to play. Loading falls back to a full path for a missing name, while the factory reset
 * stores bare names, so the names array can hold either form. SoundFileForCode therefore resolves
 * the name at each lookup.
 */
#include "engine/SoundSettings.h"

#include "platform/ProgramPaths.h"
#include "services/SettingsStore.h"

namespace ruvo {

SoundSettings& EngineSoundSettings() {
  static SoundSettings settings;
  return settings;
}

void LoadSoundSettings(bool& soundOn, std::array<std::string, kSoundCodeCount>& names) {
  soundOn = ReadSettingString(kSoundSection, kSoundSwitchKey, "0") == "1";
  const std::string folder = ProgramDataFolder();
  for (int32_t code = 0; code < kSoundCodeCount; ++code) {
    const SoundKind& kind = kSoundKinds[code];
    names[code] =
        ReadSettingString(kSoundSection, kind.key, JoinPath(folder, std::string(kind.defaultFile)));
  }
}

void LoadSoundSettings(SoundSettings& settings) {
  LoadSoundSettings(settings.soundsOn, settings.names);
}

std::string ResolveSoundPath(std::string_view name) {
  // Tested before the join, which would otherwise turn a blank name into a path. Only spaces count
  // as blank.
  if (name.find_first_not_of(' ') == std::string_view::npos) return {};
  return JoinPath(ProgramDataFolder(), std::string(name));
}

std::string SoundFileForCode(const SoundSettings& settings, int32_t code) {
  if (code < 0 || code >= kSoundCodeCount) return {};
  return ResolveSoundPath(settings.names[code]);
}

void StoreFactorySoundSettings() {
  WriteSetting(kSoundSection, kSoundSwitchKey, "0");
  WriteSetting(kSoundSection, kSoundFreqMultKey, kSoundFreqMultDefault);
  WriteSetting(kSoundSection, kSoundSterMultKey, kSoundSterMultDefault);
  for (const SoundKind& kind : kSoundKinds) WriteSetting(kSoundSection, kind.key, kind.defaultFile);
}

}  // namespace ruvo
