/*
 * Each prompt reads its stored value, offers it as the starting answer and, if the user confirms
 * something other than blanks, writes the number back. The two settings are coupled at the moment
 * of writing: a log threshold of 0 also clears the display flag, and switching the display on also
 * sets a threshold.
 */
#include "info/PerformancePrompts.h"

#include <QInputDialog>
#include <QLabel>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/BoxText.h"
#include "services/NumberText.h"
#include "services/RunState.h"
#include "services/SettingsStore.h"
#include "services/ValueHelpers.h"

namespace ruvo {

namespace {

constexpr const char* kSection = "DirectX";

// Shows the input box; false on Cancel or an answer that is empty after
// trimming.
bool Ask(QWidget* parent, const QString& title, const QString& prompt, QString& answer) {
  // The answer is both input and output: it comes in as the text to edit and is overwritten once
  // the box is accepted, even with blanks, so callers use it after true alone.
  QInputDialog box(parent);
  box.setObjectName(QStringLiteral("InputBox"));
  box.setWindowTitle(title);
  box.setLabelText(prompt);
  box.setInputMode(QInputDialog::TextInput);
  box.setTextValue(answer);
  if (auto* label = box.findChild<QLabel*>()) FitTextIntoBox(box, *label, prompt);
  if (box.exec() != QDialog::Accepted) return false;
  answer = box.textValue();
  return !answer.trimmed().isEmpty();
}

// The answer's leading number (0 without one) as a 32-bit whole number:
// rounded, halves to even, and bounded to the 32-bit range.
int32_t AnswerNumber(const QString& answer) {
  // Bounding comes before the cast because converting a double outside the 32-bit range is
  // undefined. "2.5" gives 2, "3.5" gives 4, "3000000000" gives 2147483647.
  const double whole = RoundHalfEven(LeadingNumber(answer.toStdString()));
  return static_cast<int32_t>(std::clamp(whole, double{std::numeric_limits<int32_t>::min()},
                                         double{std::numeric_limits<int32_t>::max()}));
}

}  // namespace

void PromptPerformanceLog(QWidget* parent) {
  const QString prompt = QStringLiteral(
      "Write to RuvoPerf.log file? N=Yes, 0=No\n\n"
      "N=Non-Zero value used as Frame Threshold for writing to the Log.  "
      "Log file will appear in the folder the screen saver host runs in when the host starts "
      "the Product.  "
      "File will appear in the folder the Product is started in when Product is started "
      "manually.\n\n"
      "Note:  Turning this Off will automatically turn Off display of Performance FPS.");
  QString answer = QString::number(ReadSettingLong(kSection, "DX_WriteLog", 0));
  if (!Ask(parent, QStringLiteral("Ruvo Product Performance Logging"), prompt, answer)) return;
  const int32_t threshold = AnswerNumber(answer);
  WriteSetting(kSection, "DX_WriteLog", threshold);
  // The test uses the rounded number, so "0.4" counts as 0 here too. Any other threshold leaves
  // the display flag as it was.
  if (threshold == 0) WriteSetting(kSection, "DX_ShowFPS", 0);
}

void PromptFrameRateDisplay(QWidget* parent) {
  const QString prompt = QStringLiteral(
      "Display performance fps on screen? 1=Yes, 0=No\n\n"
      "Note:  Turning this On will automatically turn On\n"
      "logging to the RuvoPerf.log file (100 Frame threshold).");
  QString answer = QString::number(ReadSettingLong(kSection, "DX_ShowFPS", 0));
  if (!Ask(parent, QStringLiteral("Ruvo Product Performance Display"), prompt, answer)) return;
  // The comparison is exact and unrounded: 1.5 or 2 means off. Switching on replaces a threshold
  // stored earlier, while switching off leaves it alone.
  const bool on = LeadingNumber(answer.toStdString()) == 1;
  WriteSetting(kSection, "DX_ShowFPS", on ? 1 : 0);
  if (on) WriteSetting(kSection, "DX_WriteLog", 100);
}

}  // namespace ruvo
