// The zarurovev program on a real X server, started as the system starts a
// screen saver's settings: with no argument or "/C" it shows the properties
// dialog, and closing the dialog ends the program.
#include <gtest/gtest.h>

#include "services/SettingsStore.h"
#include "tests/support/TempConfigHome.h"
#include "tests/support/X11TestSession.h"

namespace ruvo {
namespace {

using test::ChildProcess;
using test::X11TestDisplay;

constexpr const char* kCaption = "Ruvo Zarurovev Properties";

class PropertiesWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(display_.ok()) << "needs the X server of xvfb-run";
    // Used before: no welcome window comes first.
    WriteSetting("General", "ResetSettings", 1);
    WriteSetting("General", "AnimationType", 0);
  }
  std::vector<std::string> Environment() const {
    return {"XDG_CONFIG_HOME=" + home_.path(), "QT_QPA_PLATFORM=xcb"};
  }

  test::TempConfigHome home_;
  X11TestDisplay display_;
};

TEST_F(PropertiesWindow, NoArgumentShowsTheDialogAndClosingItEndsTheProgram) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{ZARUROVEV_PATH}, {ZARUROVEV_PATH, "/c"}}) {
    ChildProcess program(arguments, Environment());
    ASSERT_TRUE(test::WaitFor([&] { return test::FindByCaption(display_, kCaption).size() == 1; }))
        << arguments.size();
    EXPECT_TRUE(program.Running());
    // Escape presses the dialog's Cancel button.
    test::Xdotool({"search", "--name", kCaption, "windowfocus", "--sync"});
    test::Xdotool({"key", "Escape"});
    EXPECT_EQ(program.WaitExit(10000), 0);
    EXPECT_TRUE(test::FindByCaption(display_, kCaption).empty());
    // Closed with Cancel: the placement is kept, the settings are not touched.
    EXPECT_NE(ReadSettingString("General\\Main", "WindowSize", ""), "");
    EXPECT_EQ(ReadSettingString("Zarurovev", "FireWorks", "<none>"), "<none>");
  }
}

}  // namespace
}  // namespace ruvo
