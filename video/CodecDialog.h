// The video compression dialog: the encoders that can write AVI files in
// this installation, with the quality and the data rate of the lossy ones.
// It edits a recording's compression options and answers whether the user
// accepted them; an encoder that cannot take the recording's frames is
// named with the reason, and cannot be accepted.
#pragma once

#include <QDialog>

#include "video/AviWriter.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;
class QSpinBox;

namespace ruvo {

// The frames a recording hands to the encoder.
struct VideoFrameShape {
  int32_t width = 0;
  int32_t height = 0;
  int32_t framesPerSecond = 1;
};

class VideoCompressionDialog : public QDialog {
  Q_OBJECT
 public:
  // Starts from options: their compressor (uncompressed frames when none is
  // chosen or this installation lacks it), quality and data rate.
  VideoCompressionDialog(const VideoCompressionOptions& options, const VideoFrameShape& frames,
                         QWidget* owner);

  // The options as the dialog's controls set them; the key-frame and
  // interleave values pass through unchanged.
  VideoCompressionOptions ChosenOptions() const;

 private:
  void ShowCompressorSettings();
  // Tells whether the chosen compressor can encode the frames.
  void CheckCompressorFits();

  VideoCompressionOptions start_;
  VideoFrameShape frames_;
  QComboBox* compressors_;
  QLabel* refusal_;
  QSlider* quality_;
  QLabel* qualityValue_;
  QCheckBox* dataRateOn_;
  QSpinBox* dataRate_;
};

// Shows the dialog modally over owner; true (and options replaced) when the
// user accepted.
bool ChooseVideoCompression(QWidget* owner, VideoCompressionOptions& options,
                            const VideoFrameShape& frames);

}  // namespace ruvo
