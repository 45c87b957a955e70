#include "host/SaverMouseRule.h"

#include <cmath>

namespace ruvo {

bool SaverMouseRule::CheckMouseMove(float x, float y, uint32_t tick) {
  if (ignoreMoves_) return false;
  const float dx = x - lastMoveX_;
  const float dy = y - lastMoveY_;
  const float distance = std::sqrt(dx * dx + dy * dy);
  if (distance <= 75.0f) return false;
  ++moveCount_;
  if (moveCount_ == 4) return true;
  lastMoveX_ = x;
  lastMoveY_ = y;
  if (firstMoveTick_ == 0) {
    firstMoveTick_ = tick;
  } else {
    // The tick counter may wrap: the distance is the shorter way round.
    const uint32_t forward = tick - firstMoveTick_;
    const uint32_t elapsed = forward > 0x80000000u ? firstMoveTick_ - tick : forward;
    if (elapsed > 10000u) {
      // The series starts again; this move's position stays the last one.
      firstMoveTick_ = 0;
      moveCount_ = 0;
    }
  }
  return false;
}

}  // namespace ruvo
