// The video compression dialog: the encoders that can write AVI files in
// this installation, with the quality and the data rate of the lossy ones.
// It edits a recording's compression options and answers whether the user
// accepted them.
#pragma once

#include <QDialog>

#include "video/AviWriter.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;
class QSpinBox;

namespace ruvo {

class VideoCompressionDialog : public QDialog {
  Q_OBJECT
 public:
  // Starts from options: their compressor (uncompressed frames when none is
  // chosen or this installation lacks it), quality and data rate.
  VideoCompressionDialog(const VideoCompressionOptions& options, QWidget* owner);

  // The options as the dialog's controls set them; the key-frame and
  // interleave values pass through unchanged.
  VideoCompressionOptions ChosenOptions() const;

 private:
  void ShowCompressorSettings();

  VideoCompressionOptions start_;
  QComboBox* compressors_;
  QSlider* quality_;
  QLabel* qualityValue_;
  QCheckBox* dataRateOn_;
  QSpinBox* dataRate_;
};

// Shows the dialog modally over owner; true (and options replaced) when the
// user accepted.
bool ChooseVideoCompression(QWidget* owner, VideoCompressionOptions& options);

}  // namespace ruvo
