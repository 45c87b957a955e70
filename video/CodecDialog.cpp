/*
 * Lets the user pick a video compressor with its quality or data rate, and hands the result back
 * as compression options. The constructor fills the controls from the given options, connects them
 * and then runs both update methods once, so the first display follows the same rules as later
 * changes. ChosenOptions reads the controls back; it serves the check of the compressor against
 * the frame shape as well as the final result. ChooseVideoCompression wraps all this in one modal
 * call.
 */
#include "video/CodecDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "controls/HelpAndLinks.h"
#include "controls/HelpTopics.h"

namespace ruvo {

namespace {

constexpr int32_t kBytesPerKilobyte = 1024;
constexpr int kDefaultDataRateKilobytes = 300;

}  // namespace

VideoCompressionDialog::VideoCompressionDialog(const VideoCompressionOptions& options,
                                               const VideoFrameShape& frames, QWidget* owner)
    : QDialog(owner), start_(options), frames_(frames) {
  setObjectName("dlgVideoCompression");
  setWindowTitle("Video Compression");
  InstallHelpKey(*this, HelpPlace{std::string(kVideoHelpPage), "codec"});

  compressors_ = new QComboBox(this);
  compressors_->setObjectName("cboCompressor");
  for (const AviCompressor& entry : AviCompressors()) {
    compressors_->addItem(QString::fromStdString(entry.displayName), entry.fourcc);
  }
  // findData gives -1 for a compressor that is not in the list; the next line turns that into 0,
  // the first entry.
  const int remembered = compressors_->findData(options.fccHandler);
  compressors_->setCurrentIndex(std::max(remembered, 0));
  refusal_ = new QLabel(this);
  refusal_->setObjectName("lblCompressorRefusal");
  refusal_->setWordWrap(true);

  quality_ = new QSlider(Qt::Horizontal, this);
  quality_->setObjectName("sldQuality");
  quality_->setRange(0, 100);
  // With handler 0 no compressor was chosen, so the quality in options is ignored in favour of the
  // default. Options count quality from 0 to 10000, the slider from 0 to 100: 7550 shows as 75 and
  // is read back as 7500.
  const int32_t quality = options.fccHandler == 0 ? kDefaultCompressQuality : options.dwQuality;
  quality_->setValue(std::clamp(quality, 0, 10000) / 100);
  qualityValue_ = new QLabel(this);
  // Room for the widest value, so that the slider beside it keeps its length while the number
  // changes.
  qualityValue_->setMinimumWidth(qualityValue_->fontMetrics().horizontalAdvance("100"));

  dataRateOn_ = new QCheckBox("&Data Rate", this);
  dataRateOn_->setObjectName("chkDataRate");
  dataRateOn_->setChecked(options.dwFlags & kCompressDataRate);
  dataRate_ = new QSpinBox(this);
  dataRate_->setObjectName("txtDataRate");
  // Must come before setValue, because a spin box starts with the range 0 to 99 and would cut the
  // default 300 to 99. The upper end times 1024 still fits in 32 bits.
  dataRate_->setRange(1, 999999);
  dataRate_->setSuffix(" KB/sec");
  // Whole kilobytes only: 307200 bytes show as 300, and a rate below 1024 divides to 0, which the
  // range lifts to 1.
  dataRate_->setValue(options.dwBytesPerSecond > 0 ? options.dwBytesPerSecond / kBytesPerKilobyte
                                                   : kDefaultDataRateKilobytes);

  auto* qualityRow = new QHBoxLayout;
  qualityRow->addWidget(quality_);
  qualityRow->addWidget(qualityValue_);
  auto* rateRow = new QHBoxLayout;
  rateRow->addWidget(dataRateOn_);
  rateRow->addWidget(dataRate_);
  auto* form = new QFormLayout;
  form->addRow("&Compressor:", compressors_);
  form->addRow(refusal_);
  // A row of a layout gets no buddy of its own: the label names the slider,
  // so that its mnemonic works and its ampersand does not show.
  auto* qualityLabel = new QLabel("Compression &Quality:", this);
  qualityLabel->setBuddy(quality_);
  form->addRow(qualityLabel, qualityRow);
  form->addRow(rateRow);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName("cmdOK");
  buttons->button(QDialogButtonBox::Cancel)->setObjectName("cmdCancel");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);

  // Connected after the controls have their start values, so that setting those does not run the
  // slots on a dialog still being built.
  connect(compressors_, &QComboBox::currentIndexChanged, this,
          &VideoCompressionDialog::ShowCompressorSettings);
  connect(dataRateOn_, &QCheckBox::toggled, this, &VideoCompressionDialog::ShowCompressorSettings);
  connect(quality_, &QSlider::valueChanged, this, &VideoCompressionDialog::ShowCompressorSettings);
  connect(compressors_, &QComboBox::currentIndexChanged, this,
          &VideoCompressionDialog::CheckCompressorFits);
  ShowCompressorSettings();
  CheckCompressorFits();
}

void VideoCompressionDialog::CheckCompressorFits() {
  const AviCompressor* entry = FindAviCompressor(compressors_->currentData().toInt());
  const std::string refusal = entry ? AviCompressorRefusal(*entry, frames_.width, frames_.height,
                                                           frames_.framesPerSecond, ChosenOptions())
                                    : std::string();
  refusal_->setText(QString::fromStdString(refusal));
  refusal_->setVisible(!refusal.empty());
  // The button is found by the object name set in the constructor, so the two names must stay the
  // same. Without a known compressor there is no refusal text to show, but OK is disabled all the
  // same.
  if (QPushButton* ok = findChild<QPushButton*>("cmdOK")) ok->setEnabled(entry && refusal.empty());
}

// Quality and data rate mean something for lossy compressors only; a data
// rate, once set, takes the place of the quality.
void VideoCompressionDialog::ShowCompressorSettings() {
  const AviCompressor* entry = FindAviCompressor(compressors_->currentData().toInt());
  const bool lossy = entry && entry->lossy;
  dataRateOn_->setEnabled(lossy);
  // For a lossy compressor exactly one of rate and slider is enabled, depending on the check box;
  // for the others neither is.
  dataRate_->setEnabled(lossy && dataRateOn_->isChecked());
  quality_->setEnabled(lossy && !dataRateOn_->isChecked());
  qualityValue_->setText(QString::number(quality_->value()));
  qualityValue_->setEnabled(quality_->isEnabled());
}

VideoCompressionOptions VideoCompressionDialog::ChosenOptions() const {
  // Starting from a copy keeps the fields that have no control here.
  VideoCompressionOptions chosen = start_;
  chosen.fccType = FourCC("vids");
  chosen.fccHandler = compressors_->currentData().toInt();
  chosen.dwQuality = quality_->value() * 100;
  if (dataRateOn_->isChecked()) {
    chosen.dwFlags |= kCompressDataRate;
    chosen.dwBytesPerSecond = dataRate_->value() * kBytesPerKilobyte;
  } else {
    // Only the flag goes; dwBytesPerSecond keeps its earlier value, which the constructor shows
    // again the next time whether or not the flag is set.
    chosen.dwFlags &= ~kCompressDataRate;
  }
  return chosen;
}

bool ChooseVideoCompression(QWidget* owner, VideoCompressionOptions& options,
                            const VideoFrameShape& frames) {
  VideoCompressionDialog dialog(options, frames, owner);
  if (dialog.exec() != QDialog::Accepted) return false;
  // The controls outlive exec, so they can still be read here. On cancel the caller's options stay
  // untouched.
  options = dialog.ChosenOptions();
  return true;
}

}  // namespace ruvo
