// The rule by which mouse moves end the full-screen saver: four moves of more
// than 75 pixels each (from the last counted position, starting at the
// window's top-left corner), the second and third within 10 seconds of the
// first, end it. Moves of 75 pixels or less never count.
#pragma once

#include <cstdint>

namespace ruvo {

class SaverMouseRule {
 public:
  // With ignoreMoves set no move ever ends the saver.
  explicit SaverMouseRule(bool ignoreMoves = false) : ignoreMoves_(ignoreMoves) {}

  // One mouse move to x, y (window pixels) at tick (milliseconds); true when
  // this move ends the saver.
  bool CheckMouseMove(float x, float y, uint32_t tick);

  int32_t MoveCount() const { return moveCount_; }

 private:
  bool ignoreMoves_;
  int32_t moveCount_ = 0;
  uint32_t firstMoveTick_ = 0;  // 0: no series open
  float lastMoveX_ = 0.0f;
  float lastMoveY_ = 0.0f;
};

}  // namespace ruvo
