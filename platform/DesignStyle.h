// The look of the designed windows on top of the desktop's widget style:
// a frame's top line runs through the middle of its caption, which
// interrupts it, so that controls placed under a frame's caption in the
// design lie inside the frame and clear of its border. Controls of equal
// colours are drawn with one palette, so that windows built again and again
// reuse the pictures the desktop's style keeps of their controls.
#pragma once

#include <QProxyStyle>

class QGroupBox;

namespace ruvo {

class DesignStyle : public QProxyStyle {
 public:
  // Over base (owned), or over the desktop's style when base is nullptr.
  explicit DesignStyle(QStyle* base = nullptr);
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget = nullptr) const override;
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                       const QWidget* widget = nullptr) const override;

 private:
  void DrawDesignedComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                  QPainter* painter, const QWidget* widget) const;
};

// Where a frame shows its caption, in the frame's coordinates; an empty
// rectangle for a frame without one (its top line is the style's own).
QRect FrameCaptionRect(const QGroupBox& frame);
// The height of the top line of a frame with a caption, in the frame's
// coordinates; -1 for a frame without one.
int FrameCaptionLine(const QGroupBox& frame);

// Called once at start-up, after the application is made.
void InstallDesignStyle();

}  // namespace ruvo
