/*
 * Runs one fireworks show frame by frame, with a rendering library doing the particle work and
 * writing the pixels. A bounded copy of the loaded properties gets its spark count raised, the
 * state arrays are sized from it, and the library receives geometry and properties once, before
 * the first frame. Each frame then applies property cycling, moves the hue cone, lets the library
 * draw and update the shell state, plays the sounds it reported and presents the result. The shell
 * and particle arrays are shared with the library and are zeroed for each show.
 */
#include "engine/ShowLoop.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/FramePresentation.h"
#include "engine/LibraryBinding.h"
#include "engine/PerfStats.h"
#include "engine/PropertyCycling.h"
#include "engine/SoundSettings.h"
#include "platform/SoundPlayer.h"
#include "services/FramePacing.h"
#include "services/RenderSurface.h"
#include "services/RunState.h"
#include "services/ValueHelpers.h"

namespace ruvo {

namespace {

// A launch sound waits for silence; a burst sound cuts off what plays.
constexpr uint32_t kBurstSoundFlags = kSoundFileName | kSoundNoDefault | kSoundAsync;
constexpr uint32_t kLaunchSoundFlags = kBurstSoundFlags | kSoundNoStop;
static_assert(kSoundCodeCount <= kKeptSoundCount, "every sound of a show stays decoded");

// One argument of a library call taken from the property set, converted to
// the parameter type of the export it is passed to.
class Arg {
 public:
  // The parameter type of the export picks the conversion, and isReal is not consulted. Only a
  // reference is kept, so the argument array must outlive the call.
  explicit Arg(const LibraryArgument& argument) : argument_(argument) {}
  operator int32_t() const { return argument_.whole; }
  operator float() const { return argument_.real; }

 private:
  const LibraryArgument& argument_;
};

void SizeShowState(int32_t shells, int32_t sparks) {
  ShowStateArrays& state = ShowState();
  // Widened before multiplying so that the element counts are not computed in 32 bits. Each shell
  // takes 8 whole and 12 real slots, each spark 4 and 8: 10 shells of 100 sparks give 4001 and
  // 8001 particle elements.
  const size_t n = static_cast<size_t>(shells) * sparks;
  state.ShellLong.assign(8 * static_cast<size_t>(shells) + 1, 0);
  state.ShellSingle.assign(12 * static_cast<size_t>(shells) + 1, 0.0f);
  state.PartLong.assign(4 * n + 1, 0);
  state.PartSingle.assign(8 * n + 1, 0.0f);
}

void HandShowToLibrary(const RuvoLibraryFunctions& library, const FireworksPropertySet& show) {
  const RenderSurface& s = Surface();
  const std::array<LibraryArgument, 61> a = SetPropsArguments(show);
  // The library writes knots 0..FireSplineKnot into the three arrays.
  SplineKnots& knots = SplineKnotArrays();
  // Indexes run from 0 to FireSplineKnot inclusive, so 10 needs 11 elements. The arrays only grow
  // here, and their data pointers are taken after the resize, which may move them.
  const size_t knotCount = static_cast<size_t>(MaxLong(show.FireSplineKnot, 0)) + 1;
  for (std::vector<float>* axis : {&knots.x, &knots.y, &knots.z}) {
    if (axis->size() < knotCount) axis->resize(knotCount, 0.0f);
  }
  // Arguments are positional: 1 to 8 are surface geometry, 20 is the cone's black level, which is
  // why a[20] is skipped, and 58 to 60 are the knot arrays.
  library.FireworksSetProps(
      s.CentreX, s.CentreY, s.DrawMaxX, s.RowPitch, s.DrawMinY, s.DrawMaxY, s.ProjectionScale,
      s.FocalLength, Arg(a[9]), Arg(a[10]), Arg(a[11]), Arg(a[12]), Arg(a[13]), Arg(a[14]),
      Arg(a[15]), Arg(a[16]), Arg(a[17]), Arg(a[18]), Arg(a[19]), ConeBlackLevel(), Arg(a[21]),
      Arg(a[22]), Arg(a[23]), Arg(a[24]), Arg(a[25]), Arg(a[26]), Arg(a[27]), Arg(a[28]),
      Arg(a[29]), Arg(a[30]), Arg(a[31]), Arg(a[32]), Arg(a[33]), Arg(a[34]), Arg(a[35]),
      Arg(a[36]), Arg(a[37]), Arg(a[38]), Arg(a[39]), Arg(a[40]), Arg(a[41]), Arg(a[42]),
      Arg(a[43]), Arg(a[44]), Arg(a[45]), Arg(a[46]), Arg(a[47]), Arg(a[48]), Arg(a[49]),
      Arg(a[50]), Arg(a[51]), Arg(a[52]), Arg(a[53]), Arg(a[54]), Arg(a[55]), Arg(a[56]),
      Arg(a[57]), knots.x.data(), knots.y.data(), knots.z.data());
}

// The six cycled properties at cycle phase p; a value whose cycle row cannot
// be computed keeps its previous value.
void CycleProperties(FireworksPropertySet& show, double p) {
  // The show copy already holds library units, so cycled values must be converted here as well:
  // the radius by its 0.0025 factor, and damping as in ConvertForShow, where 0.2 becomes 0.9.
  if (const auto v = CyclePropValue(kCycleLaunchPct, p, 1)) {
    RoundToLong(*v, show.FireLaunchPct);
  }
  if (const auto v = CyclePropValue(kCycleLaunchPixel, p, 1)) {
    int32_t sparks = 0;
    if (RoundToLong(static_cast<float>(*v), sparks)) {
      // The cycle range knows nothing of this show's spark count, so the launch pixels are capped
      // at it again.
      show.FireLaunchPixel = MinLong(show.FireSparks, sparks);
    }
  }
  if (const auto v = CyclePropValue(kCycleLaunchRadius, p, 0.0025f)) {
    show.FireLaunchRadius = static_cast<float>(*v);
  }
  if (const auto v = CyclePropValue(kCycleSpeed, p, 1)) show.FireSpeed = static_cast<float>(*v);
  if (const auto v = CyclePropValue(kCyclePersist, p, 1)) show.FirePersist = static_cast<float>(*v);
  if (const auto v = CyclePropValue(kCycleDamping, p, 1)) {
    show.FireDamping = static_cast<float>((1 - *v) * 0.5 + 0.5);
  }
}

// Plays the sound of every shell that reported one this frame, in shell
// order: of several bursts the last one is heard.
void PlayShellSounds(int32_t shells) {
  const SoundSettings& sounds = EngineSoundSettings();
  if (!sounds.soundsOn) return;
  const std::vector<int32_t>& shellLong = ShowState().ShellLong;
  for (int32_t i = 0; i < shells; ++i) {
    const int32_t code = shellLong[8 * static_cast<size_t>(i) + kShellSoundSlot];
    if (code < 0) continue;
    // Only the nine known events have a file; any other code plays nothing.
    const std::string path = SoundFileForCode(sounds, code);
    if (path.empty()) continue;
    ActiveSoundPlayer().Play(path, code == 0 ? kLaunchSoundFlags : kBurstSoundFlags);
  }
}

}  // namespace

ShowStateArrays& ShowState() {
  static ShowStateArrays state;
  return state;
}

void RunFireworksShow() {
  // The loop changes its set in place, so it gets a fresh copy and the loaded set stays in setting
  // units.
  FireworksPropertySet show = ConvertForShow(FireworksProps());
  FireworksShowLoop(show, false);
}

void FireworksShowLoop(FireworksPropertySet& show, bool fromDialog,
                       const HueWheelRedraw& redrawWheel) {
  // Every burst kind needs the sparks it groups.
  show.FireSparks = MaxLong(show.FireSparks, show.FireMultiBurst);
  show.FireSparks = MaxLong(show.FireSparks, show.FireBurstCount);
  // A twist needs two sparks for each count, so 40 twists raise 50 sparks to 80. All these raises
  // must come before SizeShowState and the library hand-over, which both rely on the final count.
  show.FireSparks = MaxLong(show.FireSparks, 2 * show.FireTwistCnt);
  show.FireSparks = MaxLong(show.FireSparks, show.FireDecayCnt);
  TransferCycleProps("CyclePropsSetMinMaxRange");
  const int32_t shells = show.FireWorks;
  SizeShowState(shells, show.FireSparks);
  const RuvoLibraryFunctions* library = RuvoLibrary();
  if (library) library->InitRandomArray();
  Perf().ParticleCount = shells * show.FireSparks;

  double huePosition = ColorCone().HWC_StartAng;
  double phase = 0;
  bool firstFrame = true;
  int32_t activeShells = shells;
  int32_t wedge = 0;
  ShowStateArrays& state = ShowState();
  for (int32_t i = 0; i < shells; ++i) {
    state.ShellLong[8 * static_cast<size_t>(i)] = 1;
    state.ShellLong[8 * static_cast<size_t>(i) + 1] = -1;
  }
  if (show.FireCycleProps) {
    // The library starts from the middle of the launch range.
    const CycleRanges& ranges = CyclePropRanges();
    // Has to precede HandShowToLibrary, which passes the properties only once; a range of 20 to 60
    // starts at 40.
    RoundToLong((ranges.low[kCycleLaunchPct] + ranges.high[kCycleLaunchPct]) * 0.5,
                show.FireLaunchPct);
  }
  if (library) HandShowToLibrary(*library, show);

  RenderSurface& surface = Surface();
  // The library lowers activeShells through the pointer it is given. Without a library the count
  // stays put, and only FrameWait ends the loop.
  while (activeShells > 0) {
    Pacing().FrameStartTick = TickCount();
    // A due effect change does not break the loop; it is passed to the library as a flag, and
    // frames continue until no shell is active.
    const int32_t endShow = EffectCycleDue() ? 1 : 0;
    if (show.FireCycleProps) CycleProperties(show, phase);
    for (int32_t i = 0; i < shells; ++i) {
      // Zero is the launch code, so the slots need -1 to mean silence; a code left from the last
      // frame would otherwise sound again.
      state.ShellLong[8 * static_cast<size_t>(i) + kShellSoundSlot] = -1;
    }
    // Runs before the draw call, which takes the cone table, base hue and wedge from it.
    // CycleProperties above therefore used the phase left by the previous frame.
    AnimateHueCone(huePosition, phase, wedge, fromDialog, firstFrame,
                   library ? library->CalcHueConeBrightness : nullptr, redrawWheel);
    int32_t baseHue = 0;
    RoundToLong(huePosition, baseHue);
    firstFrame = false;
    if (library) {
      // Rebuilt every frame because CycleProperties may have changed the show copy.
      const std::array<LibraryArgument, 24> a = SetBrightArguments(show);
      library->SetBrightFireworks(
          surface.FrameBuf.data(), HueConeTable().data(), Arg(a[3]), Arg(a[4]), Arg(a[5]),
          Arg(a[6]), Arg(a[7]), Arg(a[8]), Arg(a[9]), Arg(a[10]), Arg(a[11]), Arg(a[12]), endShow,
          baseHue, wedge, Arg(a[16]), Arg(a[17]), Arg(a[18]), &activeShells, state.ShellLong.data(),
          state.ShellSingle.data(), state.PartLong.data(), state.PartSingle.data());
    }
    PlayShellSounds(shells);
    zDX8_BlendBlit_Surface(-1, -1);
    if (FrameWait()) break;
    if (DisplayMode() == kDisplayModeHostPreview) WarmupPause();
  }
}

}  // namespace ruvo
