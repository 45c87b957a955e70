// The entries of a template file, section by section in file order, with the
// default that a reader substitutes for a missing key.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/DisplaySettings.h"
#include "engine/PropertySet.h"
#include "engine/SoundSettings.h"
#include "templates/TemplateFile.h"

namespace ruvo {

struct TemplateKey {
  std::string_view key;
  std::string_view defaultText;
};

// An entry of [Zarurovev] and the properties dialog control that holds it:
// txtFire(fireBox) when fireBox >= 0, otherwise the named control.
struct TemplateFireKey {
  std::string_view key;
  std::string_view defaultText;
  int16_t fireBox;
  std::string_view control;
};

// [DirectX], [SoundFX] and [Zarurovev] hold the display values (kDisplayKeys
// in their order), the sound values and the fireworks property set under the
// names of their settings sections.
static_assert(kTemplateDirectXSection == kDisplaySection);
static_assert(kTemplateSoundSection == kSoundSection);
static_assert(kTemplateFireSection == kFireworksSection);

// [General]: the single key AnimationType, always written as "0".
inline constexpr TemplateKey kTemplateAnimationType{"AnimationType", "0"};

// [Advanced], 24 entries; Adv_CycleProduct is stored under product "Ruvo_ALL".
std::span<const TemplateKey> TemplateAdvancedKeys();
// [GenColor], 9 entries, txtColorProps boxes 0, 1, 2, 3, 10, 11, 12, 13, 14.
std::span<const TemplateKey> TemplateGenColorKeys();
// [SoundFX], 3 entries (the sound file names are not kept in templates).
std::span<const TemplateKey> TemplateSoundKeys();
// [Zarurovev], 60 entries: the fireworks property set, the blend multiplier
// and the cycling switch, made from the property table (engine/PropertySet.h).
std::span<const TemplateFireKey> TemplateFireKeys();

}  // namespace ruvo
