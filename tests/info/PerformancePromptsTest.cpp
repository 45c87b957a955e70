#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "host/SettingsStore.h"
#include "info/PerformancePrompts.h"
#include "tests/engine/TestApplication.h"
#include "tests/info/InputBoxAnswers.h"
#include "tests/support/FakeMessageBox.h"
#include "tests/support/TempConfigHome.h"

namespace ruvo {
namespace {

using test::InputBoxAnswers;

class PerformancePromptsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::TestApplication(); }

  static std::string Stored(const char* name) { return ReadSettingRaw("DirectX", name, "<none>"); }

  test::TempConfigHome home_;
};

TEST_F(PerformancePromptsTest, TheLogPromptStoresTheThresholdAndZeroSwitchesTheDisplayOff) {
  struct Case {
    std::optional<QString> answer;
    std::string writeLog, showFps;
  };
  const Case cases[] = {
      {QStringLiteral("0"), "0", "0"},     {QStringLiteral("250"), "250", "1"},
      {QStringLiteral(" 75 "), "75", "1"}, {QStringLiteral("   "), "40", "1"},
      {std::nullopt, "40", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer.value_or("<cancel>").toStdString());
    WriteSetting("DirectX", "DX_WriteLog", "40");
    WriteSetting("DirectX", "DX_ShowFPS", "1");
    InputBoxAnswers answers({c.answer});
    PromptPerformanceLog(nullptr);
    ASSERT_EQ(answers.shown.size(), 1u);
    EXPECT_EQ(answers.shown[0].title, "Ruvo Product Performance Logging");
    EXPECT_EQ(answers.shown[0].proposed, "40");
    EXPECT_TRUE(answers.shown[0].prompt.startsWith("Write to RuvoPerf.log file? N=Yes, 0=No\n\n"));
    EXPECT_TRUE(answers.shown[0].prompt.endsWith(
        "Note:  Turning this Off will automatically turn Off display of Performance FPS."));
    EXPECT_EQ(Stored("DX_WriteLog"), c.writeLog);
    EXPECT_EQ(Stored("DX_ShowFPS"), c.showFps);
  }
}

TEST_F(PerformancePromptsTest, AThresholdThatIsNoWholeNumberIsExplainedAndAskedAgain) {
  test::FakeMessageBox messages;
  InputBoxAnswers answers(
      {QStringLiteral("abc"), QStringLiteral("-5"), QStringLiteral("2.5"), QStringLiteral("120")});
  PromptPerformanceLog(nullptr);
  EXPECT_TRUE(answers.AllAnswered());
  ASSERT_EQ(messages.shown.size(), 3u);
  EXPECT_EQ(messages.shown[0].title, "Ruvo Zarurovev");
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::Warning);
  EXPECT_NE(messages.shown[0].text.find("\"abc\" is not a frame threshold."), std::string::npos);
  // The box comes back with the rejected text for correction.
  ASSERT_EQ(answers.shown.size(), 4u);
  EXPECT_EQ(answers.shown[1].proposed, "abc");
  EXPECT_EQ(Stored("DX_WriteLog"), "120");
  EXPECT_EQ(Stored("DX_ShowFPS"), "<none>");
}

TEST_F(PerformancePromptsTest, TheFrameRatePromptStoresOneOrZeroAndOneSwitchesTheLogOn) {
  struct Case {
    std::optional<QString> answer;
    std::string showFps, writeLog;
  };
  const Case cases[] = {
      {QStringLiteral("1"), "1", "100"}, {QStringLiteral("2"), "0", "40"},
      {QStringLiteral("0"), "0", "40"},  {QStringLiteral("abc"), "0", "40"},
      {QStringLiteral(""), "7", "40"},   {std::nullopt, "7", "40"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer.value_or("<cancel>").toStdString());
    WriteSetting("DirectX", "DX_WriteLog", "40");
    WriteSetting("DirectX", "DX_ShowFPS", "7");
    InputBoxAnswers answers({c.answer});
    PromptFrameRateDisplay(nullptr);
    ASSERT_EQ(answers.shown.size(), 1u);
    EXPECT_EQ(answers.shown[0].title, "Ruvo Product Performance Display");
    EXPECT_EQ(answers.shown[0].proposed, "7");
    EXPECT_EQ(answers.shown[0].prompt,
              "Display performance fps on screen? 1=Yes, 0=No\n\n"
              "Note:  Turning this On will automatically turn On\n"
              "logging to the RuvoPerf.log file (100 Frame threshold).");
    EXPECT_EQ(Stored("DX_ShowFPS"), c.showFps);
    EXPECT_EQ(Stored("DX_WriteLog"), c.writeLog);
  }
}

}  // namespace
}  // namespace ruvo
