// frmPreview: the host preview ("/P <X11 window id>"). A window that is
// never shown holds the picture picPreview; the picture moves into the host
// window that the desktop's display settings give, is sized to it, and shows
// the same theme loop as the saver with a frame time of 20 ms until the host
// goes away or the system suspends.
#pragma once

#include <QWidget>

#include "engine/FrameView.h"

namespace ruvo {

class PreviewWindow : public QWidget {
  Q_OBJECT
 public:
  PreviewWindow();
  ~PreviewWindow() override;

  // The window's load: runs the whole host preview; returns the program's
  // exit status when it ends: 1, said in one line, when the host window
  // exists but cannot hold the picture.
  int Load();

 private:
  FrameView* picPreview_;
};

// The theme loop of the host preview on picture.
void RunPreviewWindow(QWidget* picture);

// The host-preview road; returns the program's exit status.
int RunHostPreview();

}  // namespace ruvo
