// frmSaver: the borderless black window of the full-screen run. It runs the
// theme loop, ends the run on a key, a click or far mouse moves (or, with
// image capture on, takes pictures on Space, D and F), and owns the one place
// where a run ends: its unload, which stops the show, fades the last frame
// out, restores the cursor and, with product cycling on, makes the next
// sibling saver the active one.
#pragma once

#include <QWidget>

#include "engine/FrameView.h"
#include "host/SaverMouseRule.h"

namespace ruvo {

class SaverWindow : public FrameView {
  Q_OBJECT
 public:
  SaverWindow();

  // The hidden render picture of the run.
  QWidget* picScreen() const { return picScreen_; }

  // The theme loop of the run; returns when the stop flag is set, which only
  // the unload does.
  void DisplayEffects();

  // Unloads the window; the unload decides whether the run ends.
  void EndSaver();
  // True once the unload has run.
  bool Unloaded() const { return unloaded_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // The query-unload; false when the unload is cancelled.
  bool QueryUnload();
  void CheckMouseMove(float x, float y);

  QWidget* picScreen_;
  SaverMouseRule mouseRule_;
  bool captureKeysOn_ = false;
  bool unloaded_ = false;
};

// The theme loop that the saver and the host preview share: until the stop
// flag is set, each show gets the next theme.
void RunThemeShows();

// Points the active screen saver at the next sibling saver when the shared
// switch Adv_CycleProduct is on.
void CycleToNextProduct();

}  // namespace ruvo
