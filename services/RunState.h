// The run state: process-wide values that the start-up writes and every
// other part of the program reads. Each is reached through a function that
// returns the one value of the process.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ruvo {

// The product's name as titles show it.
inline constexpr const char* kProductTitle = "Ruvo Zarurovev";
inline constexpr const char* kProductVersion = "3.2";
// The application title, the caption of message boxes without a title of their own.
inline constexpr const char* kApplicationTitle = "Ruvo Zarurovev 3.2";
// The program file's version: major, minor and revision.
inline constexpr const char* kProgramFileVersion = "3.2.1000";

// Captions by which a running instance is recognised: the saver window's
// ("RADU:" + product + " " + version), the host preview's and the
// properties dialog's.
constexpr const char* SaverWindowCaption() { return "RADU:Ruvo Zarurovev 3.2"; }
constexpr const char* PreviewWindowCaption() { return "RADU:Preview Ruvo Zarurovev 3.2"; }
constexpr const char* PropertiesWindowCaption() { return "Ruvo Zarurovev Properties"; }

// Run modes (DisplayMode).
constexpr int32_t kDisplayModeDialog = 0;  // properties dialog, video, About, credits
constexpr int32_t kDisplayModeFullScreen = 1;
constexpr int32_t kDisplayModeHostPreview = 2;

// The primary screen, written once at start-up. Twips measure windows and
// their controls, in logical pixels (Qt scales them by the screen's device
// pixel ratio); the render sizes and everything that stands for the screen's
// own pixels are in device pixels. At a ratio of 1 the two are the same.
struct ScreenMetricsRecord {
  int32_t TwipsPerPixelX = 0;  // twips per logical pixel
  int32_t TwipsPerPixelY = 0;
  int32_t ScreenWidthTwips = 0;
  int32_t ScreenHeightTwips = 0;
  int32_t ScreenWidthPx = 0;  // in device pixels
  int32_t ScreenHeightPx = 0;
  // ScreenWidthTwips / TwipsPerPixelX, halves to even: the screen in the
  // logical pixels of window geometry.
  int32_t ScreenWidthLogical = 0;
  int32_t ScreenHeightLogical = 0;
};

// The monitors other than the primary one, in the order the system lists
// them, in logical pixels relative to the primary monitor's top-left corner
// (where windows go), with their sizes in device pixels beside; written once
// at start-up.
struct MonitorListRecord {
  int16_t MonitorCount = 0;
  // The largest right and bottom edges of all monitors, the primary included.
  int16_t MaxRight = 0;
  int16_t MaxBottom = 0;
  std::vector<int32_t> MonitorTop;
  std::vector<int32_t> MonitorLeft;
  std::vector<int32_t> MonitorWidth;
  std::vector<int32_t> MonitorHeight;
  std::vector<int32_t> MonitorWidthPx;
  std::vector<int32_t> MonitorHeightPx;
};

ScreenMetricsRecord& ScreenMetrics();
// Twips per pixel from the primary screen's logical dots per inch (15 at
// 96 dpi), the screen's size in twips and in logical pixels from its logical
// size, and its size in device pixels, into ScreenMetrics. Without a device
// size (0) it is the logical one.
void RecordScreenMetrics(double logicalDpiX, double logicalDpiY, int widthLogical,
                         int heightLogical, int widthDevice = 0, int heightDevice = 0);
MonitorListRecord& Monitors();
// 1 the Windows 9x family, 2 the NT family (what this platform reports).
int32_t& PlatformId();
int32_t& DisplayMode();
// Ends the running animation loop and every loop around it; cleared by the
// code that starts a loop.
bool& StopFlag();
// The X11 window given with "/P": the host of the preview.
uint32_t& PreviewParentHwnd();
// The X11 window that the desktop's screen-saver host gave the full-screen
// show (its host protocol road); 0 when the show has a window of its own.
// With a host window the show draws at that window's size, one frame over
// it, and leaves the cursor and the monitors to the host.
uint32_t& SaverHostWindow();
// The help book's entry page, in the program's data folder.
std::string& HelpFilePath();
// Advanced\Adv_MultiMonitor: 0 repeat the show on every extra monitor,
// 1 leave them black, 2 keep the saver on the primary monitor alone.
int16_t& MultiMonitor();
// "FWX": the template files' extension without the point.
std::string& TemplateExtension();
// The file-type list of the template chooser.
std::string& TemplateFileFilter();
// The colour depth the display code assumes: 32, never changed.
int32_t& ColorDepth();

}  // namespace ruvo
