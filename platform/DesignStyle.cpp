#include "platform/DesignStyle.h"

#include <qdrawutil.h>

#include <QApplication>
#include <QGroupBox>
#include <QPainter>
#include <QStyleOption>
#include <deque>

namespace ruvo {
namespace {

// The caption starts this far in from the frame's left edge (pixels).
constexpr int kCaptionIndent = 6;

// Checkable, flat and untitled boxes fail this test and keep the base style's drawing and
// geometry.
bool CaptionedFrame(const QStyleOptionGroupBox& option) {
  return !option.text.isEmpty() && !(option.subControls & QStyle::SC_GroupBoxCheckBox) &&
         !(option.features & QStyleOptionFrame::Flat);
}

// Filled by hand because QGroupBox keeps its own initStyleOption protected; initFrom sets only the
// general fields such as rectangle and palette.
QStyleOptionGroupBox FrameOption(const QGroupBox& frame) {
  QStyleOptionGroupBox option;
  option.initFrom(&frame);
  option.text = frame.title();
  option.textAlignment = frame.alignment();
  option.lineWidth = 1;
  option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  if (frame.isCheckable()) option.subControls |= QStyle::SC_GroupBoxCheckBox;
  if (frame.isFlat()) option.features |= QStyleOptionFrame::Flat;
  return option;
}

// The base style keeps pictures of the buttons, scroll bars, sliders, spin
// and combo boxes and headers that it draws in Qt's picture cache, under
// names made from, among others, the identity of the palette they are drawn
// with. A control in a window that sets colours of its own (a backdrop, a
// black text box) has a palette of a new identity each time the window is
// built, so every opening of such a window would add pictures that are
// never found again, and Qt keeps the name of a picture even after it has
// dropped the picture. Every control is therefore drawn with the one
// palette kept here for its colours, and a window opened again finds the
// pictures of its last opening. Of more sets of colours than this, the one
// seen first is let go.
constexpr size_t kSharedPaletteCount = 64;

// The kept palette with the colours of palette; palette itself when it is
// the first with them.
QPalette SharedPalette(const QPalette& palette) {
  // Never destroyed: controls may still be drawn while the program ends.
  static auto* kept = new std::deque<QPalette>;
  for (const QPalette& shared : *kept) {
    if (shared.isCopyOf(palette)) return shared;
  }
  for (const QPalette& shared : *kept) {
    if (shared == palette) return shared;
  }
  if (kept->size() == kSharedPaletteCount) kept->pop_front();
  kept->push_back(palette);
  return palette;
}

// Calls draw with option when it carries the kept palette of its colours,
// else with a copy of it that carries that palette in the option's colour
// group. The copy is of the option's own kind (Kind, one of Kinds), so the
// base style reads every field it would; an option of another kind is
// drawn as it is.
template <typename Kind, typename... Kinds, typename Draw>
void DrawWithSharedPaletteOf(const QStyleOption& option, const Draw& draw) {
  if (option.type == Kind::Type && option.version == Kind::Version) {
    QPalette shared = SharedPalette(option.palette);
    if (shared.isCopyOf(option.palette)) return draw(&option);
    shared.setCurrentColorGroup(option.palette.currentColorGroup());
    Kind copy = static_cast<const Kind&>(option);
    copy.palette = shared;
    draw(&copy);
  } else if constexpr (sizeof...(Kinds) > 0) {
    DrawWithSharedPaletteOf<Kinds...>(option, draw);
  } else {
    draw(&option);
  }
}

template <typename Draw>
void DrawWithSharedPalette(const QStyleOption* option, const Draw& draw) {
  if (!option) return draw(option);
  DrawWithSharedPaletteOf<QStyleOption, QStyleOptionButton, QStyleOptionToolButton,
                          QStyleOptionSlider, QStyleOptionSpinBox, QStyleOptionComboBox,
                          QStyleOptionHeader, QStyleOptionHeaderV2, QStyleOptionProgressBar,
                          QStyleOptionFrame, QStyleOptionFocusRect, QStyleOptionTab,
                          QStyleOptionTabBarBase, QStyleOptionTabWidgetFrame, QStyleOptionGroupBox,
                          QStyleOptionTitleBar, QStyleOptionViewItem, QStyleOptionMenuItem,
                          QStyleOptionToolBar, QStyleOptionToolBox, QStyleOptionDockWidget,
                          QStyleOptionRubberBand, QStyleOptionSizeGrip, QStyleOptionComplex>(
      *option, draw);
}

}  // namespace

DesignStyle::DesignStyle(QStyle* base) : QProxyStyle(base) {}

QRect DesignStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                  SubControl part, const QWidget* widget) const {
  QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
  if (control != CC_GroupBox || part != SC_GroupBoxLabel) return rect;
  const auto* frame = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
  // A caption with no horizontal alignment flag counts as left-aligned and is shifted too; centred
  // and right-aligned ones stay where the base style puts them.
  if (frame && CaptionedFrame(*frame) &&
      (frame->textAlignment & Qt::AlignHorizontal_Mask) != Qt::AlignHCenter &&
      (frame->textAlignment & Qt::AlignHorizontal_Mask) != Qt::AlignRight) {
    rect.translate(kCaptionIndent, 0);
  }
  return rect;
}

void DesignStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const {
  DrawWithSharedPalette(option, [&](const QStyleOption* shown) {
    QProxyStyle::drawPrimitive(element, shown, painter, widget);
  });
}

void DesignStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
  DrawWithSharedPalette(option, [&](const QStyleOption* shown) {
    QProxyStyle::drawControl(element, shown, painter, widget);
  });
}

void DesignStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     QPainter* painter, const QWidget* widget) const {
  // A copy has the option's own kind, a complex one.
  DrawWithSharedPalette(option, [&](const QStyleOption* shown) {
    DrawDesignedComplexControl(control, static_cast<const QStyleOptionComplex*>(shown), painter,
                               widget);
  });
}

void DesignStyle::DrawDesignedComplexControl(ComplexControl control,
                                             const QStyleOptionComplex* option, QPainter* painter,
                                             const QWidget* widget) const {
  const auto* frame = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
  if (control != CC_GroupBox || !frame || !CaptionedFrame(*frame)) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  // An etched frame whose top line runs through the caption's middle and
  // stops around it; then the caption alone, as the base style draws it.
  const QRect caption = subControlRect(CC_GroupBox, option, SC_GroupBoxLabel, widget);
  const QRect border = frame->rect.adjusted(0, caption.center().y(), 0, 0);
  painter->save();
  QRegion around(frame->rect);
  around -= caption.adjusted(-2, 0, 2, 0);
  painter->setClipRegion(around);
  qDrawShadeRect(painter, border, frame->palette, true, 1, 0);
  painter->restore();
  QStyleOptionGroupBox captionOnly = *frame;
  captionOnly.subControls &= ~SC_GroupBoxFrame;
  QProxyStyle::drawComplexControl(control, &captionOnly, painter, widget);
}

QRect FrameCaptionRect(const QGroupBox& frame) {
  const QStyleOptionGroupBox option = FrameOption(frame);
  if (!CaptionedFrame(option)) return {};
  return frame.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel,
                                       &frame);
}

int FrameCaptionLine(const QGroupBox& frame) {
  const QRect caption = FrameCaptionRect(frame);
  // 0 could be a real height, so -1 marks the missing caption.
  return caption.isEmpty() ? -1 : caption.center().y();
}

void InstallDesignStyle() { QApplication::setStyle(new DesignStyle); }

}  // namespace ruvo
