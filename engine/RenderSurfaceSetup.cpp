#include "engine/RenderSurfaceSetup.h"

#include <QApplication>
#include <QSize>
#include <QString>
#include <QVariant>
#include <algorithm>

#include "engine/DisplaySettings.h"
#include "engine/FrameView.h"
#include "engine/HueWheel.h"
#include "engine/PropertyCycling.h"
#include "engine/PropertySet.h"
#include "engine/SoundSettings.h"
#include "platform/ScreenPixels.h"
#include "services/NumberText.h"
#include "services/RenderSurface.h"
#include "services/RunState.h"
#include "services/SettingsStore.h"
#include "services/ValueHelpers.h"

namespace ruvo {

namespace {

// A view that still shows frames of the buffers about to be replaced lets
// go of them first.
void ForgetShownFrames(QWidget* target) {
  if (!target) return;
  if (auto* view = qobject_cast<FrameView*>(target)) view->ClearFrame();
  if (auto* view = qobject_cast<FrameView*>(target->window())) view->ClearFrame();
}

bool IsSaverPicture(const QWidget* picture) {
  return picture->objectName() == "picScreen" || picture->window()->objectName() == "frmSaver";
}

QWidget* PropertiesDialog(QWidget* picture) {
  if (picture->window()->objectName() == "frmProps") return picture->window();
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() == "frmProps") return window;
  }
  return nullptr;
}

// The number in the text of a dialog control (a list's selected text or a
// box's text), rounded; false when the control is not there.
bool ControlNumber(QWidget* dialog, const char* name, const char* property, int32_t& value) {
  const QWidget* control = dialog->findChild<QWidget*>(name);
  if (!control) return false;
  return RoundToLong(LeadingNumber(control->property(property).toString().toStdString()), value);
}

// Recordings and the dialog preview take the vertical offset and the blend
// level from the properties dialog's controls, as typed.
void TakeDialogValues(QWidget* picture, RenderSurface& surface) {
  const QString window = picture->window()->objectName();
  if (window != "frmProps" && window != "frmVideo") return;
  QWidget* dialog = PropertiesDialog(picture);
  if (!dialog) return;
  int32_t value = 0;
  if (ControlNumber(dialog, "cboVertOffset", "currentText", value)) {
    surface.VertOffset = ClampLong(value, -9, 9);
  }
  if (ControlNumber(dialog, "txtBlendMult", "text", value)) {
    FireworksProps().FireBlendMult = ClampLong(value, 0, 100);
  }
}

void LoadPacingAndBudget() {
  Pacing().FrameDelayMs = ReadSettingLong("Advanced", "Adv_TimeDelay", 10);
  if (ReadSettingLong("Advanced", "Adv_RaduCycle", 1) == 0) {
    PerfMult() = 1.0f;
    ThemeFrameLimit() = 0;
    return;
  }
  PerfMult() = ReadSettingSingle("Advanced", "Adv_PerfMult", 1);
  int32_t limit = ReadSettingLong("Advanced", "Adv_EffectFPC", 7500);
  if (limit > 0) limit = ClampLong(limit, 100, 30000);
  ThemeFrameLimit() = limit;
}

void LoadMessageSettings() {
  ScreenMessageSettings& m = MessageSettings();
  m.Adv_FontName = ReadSettingString("Advanced", "Adv_FontName", "Arial");
  m.Adv_FontSize = ReadSettingLong("Advanced", "Adv_FontSize", 12);
  m.Adv_FontHueV = ReadSettingLong("Advanced", "Adv_FontHueV", 180);
  m.LockMessage = ReadSettingString("Advanced", "LockMessage", "");
  m.Adv_FontTOff = ReadSettingLong("Advanced", "Adv_FontTOff", 2);
  m.Adv_FontHInc = ReadSettingLong("Advanced", "Adv_FontHInc", 10);
  m.Adv_CMinutes = ReadSettingLong("Advanced", "Adv_CMinutes", 0);
  m.Adv_TimeText = ReadSettingString("Advanced", "Adv_TimeText", "");
  m.Adv_ZeroText = ReadSettingString("Advanced", "Adv_ZeroText", "");
}

void BoundMessageSettings() {
  ScreenMessageSettings& m = MessageSettings();
  if (m.Adv_FontName.empty()) m.Adv_FontName = "Arial";
  m.Adv_FontSize = ClampLong(m.Adv_FontSize, 10, 60);
  m.Adv_FontHueV = ClampLong(m.Adv_FontHueV, 0, 359);
  // The dialog's range; a stored or template value beyond it would carry the
  // message's rows far outside the frame and their sums past 32 bits.
  m.Adv_FontTOff = ClampLong(m.Adv_FontTOff, 0, 99);
  // At most 100 characters (not bytes) of the trimmed message.
  m.LockMessage =
      QString::fromStdString(std::string(TrimBlanks(m.LockMessage))).left(100).toStdString();
}

// The smallest render size, and the width in whole groups of four pixels.
void BoundRenderSize(int32_t& width, int32_t& height) {
  width = MaxLong(width, 16);
  height = MaxLong(height, 12);
  width = (width + 3) / 4 * 4;
}

// The render size of a picture of the dialog, the About and credits
// windows, the host preview and the host's window: the picture's size in
// device pixels, or the frame size of its own (a video frame).
QSize PictureRenderSize(const QWidget& picture, bool& stretched) {
  const auto* view = qobject_cast<const FrameView*>(&picture);
  if (view && !view->FrameSize().isEmpty()) {
    stretched = true;
    return view->FrameSize();
  }
  const double ratio = picture.devicePixelRatioF();
  return QSize(DevicePixelsOf(picture.width(), ratio), DevicePixelsOf(picture.height(), ratio));
}

// No side beyond kMaxRenderSide: a larger size is scaled down as a whole.
QSize WithinLargestFrame(QSize size, bool& stretched) {
  const int longest = std::max(size.width(), size.height());
  if (longest <= kMaxRenderSide) return size;
  stretched = true;
  const double scale = static_cast<double>(kMaxRenderSide) / longest;
  return QSize(std::min(kMaxRenderSide, static_cast<int>(size.width() * scale)),
               std::min(kMaxRenderSide, static_cast<int>(size.height() * scale)));
}

}  // namespace

void FullScreenRenderSize(int32_t& width, int32_t& height) {
  const ScreenMetricsRecord& metrics = ScreenMetrics();
  width = ReadSettingLong("DirectX", "DX_WinWidth", metrics.ScreenWidthPx);
  height = ReadSettingLong("DirectX", "DX_WinHeight", metrics.ScreenHeightPx);
  bool listed = false;
  for (const Resolution& entry : ResList()) {
    listed = listed || (entry.width == width && entry.height == height);
  }
  if (!listed) {
    width = metrics.ScreenWidthPx;
    height = metrics.ScreenHeightPx;
  }
  bool stretched = true;
  const QSize size = WithinLargestFrame(QSize(width, height), stretched);
  width = size.width();
  height = size.height();
  BoundRenderSize(width, height);
}

void LoadDisplayProps(QWidget* picture, bool fixedView, float multiplier) {
  if (!picture) return;
  RenderSurface surface;
  surface.VertOffset = ClampLong(ReadSettingLong("DirectX", "DX_VertOffset", -2), -9, 9);
  if (!IsSaverPicture(picture)) TakeDialogValues(picture, surface);
  LoadSoundSettings(EngineSoundSettings());
  surface.FocalLength = ReadSettingSingle("Advanced", "FocalLength", 1);
  LoadPacingAndBudget();
  LoadMessageSettings();
  LoadHueWheel();
  BuildHuePalette(true, true);
  surface.FocalLength = ClampSingle(surface.FocalLength, 0.01f, 10.0f);
  BoundMessageSettings();
  if (fixedView) {
    surface.FocalLength = 1.0f;
    Pacing().FrameDelayMs = 20;
  }

  // Render sizes are in device pixels; the picture is sized in its window's
  // logical ones.
  const double ratio = picture->devicePixelRatioF();
  int32_t width = 0;
  int32_t height = 0;
  const bool fullScreen = DisplayMode() == kDisplayModeFullScreen && SaverHostWindow() == 0;
  if (fullScreen) {
    // Stretched over every monitor by the presentation.
    FullScreenRenderSize(width, height);
    surface.StretchedOverTarget = true;
  } else {
    const QSize size = WithinLargestFrame(PictureRenderSize(*picture, surface.StretchedOverTarget),
                                          surface.StretchedOverTarget);
    width = size.width();
    height = size.height();
  }
  BoundRenderSize(width, height);
  if (fullScreen) {
    picture->resize(LogicalPixelsFor(width, ratio), LogicalPixelsFor(height, ratio));
  }
  surface.RenderWidth = width;
  surface.RenderHeight = height;
  surface.RowPitch = width;
  surface.DrawMaxX = width - 1;
  surface.DrawMaxY = height - 2;
  surface.DrawMinY = 1;
  if (surface.VertOffset > 2) {
    surface.DrawMinY = surface.VertOffset - 1;
  } else if (surface.VertOffset < -2) {
    surface.DrawMaxY = height + surface.VertOffset;
  }
  surface.CentreX = static_cast<int32_t>(RoundHalfEven(width * 0.5));
  surface.CentreY = static_cast<int32_t>(RoundHalfEven(height * 0.5));
  surface.ProjectionScale = static_cast<float>((surface.CentreX + surface.CentreY) * 0.5 *
                                               surface.FocalLength * multiplier);

  // A picture shown pixel for pixel is widened to hold the whole render width.
  if (!surface.StretchedOverTarget && DevicePixelsOf(picture->width(), ratio) < width) {
    picture->resize(LogicalPixelsFor(width, ratio), picture->height());
  }
  // The buffers' rows are the render width long whatever the picture did.
  FrameBitmapHeader& header = surface.Header;
  header.biWidth = width;
  header.biHeight = -height;
  header.biSizeImage = static_cast<uint32_t>((32 * width + 31) / 32 * 4) * height;

  ForgetShownFrames(Surface().RenderTarget);
  ForgetShownFrames(picture);
  surface.RenderTarget = picture;
  const size_t elements = static_cast<size_t>(width) * height + 1;
  surface.FrameBuf.assign(elements, 0);
  surface.OutBuf.assign(elements, 0);
  Surface() = std::move(surface);
}

}  // namespace ruvo
