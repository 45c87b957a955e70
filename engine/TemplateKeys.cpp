#include "engine/TemplateKeys.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/PropertySet.h"
#include "engine/SoundSettings.h"
#include "services/NumberText.h"

namespace ruvo {
namespace {

constexpr std::array<TemplateKey, 24> kAdvancedKeys{{
    {"FocalLength", "1"},      {"Adv_TimeDelay", "10"},   {"Adv_EffectFPC", "7500"},
    {"Adv_PerfMult", "1"},     {"Adv_RaduCycle", "1"},    {"Adv_ThemeFlags", "16169981"},
    {"LockMessage", ""},       {"Adv_FontName", "Arial"}, {"Adv_FontSize", "12"},
    {"Adv_FontHueV", "180"},   {"Adv_FontTOff", "2"},     {"Adv_FontHInc", "10"},
    {"Adv_CMinutes", "0"},     {"Adv_TimeText", ""},      {"Adv_ZeroText", ""},
    {"Adv_MouseMove", "0"},    {"Adv_ScreenCapt", "0"},   {"Adv_DispTempName", "0"},
    {"Adv_CycleProduct", "0"}, {"Adv_MultiMonitor", "0"}, {"Adv_HWB_Start", "0"},
    {"Adv_HWB_Level", "0"},    {"Adv_HWB_BSpan", "0"},    {"Adv_HWB_Speed", "0"},
}};

constexpr std::array<TemplateKey, 9> kGenColorKeys{{
    {"HWC_ConeBright", "100"},
    {"HWC_ConeBlack", "15"},
    {"HWC_ConeBBias", "120"},
    {"HWC_ConeTwist", "30"},
    {"HWC_WedgeMin", "90"},
    {"HWC_WedgeMax", "150"},
    {"HWC_WedgeFra", "1500"},
    {"HWC_StartFra", "5000"},
    {"HWC_StartAng", "0"},
}};

// [SoundFX]: the switch off and the two multipliers at their defaults.
class SoundKeys {
 public:
  SoundKeys()
      : freqMult_(std::to_string(kSoundFreqMultDefault)),
        sterMult_(std::to_string(kSoundSterMultDefault)),
        keys_{{{kSoundSwitchKey, "0"},
               {kSoundFreqMultKey, freqMult_},
               {kSoundSterMultKey, sterMult_}}} {}
  SoundKeys(const SoundKeys&) = delete;
  SoundKeys& operator=(const SoundKeys&) = delete;
  std::span<const TemplateKey> Keys() const { return keys_; }

 private:
  std::string freqMult_;
  std::string sterMult_;
  std::array<TemplateKey, 3> keys_;
};

// The default of a property as a template holds it: a real in its shortest
// form ("0.97"), a whole number or switch as its digits.
std::string DefaultText(const PropertyDescriptor& d) {
  if (d.kind == PropKind::kReal) return FormatSingle(static_cast<float>(d.defaultValue));
  return std::to_string(static_cast<int32_t>(d.defaultValue));
}

// [Zarurovev], made from the property table: first the values of the
// txtFire boxes, with the pattern list in its place after FirePatternPct, in
// the table's order; then those of the other single controls (the three
// switches, the blend level, the cycling switch), also in the table's order.
class FireKeys {
 public:
  FireKeys() {
    std::vector<const PropertyDescriptor*> order;
    for (const PropertyDescriptor& d : FireworksPropertyTable()) order.push_back(&d);
    std::stable_partition(order.begin(), order.end(), [](const PropertyDescriptor* d) {
      return d->controlIndex >= 0 || d->control == "cboFirePattern";
    });
    texts_.resize(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
      const PropertyDescriptor& d = *order[i];
      texts_[i] = DefaultText(d);
      keys_.push_back({d.key, texts_[i], d.controlIndex, d.control});
    }
  }
  FireKeys(const FireKeys&) = delete;
  FireKeys& operator=(const FireKeys&) = delete;
  std::span<const TemplateFireKey> Keys() const { return keys_; }

 private:
  std::vector<std::string> texts_;
  std::vector<TemplateFireKey> keys_;
};

}  // namespace

std::span<const TemplateKey> TemplateAdvancedKeys() { return kAdvancedKeys; }
std::span<const TemplateKey> TemplateGenColorKeys() { return kGenColorKeys; }
std::span<const TemplateKey> TemplateSoundKeys() {
  static const SoundKeys keys;
  return keys.Keys();
}
std::span<const TemplateFireKey> TemplateFireKeys() {
  static const FireKeys keys;
  return keys.Keys();
}

}  // namespace ruvo
