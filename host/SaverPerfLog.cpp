/*
 * Formats the timing figures of a run as a block of text and appends it to the log.
 * FormatPerfLogBlock adds up the three times, and TimeLine sets each against that total.
 * AppendPerfLog hands the finished block over in a single call and reports a failure on stderr.
 */
#include "host/SaverPerfLog.h"

#include <cstdio>
#include <string_view>

#include "platform/SafeFile.h"
#include "services/RunState.h"

namespace ruvo {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// A whole number right-aligned in a field of 7 ("@@@@@@@"); longer ones whole.
std::string Field7(int64_t value) {
  std::string digits = std::to_string(value);
  if (digits.size() < 7) digits.insert(0, 7 - digits.size(), ' ');
  return digits;
}

// A percentage in the format "###.#0": two decimals, no zero before the point.
std::string Percent(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string result(text);
  // Only a leading zero goes: 0.5 gives ".50" and 0 gives ".00", while 10.5 keeps "10.50".
  if (result.rfind("0.", 0) == 0) result.erase(0, 1);
  return result;
}

// With 2500 ms of a total of 10 seconds, the field shows 2, the fraction cut off, and the share is
// 25.00, taken from the uncut time.
std::string TimeLine(std::string_view label, int32_t ms, int64_t totalSeconds) {
  const int64_t seconds = static_cast<int64_t>(ms * 0.001);
  // A total under one second has no share to show: its lines read as 0.
  const std::string share = Percent(totalSeconds > 0 ? ms * 0.001 / totalSeconds * 100.0 : 0.0);
  std::string line(label);
  line += Field7(seconds);
  line += "   ";
  // Padding to 6, the width of "100.00", keeps the percent signs in one column.
  if (share.size() < 6) line.append(6 - share.size(), ' ');
  line += share;
  line += " %";
  return line;
}

}  // namespace

std::string FormatPerfLogBlock(const PerfLogFigures& f) {
  // Widening the first operand makes the whole sum 64-bit, so three large 32-bit times cannot
  // overflow it.
  const int64_t totalMs = int64_t{f.mathMs} + f.blendMs + f.bltMs;
  const int64_t totalSeconds = static_cast<int64_t>(totalMs * 0.001);
  const std::string lines[] = {
      std::string(120, '-'),
      std::string(kProductTitle) + " " + kProductVersion + "  " + f.programVersion + "  " +
          std::to_string(f.colorDepth) + "-bpp   Screen: " + std::to_string(f.renderWidth) + "*" +
          std::to_string(f.renderHeight) + "   Pitch: " + std::to_string(f.rowPitch) +
          "   Blend: " + std::to_string(f.blendMult) + "   Delay: " +
          std::to_string(f.frameDelayMs) + "   Pixels: " + std::to_string(f.particleCount),
      f.programName,
      f.statsLine,
      TimeLine("   Math     :  ", f.mathMs, totalSeconds),
      TimeLine("   Blending :  ", f.blendMs, totalSeconds),
      TimeLine("   Blt/Flip :  ", f.bltMs, totalSeconds),
      "   Total    :  " + Field7(totalSeconds) + "   " + Percent(100.0) + " %",
  };
  std::string block;
  for (const std::string& line : lines) {
    block += line;
    // The last line gets its ending too, so the next block appended starts on a line of its own.
    block += kLineEnd;
  }
  return block;
}

bool AppendPerfLog(const PerfLogFigures& figures, const std::string& path) {
  std::string reason;
  if (AppendToFile(path, FormatPerfLogBlock(figures), &reason)) return true;
  std::fprintf(stderr, "zarurovev: the performance log %s cannot be written: %s\n", path.c_str(),
               reason.c_str());
  return false;
}

}  // namespace ruvo
