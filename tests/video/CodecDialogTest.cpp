// The video compression dialog: the remembered choice comes back, quality
// and data rate only for lossy compressors, and what the user set goes out.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <algorithm>

#include "tests/video/VideoTestSupport.h"
#include "video/CodecDialog.h"

namespace ruvo {
namespace {

// Drives the compression dialog through its child widgets, found by object name, and reads the
// result back from ChosenOptions() or from the options passed to ChooseVideoCompression. Tests
// that need just the widgets build the dialog without showing it; the accept and cancel test runs
// it modally and answers it from a helper. The frame shape given to the dialog matters as well as
// the options, because it decides whether the selected encoder can be accepted.
constexpr VideoFrameShape kFrames{320, 240, 24};

class CodecDialogTest : public ::testing::Test {
 protected:
  // Qt needs an application object before the first widget is constructed, so it is made once
  // ahead of the whole suite.
  static void SetUpTestSuite() { test::TestApplication(); }
};

TEST_F(CodecDialogTest, AFirstChoiceStartsUncompressedAtTheDefaultQuality) {
  VideoCompressionDialog dialog(VideoCompressionOptions{}, kFrames, nullptr);
  auto* list = dialog.findChild<QComboBox*>("cboCompressor");
  EXPECT_EQ(list->currentText(), "Full Frames (Uncompressed)");
  EXPECT_EQ(list->count(), static_cast<int>(AviCompressors().size()));
  EXPECT_FALSE(dialog.findChild<QSlider*>("sldQuality")->isEnabled());
  EXPECT_FALSE(dialog.findChild<QCheckBox*>("chkDataRate")->isEnabled());
  const VideoCompressionOptions chosen = dialog.ChosenOptions();
  EXPECT_EQ(chosen.fccType, FourCC("vids"));
  EXPECT_EQ(chosen.fccHandler, UncompressedFourCC());
  EXPECT_EQ(chosen.dwQuality, kDefaultCompressQuality);
}

TEST_F(CodecDialogTest, ARememberedLossyChoiceComesBackAndTheDataRateReplacesTheQuality) {
  VideoCompressionOptions options;
  options.fccHandler = FourCC("MJPG");
  // The slider works in hundredths of the stored quality: 4000 comes back as 40 below.
  options.dwQuality = 4000;
  options.dwKeyFrameEvery = 15;
  VideoCompressionDialog dialog(options, kFrames, nullptr);
  auto* quality = dialog.findChild<QSlider*>("sldQuality");
  auto* rateOn = dialog.findChild<QCheckBox*>("chkDataRate");
  auto* rate = dialog.findChild<QSpinBox*>("txtDataRate");
  EXPECT_EQ(dialog.findChild<QComboBox*>("cboCompressor")->currentData().toInt(), FourCC("MJPG"));
  EXPECT_EQ(quality->value(), 40);
  EXPECT_TRUE(quality->isEnabled());
  EXPECT_FALSE(rate->isEnabled());
  // The rate box is disabled until this check, and checking it disables the quality slider: the
  // two settings exclude each other.
  rateOn->setChecked(true);
  rate->setValue(500);
  EXPECT_FALSE(quality->isEnabled());
  const VideoCompressionOptions chosen = dialog.ChosenOptions();
  // Masking with the flag keeps the check independent of other bits set in dwFlags.
  EXPECT_EQ(chosen.dwFlags & kCompressDataRate, kCompressDataRate);
  // The box counts in units of 1024 bytes, so 500 becomes 512000 bytes per second.
  EXPECT_EQ(chosen.dwBytesPerSecond, 500 * 1024);
  EXPECT_EQ(chosen.dwKeyFrameEvery, 15);
}

TEST_F(CodecDialogTest, EveryCaptionShowsItsMnemonicUnderlinedAndNoAmpersand) {
  VideoCompressionDialog dialog(VideoCompressionOptions{}, kFrames, nullptr);
  const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
  for (const char* caption : {"&Compressor:", "Compression &Quality:"}) {
    // QLabel::text() returns the raw caption with its ampersand, so the search has to include it.
    const auto found = std::find_if(labels.begin(), labels.end(),
                                    [caption](QLabel* label) { return label->text() == caption; });
    // Has to be fatal: the next check dereferences the iterator, which is not allowed at the end
    // of the list.
    ASSERT_NE(found, labels.end()) << caption;
    // A label shows its ampersand as a mnemonic only when it names a buddy.
    EXPECT_NE((*found)->buddy(), nullptr) << caption;
  }
}

TEST_F(CodecDialogTest, AcceptingReplacesTheOptionsAndCancellingKeepsThem) {
  VideoCompressionOptions options;
  options.fccHandler = FourCC("MJPG");
  {
    // The answer is set up before the call because the call does not return until the dialog is
    // closed. The inner block ends this answer before the accepting one is set up for the same
    // dialog name.
    test::DialogAnswer cancel("dlgVideoCompression", [](QDialog& d) {
      // The selection is changed before cancelling, so unchanged options afterwards show that the
      // change was dropped, not that there was none.
      d.findChild<QComboBox*>("cboCompressor")->setCurrentIndex(0);
      d.reject();
    });
    EXPECT_FALSE(ChooseVideoCompression(nullptr, options, kFrames));
  }
  EXPECT_EQ(options.fccHandler, FourCC("MJPG"));
  test::DialogAnswer accept("dlgVideoCompression", [](QDialog& d) {
    d.findChild<QComboBox*>("cboCompressor")->setCurrentIndex(0);
    d.accept();
  });
  EXPECT_TRUE(ChooseVideoCompression(nullptr, options, kFrames));
  EXPECT_EQ(options.fccHandler, UncompressedFourCC());
}

// An encoder that cannot take the recording's frames is named with its
// reason and cannot be accepted; choosing one that can clears both.
TEST_F(CodecDialogTest, AnEncoderThatRefusesTheFramesIsNamedAndCannotBeAccepted) {
  VideoCompressionOptions options;
  // H.261 defines 352 x 288 and 176 x 144 pictures, so the 320 x 240 of kFrames is refused and the
  // 352 x 288 further down is taken.
  options.fccHandler = FourCC("H261");
  VideoCompressionDialog dialog(options, kFrames, nullptr);
  auto* list = dialog.findChild<QComboBox*>("cboCompressor");
  auto* refusal = dialog.findChild<QLabel*>("lblCompressorRefusal");
  auto* ok = dialog.findChild<QPushButton*>("cmdOK");
  ASSERT_EQ(list->currentData().toInt(), FourCC("H261"));
  // isHidden() is asked instead of isVisible() because the dialog itself is never shown, which
  // would make isVisible() false for each child.
  EXPECT_FALSE(refusal->isHidden());
  EXPECT_TRUE(refusal->text().contains("cannot encode 320 x 240 frames at 24 frames per second ("))
      << refusal->text().toStdString();
  EXPECT_FALSE(ok->isEnabled());
  list->setCurrentIndex(list->findData(FourCC("MJPG")));
  EXPECT_TRUE(refusal->isHidden());
  EXPECT_TRUE(ok->isEnabled());
  // The same encoder at a size it takes.
  VideoCompressionDialog fits(options, {352, 288, 24}, nullptr);
  EXPECT_TRUE(fits.findChild<QLabel*>("lblCompressorRefusal")->isHidden());
  EXPECT_TRUE(fits.findChild<QPushButton*>("cmdOK")->isEnabled());
}

}  // namespace
}  // namespace ruvo
