// The one video recording that can run at a time: its AVI file, codec
// choice, rates and frame counts, shared by the recording controller of the
// video window and the per-frame writer; the remembered compression options
// of section "Video"; and the rules that name a recording's files and size
// its shows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "video/AviWriter.h"

namespace ruvo {

struct VideoRecordingState {
  std::unique_ptr<AviWriter> file;  // the open work file; none between files
  VideoCompressionOptions options;  // the codec choice of this recording
  int32_t framesPerSecond = 0;      // 1..30; 0 when no rate is selected
  // Frames the current file must receive before its show is stopped (the
  // lead-in frames included), later raised by the closing frames.
  int32_t targetFrameCount = 0;
  int32_t framesWritten = 0;    // frames in the current file
  bool cycleThemes = false;     // one file per theme
  std::string currentFilePath;  // the name the current file will take
  std::string workFilePath;     // where it is written until then
  int workFile = -1;            // the work file, open from its creation to its release
};

// The process's one recording.
VideoRecordingState& VideoRecording();

// The name of the work file in the video folder.
inline constexpr const char* kVideoWorkFileName = "Ruvo_VideoTemp.avi";

// True when path names the work file of a recording in videoFolder: the
// work file's name, in any case (a folder of a case-blind file system takes
// either), in that folder however it is spelled. A finished recording would
// be renamed onto itself and deleted by the next recording's start.
bool NamesWorkFile(const std::string& videoFolder, const std::string& path);

// The remembered compression options, in the order they are read and
// written; the format and parameter blocks and their sizes are always 0.
VideoCompressionOptions LoadCompressionOptions();
void StoreCompressionOptions(const VideoCompressionOptions& options);
// Writes 0 to all eleven remembered options.
void ClearCompressionOptions();

// The frame budget of a recorded show of showFrames frames: the show stops
// launching shells 300 frames before the end of a long recording, and after
// 300 frames in a short one.
int32_t RecordingFrameBudget(int32_t showFrames);

// The file of one theme of a cycled recording: the product name, "_w",
// the width box's text, "_h", the height box's text, "_f", the file's frame
// count, "_" and the theme's name without its colons, every blank made "_",
// then ".AVI".
std::string PerThemeFileName(std::string_view widthText, std::string_view heightText,
                             int32_t frames, std::string_view themeName);

// The themes of a cycled recording, one ordered pass: the built-in themes
// selected in the advanced settings, then the selected template files.
class VideoThemeCycle {
 public:
  // Loads the next theme's property set into the show engine (a template is
  // applied to the settings store first) and returns its name: a built-in
  // theme's display name or the template's file name. first starts the pass
  // again; an empty text once the pass is over.
  std::string Next(bool first);

 private:
  int32_t position_ = 0;
};

}  // namespace ruvo
