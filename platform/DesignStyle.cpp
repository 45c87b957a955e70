/*
 * Draws captioned group boxes itself and leaves other controls to the base style. The caption
 * rectangle from subControlRect decides both where the frame's top line runs and where that line
 * is interrupted. The free functions build the same style option from a widget and ask its style,
 * so layout code gets the geometry that is painted.
 */
#include "platform/DesignStyle.h"

#include <qdrawutil.h>

#include <QApplication>
#include <QGroupBox>
#include <QPainter>
#include <QStyleOption>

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

}  // namespace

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

void DesignStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     QPainter* painter, const QWidget* widget) const {
  const auto* frame = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
  if (control != CC_GroupBox || !frame || !CaptionedFrame(*frame)) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  // An etched frame whose top line runs through the caption's middle and
  // stops around it; then the caption alone, as the base style draws it.
  const QRect caption = subControlRect(CC_GroupBox, option, SC_GroupBoxLabel, widget);
  // For a caption 16 pixels high at the top, center().y() is 7, so the frame starts at row 7.
  const QRect border = frame->rect.adjusted(0, caption.center().y(), 0, 0);
  painter->save();
  QRegion around(frame->rect);
  // Two extra pixels on each side keep the line from touching the text.
  around -= caption.adjusted(-2, 0, 2, 0);
  painter->setClipRegion(around);
  qDrawShadeRect(painter, border, frame->palette, true, 1, 0);
  painter->restore();
  QStyleOptionGroupBox captionOnly = *frame;
  // With the frame flag cleared the base style draws no second border over the etched one.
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
