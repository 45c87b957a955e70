/*
 * Runs the two input-box prompts that set the performance log threshold and the frame rate
 * display. Each case seeds both settings, queues one answer, calls the prompt and compares the
 * texts of the box and the two stored strings. The answers come from a timer that fires while the
 * prompt's modal box is open, so the InputBoxAnswers object must exist before the prompt is
 * called. Both settings are read back each time because either prompt can change the other's
 * setting.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "info/PerformancePrompts.h"
#include "services/SettingsStore.h"
#include "tests/info/InputBoxAnswers.h"
#include "tests/support/FakeMessageBox.h"
#include "tests/support/TempConfigHome.h"
#include "tests/support/TestApplication.h"

namespace ruvo {
namespace {

using test::InputBoxAnswers;

class PerformancePromptsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::TestApplication(); }

  static std::string Stored(const char* name) { return ReadSettingRaw("DirectX", name, "<none>"); }

  test::TempConfigHome home_;
};

TEST_F(PerformancePromptsTest, TheLogPromptStoresTheLeadingNumberAndZeroSwitchesTheDisplayOff) {
  struct Case {
    std::optional<QString> answer;
    std::string writeLog, showFps;
  };
  // Numbers are rounded, not cut: "12.7" stores 13, while the half in "2.5" goes to the even 2.
  // "0.4" becomes 0 before the display is decided, so it switches the display off. A negative
  // number counts as on, and "1e12" is held at the largest 32-bit integer.
  const Case cases[] = {
      {QStringLiteral("0"), "0", "0"},
      {QStringLiteral("250"), "250", "1"},
      {QStringLiteral(" 75 "), "75", "1"},
      // The leading number decides; no number reads as 0.
      {QStringLiteral("abc"), "0", "0"},
      {QStringLiteral("120 frames"), "120", "1"},
      {QStringLiteral("-5"), "-5", "1"},
      {QStringLiteral("2.5"), "2", "1"},
      {QStringLiteral("12.7"), "13", "1"},
      {QStringLiteral("0.4"), "0", "0"},
      {QStringLiteral("1e12"), "2147483647", "1"},
      // Nothing to read: nothing stored.
      {QStringLiteral("   "), "40", "1"},
      {std::nullopt, "40", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer.value_or("<cancel>").toStdString());
    WriteSetting("DirectX", "DX_WriteLog", "40");
    WriteSetting("DirectX", "DX_ShowFPS", "1");
    test::FakeMessageBox messages;
    // Exactly one answer is queued; a second box would find the list empty and stay open.
    InputBoxAnswers answers({c.answer});
    PromptPerformanceLog(nullptr);
    ASSERT_EQ(answers.shown.size(), 1u);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(answers.shown[0].title, "Ruvo Product Performance Logging");
    EXPECT_EQ(answers.shown[0].proposed, "40");
    EXPECT_TRUE(answers.shown[0].prompt.startsWith("Write to RuvoPerf.log file? N=Yes, 0=No\n\n"));
    EXPECT_TRUE(answers.shown[0].prompt.endsWith(
        "Note:  Turning this Off will automatically turn Off display of Performance FPS."));
    EXPECT_EQ(Stored("DX_WriteLog"), c.writeLog);
    EXPECT_EQ(Stored("DX_ShowFPS"), c.showFps);
  }
}

TEST_F(PerformancePromptsTest, TheFrameRatePromptStoresOneOrZeroAndOneSwitchesTheLogOn) {
  struct Case {
    std::optional<QString> answer;
    std::string showFps, writeLog;
  };
  // Only a leading number of exactly 1 switches on: "1.4" is not rounded to 1 here and stores 0.
  const Case cases[] = {
      {QStringLiteral("1"), "1", "100"},  {QStringLiteral("2"), "0", "40"},
      {QStringLiteral("0"), "0", "40"},   {QStringLiteral("abc"), "0", "40"},
      {QStringLiteral("1.4"), "0", "40"}, {QStringLiteral("1 please"), "1", "100"},
      {QStringLiteral(""), "7", "40"},    {std::nullopt, "7", "40"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer.value_or("<cancel>").toStdString());
    WriteSetting("DirectX", "DX_WriteLog", "40");
    // The prompt stores just 0 or 1, so a 7 that survives proves nothing was written.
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
