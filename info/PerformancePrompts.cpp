#include "info/PerformancePrompts.h"

#include <QInputDialog>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "host/NumberText.h"
#include "host/RunState.h"
#include "host/SettingsStore.h"
#include "platform/MessageBox.h"

namespace ruvo {

namespace {

constexpr const char* kSection = "DirectX";

// Shows the input box until it is answered; false on Cancel or an answer
// that is empty after trimming.
bool Ask(QWidget* parent, const QString& title, const QString& prompt, QString& answer) {
  QInputDialog box(parent);
  box.setObjectName(QStringLiteral("InputBox"));
  box.setWindowTitle(title);
  box.setLabelText(prompt);
  box.setInputMode(QInputDialog::TextInput);
  box.setTextValue(answer);
  if (box.exec() != QDialog::Accepted) return false;
  answer = box.textValue();
  return !answer.trimmed().isEmpty();
}

// A frame threshold: the whole answer one whole number from 0 to the
// largest 32-bit number.
bool ParseThreshold(const QString& answer, int32_t& threshold) {
  double value = 0;
  if (!ParseWholeNumber(answer.toStdString(), value)) return false;
  if (!(value >= 0 && value <= std::numeric_limits<int32_t>::max()) || value != std::floor(value)) {
    return false;
  }
  threshold = static_cast<int32_t>(value);
  return true;
}

}  // namespace

void PromptPerformanceLog(QWidget* parent) {
  const QString prompt = QStringLiteral(
      "Write to RuvoPerf.log file? N=Yes, 0=No\n\n"
      "N=Non-Zero value used as Frame Threshold for writing to the Log.  "
      "Log file will appear in \\Windows\\System32 directory when Windows starts the Product.  "
      "File will appear in the Product's directory when Product is started manually.\n\n"
      "Note:  Turning this Off will automatically turn Off display of Performance FPS.");
  QString answer = QString::number(ReadSettingLong(kSection, "DX_WriteLog", 0));
  for (;;) {
    if (!Ask(parent, QStringLiteral("Ruvo Product Performance Logging"), prompt, answer)) return;
    int32_t threshold = 0;
    if (ParseThreshold(answer, threshold)) {
      WriteSetting(kSection, "DX_WriteLog", threshold);
      if (threshold == 0) WriteSetting(kSection, "DX_ShowFPS", 0);
      return;
    }
    const QString message = QStringLiteral("\"") + answer.trimmed() +
                            QStringLiteral(
                                "\" is not a frame threshold.\r\n\r\n"
                                "Enter a whole number of frames, such as 100, or 0 to switch the "
                                "performance log off.");
    ShowMessageBox(kProductTitle, message.toStdString(), MessageIcon::Warning);
  }
}

void PromptFrameRateDisplay(QWidget* parent) {
  const QString prompt = QStringLiteral(
      "Display performance fps on screen? 1=Yes, 0=No\n\n"
      "Note:  Turning this On will automatically turn On\n"
      "logging to the RuvoPerf.log file (100 Frame threshold).");
  QString answer = QString::number(ReadSettingLong(kSection, "DX_ShowFPS", 0));
  if (!Ask(parent, QStringLiteral("Ruvo Product Performance Display"), prompt, answer)) return;
  const bool on = LeadingNumber(answer.toStdString()) == 1;
  WriteSetting(kSection, "DX_ShowFPS", on ? 1 : 0);
  if (on) WriteSetting(kSection, "DX_WriteLog", 100);
}

}  // namespace ruvo
