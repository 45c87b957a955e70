// The heap that each window of the program keeps over many openings. Every
// window is opened the way the user opens it (the properties dialog's menus
// and buttons, the About window's credits button, the first run's welcome
// window, the help window), painted, and closed as its Cancel does.
//
// Counters: heap_per_opening is the growth of the heap in use (malloc's
// in-use bytes, mapped blocks included) per opening, counted after some
// openings that fill what only the first ones fill (fonts, the help book);
// a window that keeps nothing shows a few bytes in a run of a few seconds
// (the first hundred openings still settle by some hundred bytes each).
// heap_in_use is the heap in use after the last opening. For a long run:
//   scripts/bench --benchmark_filter=BM_WindowOpenings --benchmark_min_time=20
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "controls/HelpAndLinks.h"
#include "dialogs/PropertiesDialog.h"
#include "engine/DisplaySettings.h"
#include "info/WelcomeWindow.h"
#include "services/RunState.h"
#include "services/SettingsStore.h"
#include "tests/support/TempConfigHome.h"
#include "video/CodecDialog.h"

namespace ruvo {
namespace {

// Openings before the count starts.
constexpr int kFillingOpenings = 10;

size_t HeapInUse() {
  const struct mallinfo2 heap = mallinfo2();
  return heap.uordblks + heap.hblkhd;
}

// What the event loop does between two of the user's openings: the windows
// that closed are deleted.
void SettleEvents() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The settings of a program that has run before, so that the properties
// dialog opens without its welcome.
void PrepareProgram() {
  RecordScreenMetrics(96, 96, 1280, 1024);
  BuildResolutionList();
  TemplateExtension() = "FWX";
  TemplateFileFilter() = "Zarurovev Templates (*.fwx)|*.fwx|All Files (*.*)|*.*|";
  HelpFilePath() = RUVO_HELP_BOOK_DIR "/contents.html";
  DisplayMode() = kDisplayModeDialog;
  StopFlag() = false;
  WriteSetting("General", "ResetSettings", 1);
  WriteSetting("General", "AnimationType", 0);
}

// Closes each modal window, as its Cancel does, once it has painted itself;
// when the credits are measured, the About window opens them first. Seen
// tells whether the measured window opened.
class ModalCloser {
 public:
  explicit ModalCloser(std::string measured) : measured_(std::move(measured)) {
    QObject::connect(&poll_, &QTimer::timeout, [this] { CloseShownWindow(); });
    poll_.start(5);
  }
  bool Seen() const { return seen_; }

 private:
  void CloseShownWindow() {
    auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!window || !window->isVisible() || window == closing_) return;
    window->repaint();
    const std::string name = window->objectName().toStdString();
    seen_ = seen_ || name == measured_;
    if (name == "frmAbout" && measured_ == "frmCredits" && !creditsOpened_) {
      creditsOpened_ = true;
      QTimer::singleShot(0, window,
                         [window] { window->findChild<QPushButton*>("cmdCredits")->click(); });
      return;
    }
    // Once the credits have closed, the About window runs its animation
    // again inside the click and is closed then.
    closing_ = window;
    QTimer::singleShot(0, window, [this, window] {
      closing_ = nullptr;
      window->reject();
    });
  }

  std::string measured_;
  QTimer poll_;
  QDialog* closing_ = nullptr;
  bool creditsOpened_ = false;
  bool seen_ = false;
};

// One opening of a window, shown until it has painted itself and then
// closed; false when it did not open.
using Opening = std::function<bool(PropertiesDialog&)>;

// A modal window and how the user opens it over the properties dialog.
Opening ModalWindow(std::string window, std::function<void(PropertiesDialog&)> open) {
  return [window, open](PropertiesDialog& dialog) {
    const ModalCloser closer(window);
    QApplication::setActiveWindow(&dialog);
    open(dialog);
    return closer.Seen();
  };
}

// The windows that an item of the properties dialog's menus opens, with
// the menu (its control array) and the item's index.
struct MenuRoad {
  const char* window;
  const char* menu;
  int item;
};
constexpr MenuRoad kMenuRoads[] = {
    {"frmAdvanced", "mnuEditArray", 4}, {"frmSoundFX", "mnuEditArray", 0},
    {"frmFileIO", "mnuFileArray", 0},   {"frmSystemDiag", "mnuHelpArray", 3},
    {"frmAbout", "mnuHelpArray", 11},   {"frmCredits", "mnuHelpArray", 11},
};

bool OpenPropertiesDialog(PropertiesDialog&) {
  PropertiesDialog dialog;
  dialog.Load();
  dialog.show();
  dialog.repaint();
  dialog.hide();
  return true;
}

bool OpenHelpWindow(PropertiesDialog&) {
  ShowHelpContents();
  QWidget* help = nullptr;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() == "frmHelp" && window->isVisible()) help = window;
  }
  if (!help) return false;
  help->repaint();
  QuitHelp();
  return true;
}

void BM_WindowOpenings(benchmark::State& state, const Opening& open) {
  test::TempConfigHome home;
  PrepareProgram();
  PropertiesDialog dialog;
  dialog.Load();
  dialog.show();
  SettleEvents();
  for (int i = 0; i < kFillingOpenings; ++i) {
    if (!open(dialog)) {
      state.SkipWithError("the window did not open");
      return;
    }
    SettleEvents();
  }
  const size_t before = HeapInUse();
  for (auto _ : state) {
    open(dialog);
    SettleEvents();
  }
  const size_t after = HeapInUse();
  const double growth = static_cast<double>(after) - static_cast<double>(before);
  state.counters["heap_per_opening"] =
      benchmark::Counter(growth / static_cast<double>(state.iterations()),
                         benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
  state.counters["heap_in_use"] = benchmark::Counter(
      static_cast<double>(after), benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
  StopFlag() = true;
  dialog.hide();
}

void Register(const std::string& window, Opening open) {
  benchmark::RegisterBenchmark(("BM_WindowOpenings/" + window).c_str(), BM_WindowOpenings,
                               std::move(open))
      ->Unit(benchmark::kMillisecond);
}

void RegisterWindowOpenings() {
  for (const MenuRoad& road : kMenuRoads) {
    Register(road.window, ModalWindow(road.window, [road](PropertiesDialog& dialog) {
               dialog.MenuItem(road.menu, road.item)->trigger();
             }));
  }
  Register("frmVideo", ModalWindow("frmVideo", [](PropertiesDialog& dialog) {
             dialog.Button("cmdVideo")->click();
           }));
  Register("dlgVideoCompression", ModalWindow("dlgVideoCompression", [](PropertiesDialog& dialog) {
             VideoCompressionOptions options;
             ChooseVideoCompression(&dialog, options, VideoFrameShape{320, 240, 24});
           }));
  Register("frmWelcome", ModalWindow("frmWelcome", [](PropertiesDialog&) { ShowWelcomeWindow(); }));
  Register("frmProps", OpenPropertiesDialog);
  Register("frmHelp", OpenHelpWindow);
}

const bool registered = (RegisterWindowOpenings(), true);

}  // namespace
}  // namespace ruvo
