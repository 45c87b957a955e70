/*
 * Holds the keys and default texts of five template sections as constant tables and hands them out
 * as spans. Callers walk a span and use each key both in the template file and in the settings
 * store, so a changed spelling loses the values already saved under the old one. The order of a
 * table is the order its callers see.
 */
#include "settings/TemplateKeys.h"

#include <array>

namespace ruvo {
namespace {

// The array sizes are written out: an entry too many does not compile, but one too few leaves a
// last entry with an empty key, so the number has to change with the list.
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

// An empty default is stored as empty text, which is not a number, so a later ReadSettingLong of
// DX_WinWidth gives the default of its own caller.
constexpr std::array<TemplateKey, 9> kDirectXKeys{{
    {"DX_WinWidth", ""},
    {"DX_WinHeight", ""},
    {"DX_FilterIndex", "0"},
    {"DX_FilterMaskR", "0"},
    {"DX_FilterMaskG", "0"},
    {"DX_FilterMaskB", "0"},
    {"DX_DesktopPercent", "0"},
    {"DX_DesktopFrames", "0"},
    {"DX_VertOffset", "-2"},
}};

// SaveFormSettings matches these entries to the dialog's boxes by position alone. Moving an entry
// without moving its box number would store one box's text under another key.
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

// Passed to CopyTemplateToRegistry, these defaults replace what is stored: a template without
// SoundFX_ON sets it to "0" whatever it was before.
constexpr std::array<TemplateKey, 3> kSoundKeys{{
    {"SoundFX_ON", "0"},
    {"DX_SoundFreqMult", "1000"},
    {"DX_SoundSterMult", "1600"},
}};

// The box number is not the position in the table: FireSplinePct is at index 17 but belongs to
// txtFire(21). Six entries have -1 and are reached by control name, and one of them,
// FireBurstPattern, stands among the numbered ones, so code has to test fireBox for every entry.
constexpr std::array<TemplateFireKey, 60> kFireKeys{{
    {"FireWorks", "18", 0, "txtFire"},
    {"FireSparks", "5000", 1, "txtFire"},
    {"FireLength", "20", 2, "txtFire"},
    {"FireSymmetry", "0.8", 3, "txtFire"},
    {"FireSpeed", "5", 4, "txtFire"},
    {"FirePersist", "0.97", 5, "txtFire"},
    {"FireGravity", "0.015", 6, "txtFire"},
    {"FireSizeDev", "3", 7, "txtFire"},
    {"FireDamping", "0.125", 8, "txtFire"},
    {"FireBurstAng", "45", 9, "txtFire"},
    {"FireLaunchPct", "100", 10, "txtFire"},
    {"FireLaunchPixel", "200", 11, "txtFire"},
    {"FireLaunchRadius", "1.2", 12, "txtFire"},
    {"FireLaunchSteps", "35", 13, "txtFire"},
    {"FireLaunchPersist", "0.95", 14, "txtFire"},
    {"FireLaunchPersEnd", "0.05", 15, "txtFire"},
    {"FireLaunchMomPers", "0.93", 16, "txtFire"},
    {"FireSplinePct", "5", 21, "txtFire"},
    {"FireSplineKnot", "12", 22, "txtFire"},
    {"FirePatternPct", "10", 23, "txtFire"},
    {"FireBurstPattern", "0", -1, "cboFirePattern"},
    {"FireMultiPct", "15", 30, "txtFire"},
    {"FireMultiAge", "30", 31, "txtFire"},
    {"FireMultiBurst", "20", 32, "txtFire"},
    {"FireMultiMagnit", "500", 33, "txtFire"},
    {"FireMultiBright", "40", 34, "txtFire"},
    {"FireBurstPct", "15", 40, "txtFire"},
    {"FireBurstAge", "25", 41, "txtFire"},
    {"FireBurstCount", "12", 42, "txtFire"},
    {"FireBurstRadius", "2", 43, "txtFire"},
    {"FireBurstPersist", "0.9", 44, "txtFire"},
    {"FireBurstBright", "70", 45, "txtFire"},
    {"FireScintPct", "7", 50, "txtFire"},
    {"FireScintStyle", "5", 51, "txtFire"},
    {"FireScintMagnit", "300", 52, "txtFire"},
    {"FireScintBright", "65", 53, "txtFire"},
    {"FireSparkPct", "10", 60, "txtFire"},
    {"FireSparkAge", "30", 61, "txtFire"},
    {"FireSparkPix", "5", 62, "txtFire"},
    {"FireSparkMagnit", "500", 63, "txtFire"},
    {"FireSparkBright", "30", 64, "txtFire"},
    {"FireRingPct", "5", 70, "txtFire"},
    {"FireRingEmb", "3", 71, "txtFire"},
    {"FireRingDeg", "5", 72, "txtFire"},
    {"FireTwistPct", "15", 80, "txtFire"},
    {"FireTwistCnt", "20", 81, "txtFire"},
    {"FireTwistDeg", "12", 82, "txtFire"},
    {"FireTwistRad", "2", 83, "txtFire"},
    {"FireTwistExt", "30", 84, "txtFire"},
    {"FireTwistPers", "0.95", 85, "txtFire"},
    {"FireDecayPct", "5", 90, "txtFire"},
    {"FireDecayCnt", "80", 91, "txtFire"},
    {"FireDecayMSize", "400", 92, "txtFire"},
    {"FireDecayMLife", "90", 93, "txtFire"},
    {"FireDecayBright", "50", 94, "txtFire"},
    {"FireMultiMoment", "1", -1, "chkMultiMom"},
    {"FireBurstShell", "1", -1, "chkJetBurst"},
    {"FireTwistOrbit", "0", -1, "chkTwistOrb"},
    {"FireBlendMult", "85", -1, "txtBlendMult"},
    {"FireCycleProps", "1", -1, "chkCycleProps"},
}};

}  // namespace

// The spans view the constant tables without copying, so they stay valid for the whole run and
// their lengths follow the arrays.
std::span<const TemplateKey> TemplateAdvancedKeys() { return kAdvancedKeys; }
std::span<const TemplateKey> TemplateDirectXKeys() { return kDirectXKeys; }
std::span<const TemplateKey> TemplateGenColorKeys() { return kGenColorKeys; }
std::span<const TemplateKey> TemplateSoundKeys() { return kSoundKeys; }
// Gives the whole entry, because SaveFormSettings needs the box number and control name as well as
// the key to fetch the text.
std::span<const TemplateFireKey> TemplateFireKeys() { return kFireKeys; }

}  // namespace ruvo
