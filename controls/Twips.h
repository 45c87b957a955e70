// Dialog geometry is given in twips (1/1440 inch); the screen's twips per
// pixel (15 at 96 dots per inch) turn it into pixels. Before the start-up has
// recorded the screen metrics (tests, tools) 15 twips per pixel are assumed.
#pragma once

#include <QDialog>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <initializer_list>

namespace ruvo {

int32_t TwipsPerPixelX();
int32_t TwipsPerPixelY();

// Twips to pixels, rounded to the nearest pixel with halves to even.
int PixelsFromTwipsX(double twips);
int PixelsFromTwipsY(double twips);
// Pixels to twips; beyond the 32-bit range the nearest 32-bit number.
int32_t TwipsFromPixelsX(int pixels);
int32_t TwipsFromPixelsY(int pixels);

// A rectangle of left, top, width and height in twips, in pixels.
QRect RectFromTwips(int32_t left, int32_t top, int32_t width, int32_t height);
// Places a control (in its parent's coordinates) at a rectangle given in twips.
void PlaceInTwips(QWidget& control, int32_t left, int32_t top, int32_t width, int32_t height);

// Makes a control of type T named name inside parent at a rectangle in twips.
template <typename T>
T* MakeControl(QWidget* parent, const QString& name, int32_t left, int32_t top, int32_t width,
               int32_t height) {
  auto* control = new T(parent);
  control->setObjectName(name);
  PlaceInTwips(*control, left, top, width, height);
  return control;
}

// A command button with its caption. In a dialog, Enter clicks the focused
// button, or the default button while the focus is elsewhere.
inline QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption,
                               int32_t left, int32_t top, int32_t width, int32_t height) {
  auto* button = MakeControl<QPushButton>(parent, name, left, top, width, height);
  button->setText(caption);
  return button;
}

// A modal dialog window with a close box and no other title buttons, named
// and captioned. Its captions are in the application's design font.
inline void SetUpDialogWindow(QDialog& dialog, const QString& name, const QString& caption) {
  dialog.setObjectName(name);
  dialog.setWindowTitle(caption);
  dialog.setModal(true);
  dialog.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

// Sets the tab order of controls, first to last.
inline void SetTabOrder(std::initializer_list<QWidget*> controls) {
  QWidget* previous = nullptr;
  for (QWidget* control : controls) {
    if (previous) QWidget::setTabOrder(previous, control);
    previous = control;
  }
}

}  // namespace ruvo
