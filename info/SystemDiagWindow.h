// frmSystemDiag: a read-only report for support: the primary display's size
// and colour depth, the system and its version, the processor, the
// monitors, how the user's regional settings read a decimal number, and
// whether the program can write its settings. Everything is computed once,
// at load. The report can be mailed to the support address; values that
// look wrong are marked red.
#pragma once

#include <QDialog>
#include <QPushButton>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "services/SettingsStore.h"

class QGroupBox;
class QLabel;

namespace ruvo {

// Where the report's system values come from; tests put their own in place.
struct DiagnosticsSources {
  // A value of the system's registry (ReadRegString).
  std::function<std::string(RegistryRoot root, std::string_view keyPath, std::string_view name)>
      readRegString;
  // The display's bits per pixel.
  std::function<int32_t()> bitsPerPixel;
  // The name of the user's locale (LC_ALL, LC_NUMERIC or LANG).
  std::function<std::string()> localeName;
};
DiagnosticsSources SystemDiagnosticsSources();

class SystemDiagWindow : public QDialog {
  Q_OBJECT
 public:
  explicit SystemDiagWindow(QWidget* parent = nullptr,
                            DiagnosticsSources sources = SystemDiagnosticsSources());

  // The window's load: its placement, the registry note and every value.
  void Load();

  // The text of box txtDiagnostics(index), lines separated by "\n"; empty
  // for an index that has no box.
  QString BoxText(int index) const;
  // True when the box is marked as a problematic value.
  bool BoxMarked(int index) const;
  QWidget* Box(int index) const;
  QLabel* lblRegInfo() const { return lblRegInfo_; }
  QPushButton* Button(const std::string& name) const;

  // The report the "Send Email..." button mails, lines separated by CR LF.
  QString DiagnosticsReport() const;
  // The mail link of the report.
  QString DiagnosticsMailLink() const;

  void cmdDismiss_Click();
  void cmdHelp_Click();
  void cmdSendEmail_Click();
  void cmdSysInfo_Click();

 public slots:
  void done(int result) override;

 private:
  void FillDiagnostics();
  void SetBox(int index, const QString& text);
  // The display boxes show "???" on red when they are empty or 0.
  void MarkWhenMissing(int index);
  // The note above the write test: the settings file, and what to do when
  // the test's write failed (why it failed, as the settings dialogs say it).
  void ShowRegistryAdvice(bool written);
  void LaunchSystemInformation();

  DiagnosticsSources sources_;
  std::map<int, QWidget*> boxes_;
  std::map<std::string, QPushButton*> buttons_;
  QLabel* lblRegInfo_ = nullptr;
};

// Shows a new diagnostics window modally and releases it once it has closed.
void ShowDiagnostics();

// The text with every character outside letters, digits and "-._~"
// percent-encoded as UTF-8: blanks as %20, line breaks CR LF as %0D%0A.
QString EscapeMailBody(const QString& text);

// 2 to the power bits (at most 31), its digits grouped in threes by the
// separator.
QString DisplayColours(int32_t bitsPerPixel, const std::string& groupSeparator);

}  // namespace ruvo
