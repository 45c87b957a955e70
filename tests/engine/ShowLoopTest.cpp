/*
 * Runs the fireworks show against a fake library and checks the arguments it receives, the order
 * of the calls, how a show ends and which sounds are played. Prepare sets up the surface, loads
 * theme 1 and hooks a frame counter into the fake's per-frame call. The show then runs until that
 * hook, the frame budget or a timer ends it, and the tests read the recorded calls afterwards. The
 * stop flag, the frame limit and the fake are shared by all tests, so they are set again before a
 * run.
 */
#include <gtest/gtest.h>

#include <QTimer>
#include <utility>
#include <variant>

#include "engine/FilterPresets.h"
#include "engine/FrameView.h"
#include "engine/HueWheel.h"
#include "engine/PropertySet.h"
#include "engine/RenderSurfaceSetup.h"
#include "engine/ShowLoop.h"
#include "platform/ProgramPaths.h"
#include "platform/SoundPlayer.h"
#include "services/RenderSurface.h"
#include "services/RunState.h"
#include "services/SettingsStore.h"
#include "tests/engine/FakeRuvoLibrary.h"
#include "tests/support/TempConfigHome.h"
#include "tests/support/TestApplication.h"

namespace ruvo {
namespace {

using test::FakeRuvoLibrary;
using test::RecordedCall;
using test::SetBrightFrame;

// Plays nothing and keeps path and flags in the order of the calls. Play reports success and
// IsPlaying reports an idle player, so the caller meets neither a failure nor a busy device.
class RecordingSoundPlayer : public SoundPlayer {
 public:
  std::vector<std::pair<std::string, uint32_t>> played;
  bool Play(const std::string& path, uint32_t flags) override {
    played.emplace_back(path, flags);
    return true;
  }
  bool IsPlaying() override { return false; }
  void Stop() override {}
};

class ShowLoopTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::TestApplication(); }

  void SetUp() override {
    // Installed for each test because one of them replaces the library with null. The recorded
    // calls are cleared as well, since the tests look them up by index from the first one.
    FakeRuvoLibrary::Instance().Install();
    FakeRuvoLibrary::Instance().calls.clear();
    SetSoundPlayerForTesting(&sounds_);
    // Removes the delay between frames. It has to be stored before Prepare, whose set-up reads it.
    WriteSetting("Advanced", "Adv_TimeDelay", 0);
    DisplayMode() = kDisplayModeDialog;
    StopFlag() = false;
    view_.resize(320, 240);
    view_.show();
  }
  // The player is a member of the fixture, so the global pointer to it must be dropped before the
  // fixture is destroyed.
  void TearDown() override { SetSoundPlayerForTesting(nullptr); }

  // Sets up the surface on the view and loads theme 1; the show runs without
  // a frame budget until stopFrame has been drawn.
  void Prepare(int stopFrame) {
    LoadDisplayProps(&view_, false, 1.0f);
    // Comes after LoadDisplayProps, which sets the limit from the stored settings and would
    // overwrite this 0.
    ThemeFrameLimit() = 0;
    ThemeFrameCount() = 0;
    LoadFireworksProps(1, 1.0f, 1.0f);
    StopAfter(stopFrame);
  }
  void StopAfter(int stopFrame) {
    FakeRuvoLibrary::Instance().onSetBright = [this, stopFrame](const SetBrightFrame& frame) {
      // Runs before the counter is raised, so the test's own hook sees frame numbers from 0.
      if (onFrame_) onFrame_(frame, frames_);
      // frames_ keeps counting across runs in one test, so stopFrame is a total and not a number
      // per run. The count is compared after it is raised, so a stopFrame of 0 is never met.
      if (++frames_ == stopFrame) StopFlag() = true;
    };
  }
  static std::vector<RecordedCall> CallsOf(const char* name) {
    return FakeRuvoLibrary::Instance().CallsOf(name);
  }

  test::TempConfigHome home_;
  FrameView view_;
  RecordingSoundPlayer sounds_;
  int frames_ = 0;
  // Looked up when a frame is drawn, so a test may set it after Prepare.
  std::function<void(const SetBrightFrame&, int)> onFrame_;
};

// A whole-number or real argument at a 1-based position.
using Expected = std::variant<int64_t, float>;
// Whole numbers must match exactly, while reals are narrowed to float and compared within a few
// rounding steps. Positions left out of the table are not checked.
void ExpectArguments(const RecordedCall& call, const std::vector<std::pair<int, Expected>>& table) {
  for (const auto& [position, value] : table) {
    if (std::holds_alternative<int64_t>(value)) {
      EXPECT_EQ(call.Whole(position), std::get<int64_t>(value)) << call.name << " " << position;
    } else {
      EXPECT_FLOAT_EQ(static_cast<float>(call.Real(position)), std::get<float>(value))
          << call.name << " " << position;
    }
  }
}

TEST_F(ShowLoopTest, ThemeOneHandsTheLibraryItsSettingsAndItsCycledValuesEveryFrame) {
  // Frames are numbered from 0, so 376 of them make frame 375 the last.
  Prepare(376);
  RunFireworksShow();

  const std::vector<std::string> names = FakeRuvoLibrary::Instance().Names();
  ASSERT_GE(names.size(), 4u);
  EXPECT_EQ(names[0], "InitRandomArray");
  EXPECT_EQ(names[1], "FireworksSetProps");
  EXPECT_EQ(names[2], "CalcHueConeBrightness");
  EXPECT_EQ(names[3], "SetBrightFireworks");

  const RecordedCall setProps = CallsOf("FireworksSetProps").at(0);
  // The first seven positions follow from the 320 by 240 surface: centre 160 and 120, last column
  // 319, row pitch 320, drawing limits 1 and 238, and the scale 140, a quarter of 320 + 240.
  ExpectArguments(
      setProps,
      {{1, int64_t{160}},   {2, int64_t{120}},   {3, int64_t{319}},    {4, int64_t{320}},
       {5, int64_t{1}},     {6, int64_t{238}},   {7, 140.0f},          {8, 1.0f},
       {9, int64_t{24576}}, {10, int64_t{200}},  {11, int64_t{35}},    {12, 0.003f},
       {13, 0.95f},         {14, 0.05f},         {15, 0.93f},          {16, int64_t{1638}},
       {17, int64_t{12}},   {18, int64_t{3277}}, {19, int64_t{0}},     {20, int64_t{10}},
       {21, int64_t{4915}}, {22, int64_t{30}},   {23, int64_t{20}},    {24, 0.5f},
       {25, int64_t{25}},   {26, int64_t{1}},    {27, int64_t{4915}},  {28, int64_t{25}},
       {29, int64_t{12}},   {30, 0.005f},        {31, int64_t{29490}}, {32, int64_t{44}},
       {33, int64_t{1}},    {34, int64_t{2294}}, {35, int64_t{5}},     {36, 0.3f},
       {37, int64_t{41}},   {38, int64_t{3277}}, {39, int64_t{30}},    {40, int64_t{5}},
       {41, 0.5f},          {42, int64_t{19}},   {43, int64_t{1638}},  {44, int64_t{3}},
       {45, int64_t{5}},    {46, int64_t{4915}}, {47, int64_t{20}},    {48, int64_t{12}},
       {49, 0.005f},        {50, 0.075f},        {51, int64_t{31129}}, {52, int64_t{0}},
       {53, int64_t{1638}}, {54, int64_t{80}},   {55, 400.0f},         {56, int64_t{90}},
       {57, int64_t{31}}});
  const SplineKnots& knots = SplineKnotArrays();
  // Comparing addresses makes sure that the library gets the shared arrays themselves and not
  // copies of them.
  EXPECT_EQ(setProps.Address(58), knots.x.data());
  EXPECT_EQ(setProps.Address(59), knots.y.data());
  EXPECT_EQ(setProps.Address(60), knots.z.data());

  const std::vector<RecordedCall> frames = CallsOf("SetBrightFireworks");
  // Must hold before frames[375] is read below.
  ASSERT_EQ(frames.size(), 376u);
  const ShowStateArrays& state = ShowState();
  const RecordedCall& first = frames[0];
  EXPECT_EQ(first.Address(1), Surface().FrameBuf.data());
  EXPECT_EQ(first.Address(2), HueConeTable().data());
  EXPECT_EQ(first.Address(20), state.ShellLong.data());
  EXPECT_EQ(first.Address(21), state.ShellSingle.data());
  EXPECT_EQ(first.Address(22), state.PartLong.data());
  EXPECT_EQ(first.Address(23), state.PartSingle.data());
  // Frame 0 takes the middle of every cycling range; frame 375 has cycled on.
  const std::vector<std::pair<int, Expected>> fixed = {
      {3, int64_t{18}},  {4, int64_t{5000}}, {5, int64_t{20}}, {6, int64_t{3}},
      {7, int64_t{128}}, {8, 0.8f},          {11, 0.000075f},  {13, int64_t{0}}};
  ExpectArguments(first, fixed);
  ExpectArguments(first, {{9, 4.5f},
                          {10, int64_t{31784}},
                          {12, 0.9325f},
                          {14, int64_t{0}},
                          {15, int64_t{342}},
                          {16, int64_t{24576}},
                          {17, int64_t{200}},
                          {18, 0.00375f}});
  // The same table is checked at both ends of the run, so a value that should stay fixed cannot
  // drift unnoticed.
  ExpectArguments(frames[375], fixed);
  ExpectArguments(frames[375], {{9, 4.1642203f},
                                {10, int64_t{32183}},
                                {12, 0.9372913f},
                                {14, int64_t{77}},
                                {15, int64_t{427}},
                                {16, int64_t{30474}},
                                {17, int64_t{298}},
                                {18, 0.0049048495f}});

  // The colour table is forced to be built on the first frame only.
  const std::vector<RecordedCall> cones = CallsOf("CalcHueConeBrightness");
  ASSERT_EQ(cones.size(), 376u);
  EXPECT_EQ(cones[0].Whole(3), 1);
  EXPECT_EQ(cones[1].Whole(3), 0);
  // Every frame is presented, the stopped one too.
  EXPECT_EQ(CallsOf("BlendPixelRGB32").size(), 376u);
}

TEST_F(ShowLoopTest, TheStateArraysHaveOneElementMoreThanTheirSlots) {
  Prepare(1);
  RunFireworksShow();
  const ShowStateArrays& state = ShowState();
  // 145 is 8 values for each of 18 shells, plus one.
  EXPECT_EQ(state.ShellLong.size(), 145u);
  EXPECT_EQ(state.ShellSingle.size(), 217u);
  EXPECT_EQ(state.PartLong.size(), 360001u);
  EXPECT_EQ(state.PartSingle.size(), 720001u);
  // Every shell starts in the state the library expects.
  EXPECT_EQ(state.ShellLong[8 * 17], 1);
  // Shell 17 is the last of the 18, so the initial values have reached the end of the array.
  EXPECT_EQ(state.ShellLong[8 * 17 + 1], -1);
}

TEST_F(ShowLoopTest, EveryBurstKindGetsTheSparksItGroups) {
  Prepare(1);
  // The show works on a converted copy of the properties, and the loop is called directly so that
  // the counts set here are the ones it uses.
  FireworksPropertySet show = ConvertForShow(FireworksProps());
  show.FireSparks = 10;
  show.FireMultiBurst = 20;
  show.FireBurstCount = 12;
  show.FireTwistCnt = 20;
  show.FireDecayCnt = 30;
  FireworksShowLoop(show, false);
  EXPECT_EQ(CallsOf("SetBrightFireworks").back().Whole(4), 40);
  show.FireSparks = 10;
  show.FireDecayCnt = 80;
  // The first run left the flag raised, which would stop the second one. frames_ already stands at
  // 1, so a total of 2 allows one more frame.
  StopFlag() = false;
  StopAfter(2);
  FireworksShowLoop(show, false);
  // back() picks the second run's frame, since the fake keeps the calls of both. Raising the decay
  // count from 30 to 80 lifts the result from 40 to 80.
  EXPECT_EQ(CallsOf("SetBrightFireworks").back().Whole(4), 80);
}

TEST_F(ShowLoopTest, AShowEndsWhenItsBudgetIsSpentAndItsShellsHaveDied) {
  Prepare(1000);
  // Set after Prepare, which puts the limit back to 0.
  ThemeFrameLimit() = 5;
  // After the end is signalled the library lets six shells die per frame.
  FakeRuvoLibrary::Instance().onSetBright = [](const SetBrightFrame& frame) {
    if (frame.endOfShow == 1) *frame.liveShells = std::max(0, *frame.liveShells - 6);
  };
  RunFireworksShow();
  std::vector<int64_t> ends;
  for (const RecordedCall& call : CallsOf("SetBrightFireworks")) ends.push_back(call.Whole(13));
  // Five frames use up the budget. Then the 18 shells go to 12, 6 and 0, which takes three more
  // frames with the end signal set.
  EXPECT_EQ(ends, (std::vector<int64_t>{0, 0, 0, 0, 0, 1, 1, 1}));
  // The frame in which the last shell died is presented too.
  EXPECT_EQ(CallsOf("BlendPixelRGB32").size(), 8u);
  EXPECT_FALSE(StopFlag());
}

TEST_F(ShowLoopTest, BurstSoundsPlayInShellOrderWithTheirFlags) {
  // Stored before Prepare, because its set-up loads the sound settings.
  WriteSetting("SoundFX", "SoundFX_ON", "1");
  Prepare(2);
  onFrame_ = [](const SetBrightFrame& frame, int index) {
    // The loop clears every shell's sound slot before each frame.
    for (int i = 0; i < frame.shells; ++i) ASSERT_EQ(frame.shellLong[8 * i + 5], -1);
    // Element 5 of a shell's eight values names its sound event. The events 3, 0 and 1 are given
    // to shells 2, 5 and 7, so sorting by event number instead of by shell would change the order.
    if (index == 0) {
      frame.shellLong[8 * 2 + 5] = 3;
      frame.shellLong[8 * 5 + 5] = 0;
      frame.shellLong[8 * 7 + 5] = 1;
    } else {
      frame.shellLong[8 * 0 + 5] = 9;  // no such event: nothing plays
      frame.shellLong[8 * 1 + 5] = 8;
    }
  };
  RunFireworksShow();
  const std::string folder = ProgramDataFolder() + "/";
  const uint32_t burst = 0x20003;
  // Differs from the burst flags in the bit 0x10 alone.
  const uint32_t launch = 0x20013;
  // Shells 2, 5 and 7 of frame 0 come first, then shell 1 of frame 1. Event 0 is the launch, the
  // one sound here with the other flags.
  EXPECT_EQ(sounds_.played, (std::vector<std::pair<std::string, uint32_t>>{
                                {folder + "RuvoFireworksJetBurst8.wav", burst},
                                {folder + "RuvoFireworksLaunch8.wav", launch},
                                {folder + "RuvoFireworksStandardBurst8.wav", burst},
                                {folder + "RuvoFireworksDecayStars8.wav", burst}}));
}

TEST_F(ShowLoopTest, WithSoundsOffNothingPlays) {
  Prepare(1);
  // A valid event is set, so the silence comes from the sound setting and not from a lack of
  // events.
  onFrame_ = [](const SetBrightFrame& frame, int) { frame.shellLong[5] = 1; };
  RunFireworksShow();
  EXPECT_TRUE(sounds_.played.empty());
}

TEST_F(ShowLoopTest, WithoutTheLibraryTheShowPacesUntilTheStopFlag) {
  // With 0 the frame counter never raises the stop flag, which leaves that to the timer below.
  Prepare(0);
  SetRuvoLibraryForTesting(nullptr);
  ThemeFrameLimit() = 1000000;  // only to count the frames
  // The timer fires only while Qt events are being processed, so the show has to keep handling
  // them as it paces or this test would not end.
  QTimer::singleShot(100, [] { StopFlag() = true; });
  RunFireworksShow();
  EXPECT_GT(ThemeFrameCount(), 2);
  // Without the library there is no frame to present, so the view holds no parts.
  EXPECT_TRUE(view_.Parts().empty());
}

}  // namespace
}  // namespace ruvo
