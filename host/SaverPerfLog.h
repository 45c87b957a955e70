// The performance log "RuvoPerf.log": at the end of a full-screen run with
// statistics on, one block is appended to the file in the current folder.
#pragma once

#include <cstdint>
#include <string>

namespace ruvo {

inline constexpr const char* kPerfLogFileName = "RuvoPerf.log";

// What one block reports.
struct PerfLogFigures {
  std::string programVersion;  // major.minor.revision of the program file
  int32_t colorDepth = 0;      // recorded at the display start
  int32_t renderWidth = 0;
  int32_t renderHeight = 0;
  int32_t rowPitch = 0;
  int32_t blendMult = 0;
  int32_t frameDelayMs = 0;
  int32_t particleCount = 0;  // spark slots of the last show
  std::string programName;    // the program file's name without folder and extension
  std::string statsLine;      // the last statistics line of the run
  int32_t mathMs = 0;
  int32_t blendMs = 0;
  int32_t bltMs = 0;
};

// The block's eight lines, each ended by CR LF.
std::string FormatPerfLogBlock(const PerfLogFigures& figures);

// Appends the block to the log in one write (never through a symbolic link,
// never into a FIFO or a device); false, and one line on stderr naming the
// file and the reason, when it cannot be written.
bool AppendPerfLog(const PerfLogFigures& figures, const std::string& path = kPerfLogFileName);

}  // namespace ruvo
