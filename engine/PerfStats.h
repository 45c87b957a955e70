// The display start of every animation run and the frame-time statistics
// that the full-screen run writes into its performance log.
#pragma once

#include <QDateTime>
#include <cstdint>
#include <string>

namespace ruvo {

struct PerfStats {
  int32_t LogThreshold = 0;  // frames per statistics interval; 0 or less: off
  int32_t MathMs = 0;        // from the end of one presentation to the next
  int32_t BlendMs = 0;       // the library's blend step and the message
  int32_t BltMs = 0;         // presenting: stretching, monitors, video frame
  uint32_t MathStartTick = 0;
  uint32_t IntervalStartTick = 0;
  int32_t MeasuredMs = 0;  // all completed intervals
  int32_t IntervalCount = 0;
  int32_t FrameCounter = 0;
  std::string StatsLine;  // of the last completed interval
  int32_t RecordedDepth = 0;
  int32_t ParticleCount = 0;  // spark slots of the last show
};

// The process's one record.
PerfStats& Perf();

// The display start: fixes the row pitch, hides the cursor in the
// full-screen run, resets the statistics and counts the run in the settings.
void LoadPropsInitDX();

// Called at the end of every presented frame with the tick at which
// presenting began.
void UpdatePerfStats(uint32_t blitStartTick);

// "fps: 24.00  F: 1500  T: 00:00:01:02  06/30/2024 14:05" for frames
// frames in measuredMs milliseconds, stamped with now.
std::string FormatStatsLine(int64_t frames, int64_t measuredMs, const QDateTime& now);

}  // namespace ruvo
