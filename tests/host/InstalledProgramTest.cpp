// The program as "cmake --install" lays it out, staged in a DESTDIR folder
// and run from there, not from the build tree: every piece in its place,
// the desktop entry, XScreenSaver's description and the manual page valid,
// and the installed program finding its library and sounds, showing its
// dialog, drawing in the window XScreenSaver gives it and writing nothing
// beside itself.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QXmlStreamReader>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "engine/SoundSettings.h"
#include "services/SettingsStore.h"
#include "tests/support/TempConfigHome.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TempHome.h"
#include "tests/support/X11TestSession.h"
#include "tests/support/X11WindowProperties.h"

namespace ruvo {
namespace {

namespace fs = std::filesystem;
using test::ChildProcess;
using test::WaitFor;
using test::X11TestDisplay;

// One staged install for every test of this program.
class InstalledProgram : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    stage_ = new test::TempFolder();
    ChildProcess install({CMAKE_COMMAND, "--install", BUILD_FOLDER, "--prefix", "/usr"},
                         {"DESTDIR=" + stage_->path().string()});
    installStatus_ = install.WaitExit(60000).value_or(-1);
  }
  static void TearDownTestSuite() {
    delete stage_;
    stage_ = nullptr;
  }
  void SetUp() override { ASSERT_EQ(installStatus_, 0) << "cmake --install failed"; }

  // A path of the install: prefix /usr, then the folder and name.
  static fs::path Installed(const std::string& relative) {
    return stage_->path() / "usr" / relative;
  }

  // The installed program (by the path given) with the arguments and
  // environment entries, in a folder of its own.
  std::unique_ptr<ChildProcess> Start(const fs::path& program,
                                      const std::vector<std::string>& arguments,
                                      std::vector<std::string> env = {}) {
    std::vector<std::string> command{program.string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    env.insert(env.end(), {"QT_QPA_PLATFORM=xcb", "LD_LIBRARY_PATH="});
    return std::make_unique<ChildProcess>(command, env, folder_.path().string());
  }

  static inline test::TempFolder* stage_ = nullptr;
  static inline int installStatus_ = -1;
  test::TempConfigHome config_;
  test::TempFolder folder_;
};

TEST_F(InstalledProgram, EveryPieceLiesInItsFolder) {
  EXPECT_TRUE(fs::is_regular_file(Installed(INSTALL_BINDIR "/zarurovev")));
  // The library lives in the install's own library folder, not beside the program.
  EXPECT_TRUE(fs::is_regular_file(Installed(INSTALL_LIBDIR "/ruvo-zarurovev/libRuvoM6.so")));
  EXPECT_FALSE(fs::exists(Installed(INSTALL_BINDIR "/libRuvoM6.so")));
  for (const SoundKind& kind : kSoundKinds) {
    EXPECT_TRUE(fs::is_regular_file(Installed(INSTALL_DATADIR "/ruvo-zarurovev/") /
                                    std::string(kind.defaultFile)))
        << kind.defaultFile;
  }
  for (const int size : {48, 64, 128}) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const QImage icon(QString::fromStdString(
        Installed(INSTALL_DATADIR "/icons/hicolor/" + name + "/apps/ruvo-zarurovev.png").string()));
    ASSERT_FALSE(icon.isNull()) << name;
    EXPECT_EQ(icon.size(), QSize(size, size));
    // A fireworks frame: dark sky with lit sparks.
    int lit = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) lit += qGray(icon.pixel(x, y)) > 64;
    }
    EXPECT_GT(lit, size * size / 100) << name;
    EXPECT_LT(lit, size * size / 2) << name;
  }
}

TEST_F(InstalledProgram, TheDesktopEntryValidatesAndOpensTheDialog) {
  const fs::path entry = Installed(INSTALL_DATADIR "/applications/ruvo-zarurovev.desktop");
  ChildProcess validate({"/usr/bin/desktop-file-validate", entry.string()});
  EXPECT_EQ(validate.WaitExit(10000), 0);
  std::ifstream in(entry);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  for (const char* wanted : {"Name=Ruvo Zarurovev", "Exec=zarurovev /C", "Icon=ruvo-zarurovev",
                             "StartupWMClass=zarurovev"}) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), wanted), lines.end()) << wanted;
  }
}

TEST_F(InstalledProgram, XScreenSaversDescriptionNamesTheInstalledCommand) {
  QFile file(QString::fromStdString(
      Installed(INSTALL_DATADIR "/xscreensaver/config/zarurovev.xml").string()));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&file);
  QString name, label, commandArgument;
  bool described = false;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == u"screensaver") {
      name = xml.attributes().value("name").toString();
      label = xml.attributes().value("_label").toString();
    } else if (xml.name() == u"command") {
      commandArgument = xml.attributes().value("arg").toString();
    } else if (xml.name() == u"_description") {
      described = !xml.readElementText().trimmed().isEmpty();
    }
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_EQ(name, "zarurovev");
  EXPECT_EQ(label, "Ruvo Zarurovev");
  EXPECT_EQ(commandArgument, "--root");
  EXPECT_TRUE(described);
  // XScreenSaver runs its display modes by that name from its own folder:
  // there it is a link to the installed program.
  const fs::path hack = Installed(INSTALL_LIBEXECDIR "/xscreensaver/" + name.toStdString());
  ASSERT_TRUE(fs::is_symlink(hack));
  EXPECT_EQ(fs::canonical(hack), fs::canonical(Installed(INSTALL_BINDIR "/zarurovev")));
}

// The command with its stdout and stderr in files of folder; its exit status.
struct Finished {
  std::optional<int> status;
  std::string out, err;
};
Finished RunToEnd(const std::vector<std::string>& command, const fs::path& folder,
                  const std::vector<std::string>& env = {}) {
  std::vector<std::string> shell{"/bin/sh", "-c", "exec \"$0\" \"$@\" >stdout.txt 2>stderr.txt"};
  shell.insert(shell.end(), command.begin(), command.end());
  ChildProcess child(shell, test::ReplacedBy({"MANWIDTH=80", "LC_ALL=C.UTF-8"}, env),
                     folder.string());
  Finished finished{child.WaitExit(30000), {}, {}};
  finished.out = test::ReadWhole(folder / "stdout.txt");
  finished.err = test::ReadWhole(folder / "stderr.txt");
  return finished;
}

TEST_F(InstalledProgram, TheManualPageRendersWithoutWarningsAndNamesEverySwitchOfTheUsage) {
  // Section 6, where XScreenSaver's settings window looks for its display
  // modes' pages, gzipped without a name or time stamp (the same bytes from
  // every build).
  const fs::path page = Installed(INSTALL_MANDIR "/man6/zarurovev.6.gz");
  const std::string bytes = test::ReadWhole(page);
  ASSERT_GE(bytes.size(), 10u) << page;
  EXPECT_EQ(bytes.substr(0, 2), "\x1f\x8b");
  EXPECT_EQ(bytes[3] & 0x08, 0) << "the gzip header holds a file name";
  EXPECT_EQ(bytes.substr(4, 4), std::string(4, '\0')) << "the gzip header holds a time stamp";
  if (!fs::exists("/usr/bin/man") || !fs::exists("/usr/bin/groff")) {
    GTEST_SKIP() << "man and groff are not installed (scripts/setup installs them)";
  }
  // groff -ww through man-db: every warning groff has, on stderr.
  const Finished rendered =
      RunToEnd({"/usr/bin/man", "--warnings=w", "-l", page.string()}, folder_.path());
  EXPECT_EQ(rendered.status, 0);
  EXPECT_EQ(rendered.err, "");
  EXPECT_NE(rendered.out.find("zarurovev - real-time 3-D fireworks screen saver"),
            std::string::npos)
      << rendered.out;
  // The name line that whatis and apropos read from it.
  const Finished whatis = RunToEnd({"/usr/bin/lexgrog", page.string()}, folder_.path());
  EXPECT_EQ(whatis.status, 0) << whatis.out << whatis.err;
  // Every switch (/C, --root, -h ...) and variable (XSCREENSAVER_WINDOW ...)
  // that the program's usage names, the page tells too.
  const Finished usage =
      RunToEnd({Installed(INSTALL_BINDIR "/zarurovev").string(), "--help"}, folder_.path());
  ASSERT_EQ(usage.status, 0) << usage.err;
  const std::regex named(
      R"((?:^|[\s\[|(,])(/[A-Z]|--?[a-z][a-z-]*|[A-Z][A-Z_]{5,})(?=[\s\]|),]|$))");
  int names = 0;
  for (std::sregex_iterator it(usage.out.begin(), usage.out.end(), named), end; it != end;
       ++it, ++names) {
    EXPECT_NE(rendered.out.find((*it)[1].str()), std::string::npos) << (*it)[1].str();
  }
  EXPECT_GE(names, 10) << usage.out;
}

// Each road that ends with a status of its own is told, with its switch,
// under that status in the manual page's EXIT STATUS.
TEST_F(InstalledProgram, TheManualPageTellsTheStatusEachRoadEndsWith) {
  X11TestDisplay display;
  ASSERT_TRUE(display.ok()) << "needs the X server of xvfb-run";
  if (!fs::exists("/usr/bin/man") || !fs::exists("/usr/bin/groff")) {
    GTEST_SKIP() << "man and groff are not installed (scripts/setup installs them)";
  }
  // Every paragraph on a line of its own, no word broken.
  const Finished rendered = RunToEnd({"/usr/bin/man", "--nh", "--nj", "-l",
                                      Installed(INSTALL_MANDIR "/man6/zarurovev.6.gz").string()},
                                     folder_.path(), {"MANWIDTH=1000"});
  ASSERT_EQ(rendered.status, 0) << rendered.err;
  const std::string section = rendered.out.substr(rendered.out.find("\nEXIT STATUS\n"));
  const std::regex statusParagraph(R"(\n +(\d+) +([^\n]*))");
  std::map<int, std::string> told;
  for (std::sregex_iterator it(section.begin(), section.end(), statusParagraph), end; it != end;
       ++it) {
    told[std::stoi((*it)[1].str())] = (*it)[2].str();
  }
  ASSERT_EQ(told.size(), 3u) << section;
  const struct {
    std::vector<std::string> arguments;
    const char* switchTold;
  } roads[] = {
      {{"/P", "123456789"}, "/P"},
      {{"/p"}, "/P"},
      {{"--window-id", "123456789"}, "--window-id"},
      {{"--window-id"}, "--window-id"},
      {{"--bogus"}, "--"},
  };
  const std::string program = Installed(INSTALL_BINDIR "/zarurovev").string();
  for (const auto& road : roads) {
    std::vector<std::string> command{program};
    command.insert(command.end(), road.arguments.begin(), road.arguments.end());
    const Finished finished =
        RunToEnd(command, folder_.path(), {"XSCREENSAVER_WINDOW=", "LD_LIBRARY_PATH="});
    ASSERT_TRUE(finished.status.has_value()) << command.back();
    EXPECT_NE(told[*finished.status].find(road.switchTold), std::string::npos)
        << command.back() << " ends with " << *finished.status
        << ", of which the page says: " << told[*finished.status];
  }
}

TEST_F(InstalledProgram, RunsFromTheInstallWithItsLibraryAndSounds) {
  X11TestDisplay display;
  ASSERT_TRUE(display.ok()) << "needs the X server of xvfb-run";
  // The factory sound names are bare file names; sounds on, first use past.
  StoreFactorySoundSettings();
  WriteSetting("SoundFX", "SoundFX_ON", "1");
  WriteSetting("DirectX", "DX_WinWidth", 320);
  WriteSetting("DirectX", "DX_WinHeight", 200);
  const fs::path audio = folder_.path() / "audio.raw";
  const xcb_window_t host =
      display.CreateWindow("Screen saver host", X11TestDisplay::Name::Both, 0, 320, 200);
  auto show = Start(Installed(INSTALL_LIBEXECDIR "/xscreensaver/zarurovev"), {"--root"},
                    {"XSCREENSAVER_WINDOW=" + std::to_string(host), "SDL_AUDIODRIVER=disk",
                     "SDL_DISKAUDIOFILE=" + audio.string()});
  // The library draws the fireworks ...
  EXPECT_TRUE(test::ShowsRunningShow(display, host, 320, 200));
  // ... and the launches sound: the device receives samples that are not silence.
  EXPECT_TRUE(WaitFor([&] {
    std::ifstream in(audio, std::ios::binary);
    const std::string samples((std::istreambuf_iterator<char>(in)), {});
    return samples.find_first_not_of('\0') != std::string::npos;
  }));
  show->Signal(SIGTERM);
  EXPECT_EQ(show->WaitEndingSignal(500), SIGTERM);
}

// The installed program never writes beside itself: its folder may be
// read-only, and run as root a file there would outlive the package.
// Captures go to the user's pictures folder either way.
TEST_F(InstalledProgram, CapturesGoToTheUsersPicturesFolderWhateverTheProgramsFolder) {
  X11TestDisplay display;
  ASSERT_TRUE(display.ok()) << "needs the X server of xvfb-run";
  WriteSetting("DirectX", "DX_WinWidth", test::ScreenWidth(display));
  WriteSetting("DirectX", "DX_WinHeight", test::ScreenHeight(display));
  WriteSetting("General", "ResetSettings", 1);
  WriteSetting("General", "AnimationType", 0);
  WriteSetting("Advanced", "Adv_ScreenCapt", "1");
  const fs::path programFolder = Installed(INSTALL_BINDIR);
  const fs::path program = programFolder / "zarurovev";
  for (const bool readOnly : {false, true}) {
    SCOPED_TRACE(readOnly ? "a read-only program folder" : "a program folder root can write");
    test::TempHome home;
    test::Xdotool({"mousemove", "300", "300"});
    auto saver = readOnly
                     ? Start("/usr/bin/unshare", {"-m", "/bin/sh", "-c",
                                                  "mount --bind -o ro \"$0\" \"$0\" && exec \"$@\"",
                                                  programFolder.string(), program.string(), "/S"})
                     : Start(program, {"/S"});
    ASSERT_NE(test::WaitForWindowByCaption(display, test::kSaverCaption), 0u);
    test::Xdotool({"key", "f"});
    const fs::path capture =
        home.path() / "Pictures" / "Ruvo Zarurovev" / "Ruvo_Zarurovev_ScreenCapture_1.bmp";
    EXPECT_TRUE(WaitFor([&] { return fs::exists(capture); }));
    test::Xdotool({"key", "x"});
    EXPECT_EQ(saver->WaitExit(10000), 0);
    for (const auto& entry : fs::directory_iterator(programFolder)) {
      EXPECT_EQ(entry.path().filename().string().find("ScreenCapture"), std::string::npos)
          << entry.path();
    }
    WriteSetting("Advanced", "Adv_ImageBufferIndex", 0);
  }
}

TEST_F(InstalledProgram, ShowsThePropertiesDialogWithTheInstalledIconAndTheEntrysClass) {
  X11TestDisplay display;
  ASSERT_TRUE(display.ok()) << "needs the X server of xvfb-run";
  WriteSetting("General", "ResetSettings", 1);  // the welcome window was seen
  auto dialog = Start(Installed(INSTALL_BINDIR "/zarurovev"), {"/C"}, {"SDL_AUDIODRIVER=dummy"});
  const xcb_window_t window = test::WaitForWindowByCaption(display, "Ruvo Zarurovev Properties");
  ASSERT_NE(window, 0u);
  EXPECT_TRUE(dialog->Running());
  // What a task bar reads: the class that the menu entry names, and the
  // icon installed beside the entry.
  EXPECT_EQ(test::WindowClass(display, window).second, "zarurovev");
  const QImage icon(QString::fromStdString(
      Installed(INSTALL_DATADIR "/icons/hicolor/128x128/apps/ruvo-zarurovev.png").string()));
  ASSERT_FALSE(icon.isNull());
  std::vector<test::WindowIcon> icons;
  WaitFor([&] { return !(icons = test::WindowIcons(display, window)).empty(); });
  EXPECT_TRUE(test::HoldsPicture(icons, icon)) << icons.size() << " icons";
}

}  // namespace
}  // namespace ruvo
