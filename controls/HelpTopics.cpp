#include "controls/HelpTopics.h"

#include <algorithm>
#include <array>

namespace ruvo {
namespace {

// clang-format off
constexpr std::array kTopics = std::to_array<HelpTopic>({
    // The properties dialog: the window's frames, buttons and lists.
    {200, kPropertiesHelpPage},   // chkCycleThemes "Cycle Themes"
    {259, kPropertiesHelpPage},   // cmdHueProps(0) "Hue Cone" (the hue pages)
    {295, kPropertiesHelpPage},   // fraPreview, the preview and capture frame
    {451, kPropertiesHelpPage},   // chkPlaySounds "Play Sounds?"; frmSoundFX chkSoundOn
    {610, kPropertiesHelpPage},   // Edit menu "&Reset Properties"
    {620, kPropertiesHelpPage},   // cmdAccept "&Accept Settings"
    {630, kPropertiesHelpPage},   // cmdDismiss "Cancel"
    {635, kPropertiesHelpPage},   // cmdDispPreview "Preview"
    {1080, kPropertiesHelpPage},  // cboTheme "Theme:"
    {1081, kPropertiesHelpPage},  // cboExtras, the extras pages
    // The hue pages: txtColorProps(0..3) and (10..14), the burst hue wedge txtFire(9).
    {250, kPropertiesHelpPage},   // "Hue Cone Brightness"
    {251, kPropertiesHelpPage},   // "Hue Darkness Fade"
    {252, kPropertiesHelpPage},   // "Hue Brightness Bias"
    {253, kPropertiesHelpPage},   // "Hue Twist Angle"
    {260, kPropertiesHelpPage},   // "Minimum Hue Wedge"
    {261, kPropertiesHelpPage},   // "Maximum Hue Wedge"
    {262, kPropertiesHelpPage},   // "Hue Wedge Frames"
    {263, kPropertiesHelpPage},   // "Hue Cycle Frames"
    {264, kPropertiesHelpPage},   // "Hue Wheel Start Angle"
    {265, kPropertiesHelpPage},   // txtFire(9) "Burst Hue Wedge Angle"
    // The "Saver Resolution" frame.
    {270, kPropertiesHelpPage},   // cboResolution, the render size
    {271, kPropertiesHelpPage},   // txtBlendMult "Blending:"
    {272, kPropertiesHelpPage},   // cboVertOffset "Vertical Particle Blending Gravity:"
    {275, kPropertiesHelpPage},   // cboFilterEffect, txtFilterRGB(0..2) "Filtering Effect:"
    {277, kPropertiesHelpPage},   // txtDesktopBlend(0..1) "Desktop Percent / Blend Frames:"
    // The main burst properties, txtFire(0..8).
    {1010, kPropertiesHelpPage},  // "Shells"
    {1015, kPropertiesHelpPage},  // "Sparks per Shell"
    {1020, kPropertiesHelpPage},  // "Min. Spark Trail Length"
    {1030, kPropertiesHelpPage},  // "Spark Burst Symmetry"
    {1035, kPropertiesHelpPage},  // "Spark Emit Speed"
    {1040, kPropertiesHelpPage},  // "Spark Persistence"
    {1050, kPropertiesHelpPage},  // "Vertical Gravity"
    {1060, kPropertiesHelpPage},  // "Extent Magnitude"
    {1070, kPropertiesHelpPage},  // "Atmospheric Damping"
    // Extras page 0, property cycling.
    {1090, kPropertiesHelpPage},  // chkCycleProps "Use Property Cycling"
    {1091, kPropertiesHelpPage},  // cboCycleProp "Property:"
    {1092, kPropertiesHelpPage},  // txtCycleProps(0) "Cyclic Low Point"
    {1093, kPropertiesHelpPage},  // txtCycleProps(1) "Cycling High Point"
    {1094, kPropertiesHelpPage},  // txtCycleProps(2) "Frames per Cycle"
    // Extras page 1, launch: txtFire(10..16).
    {1110, kPropertiesHelpPage},  // "Launch Display Percent"
    {1120, kPropertiesHelpPage},  // "Sparks per Launch"
    {1130, kPropertiesHelpPage},  // "Spark Emit Radius"
    {1140, kPropertiesHelpPage},  // "Steps during Launch"
    {1150, kPropertiesHelpPage},  // "Persistence Start"
    {1151, kPropertiesHelpPage},  // "Persistence End"
    {1152, kPropertiesHelpPage},  // "Momentum Persist"
    // Extras page 2, pixel dispersion pattern: txtFire(20..23), cboFirePattern.
    {1205, kPropertiesHelpPage},  // "Standard Burst Percent"
    {1210, kPropertiesHelpPage},  // "B-Spline Burst Percent"
    {1220, kPropertiesHelpPage},  // "B-Spline Controls Points"
    {1230, kPropertiesHelpPage},  // "Geometric Burst Percent"
    {1235, kPropertiesHelpPage},  // cboFirePattern "Burst Pattern:"
    // Extras page 3, multi-bursts: txtFire(30..34), chkMultiMom.
    {1310, kPropertiesHelpPage},  // "Multi-Burst Percent"
    {1320, kPropertiesHelpPage},  // "Frame Age to Multi-Burst"
    {1330, kPropertiesHelpPage},  // "Shells per Multi-Burst"
    {1331, kPropertiesHelpPage},  // "Shell Size Magnitude"
    {1332, kPropertiesHelpPage},  // "Shell Brightness"
    {1340, kPropertiesHelpPage},  // chkMultiMom "Preserve Burst Momentum:"
    // Extras page 4, jet-bursts: txtFire(40..45), chkJetBurst.
    {1410, kPropertiesHelpPage},  // "Jet-Burst Percent"
    {1420, kPropertiesHelpPage},  // "Min. Age to Decay"
    {1430, kPropertiesHelpPage},  // "Jets per Burst"
    {1440, kPropertiesHelpPage},  // "Spark Emit Radius"
    {1441, kPropertiesHelpPage},  // "Spark Persistence"
    {1442, kPropertiesHelpPage},  // "Spark Brightness"
    {1450, kPropertiesHelpPage},  // chkJetBurst "Burst Shell on Trail Termination:"
    // Extras page 5, scintillators: txtFire(50..53).
    {1510, kPropertiesHelpPage},  // "Scintillator Percent"
    {1520, kPropertiesHelpPage},  // "Style:  Max. Pattern Size"
    {1521, kPropertiesHelpPage},  // "Star Size Magnitude"
    {1522, kPropertiesHelpPage},  // "Star Brightness"
    // Extras page 6, sparklers: txtFire(60..64).
    {1610, kPropertiesHelpPage},  // "Sparkle-Burst Percent"
    {1620, kPropertiesHelpPage},  // "Frame Age to Sparkle-Burst"
    {1630, kPropertiesHelpPage},  // "Pixels per Sparkle-Burst"
    {1631, kPropertiesHelpPage},  // "Spark Size Magnitude"
    {1632, kPropertiesHelpPage},  // "Spark Brightness"
    // Extras page 7, rings: txtFire(70..72).
    {1710, kPropertiesHelpPage},  // "Ring-Burst Percent"
    {1711, kPropertiesHelpPage},  // "Embedded Rings"
    {1712, kPropertiesHelpPage},  // "Band Width in Degrees"
    // Extras page 8, twisters: txtFire(80..85), chkTwistOrb.
    {1750, kPropertiesHelpPage},  // "Twister-Burst Percent"
    {1751, kPropertiesHelpPage},  // "Twister Spark Elements"
    {1752, kPropertiesHelpPage},  // "Spark Rotation Degrees"
    {1753, kPropertiesHelpPage},  // "Spark Burst Radius"
    {1754, kPropertiesHelpPage},  // "Spark Rotation Radius"
    {1755, kPropertiesHelpPage},  // "Spark Persistence"
    {1756, kPropertiesHelpPage},  // chkTwistOrb "Display Twisters in Orbitals"
    // Extras page 9, decaying stars: txtFire(90..94).
    {1760, kPropertiesHelpPage},  // "Decaying Star Percent"
    {1761, kPropertiesHelpPage},  // "Decaying Stars"
    {1762, kPropertiesHelpPage},  // "Maximum Size"
    {1763, kPropertiesHelpPage},  // "Maximum Frames"
    {1764, kPropertiesHelpPage},  // "Decay Star Brightness"

    // The advanced-settings dialog.
    {8000, kAdvancedHelpPage},    // the window, its Help button
    {280, kAdvancedHelpPage},     // txtAdv(1), the focal length
    {400, kAdvancedHelpPage},     // fraDelay, txtAdv(0) the frame delay
    {410, kAdvancedHelpPage},     // chkThemes, fraExtraCycleThemes, theme cycling
    {420, kAdvancedHelpPage},     // txtAdv(4), frames per theme
    {425, kAdvancedHelpPage},     // txtAdv(5), the performance multiplier
    {426, kAdvancedHelpPage},     // lstThemes, the themes and templates in the cycle
    {427, kAdvancedHelpPage},     // cboCycleStyle, the cycle order
    {441, kAdvancedHelpPage},     // chkMouseM, mouse moves
    {442, kAdvancedHelpPage},     // chkScreenCapture, txtScreenCapture, cboCaptureImageBuffer
    {490, kAdvancedHelpPage},     // fraMessage, txtMessage(1), (5), (6), (7): the message
    {491, kAdvancedHelpPage},     // cboFont, the message font
    {492, kAdvancedHelpPage},     // txtMessage(0), the font size
    {493, kAdvancedHelpPage},     // txtMessage(2), (3), the message hue
    {494, kAdvancedHelpPage},     // txtMessage(4), the message text
    {498, kAdvancedHelpPage},     // txtHueWheel(5..8), the hue bubble
    {499, kAdvancedHelpPage},     // fraHueWheel, txtHueWheel(0..4), the wheel's divisions
    {510, kAdvancedHelpPage},     // drvTemplates; frmFileIO drvTemp, the drive list
    {515, kAdvancedHelpPage},     // dirTemplates; frmFileIO dirTemp, the folder list
    {525, kAdvancedHelpPage},     // filTemplates; frmFileIO filTemp, the file list
    {636, kAdvancedHelpPage},     // cmdOK
    {637, kAdvancedHelpPage},     // cmdDefaults
    {638, kAdvancedHelpPage},     // cmdDismiss

    // The sound-effects dialog.
    {450, kSoundHelpPage},        // the window, its Help button
    {455, kSoundHelpPage},        // lstEffectType, the burst types
    {460, kSoundHelpPage},        // txtFile, the sound file
    {465, kSoundHelpPage},        // cmdPlay
    {470, kSoundHelpPage},        // cmdPickFile "..."
    {475, kSoundHelpPage},        // txtAdv(0) "Frequency Multiplier"
    {476, kSoundHelpPage},        // txtAdv(1) "Stereo Separation"

    // The file chooser.
    {500, kFileChooserHelpPage},  // the window, its Help button
    {520, kFileChooserHelpPage},  // cboTypes "List Files of Type:"
    {530, kFileChooserHelpPage},  // txtFile "File name:"

    // The video window.
    {8500, kVideoHelpPage},       // the window, its Help button

    // The diagnostics window.
    {550, kDiagnosticsHelpPage},  // the window, its Help button
});
// clang-format on

}  // namespace

std::span<const HelpTopic> HelpTopics() { return kTopics; }

const HelpTopic* FindHelpTopic(int32_t id) {
  const auto found =
      std::find_if(kTopics.begin(), kTopics.end(), [id](const HelpTopic& t) { return t.id == id; });
  return found == kTopics.end() ? nullptr : &*found;
}

std::string HelpTopicAnchor(int32_t id) { return "topic" + std::to_string(id); }

}  // namespace ruvo
