// Hostile settings and files through the program's real roads, on the X
// server of xvfb-run: sounds, stored render sizes, message offsets, run
// counts and window places, scale factors of the environment, files
// that are no templates, signals while sounds play, FIFOs, a settings file
// that cannot be written or whose lock another program holds, captures on a
// full disk or into a read-only folder. The sanitizer
// build runs these too: a sanitizer report ends the program at once with a
// failure status, so "it shows, keeps running and ends on a key with status
// 0" also says "no report".
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/SoundSettings.h"
#include "platform/UserRegistry.h"
#include "services/RunState.h"
#include "services/SettingsStore.h"
#include "tests/support/TempConfigHome.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TempHome.h"
#include "tests/support/WaveFiles.h"
#include "tests/support/X11TestSession.h"

namespace ruvo {
namespace {

namespace fs = std::filesystem;

struct HostileCase {
  const char* what;
  // Puts the hostile settings into the store and files into folder.
  std::function<void(const fs::path& folder)> prepare;
  // The file of the folder that one line of ours on stderr names; nullptr
  // when nothing is said.
  const char* reported;
};

// Sounds on, and every sound the file.
void SoundsOn(const fs::path& file) {
  WriteSetting("SoundFX", "SoundFX_ON", "1");
  for (const SoundKind& kind : kSoundKinds) WriteSetting("SoundFX", kind.key, file.string());
}

// What the first runs leave in the store, so that the values a case stores
// are used as they are rather than replaced by first-use defaults.
void AfterTheFirstRun(test::X11TestDisplay& display) {
  WriteSetting("DirectX", "DX_WinWidth", test::ScreenWidth(display));
  WriteSetting("DirectX", "DX_WinHeight", test::ScreenHeight(display));
  WriteSetting("General", "ResetSettings", 1);
  WriteSetting("General", "AnimationType", 0);
}

// Puts the program that script (a shell's) starts under a memory limit far
// below what an unbounded buffer, read or decode takes and far above what a
// show needs: an address-space limit, or, in the sanitized build (whose
// shadow memory needs the address space), a limit on what it holds.
void LimitMemory([[maybe_unused]] std::string& script,
                 [[maybe_unused]] std::vector<std::string>& env) {
  constexpr int kLimitMb = 1500;
#if defined(__SANITIZE_ADDRESS__)
  const char* inherited = std::getenv("ASAN_OPTIONS");
  env.push_back(std::string("ASAN_OPTIONS=") + (inherited ? inherited : "") +
                ":hard_rss_limit_mb=" + std::to_string(kLimitMb));
#else
  script = "ulimit -v " + std::to_string(kLimitMb * 1024) + " && " + script;
#endif
}

// How a road's program is started.
struct Launch {
  bool memoryLimited = false;  // under LimitMemory's limit
  // A folder mounted read-only over itself for the program alone (in a mount
  // namespace of its own), or "".
  std::string readOnlyFolder;
  // A folder with a file system of 16 kB mounted over it for the program
  // alone, full with the first file of any size, or "".
  std::string fullFolder;
  // The shell's redirections after the one of stderr ("2>&-" closes it).
  std::string redirections;
  std::vector<std::string> env;  // extra environment entries
};

// The program with the arguments in folder, its stderr going to the
// folder's stderr.txt.
std::unique_ptr<test::ChildProcess> StartKeepingStderr(const std::vector<std::string>& arguments,
                                                       const fs::path& folder,
                                                       const Launch& launch = {}) {
  std::string script = "exec \"$0\" \"$@\" 2>stderr.txt " + launch.redirections;
  std::vector<std::string> env = launch.env;
  if (launch.memoryLimited) LimitMemory(script, env);
  std::vector<std::string> shell{"-c", script, ZARUROVEV_PATH};
  shell.insert(shell.end(), arguments.begin(), arguments.end());
  const bool readOnly = !launch.readOnlyFolder.empty();
  if (!readOnly && launch.fullFolder.empty()) {
    return test::StartProgram("/bin/sh", shell, folder, env);
  }
  const std::string mount =
      readOnly ? "mount --bind -o ro \"$0\" \"$0\"" : "mount -t tmpfs -o size=16k tmpfs \"$0\"";
  std::vector<std::string> mounted{"-m", "/bin/sh", "-c", mount + " && exec /bin/sh \"$@\"",
                                   readOnly ? launch.readOnlyFolder : launch.fullFolder};
  mounted.insert(mounted.end(), shell.begin(), shell.end());
  return test::StartProgram("/usr/bin/unshare", mounted, folder, env);
}

// The lines of ours in the folder's stderr.txt.
std::vector<std::string> OurStderrLines(const fs::path& folder) {
  std::istringstream lines(test::ReadWhole(folder / "stderr.txt"));
  std::vector<std::string> ours;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("zarurovev:", 0) == 0) ours.push_back(line);
  }
  return ours;
}

// Whether this machine lets a process mount a folder read-only in a mount
// namespace of its own (root can, in most containers too).
bool CanMountReadOnly(const std::string& folder) {
  test::ChildProcess probe({"/usr/bin/unshare", "-m", "/bin/sh", "-c",
                            "mount --bind -o ro \"$0\" \"$0\" && ! touch \"$0/probe\" 2>/dev/null",
                            folder});
  return probe.WaitExit(10000) == 0;
}

const HostileCase kSaverCases[] = {
    {"an empty-data wave file with sounds on",
     [](const fs::path& folder) {
       test::WriteWave(folder / "empty.wav", 0);
       SoundsOn(folder / "empty.wav");
     },
     nullptr},
    // 40000 samples: 14 GB once converted for the device.
    {"a wave file at 1 Hz with sounds on",
     [](const fs::path& folder) {
       test::WriteWave(folder / "1hz.wav", 40000 * 1000, 1);
       SoundsOn(folder / "1hz.wav");
     },
     "1hz.wav"},
    {"a FIFO named as every sound",
     [](const fs::path& folder) {
       mkfifo((folder / "fifo.wav").c_str(), 0600);
       SoundsOn(folder / "fifo.wav");
     },
     "fifo.wav"},
};

TEST(HostileInput, TheSaverShowsAndEndsOnAKey) {
  test::X11TestDisplay display;
  ASSERT_TRUE(display.ok()) << "needs the X server of xvfb-run";
  test::Xdotool({"mousemove", "300", "300"});
  for (const HostileCase& c : kSaverCases) {
    SCOPED_TRACE(c.what);
    test::TempConfigHome config;
    test::TempFolder folder;
    AfterTheFirstRun(display);
    c.prepare(folder.path());
    auto saver = StartKeepingStderr({"/S"}, folder.path());
    const xcb_window_t window = test::WaitForWindowByCaption(display, test::kSaverCaption);
    ASSERT_NE(window, 0u);
    EXPECT_TRUE(test::ShowsRunningShow(display, window, test::ScreenWidth(display),
                                       test::ScreenHeight(display)));
    // Shells launch and burst meanwhile, each with its sound.
    EXPECT_FALSE(saver->WaitExit(1500).has_value());
    test::Xdotool({"key", "x"});
    EXPECT_EQ(saver->WaitExit(10000), 0);
    // Said once, however often the file was to be played.
    const std::vector<std::string> ours = OurStderrLines(folder.path());
    ASSERT_EQ(ours.size(), c.reported ? 1u : 0u);
    if (c.reported) {
      EXPECT_NE(ours[0].find((folder.path() / c.reported).string()), std::string::npos) << ours[0];
    }
  }
}

// A road the host or the user ends with a signal; a host's window is made
// for the roads that draw into one.
struct SignalRoad {
  const char* what;
  std::vector<std::string> arguments;
  // Where the id of the host's window goes.
  enum class HostWindow { None, LastArgument, Variable } hostWindow;
  const char* caption;  // of the window that shows the road runs; nullptr for none
  bool pressPreview;    // the dialog's preview is started with its Preview button
};

// Presses the properties dialog's Preview button, which sits right above
// the black preview picture: 20 pixels high, its middle 54 pixels from the
// window's left edge (the picture starts 12 pixels from it). True once the
// picture shows the show.
bool StartDialogPreview(test::X11TestDisplay& display, xcb_window_t window) {
  constexpr int kColumn = 60, kBlackRun = 50;
  const int height = test::Geometry(display, window).height;
  // 32 bits a pixel: blue, green, red and a byte that is no colour.
  const auto black = [](const uint8_t* pixel) { return !pixel[0] && !pixel[1] && !pixel[2]; };
  // The picture's top row, once the window is drawn (something lit above it).
  int top = 0;
  const auto pictureFound = [&] {
    const std::vector<uint8_t> column = test::Grab(display, window, kColumn, 0, 1, height);
    if (column.size() != 4 * static_cast<size_t>(height)) return false;
    int run = 0;
    for (top = 0; top < height && run < kBlackRun; ++top) {
      run = black(&column[4 * top]) ? run + 1 : 0;
    }
    top -= kBlackRun;
    return run == kBlackRun && top > 0;
  };
  if (!test::WaitFor(pictureFound)) return false;
  test::Xdotool({"mousemove", "--window", std::to_string(window), "54", std::to_string(top - 10)});
  test::Xdotool({"click", "1"});
  return test::WaitFor([&] {
    const std::vector<uint8_t> picture = test::Grab(display, window, kColumn, top, 200, 200);
    for (size_t i = 0; i + 4 <= picture.size(); i += 4) {
      if (!black(&picture[i])) return true;
    }
    return false;
  });
}

// The road started with sounds on or off and sent the signal once it runs
// (with sounds on, once the first sound has opened the audio device); the
// signal that ended it (0: it exited) when it ended within a few seconds.
std::optional<int> EndBySignal(test::X11TestDisplay& display, const SignalRoad& road, int signal,
                               bool soundsOn) {
  test::TempConfigHome config;
  test::TempFolder folder;
  AfterTheFirstRun(display);
  const fs::path audio = folder.path() / "audio.raw";
  if (soundsOn) {
    test::WriteWave(folder.path() / "bang.wav", 200);
    SoundsOn(folder.path() / "bang.wav");
  }
  std::vector<std::string> arguments = road.arguments;
  // The disk driver writes what is played to a file, which is there once
  // the device is open.
  std::vector<std::string> env{"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + audio.string(),
                               "XSCREENSAVER_WINDOW="};
  xcb_window_t host = 0;
  if (road.hostWindow != SignalRoad::HostWindow::None) {
    host = display.CreateWindow("Screen saver host", test::X11TestDisplay::Name::Both, 0, 240, 160);
    if (road.hostWindow == SignalRoad::HostWindow::LastArgument) {
      arguments.push_back(std::to_string(host));
    } else {
      env.back() += std::to_string(host);
    }
  }
  auto program = test::StartProgram(ZARUROVEV_PATH, arguments, folder.path().string(), env);
  if (road.caption) {
    const xcb_window_t window = test::WaitForWindowByCaption(display, road.caption);
    EXPECT_NE(window, 0u);
    if (road.pressPreview) {
      EXPECT_TRUE(StartDialogPreview(display, window));
    }
  }
  if (host) {
    EXPECT_TRUE(test::WaitFor([&] { return !test::Children(display, host).empty(); }));
  }
  if (soundsOn) {
    EXPECT_TRUE(test::WaitFor([&] { return fs::exists(audio); }, 20000));
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  }
  EXPECT_TRUE(program->Running());
  program->Signal(signal);
  const std::optional<int> ending = program->WaitEndingSignal(5000);
  if (host) display.Destroy(host);
  return ending;
}

// Whoever sent the signal (XScreenSaver, xsecurelock, a shell) learns from
// the wait status that the signal ended the program, on every road, once the
// road has tidied up; sounds, whose library would handle two of the signals
// itself, change nothing.
TEST(HostileInput, EachSignalEndsEveryRoadByItselfWithSoundsOnAndOff) {
  using HostWindow = SignalRoad::HostWindow;
  const SignalRoad roads[] = {
      {"the saver", {"/S"}, HostWindow::None, test::kSaverCaption, false},
      {"the dialog's preview", {"/c"}, HostWindow::None, PropertiesWindowCaption(), true},
      {"the host preview", {"/p"}, HostWindow::LastArgument, nullptr, false},
      {"a host's window", {"--window-id"}, HostWindow::LastArgument, nullptr, false},
      {"a host's window in XSCREENSAVER_WINDOW", {}, HostWindow::Variable, nullptr, false},
      {"the root window", {"--root"}, HostWindow::None, nullptr, false},
  };
  test::X11TestDisplay display;
  ASSERT_TRUE(display.ok()) << "needs the X server of xvfb-run";
  for (const SignalRoad& road : roads) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
      for (const bool soundsOn : {false, true}) {
        SCOPED_TRACE(std::string(road.what) + ", signal " + std::to_string(signal) +
                     (soundsOn ? ", sounds on" : ", sounds off"));
        EXPECT_EQ(EndBySignal(display, road, signal, soundsOn), signal);
      }
    }
  }
}

enum class Road { Saver, TemplateOnCommandLine, Dialog, HostPreview };

struct StoredValue {
  const char* section;
  const char* name;
  const char* value;
};

struct RoadCase {
  const char* what;
  std::vector<StoredValue> settings;
  Road road;
  std::optional<std::string> templateText;  // the file named on the command line
  // How the command line names that file (the folder is the program's
  // working folder); its plain path when empty.
  std::function<std::string(const fs::path& file)> spelling = {};
  // A value the store holds after the road: one of the template's that the
  // road stores, or a stored one that it keeps.
  std::optional<StoredValue> storedAfter = {};
  // When set, the template file is made this large past its text (sparse:
  // no disk is used), and the program runs under a memory limit.
  std::uintmax_t templateSize = 0;
  // Variables of the program's environment, and the one line of ours that
  // the road then says on stderr (none when empty).
  std::vector<std::string> environment = {};
  std::string said = {};
};

// A stored render size with desktop blending on (a cross-fade percentage,
// or the desktop shown for the first frames).
std::vector<StoredValue> RenderSize(const char* width, const char* height, bool frames) {
  return {{"DirectX", "DX_WinWidth", width},
          {"DirectX", "DX_WinHeight", height},
          {"DirectX", frames ? "DX_DesktopFrames" : "DX_DesktopPercent", frames ? "1" : "50"}};
}

// Values of the user's that no road below may change.
constexpr StoredValue kUsersOwn[] = {{"Zarurovev", "FireWorks", "42"},
                                     {"GenColor", "HWC_ConeBright", "77"},
                                     {"Advanced", "Adv_RaduCycle", "0"}};

// The road runs for a while (the sanitized build draws its first fireworks
// late, so only its running counts) and ends as it should; the exit status.
std::optional<int> RunRoad(test::X11TestDisplay& display, Road road, const fs::path& folder,
                           const std::string& templatePath, const Launch& launch = {}) {
  const auto runFor = [] { std::this_thread::sleep_for(std::chrono::milliseconds(1500)); };
  if (road == Road::HostPreview) {
    const xcb_window_t host =
        display.CreateWindow("Display settings", test::X11TestDisplay::Name::Both, 0, 152, 112);
    auto preview = test::StartProgram(ZARUROVEV_PATH, {"/p", std::to_string(host)}, folder);
    EXPECT_TRUE(test::WaitFor([&] { return !test::Children(display, host).empty(); }));
    runFor();
    EXPECT_TRUE(preview->Running());
    display.Destroy(host);
    return preview->WaitExit(5000);
  }
  if (road == Road::Dialog) {
    auto dialog = StartKeepingStderr({"/c"}, folder, launch);
    EXPECT_NE(test::WaitForWindowByCaption(display, PropertiesWindowCaption()), 0u);
    runFor();  // its preview runs meanwhile
    return dialog->Running() ? std::optional<int>(0) : dialog->WaitExit(0);
  }
  auto saver = StartKeepingStderr({road == Road::Saver ? "/S" : templatePath}, folder, launch);
  EXPECT_NE(test::WaitForWindowByCaption(display, test::kSaverCaption), 0u);
  runFor();
  EXPECT_TRUE(saver->Running());
  test::Xdotool({"key", "x"});
  return saver->WaitExit(10000);
}

// A template that keeps the user's own values and stores one of its own.
constexpr const char* kSmallTemplate =
    "\r\n[Zarurovev]\r\nFireWorks=42\r\nFireSparks=321\r\n\r\n[GenColor]\r\nHWC_ConeBright=77\r\n"
    "\r\n[Advanced]\r\nAdv_RaduCycle=0\r\n";
constexpr StoredValue kSmallTemplateValue = {"Zarurovev", "FireSparks", "321"};

TEST(HostileInput, RenderSizesAndFilesThatAreNoTemplatesKeepEveryRoadUp) {
  static const char kBinary[] =
      "\x7f"
      "ELF\x02\x01\x01\0\0\0\n\xff\xfe[\0]\n\x80\x81";
  const RoadCase cases[] = {
      {"render size 100000 with desktop blending",
       RenderSize("100000", "100000", false),
       Road::Saver,
       {}},
      {"render size 2147483647 with desktop frames",
       RenderSize("2147483647", "2147483647", true),
       Road::Saver,
       {}},
      {"render size zero by negative", RenderSize("0", "-600", true), Road::Saver, {}},
      {"render size not a number", RenderSize("wide", "1e999", false), Road::Saver, {}},
      {"huge render size in the dialog",
       RenderSize("2147483647", "100000", false),
       Road::Dialog,
       {}},
      {"huge render size in the host preview",
       RenderSize("100000", "100000", false),
       Road::HostPreview,
       {}},
      {"a template storing a huge render size",
       {},
       Road::TemplateOnCommandLine,
       "\r\n[DirectX]\r\nDX_WinWidth=100000\r\nDX_WinHeight=100000\r\nDX_DesktopPercent=50\r\n"
       "\r\n[Zarurovev]\r\nFireWorks=42\r\n\r\n[GenColor]\r\nHWC_ConeBright=77\r\n"
       "\r\n[Advanced]\r\nAdv_RaduCycle=0\r\n"},
      {"a stored message offset of 2147483647",
       {{"Advanced", "LockMessage", "Good night"}, {"Advanced", "Adv_FontTOff", "2147483647"}},
       Road::Saver,
       {}},
      {"a template's message offset of 2147483647",
       {},
       Road::TemplateOnCommandLine,
       "\r\n[Zarurovev]\r\nFireWorks=42\r\n\r\n[GenColor]\r\nHWC_ConeBright=77\r\n"
       "\r\n[Advanced]\r\nAdv_RaduCycle=0\r\nLockMessage=Good night\r\n"
       "Adv_FontTOff=2147483647\r\n",
       {},
       StoredValue{"Advanced", "Adv_FontTOff", "2147483647"}},
      // Edge values of whole numbers where the roads compute with them.
      {"a full-screen run count of 2147483647",
       {{"General", "UseCountSaver", "2147483647"}},
       Road::Saver,
       {},
       {},
       StoredValue{"General", "UseCountSaver", "2147483647"}},
      {"a stored window place beyond the twips fields",
       {{"General\\Main", "WindowState", "0"},
        {"General\\Main", "WindowSize", "1e3081e3080850008520"}},
       Road::Dialog,
       {}},
      {"QT_SCALE_FACTOR=0",
       {},
       Road::Saver,
       {},
       {},
       {},
       0,
       {"QT_SCALE_FACTOR=0"},
       "zarurovev: QT_SCALE_FACTOR=\"0\" is not used: a scale factor is a number from 0.1 to 10."},
      {"QT_SCALE_FACTOR=nan in the dialog",
       {},
       Road::Dialog,
       {},
       {},
       {},
       0,
       {"QT_SCALE_FACTOR=nan"},
       "zarurovev: QT_SCALE_FACTOR=\"nan\" is not used: a scale factor is a number from 0.1 to "
       "10."},
      {"an empty template", {}, Road::TemplateOnCommandLine, ""},
      {"a binary template",
       {},
       Road::TemplateOnCommandLine,
       std::string(kBinary, sizeof kBinary - 1)},
      {"a plain text template",
       {},
       Road::TemplateOnCommandLine,
       "FireWorks=1\nThis is my shopping list.\n[groceries]\n"},
      // Applied, it would make a settings file that no later run could read.
      {"a template with a value of 70 MB",
       {},
       Road::TemplateOnCommandLine,
       "\r\n[Zarurovev]\r\nFireWorks=7\r\nFireLength=" + std::string(70 << 20, '7') + "\r\n"},
      {"a template of 8 GB",
       {},
       Road::TemplateOnCommandLine,
       "\r\n[Zarurovev]\r\nFireWorks=7\r\n",
       {},
       {},
       std::uintmax_t{8} << 30},
      // Template paths that begin like the switches "/P" and "/S".
      {"a template path through /proc/..",
       {},
       Road::TemplateOnCommandLine,
       kSmallTemplate,
       [](const fs::path& file) { return "/proc/.." + file.string(); },
       kSmallTemplateValue},
      {"a template path through /proc/self/cwd",
       {},
       Road::TemplateOnCommandLine,
       kSmallTemplate,
       [](const fs::path& file) { return "/proc/self/cwd/" + file.filename().string(); },
       kSmallTemplateValue},
      {"a template path through /sys/..",
       {},
       Road::TemplateOnCommandLine,
       kSmallTemplate,
       [](const fs::path& file) { return "/sys/.." + file.string(); },
       kSmallTemplateValue},
  };
  test::X11TestDisplay display;
  ASSERT_TRUE(display.ok()) << "needs the X server of xvfb-run";
  test::Xdotool({"mousemove", "300", "300"});
  for (const RoadCase& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempConfigHome config;
    test::TempFolder folder;
    AfterTheFirstRun(display);
    for (const StoredValue& v : kUsersOwn) WriteSetting(v.section, v.name, v.value);
    for (const StoredValue& v : c.settings) WriteSetting(v.section, v.name, v.value);
    const std::string templatePath = (folder.path() / "show.fwx").string();
    if (c.templateText) test::WriteWhole(templatePath, *c.templateText);
    if (c.templateSize > 0) fs::resize_file(templatePath, c.templateSize);

    Launch launch;
    launch.memoryLimited = c.templateSize > 0;
    launch.env = c.environment;
    EXPECT_EQ(RunRoad(display, c.road, folder.path(),
                      c.spelling ? c.spelling(templatePath) : templatePath, launch),
              0);
    if (c.storedAfter) {
      EXPECT_EQ(ReadSettingString(c.storedAfter->section, c.storedAfter->name, "<none>"),
                c.storedAfter->value);
    }

    for (const StoredValue& v : kUsersOwn) {
      EXPECT_EQ(ReadSettingString(v.section, v.name, "<none>"), v.value) << v.name;
    }
    if (c.templateText && !c.storedAfter &&
        c.templateText->find("[DirectX]") == std::string::npos) {
      // Refused like an unreadable file: none of the template's defaults is
      // stored, and stderr has one line of ours naming the file.
      EXPECT_EQ(ReadSettingString("Zarurovev", "FireSparks", "<none>"), "<none>");
      EXPECT_EQ(ReadSettingString("SoundFX", "SoundFX_ON", "<none>"), "<none>");
      const std::vector<std::string> ours = OurStderrLines(folder.path());
      ASSERT_EQ(ours.size(), 1u);
      EXPECT_NE(ours[0].find(templatePath), std::string::npos) << ours[0];
    }
    if (!c.said.empty()) {
      EXPECT_EQ(OurStderrLines(folder.path()), std::vector<std::string>{c.said});
    }
  }
}

// A capture that cannot be written (a full disk, a read-only pictures
// folder) is said in one line on stderr, naming the file and why, and the
// show goes on; the ring has moved on.
TEST(HostileInput, ACaptureThatCannotBeWrittenIsSaidAndTheShowGoesOn) {
  struct Case {
    const char* what;
    bool full;  // otherwise read-only
    const char* reason;
  };
  const Case cases[] = {
      {"a full file system", true, "No space left on device"},
      {"a read-only pictures folder", false, "Read-only file system"},
  };
  test::X11TestDisplay display;
  ASSERT_TRUE(display.ok()) << "needs the X server of xvfb-run";
  test::Xdotool({"mousemove", "300", "300"});
  const int width = test::ScreenWidth(display), height = test::ScreenHeight(display);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempConfigHome config;
    test::TempHome home;
    test::TempFolder folder;
    AfterTheFirstRun(display);
    WriteSetting("Advanced", "Adv_ScreenCapt", "1");
    const fs::path pictures = home.path() / "Pictures" / "Ruvo Zarurovev";
    fs::create_directories(pictures);
    if (!CanMountReadOnly(pictures)) {
      GTEST_SKIP() << "this machine mounts no folder for one process alone";
    }
    Launch launch;
    (c.full ? launch.fullFolder : launch.readOnlyFolder) = pictures.string();
    auto saver = StartKeepingStderr({"/S"}, folder.path(), launch);
    const xcb_window_t window = test::WaitForWindowByCaption(display, test::kSaverCaption);
    ASSERT_NE(window, 0u);
    EXPECT_TRUE(test::ShowsRunningShow(display, window, width, height));
    test::Xdotool({"key", "f"});
    EXPECT_TRUE(test::WaitFor([&] { return !OurStderrLines(folder.path()).empty(); }));
    EXPECT_TRUE(test::ShowsRunningShow(display, window, width, height));
    test::Xdotool({"key", "x"});
    EXPECT_EQ(saver->WaitExit(10000), 0);
    EXPECT_EQ(OurStderrLines(folder.path()),
              std::vector<std::string>{"zarurovev: the capture file " +
                                       (pictures / "Ruvo_Zarurovev_ScreenCapture_1.bmp").string() +
                                       " cannot be written: " + c.reason});
    EXPECT_EQ(ReadSettingLong("Advanced", "Adv_ImageBufferIndex", -1), 1);
    EXPECT_TRUE(fs::is_empty(pictures));
  }
}

// A display that is not set, that no X server answers on, or that is no
// display name: one line that names it, status 1, on every road.
TEST(HostileInput, AnUnreachableDisplayIsSaidInOneLine) {
  // A display number with no server: no socket of that number exists.
  int free = 79;
  while (fs::exists("/tmp/.X11-unix/X" + std::to_string(free))) ++free;
  const std::string unreachable = ":" + std::to_string(free);
  const struct {
    std::string display;
    std::string said;
  } displays[] = {
      {"", "zarurovev: no X display to show on (DISPLAY is not set).\n"},
      {unreachable, "zarurovev: the X display \"" + unreachable + "\" cannot be opened.\n"},
      {"no display", "zarurovev: the X display \"no display\" cannot be opened.\n"},
  };
  test::TempConfigHome config;
  test::TempFolder folder;
  for (const auto& d : displays) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"/S"}, {"/c"}, {"/p", "4242"}, {"--root"}, {"x.fwx"}}) {
      SCOPED_TRACE("DISPLAY=" + d.display + " " + arguments[0]);
      std::vector<std::string> command{"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>stderr.txt",
                                       ZARUROVEV_PATH};
      command.insert(command.end(), arguments.begin(), arguments.end());
      test::ChildProcess program(command, {"QT_QPA_PLATFORM=", "DISPLAY=" + d.display},
                                 folder.path().string());
      EXPECT_EQ(program.WaitExit(20000), 1);
      EXPECT_EQ(test::ReadWhole(folder.path() / "stderr.txt"), d.said);
    }
  }
}

// The usage or the version on a standard output that takes nothing: one
// line says so, and the status is 1, never the 0 of an answer given.
TEST(HostileInput, AUsageOrVersionThatCannotBeWrittenIsSaidWithStatusOne) {
  const struct {
    const char* option;
    const char* stdoutRedirection;
    const char* said;
  } cases[] = {
      {"--help", ">/dev/full",
       "zarurovev: the usage cannot be written on standard output: No space left on device.\n"},
      {"--version", ">/dev/full",
       "zarurovev: the version cannot be written on standard output: No space left on device.\n"},
      {"-h", ">&-",
       "zarurovev: the usage cannot be written on standard output: Bad file descriptor.\n"},
      {"--version", ">&-",
       "zarurovev: the version cannot be written on standard output: Bad file descriptor.\n"},
  };
  test::TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " " + c.stdoutRedirection);
    test::ChildProcess program(
        {"/bin/sh", "-c", std::string("exec \"$0\" \"$@\" 2>stderr.txt ") + c.stdoutRedirection,
         ZARUROVEV_PATH, c.option},
        {}, folder.path().string());
    EXPECT_EQ(program.WaitExit(20000), 1);
    EXPECT_EQ(test::ReadWhole(folder.path() / "stderr.txt"), c.said);
  }
}

// Started with standard descriptors closed (as by a careless launcher), the
// program puts /dev/null on them: its X connection, the settings file and
// its lock never become descriptor 0, 1 or 2, where a line for stderr would
// be written into them.
TEST(HostileInput, ClosedStandardDescriptorsAreNeverReused) {
  const struct {
    const char* redirections;
    std::vector<int> closed;
  } cases[] = {
      {"0<&-", {0}},
      {">&-", {1}},
      {"2>&-", {2}},
      {"0<&- >&- 2>&-", {0, 1, 2}},
  };
  test::X11TestDisplay display;
  ASSERT_TRUE(display.ok()) << "needs the X server of xvfb-run";
  test::Xdotool({"mousemove", "300", "300"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.redirections);
    test::TempConfigHome config;
    test::TempFolder folder;
    AfterTheFirstRun(display);
    Launch launch;
    launch.redirections = c.redirections;
    auto saver = StartKeepingStderr({"/S"}, folder.path(), launch);
    const xcb_window_t window = test::WaitForWindowByCaption(display, test::kSaverCaption);
    ASSERT_NE(window, 0u);
    EXPECT_TRUE(test::ShowsRunningShow(display, window, test::ScreenWidth(display),
                                       test::ScreenHeight(display)));
    for (const int descriptor : c.closed) {
      std::error_code error;
      const fs::path open = fs::read_symlink(
          "/proc/" + std::to_string(saver->Pid()) + "/fd/" + std::to_string(descriptor), error);
      EXPECT_EQ(open.string(), "/dev/null")
          << "descriptor " << descriptor << ": " << error.message();
    }
    test::Xdotool({"key", "x"});
    EXPECT_EQ(saver->WaitExit(10000), 0);
    EXPECT_EQ(ReadSettingLong("General", "UseCountSaver", 0), 1);
  }
}

// The Qt platform that the desktop asks of Qt programs (Wayland desktops set
// "wayland") is not the program's: the show runs on the X display (under
// Wayland, XWayland's), and nothing is said about a display that works.
TEST(HostileInput, TheDesktopsQtPlatformStillShowsOnTheXDisplay) {
  test::X11TestDisplay display;
  ASSERT_TRUE(display.ok()) << "needs the X server of xvfb-run";
  test::Xdotool({"mousemove", "300", "300"});
  for (const char* platform : {"wayland", "offscreen", "no-such-platform"}) {
    SCOPED_TRACE(platform);
    test::TempConfigHome config;
    test::TempFolder folder;
    AfterTheFirstRun(display);
    Launch launch;
    launch.env = {std::string("QT_QPA_PLATFORM=") + platform};
    EXPECT_EQ(RunRoad(display, Road::Saver, folder.path(), "", launch), 0);
    EXPECT_EQ(OurStderrLines(folder.path()), std::vector<std::string>{});
  }
}

// A screen of 8 bits a pixel, on which Qt cannot paint (the dialog crashed,
// the show was black and warned thousands of times a second): every road
// says so in one line with status 1 and opens no window. 16 bits draw.
TEST(HostileInput, AScreenOfFewerThanFifteenBitsIsSaidInOneLineOnEveryRoad) {
  test::OwnXServer shallow({"-screen", "0", "640x480x8"});
  ASSERT_TRUE(shallow.ok()) << "needs Xvfb";
  test::X11TestDisplay display(shallow.name().c_str());
  ASSERT_TRUE(display.ok());
  const std::string host = std::to_string(
      display.CreateWindow("Screen saver host", test::X11TestDisplay::Name::Both, 0, 240, 160));
  display.WatchMappedWindows();
  test::TempConfigHome config;
  test::TempFolder folder;
  const std::string said = "zarurovev: the screen of the X display \"" + shallow.name() +
                           "\" has 8 bits a pixel; the program draws only on 15 bits or more.";
  const struct {
    std::vector<std::string> arguments;
    const char* hostVariable;  // XSCREENSAVER_WINDOW's value
  } roads[] = {
      {{"/S"}, ""},
      {{"/c"}, ""},
      {{"/p", host}, ""},
      {{"--root"}, ""},
      {{"--window-id", host}, ""},
      {{"show.fwx"}, ""},
      {{}, host.c_str()},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road.arguments.empty() ? "XSCREENSAVER_WINDOW" : road.arguments[0]);
    Launch launch;
    launch.env = {"DISPLAY=" + shallow.name(),
                  std::string("XSCREENSAVER_WINDOW=") + road.hostVariable};
    auto program = StartKeepingStderr(road.arguments, folder.path(), launch);
    EXPECT_EQ(program->WaitExit(30000), 1);
    EXPECT_EQ(OurStderrLines(folder.path()), std::vector<std::string>{said});
    EXPECT_EQ(test::ReadWhole(folder.path() / "stderr.txt").find("QPainter"), std::string::npos);
    EXPECT_EQ(display.MappedWindows(), 0);
  }

  test::OwnXServer deeper({"-screen", "0", "640x480x16"});
  ASSERT_TRUE(deeper.ok()) << "needs Xvfb";
  test::X11TestDisplay sixteen(deeper.name().c_str());
  ASSERT_TRUE(sixteen.ok());
  Launch launch;
  launch.env = {"DISPLAY=" + deeper.name(), "XSCREENSAVER_WINDOW="};
  auto show = StartKeepingStderr({"--root"}, folder.path(), launch);
  EXPECT_TRUE(test::ShowsRunningShow(sixteen, sixteen.root(), 640, 480));
  EXPECT_TRUE(show->Running());
  show->Signal(SIGTERM);
  EXPECT_TRUE(show->WaitExit(10000).has_value());
}

// Host windows that cannot hold the show's window: an input-only one, and
// one of another X screen. The road says so in one line with status 1 and
// shows no window of its own anywhere.
TEST(HostileInput, AHostWindowThatCannotHoldTheShowIsSaidInOneLine) {
  test::OwnXServer server({"-screen", "0", "640x480x24", "-screen", "1", "480x360x24"});
  ASSERT_TRUE(server.ok()) << "needs Xvfb";
  test::X11TestDisplay display(server.name().c_str());
  ASSERT_TRUE(display.ok());
  xcb_connection_t* connection = display.connection();
  const xcb_window_t inputOnly = xcb_generate_id(connection);
  xcb_create_window(connection, 0, inputOnly, display.root(), 10, 10, 240, 160, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
  xcb_map_window(connection, inputOnly);
  auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  xcb_screen_next(&screens);
  ASSERT_TRUE(screens.rem > 0) << "Xvfb gave one screen";
  const xcb_window_t otherScreens = display.CreateWindow(
      "Screen saver host", test::X11TestDisplay::Name::Both, screens.data->root, 240, 160);
  display.WatchMappedWindows();
  test::TempConfigHome config;
  test::TempFolder folder;
  for (const xcb_window_t host : {inputOnly, otherScreens}) {
    for (const char* road : {"--window-id", "/p"}) {
      SCOPED_TRACE(std::string(road) + (host == inputOnly ? " on an input-only window"
                                                          : " on a window of another screen"));
      Launch launch;
      launch.env = {"DISPLAY=" + server.name(), "XSCREENSAVER_WINDOW="};
      auto program = StartKeepingStderr({road, std::to_string(host)}, folder.path(), launch);
      EXPECT_EQ(program->WaitExit(30000), 1);
      char said[80];
      std::snprintf(said, sizeof said, "zarurovev: the window 0x%x cannot be drawn in.", host);
      EXPECT_EQ(OurStderrLines(folder.path()), std::vector<std::string>{said});
      EXPECT_EQ(display.MappedWindows(), 0);
    }
  }
}

// The program at its path under the memory limit, far below what frames of
// a 32767-pixel square window would take (two buffers of 4 GB and the
// window's own picture).
std::unique_ptr<test::ChildProcess> StartWithMemoryLimit(const std::vector<std::string>& arguments,
                                                         const fs::path& folder) {
  std::string script = "exec \"$0\" \"$@\"";
  std::vector<std::string> env;
  LimitMemory(script, env);
  std::vector<std::string> shell{"-c", script, ZARUROVEV_PATH};
  shell.insert(shell.end(), arguments.begin(), arguments.end());
  return test::StartProgram("/bin/sh", shell, folder, env);
}

TEST(HostileInput, AHugeHostWindowGetsTheShowInBoundedMemory) {
  enum class End { Signal, HostDestroyed };
  struct Case {
    const char* what;
    const char* road;
    End end;
  };
  const Case cases[] = {
      {"--window-id on a 32767 x 32767 window", "--window-id", End::Signal},
      {"/p on a 32767 x 32767 window", "/p", End::HostDestroyed},
  };
  test::X11TestDisplay display;
  ASSERT_TRUE(display.ok()) << "needs the X server of xvfb-run";
  const int screenWidth = test::ScreenWidth(display);
  const int screenHeight = test::ScreenHeight(display);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempConfigHome config;
    test::TempFolder folder;
    AfterTheFirstRun(display);
    const xcb_window_t host =
        display.CreateWindow("Huge host", test::X11TestDisplay::Name::Both, 0, 32767, 32767);
    auto show = StartWithMemoryLimit({c.road, std::to_string(host)}, folder.path());
    // The show's window covers all of the host that a screen can show.
    xcb_window_t shown = 0;
    EXPECT_TRUE(test::WaitFor([&] {
      const std::vector<xcb_window_t> children = test::Children(display, host);
      shown = children.empty() ? 0 : children.front();
      return shown != 0 && test::Viewable(display, shown);
    }));
    ASSERT_NE(shown, 0u);
    const test::WindowGeometry geometry = test::Geometry(display, shown);
    EXPECT_GE(geometry.width, screenWidth);
    EXPECT_GE(geometry.height, screenHeight);
    // (Only what lies on the screen can be read back.)
    EXPECT_TRUE(test::ShowsRunningShow(display, shown, screenWidth / 2, screenHeight / 2));
    EXPECT_TRUE(show->Running());
    if (c.end == End::Signal) {
      show->Signal(SIGTERM);
      EXPECT_EQ(show->WaitEndingSignal(10000), SIGTERM);
      display.Destroy(host);
    } else {
      display.Destroy(host);
      EXPECT_EQ(show->WaitExit(10000), 0);
    }
  }
}

// Files where a FIFO waits for a peer that never comes: the program opens
// nothing without checking it is a regular file, and says which it refused.
TEST(HostileInput, FifosNeverHangTheSaver) {
  struct FifoCase {
    const char* what;
    std::function<std::string(const fs::path& folder)> makeFifo;  // the line it says
  };
  const FifoCase cases[] = {
      {"the settings file",
       [](const fs::path&) {
         const std::string path = UserRegistryFilePath();
         fs::remove(path);
         EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
         return "zarurovev: the settings file " + path +
                " cannot be read: it is not a regular file";
       }},
      {"the performance log, after the show",
       [](const fs::path& folder) {
         WriteSetting("DirectX", "DX_WriteLog", 5);
         EXPECT_EQ(mkfifo((folder / "RuvoPerf.log").c_str(), 0600), 0);
         return std::string(
             "zarurovev: the performance log RuvoPerf.log cannot be written: it is not a regular "
             "file");
       }},
  };
  test::X11TestDisplay display;
  ASSERT_TRUE(display.ok()) << "needs the X server of xvfb-run";
  test::Xdotool({"mousemove", "300", "300"});
  for (const FifoCase& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempConfigHome config;
    test::TempFolder folder;
    AfterTheFirstRun(display);
    const std::string said = c.makeFifo(folder.path());
    EXPECT_EQ(RunRoad(display, Road::Saver, folder.path(), ""), 0);
    const std::vector<std::string> ours = OurStderrLines(folder.path());
    EXPECT_EQ(ours, std::vector<std::string>{said});
  }
}

// Another program holds the settings lock from the first run on (a stopped
// process, a stalled network home): one start-up write waits for it and gives
// up, the others fail at once, so the show draws as soon as it can. Each
// write that waited would add a second and a half before the first frame;
// the bound leaves room for a slow machine but not for four waits.
TEST(HostileInput, ALockHeldFromTheFirstRunOnDelaysTheShowByOneWaitAtMost) {
  test::X11TestDisplay display;
  ASSERT_TRUE(display.ok()) << "needs the X server of xvfb-run";
  test::Xdotool({"mousemove", "300", "300"});
  // How long a show takes to draw here, with the lock free.
  const auto timeToShow = [&](const fs::path& folder) {
    const auto start = std::chrono::steady_clock::now();
    auto saver = StartKeepingStderr({"/S"}, folder, {});
    const xcb_window_t window = test::WaitForWindowByCaption(display, test::kSaverCaption);
    EXPECT_NE(window, 0u);
    EXPECT_TRUE(test::ShowsRunningShow(display, window, test::ScreenWidth(display),
                                       test::ScreenHeight(display)));
    const auto took = std::chrono::steady_clock::now() - start;
    test::Xdotool({"key", "x"});
    EXPECT_EQ(saver->WaitExit(10000), 0);
    return took;
  };
  test::TempFolder folder;
  std::chrono::steady_clock::duration lockFree;
  {
    test::TempConfigHome config;
    lockFree = timeToShow(folder.path());
  }
  test::TempConfigHome config;
  fs::create_directories(config.path() + "/Ruvo");
  const std::string lock = UserRegistryFilePath() + ".lock";
  const int holder = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(flock(holder, LOCK_EX), 0);  // the program is another process: it waits
  const auto held = timeToShow(folder.path());
  ::close(holder);
  EXPECT_LT(held, lockFree + std::chrono::milliseconds(4500))
      << "free: " << std::chrono::duration_cast<std::chrono::milliseconds>(lockFree).count()
      << " ms, held: " << std::chrono::duration_cast<std::chrono::milliseconds>(held).count()
      << " ms";
  // Nothing was stored, and nothing waits at the end either.
  EXPECT_FALSE(fs::exists(UserRegistryFilePath()));
}

// A settings file that can be read but not written is how an administrator
// fixes the settings of a shared machine or a kiosk: the show and the dialog
// use its values, the welcome window does not come back, and Accept says
// that nothing can be saved. The file is never changed.
TEST(HostileInput, AReadOnlySettingsFileIsUsedAndNeverWritten) {
  test::X11TestDisplay display;
  ASSERT_TRUE(display.ok()) << "needs the X server of xvfb-run";
  test::Xdotool({"mousemove", "300", "300"});
  test::TempConfigHome config;
  test::TempFolder folder;
  AfterTheFirstRun(display);
  WriteSetting("General", "UseCountSaver", 5);  // past the first full-screen run
  // The red filter: every lit pixel of the show is red only.
  for (const StoredValue& v : {StoredValue{"DirectX", "DX_FilterIndex", "1"},
                               StoredValue{"DirectX", "DX_FilterMaskR", "255"},
                               StoredValue{"DirectX", "DX_FilterMaskG", "0"},
                               StoredValue{"DirectX", "DX_FilterMaskB", "0"}}) {
    WriteSetting(v.section, v.name, v.value);
  }
  const std::string settings = config.path() + "/Ruvo";
  Launch launch;
  if (geteuid() != 0) {
    chmod(UserRegistryFilePath().c_str(), 0444);
    chmod(settings.c_str(), 0555);
  } else if (CanMountReadOnly(settings)) {
    launch.readOnlyFolder = settings;  // root writes any file it may not
  } else {
    GTEST_SKIP() << "root here cannot mount a folder read-only (no mount namespace of its own), "
                    "and a read-only file does not stop root";
  }
  const std::string before = test::ReadWhole(UserRegistryFilePath());

  auto saver = StartKeepingStderr({"/S"}, folder.path(), launch);
  const xcb_window_t window = test::WaitForWindowByCaption(display, test::kSaverCaption);
  ASSERT_NE(window, 0u);
  const int width = test::ScreenWidth(display), height = test::ScreenHeight(display);
  EXPECT_TRUE(test::ShowsRunningShow(display, window, width, height));
  const std::vector<uint8_t> pixels = test::Grab(display, window, 0, 0, width, height);
  size_t lit = 0, notRed = 0;
  for (size_t i = 0; i + 3 < pixels.size(); i += 4) {  // blue, green, red, unused
    lit += pixels[i + 2] != 0;
    notRed += pixels[i] != 0 || pixels[i + 1] != 0;
  }
  EXPECT_GT(lit, 0u);
  EXPECT_EQ(notRed, 0u);
  test::Xdotool({"key", "x"});
  EXPECT_EQ(saver->WaitExit(10000), 0);

  // Without the welcome window in front of it, the dialog shows at once.
  auto dialog = StartKeepingStderr({"/c"}, folder.path(), launch);
  const xcb_window_t properties = test::WaitForWindowByCaption(display, PropertiesWindowCaption());
  ASSERT_NE(properties, 0u);
  EXPECT_EQ(test::TopmostViewable(display), properties);
  test::Xdotool({"search", "--name", PropertiesWindowCaption(), "windowfocus", "--sync"});
  test::Xdotool({"key", "alt+a"});
  EXPECT_NE(test::WaitForWindowByCaption(display, kProductTitle), 0u)
      << "Accept says that the settings cannot be saved";
  EXPECT_TRUE(dialog->Running());

  EXPECT_EQ(test::ReadWhole(UserRegistryFilePath()), before);
  chmod(settings.c_str(), 0700);
}

}  // namespace
}  // namespace ruvo
