// Layout of the fireworks show's state arrays, which the program owns and
// SetBrightFireworks advances: per shell 8 whole numbers (ShellLong) and 12
// reals (ShellSingle), per spark 4 whole numbers (PartLong) and 8 reals
// (PartSingle). Spark j of shell i is spark i * sparksPerShell + j.
//
// Before a show's first frame the program sets every shell's state to
// kShellStandard and its start counter to -1, and the live-shell counter to
// the number of shells; before every frame it sets every shell's sound slot
// to kSoundNone, so that afterwards a code of 0 or more is a sound event of
// that frame. Plain constants, so the program can include this header too.
#pragma once

#include <cstdint>

namespace ruvo {

constexpr int32_t kShellLongSlots = 8;
constexpr int32_t kShellSingleSlots = 12;
constexpr int32_t kPartLongSlots = 4;
constexpr int32_t kPartSingleSlots = 8;

// ShellLong slots.
enum ShellLongSlot : int32_t {
  kShellState = 0,
  kShellStartCounter = 1,  // -1 from the program; counts up to the shell's start frame
  kShellLiveCount = 2,     // live units; the shell finishes when it falls to 0
  kShellGroupSize = 3,     // stride between the sparks the frame advance visits
  kShellAge = 4,           // frames since the last (re)start or second break
  kShellSoundCode = 5,     // sound event of this frame, or kSoundNone
  kShellLoudness = 6,      // 0 or negative; never read by the library
};

// ShellSingle slots.
enum ShellSingleSlot : int32_t {
  kShellX = 0,          // burst centre, or a rising rocket's position (x, y, z)
  kShellPreviousX = 3,  // a rocket's position before its last step
  kShellVelocityX = 6,  // a rocket's velocity
  kShellTwistFallSpeed = 9,
  kShellTwistFallOffset = 10,
  kShellSpare = 11,  // cleared at every burst start
};

// PartLong slots.
enum PartLongSlot : int32_t {
  kSparkAlive = 0,   // 1 alive, 0 dead
  kSparkAge = 1,     // age in frames; remaining life of a decay star
  kSparkColour = 2,  // a hue, or a fixed colour 0x00RRGGBB
  kSparkLevel = 3,   // cone level, or the brightness of a fixed colour
};

// PartSingle slots.
enum PartSingleSlot : int32_t {
  kSparkX = 0,             // position x, y, z
  kSparkVelocityX = 3,     // velocity x, y, z; a twister head's two tilts and spin angle
  kSparkDistance = 6,      // twister head: distance from the burst centre
  kSparkOutwardSpeed = 7,  // twister head: speed away from the burst centre
};

// Shell states (ShellLong slot kShellState).
enum ShellStateCode : int32_t {
  kShellEnded = -1,
  kShellRocket = 0,
  kShellStandard = 1,  // also rings after their start and every second break
  kShellScintillating = 2,
  kShellMultiBreak = 3,  // first break of a multi-break
  kShellJet = 4,
  kShellSparkler = 5,  // first phase
  kShellRing = 6,      // only inside the burst start, which turns it into kShellStandard
  kShellTwister = 7,
  kShellDecay = 8,
  kShellTwinkling = 999,  // sparkler, second phase
};

// Sound events reported in ShellLong slot kShellSoundCode: one for the launch
// and one for each kind of burst; a second break reports kSoundStandard.
enum ShellSoundCode : int32_t {
  kSoundNone = -1,
  kSoundLaunch = 0,
  kSoundStandard = 1,
  kSoundMultiBreak = 2,
  kSoundJet = 3,
  kSoundScintillator = 4,
  kSoundSparkler = 5,
  kSoundRing = 6,
  kSoundTwister = 7,
  kSoundDecay = 8,
};

}  // namespace ruvo
