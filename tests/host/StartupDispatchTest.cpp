/*
 * Feeds command lines to DispatchCommandLine with callbacks that write down the road taken instead
 * of opening windows, then compares that record and the returned status. Status 7 comes from a
 * recorded road, while 0, 1 and 2 are the dispatcher's own endings. The two readers of window
 * numbers, one lenient and one strict, are tested directly, and the last test starts the real
 * program as a child process. The tests share process-wide state: the XSCREENSAVER_WINDOW
 * variable, the preview's parent window and the display mode, which are set before the lines that
 * depend on them.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "host/StartupDispatch.h"
#include "host/TerminalOptions.h"
#include "platform/X11Windows.h"
#include "services/RunState.h"
#include "tests/support/TempConfigHome.h"
#include "tests/support/TempFiles.h"
#include "tests/support/X11TestSession.h"

namespace ruvo {
namespace {

// Roads that only record which one was taken.
struct RecordedRoads {
  // Holds roads and "front" entries in call order. Caption lookups and claims leave no entry, so a
  // line that ends at once leaves this empty.
  std::vector<std::string> taken;
  std::vector<std::string> existingWindows;
  bool claimedElsewhere = false;  // another process's full-screen show holds the claim
  // Counts refused attempts too, since the callback adds one before it answers.
  int claims = 0;
  StartupRoads roads;

  // The callbacks capture this, so the object has to stay where it was built: the roads of a copy
  // would still write into the first object's lists.
  RecordedRoads() {
    roads.showProperties = [this] { return Take("properties"); };
    roads.runSaver = [this] { return Take("saver"); };
    roads.runHostPreview = [this] { return Take("preview"); };
    // The window number is recorded in decimal whatever its form on the line, so 0x1a00004 shows
    // up as "host 27262980". A request for the root is recorded without a number.
    roads.runInHostWindow = [this](const HostWindowRequest& request) {
      return Take(request.root ? "host root" : "host " + std::to_string(request.window));
    };
    roads.applyTemplateAndRunSaver = [this](const std::string& path) {
      return Take("template " + path);
    };
    // The whole caption has to match; a window whose title merely contains the text does not count
    // as found.
    roads.windowExists = [this](std::string_view caption) {
      for (const std::string& window : existingWindows) {
        if (window == caption) return true;
      }
      return false;
    };
    roads.bringToFront = [this](std::string_view caption) {
      taken.push_back("front " + std::string(caption));
    };
    roads.claimFullScreen = [this] {
      ++claims;
      return !claimedElsewhere;
    };
  }
  int Take(const std::string& road) {
    taken.push_back(road);
    // Differs from 0, 1 and 2, which the dispatcher returns by itself, so a 7 proves that the
    // road's own result was handed back.
    return 7;
  }
};

// An ending of .fwx in any letter case makes a template, but it must be the very end of the line:
// a closing quote or a trailing blank sends the line to the saver instead. The blank lines lead to
// the dialog only while XSCREENSAVER_WINDOW is unset or empty.
TEST(StartupDispatch, ChoosesTheRoadByTheSwitch) {
  const struct {
    const char* line;
    const char* road;  // nullptr: ends at once
  } cases[] = {
      {"", "properties"},
      {"   ", "properties"},
      {"\t ", "properties"},
      {"/C", "properties"},
      {"/c", "properties"},
      {"/c:1234", "properties"},
      {"/S", "saver"},
      {"/s", "saver"},
      {"/screen", "saver"},
      {"/p 4242", "preview"},
      {"/A 1234", nullptr},
      {"/a", nullptr},
      {"-x", "saver"},
      {"x", "saver"},
      {" /s", "saver"},
      {"/home/me/Night Sky.fwx", "template /home/me/Night Sky.fwx"},
      {"/HOME/ME/SKY.FWX", "template /HOME/ME/SKY.FWX"},
      {"sky.FwX", "template sky.FwX"},
      {".fwx", "template .fwx"},
      {"\"/home/me/sky.fwx\"", "saver"},
      {"sky.fwx ", "saver"},
      {"fwx", "saver"},
      // Paths that begin like a switch: every absolute path begins with
      // "/", and a switch is only one when the end of the line, ":", a
      // blank or a digit follows it.
      {"/proc/../tmp/t.fwx", "template /proc/../tmp/t.fwx"},
      {"/path/to/show.fwx", "template /path/to/show.fwx"},
      {"/srv/shows/night.fwx", "template /srv/shows/night.fwx"},
      {"/sys/x.FWX", "template /sys/x.FWX"},
      {"/cdrom/x.fwx", "template /cdrom/x.fwx"},
      {"/conf/x.fwx", "template /conf/x.fwx"},
      {"/apps/x.fwx", "template /apps/x.fwx"},
      {"/c.fwx", "template /c.fwx"},
      {"/proc/self/status", "saver"},
      {"/CS", "saver"},
      {"/s 1234", "saver"},
      {"/s:1234", "saver"},
      {"/S\t", "saver"},
      {"/c 1234", "properties"},
      {"/C0", "properties"},
      {"/a:1234", nullptr},
      {"/A0", nullptr},
  };
  for (const auto& c : cases) {
    RecordedRoads recorded;
    const int status = DispatchCommandLine(c.line, recorded.roads);
    if (c.road) {
      EXPECT_EQ(status, 7) << c.line;
      // Comparing the whole list also shows that no second road was taken and no window was
      // brought to the front.
      EXPECT_EQ(recorded.taken, std::vector<std::string>{c.road}) << '"' << c.line << '"';
    } else {
      EXPECT_EQ(status, 0) << c.line;
      EXPECT_TRUE(recorded.taken.empty()) << c.line;
    }
  }
}

// The character after the switch letter decides before the ending is looked at. In "/p5.fwx" a
// digit follows, so it is the preview switch; in "/p.fwx" a dot follows, so the line is a path and
// its ending makes it a template.
TEST(StartupDispatch, OnlyALineNoSwitchBeginsIsATemplate) {
  const struct {
    const char* line;
    const char* road;  // nullptr: ends at once
  } cases[] = {
      {"/c:x.fwx", "properties"},    {"/s x.fwx", "saver"},         {"/p5.fwx", "preview"},
      {"/a 1.fwx", nullptr},         {"/s.fwx", "template /s.fwx"}, {"/p.fwx", "template /p.fwx"},
      {"/a.fwx", "template /a.fwx"},
  };
  for (const auto& c : cases) {
    RecordedRoads recorded;
    const int status = DispatchCommandLine(c.line, recorded.roads);
    EXPECT_EQ(status, c.road ? 7 : 0) << c.line;
    EXPECT_EQ(recorded.taken,
              c.road ? std::vector<std::string>{c.road} : std::vector<std::string>{})
        << c.line;
  }
}

TEST(StartupDispatch, AnOpenDialogIsBroughtToTheFrontInsteadOfASecond) {
  for (const char* line : {"", "/C", "/c:99"}) {
    RecordedRoads recorded;
    recorded.existingWindows = {"Ruvo Zarurovev Properties"};
    // The status is 0 and not 7 because the properties road is never entered; the one recorded
    // action is the raising of the existing window.
    EXPECT_EQ(DispatchCommandLine(line, recorded.roads), 0);
    EXPECT_EQ(recorded.taken, std::vector<std::string>{"front Ruvo Zarurovev Properties"});
  }
}

// A running full-screen show is found by its window's caption, or by its
// claim on the screen when it has no window yet (two started at the same
// instant). Every road of the full-screen show then ends at once, a
// template unapplied; the previews and the host's windows, several of which
// may run at once, neither test nor claim.
TEST(StartupDispatch, ARunningFullScreenShowEndsEveryFullScreenRoadButNoOther) {
  const struct {
    const char* line;
    const char* road;  // nullptr: ends at once
  } cases[] = {
      {"/s", nullptr},
      {"/S 1234", nullptr},
      {"show.fwx", nullptr},
      {"/srv/shows/NIGHT.FWX", nullptr},
      {"-x", nullptr},
      {"x", nullptr},
      {"/p 5", "preview"},
      {"--root", "host root"},
      {"--window-id 77", "host 77"},
  };
  // Each line runs twice, once with only the caption to be found and once with only the claim
  // refused, so either sign has to be enough by itself.
  for (const bool byCaption : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.line) + (byCaption ? ", a saver window" : ", a claim"));
      RecordedRoads recorded;
      if (byCaption) {
        recorded.existingWindows = {SaverWindowCaption()};
      } else {
        recorded.claimedElsewhere = true;
      }
      EXPECT_EQ(DispatchCommandLine(c.line, recorded.roads), c.road ? 7 : 0);
      EXPECT_EQ(recorded.taken,
                c.road ? std::vector<std::string>{c.road} : std::vector<std::string>{});
      if (c.road) {
        // A preview or host window that took the claim would keep a real full-screen show from
        // starting, so even an attempt counts as a failure here.
        EXPECT_EQ(recorded.claims, 0);
      }
    }
  }
  // With no show running, the road takes the claim before it runs.
  RecordedRoads recorded;
  EXPECT_EQ(DispatchCommandLine("show.fwx", recorded.roads), 7);
  // Exactly one attempt is expected: the road must not start unclaimed, nor ask a second time
  // after the claim was granted.
  EXPECT_EQ(recorded.claims, 1);
}

// The five spellings all mean window 4242: 0x1092 is 4096 + 146, and 4241.5 is rounded to 4242.
// The number may follow the letter directly or after several blanks.
TEST(StartupDispatch, ThePreviewGetsItsHostWindowAndRunMode) {
  for (const char* line : {"/p 4242", "/P4242", "/p   4242", "/P 0x1092", "/p 4241.5"}) {
    RecordedRoads recorded;
    // Both values are process-wide, so they are reset for each line; otherwise the results of the
    // line before would satisfy the checks.
    PreviewParentHwnd() = 0;
    DisplayMode() = kDisplayModeDialog;
    DispatchCommandLine(line, recorded.roads);
    EXPECT_EQ(PreviewParentHwnd(), 4242u) << line;
    EXPECT_EQ(DisplayMode(), kDisplayModeHostPreview) << line;
  }
  RecordedRoads recorded;
  DispatchCommandLine("/p", recorded.roads);
  // The loop left 4242 here, so a 0 shows that a bare "/p" overwrites the old window instead of
  // keeping it.
  EXPECT_EQ(PreviewParentHwnd(), 0u);
}

// The lenient reader takes the number at the start and ignores what follows, so "4242abc" gives
// 4242. Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. Negative values, values
// beyond 32 bits and text without a leading number give 0.
TEST(StartupDispatch, WindowHandles) {
  const struct {
    const char* text;
    uint32_t id;
  } cases[] = {
      {"4242", 4242},
      {"  4242", 4242},
      {":4242", 0},
      {"4242abc", 4242},
      {"0x1a00004", 0x1a00004},
      {"0X1A00004", 0x1a00004},
      {"0xffffffff", 0xffffffff},
      {"0x100000000", 0},
      {"0x", 0},
      {"2.5", 2},
      {"3.5", 4},
      {"4294967295", 4294967295u},
      {"4294967296", 0},
      {"-5", 0},
      {"", 0},
      {"abc", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseWindowHandle(c.text), c.id) << '"' << c.text << '"';
}

// XSCREENSAVER_WINDOW set (or not) for one test case.
class HostVariable {
 public:
  // A null pointer removes the variable, while an empty string sets it to nothing; the cases tell
  // the two apart.
  explicit HostVariable(const char* value) {
    if (value) {
      setenv("XSCREENSAVER_WINDOW", value, 1);
    } else {
      unsetenv("XSCREENSAVER_WINDOW");
    }
  }
  // Removes the variable instead of restoring an earlier value, so the next case and the tests
  // after it start without one.
  ~HostVariable() { unsetenv("XSCREENSAVER_WINDOW"); }
};

// A number given with --window-id wins over both --root and the variable. The variable otherwise
// chooses the window for --root and for a blank line, and slash switches ignore it. Text in it
// that is no window id is an error, not a fall back to the root or the dialog.
TEST(StartupDispatch, TheDesktopHostsSwitchesAndWindowVariable) {
  const struct {
    const char* line;
    const char* variable;  // nullptr: not set
    const char* road;      // nullptr: a one-line message and status 1
  } cases[] = {
      {"--root", nullptr, "host root"},
      {"-root", nullptr, "host root"},
      {"--root", "", "host root"},
      {"--root", "0x1a00004", "host 27262980"},
      {"--root", "4242", "host 4242"},
      {"-root", "4242", "host 4242"},
      {"--window-id 4242", nullptr, "host 4242"},
      {"-window-id 0x1A00004", nullptr, "host 27262980"},
      {"--window-id 4242", "99", "host 4242"},
      {"--root --window-id 77", nullptr, "host 77"},
      {"--root -fps", nullptr, "host root"},
      {"", "4242", "host 4242"},
      {"  ", "0x10", "host 16"},
      {"", "", "properties"},
      {"", nullptr, "properties"},
      {"/s", "4242", "saver"},
      {"/c", "4242", "properties"},
      {"/p 5", "4242", "preview"},
      {"root", nullptr, "saver"},
      {"--window-id", nullptr, nullptr},
      {"--window-id 0", nullptr, nullptr},
      {"--window-id 12ab", nullptr, nullptr},
      {"--window-id -5", nullptr, nullptr},
      {"--window-id 0x", nullptr, nullptr},
      {"--window-id 4294967296", nullptr, nullptr},
      {"--root", "window", nullptr},
      {"", "0x", nullptr},
  };
  for (const auto& c : cases) {
    const HostVariable variable(c.variable);
    RecordedRoads recorded;
    // Google Test allows one capture of a stream at a time, so each pass has to fetch its text
    // before the next pass starts a new capture.
    testing::internal::CaptureStderr();
    const int status = DispatchCommandLine(c.line, recorded.roads);
    const std::string said = testing::internal::GetCapturedStderr();
    const std::string what =
        std::string("\"") + c.line + "\" with " + (c.variable ? c.variable : "(unset)");
    if (c.road) {
      EXPECT_EQ(status, 7) << what;
      EXPECT_EQ(recorded.taken, std::vector<std::string>{c.road}) << what;
      EXPECT_EQ(said, "") << what;
    } else {
      EXPECT_EQ(status, 1) << what;
      EXPECT_TRUE(recorded.taken.empty()) << what;
      // One line that names the program and the text that is no window id.
      EXPECT_EQ(said.rfind("zarurovev: ", 0), 0u) << said;
      EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
  }
}

// The strict reader, unlike ParseWindowHandle, accepts only a whole text of decimal digits, or 0x
// and hexadecimal digits, with a value from 1 to 4294967295. Blanks, signs, fractions and trailing
// text give no value, so a mistyped id is reported instead of being cut to some other window's
// number.
TEST(StartupDispatch, HostWindowIdsAreWrittenWhole) {
  const struct {
    const char* text;
    std::optional<uint32_t> id;
  } cases[] = {
      {"4242", 4242u},
      {"0x1a00004", 0x1a00004u},
      {"0X1A00004", 0x1a00004u},
      {"4294967295", 0xffffffffu},
      {"0xffffffff", 0xffffffffu},
      {"4294967296", std::nullopt},
      {"0", std::nullopt},
      {"0x0", std::nullopt},
      {"2.5", std::nullopt},
      {" 42", std::nullopt},
      {"+42", std::nullopt},
      {"0x-4", std::nullopt},
      {"", std::nullopt},
      {"42 ", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseWindowId(c.text), c.id) << '"' << c.text << '"';
}

enum class Answer { Usage, Version, Unknown };

// Only the first word is judged, with its exact letter case: "--help /S" prints the usage,
// "--HELP" is unknown. These answers come before the host variable is used, so "-h" with 4242 set
// still opens nothing. The form "--window-id=4242" is refused because the number must be a
// separate word.
TEST(StartupDispatch, HelpAndVersionAnswerAndOtherDoubleDashOptionsAreRefused) {
  const struct {
    const char* line;
    const char* variable;  // XSCREENSAVER_WINDOW; nullptr: not set
    Answer answer;
  } cases[] = {
      {"--help", nullptr, Answer::Usage},      {"-h", nullptr, Answer::Usage},
      {"  --help", nullptr, Answer::Usage},    {"--help /S", nullptr, Answer::Usage},
      {"-h", "4242", Answer::Usage},           {"--version", nullptr, Answer::Version},
      {"--version", "4242", Answer::Version},  {"--bogus", nullptr, Answer::Unknown},
      {"--bogus /S", "4242", Answer::Unknown}, {"--", nullptr, Answer::Unknown},
      {"---root", nullptr, Answer::Unknown},   {"--window-id=4242", nullptr, Answer::Unknown},
      {"--HELP", nullptr, Answer::Unknown},
  };
  for (const auto& c : cases) {
    const HostVariable variable(c.variable);
    RecordedRoads recorded;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = DispatchCommandLine(c.line, recorded.roads);
    const std::string printed = testing::internal::GetCapturedStdout();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(recorded.taken.empty()) << c.line;
    if (c.answer == Answer::Unknown) {
      EXPECT_EQ(status, 2) << c.line;
      EXPECT_EQ(printed, "") << c.line;
      // One line naming the option and pointing to --help.
      const std::string_view line = c.line;
      // The message names the option up to the first blank, so "--bogus /S" is reported as
      // "--bogus". Without a blank, find returns npos and substr takes the whole line.
      EXPECT_EQ(said, "zarurovev: unknown option \"" + std::string(line.substr(0, line.find(' '))) +
                          "\"; see zarurovev --help.\n")
          << c.line;
    } else {
      EXPECT_EQ(status, 0) << c.line;
      EXPECT_EQ(printed, c.answer == Answer::Usage ? UsageText() : VersionText()) << c.line;
      EXPECT_EQ(said, "") << c.line;
    }
  }
  // The forms the roads take stay theirs: single dashes, the host
  // protocol's switches, slash switches and paths with "--" inside.
  const struct {
    const char* line;
    const char* road;
  } roads[] = {
      {"-help", "saver"},
      {"-version", "saver"},
      {"-h1", "saver"},
      {"-x", "saver"},
      {"/S --help", "saver"},
      {"x --bogus", "saver"},
      {"--root --bogus", "host root"},
      {"-window-id 5 --bogus", "host 5"},
      {"/home/me/--help.fwx", "template /home/me/--help.fwx"},
  };
  // No variable is set here, since the last HostVariable went out of scope with the loop above;
  // each road therefore follows from the line alone.
  for (const auto& c : roads) {
    RecordedRoads recorded;
    EXPECT_EQ(DispatchCommandLine(c.line, recorded.roads), 7) << c.line;
    EXPECT_EQ(recorded.taken, std::vector<std::string>{c.road}) << c.line;
  }
}

TEST(StartupDispatch, TheUsageNamesEverySwitchTheSettingsFileAndTheExitStatuses) {
  const std::string usage = UsageText();
  // The fragments "; 1 " and "; 2 " stand for the other two exit statuses, listed after "Exit
  // status: 0". Changing the punctuation of that sentence in the usage text breaks this check.
  for (const char* word :
       {"/C", "/S", "/P <id>", "/A", ".fwx", "--root", "--window-id <id>", "-h, --help",
        "--version", "XSCREENSAVER_WINDOW", "$XDG_CONFIG_HOME/Ruvo/registry.reg",
        "~/.config/Ruvo/registry.reg", "Exit status: 0", "; 1 ", "; 2 "}) {
    EXPECT_NE(usage.find(word), std::string::npos) << word;
  }
  EXPECT_EQ(VersionText(), "Ruvo Zarurovev 3.2.1000\n");
}

// The program itself, with no display and (where the test has one) with
// its X server: the answers need none, everything else needs one.
TEST(StartupDispatch, TheProgramAnswersWithAndWithoutADisplay) {
  const test::TempConfigHome config;
  const test::TempFolder folder;
  const char* ownDisplay = std::getenv("DISPLAY");
  // Held for the test, so that the X server does not reset between runs.
  const X11DisplayConnection display = OpenX11Display(ownDisplay);
  // A DISPLAY that is set but cannot be opened counts as no display, so the rows that need one are
  // left out instead of failing.
  const bool haveDisplay = ownDisplay && display;
  const std::string noDisplay = "zarurovev: no X display to show on (DISPLAY is not set).\n";
  const std::string unknown = "zarurovev: unknown option \"--bogus\"; see zarurovev --help.\n";
  const std::string noPassword = "zarurovev: /A: the screen saver keeps no password of its own.\n";
  // The answers and the refusal of --bogus are the same in both halves. "/A" is not: it ends with
  // 1 without a display and with 0 with one, so the display is tested before that switch is acted
  // on.
  const struct {
    std::vector<std::string> arguments;
    bool display;
    int status;
    std::string printed;
    std::string said;
  } cases[] = {
      {{"--help"}, false, 0, UsageText(), ""},
      {{"-h"}, false, 0, UsageText(), ""},
      {{"--version"}, false, 0, VersionText(), ""},
      {{"--bogus"}, false, 2, "", unknown},
      {{"--bogus", "/S"}, false, 2, "", unknown},
      {{"/S"}, false, 1, "", noDisplay},
      {{"/A"}, false, 1, "", noDisplay},
      {{"--help"}, true, 0, UsageText(), ""},
      {{"-h"}, true, 0, UsageText(), ""},
      {{"--version"}, true, 0, VersionText(), ""},
      {{"--bogus"}, true, 2, "", unknown},
      {{"/A"}, true, 0, "", noPassword},
      {{"/a", "1234"}, true, 0, "", noPassword},
  };
  for (const auto& c : cases) {
    if (c.display && !haveDisplay) continue;
    const std::string what = c.arguments[0] + (c.display ? " with a display" : " without");
    // The shell receives the program as $0 and its arguments as "$@", which keeps each argument
    // whole. Because exec replaces the shell, the status waited for is the program's own. The
    // output files have relative names and land in the child's working folder.
    std::vector<std::string> command{"/bin/sh", "-c", "exec \"$0\" \"$@\" >stdout.txt 2>stderr.txt",
                                     ZARUROVEV_PATH};
    command.insert(command.end(), c.arguments.begin(), c.arguments.end());
    test::ChildProcess program(
        command,
        {"QT_QPA_PLATFORM=", c.display ? "DISPLAY=" + std::string(ownDisplay) : "DISPLAY="},
        folder.path().string());
    const std::optional<int> status = program.WaitExit(20000);
    const std::string stderrText = test::ReadWhole(folder.path() / "stderr.txt");
    // An empty optional equals no number, so a program that has not ended in time fails here too.
    EXPECT_EQ(status, c.status) << what << "; stderr:\n" << stderrText;
    EXPECT_EQ(test::ReadWhole(folder.path() / "stdout.txt"), c.printed) << what;
    // Once Qt starts, it may warn about the environment on lines of its own.
    const bool qtStarts = c.display && c.arguments[0].starts_with("/");
    // Drops whatever precedes the program's own message. If that message is absent, find returns
    // npos; min cuts this to the text's length, so substr gives an empty string instead of
    // throwing, and the comparison below reports the difference.
    const std::string said =
        qtStarts ? stderrText.substr(std::min(stderrText.find("zarurovev: "), stderrText.size()))
                 : stderrText;
    EXPECT_EQ(said, c.said) << what;
  }
  // Skipping comes last so that the rows without a display have already been checked when no X
  // server is there.
  if (!haveDisplay) GTEST_SKIP() << "the rows with a display need an X server (xvfb-run)";
}

}  // namespace
}  // namespace ruvo
