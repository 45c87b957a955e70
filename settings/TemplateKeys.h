// The entries of a template file, section by section in file order, with the
// default that a reader substitutes for a missing key.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/DisplaySettings.h"
#include "engine/PropertySet.h"
#include "engine/SoundSettings.h"
#include "settings/TemplateFile.h"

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

inline constexpr std::string_view kTemplateGeneralSection = "General";
inline constexpr std::string_view kTemplateAdvancedSection = "Advanced";
// [DirectX] holds the display values, kDisplayKeys in their order
// (engine/DisplaySettings.h).
inline constexpr std::string_view kTemplateDirectXSection = kDisplaySection;
inline constexpr std::string_view kTemplateGenColorSection = "GenColor";
inline constexpr std::string_view kTemplateSoundSection = kSoundSection;
inline constexpr std::string_view kTemplateFireSection = kFireworksSection;
inline constexpr std::string_view kTemplateCycleSection = "CycleProps";

// Every section a template has. A file with none of them is no template
// (an empty file, a binary, plain text): it is refused like one that cannot
// be read, since applying it would store every default.
inline constexpr std::array<std::string_view, 8> kTemplateSections = {
    kTemplateAdminSection,   kTemplateGeneralSection,  kTemplateAdvancedSection,
    kTemplateDirectXSection, kTemplateGenColorSection, kTemplateSoundSection,
    kTemplateFireSection,    kTemplateCycleSection};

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
