// The per-frame video writer: after every presented frame it appends the
// frame, with the colour filter applied, to the open recording as a key
// frame, shows the progress in the video window and stops the show once
// the file holds its target number of frames. It acts only in run mode 0
// while the video window "frmVideo" is the program's active window.
#pragma once

#include <cstdint>
#include <string>

namespace ruvo {

// Called after every presented frame (the presentation's video hook).
void CaptureVideoFrame();

// The tick at which the time estimate started; 0 until the first frame
// after a display start of the recording takes it.
uint32_t& VideoEstimateStartTick();

// The progress line after frame n of a file of target frames at fps frames
// per second, elapsedMs milliseconds after the estimate started: the
// playing time of the frames so far and the estimated time left.
std::string FrameStatusText(int32_t n, int32_t fps, int32_t target, int64_t elapsedMs);

}  // namespace ruvo
