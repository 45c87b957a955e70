// The whole road of a recording: the properties dialog's "Create Video
// Files..." button opens the video window, which records the show with the
// values typed into the properties dialog, and closes again.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <filesystem>

#include "controls/ControlHelpers.h"
#include "engine/LibraryBinding.h"
#include "services/RunState.h"
#include "tests/dialogs/PropertiesDialogFixture.h"
#include "tests/video/AviReadBack.h"
#include "tests/video/VideoTestSupport.h"
#include "video/AviWriter.h"
#include "video/VideoRecording.h"
#include "video/VideoWindow.h"

namespace ruvo {
namespace {

namespace fs = std::filesystem;

class VideoFromPropertiesTest : public test::PropertiesDialogFixture {};

TEST_F(VideoFromPropertiesTest, TheButtonOpensTheWindowThatRecordsTheTypedValues) {
  ASSERT_NE(RuvoLibrary(), nullptr) << "libRuvoM6.so was not found";
  const fs::path folder = fs::path(home_.path()) / "videos";
  fs::create_directories(folder);
  const std::string target = (folder / "typed.avi").string();
  WriteSetting("Advanced", "Adv_TimeDelay", 0);
  WriteSetting("Video", "DefaultDirectory", folder.string());
  WriteSetting("Video", "VideoFilename", target);
  WriteSetting("Video", "FrameTotal", "20");
  WriteSetting("Video", "ImageWidth", "64");
  WriteSetting("Video", "ImageHeight", "48");
  SetBeepForTesting([] {});
  PropertiesDialog& dialog = OpenForEditing();
  dialog.show();
  // The filter typed into the properties dialog, not the stored one.
  SetValue("cboFilterEffect", 8);  // "Film Negative"

  bool recorded = false;
  test::DialogAnswer record("frmVideo", [&](QDialog& window) {
    auto& video = static_cast<VideoWindow&>(window);
    test::DialogAnswer codec("dlgVideoCompression", [](QDialog& d) { d.accept(); });
    video.cmdDispPreview_Click();
    recorded = codec.answered;
    video.cmdClose_Click();
  });
  dialog.Button("cmdVideo")->click();
  SetBeepForTesting({});

  ASSERT_TRUE(record.answered);
  EXPECT_TRUE(recorded);
  EXPECT_EQ(DisplayMode(), kDisplayModeDialog);
  const test::AviReadBack file = test::ReadAvi(target, {0});
  ASSERT_TRUE(file.opened);
  EXPECT_EQ(file.packets, 20);
  ASSERT_EQ(file.decoded.size(), 1u);
  // The first frame of a show is nearly all sky: white in the negative.
  int white = 0;
  for (size_t i = 0; i < file.decoded[0].rgb.size(); i += 3) {
    white += file.decoded[0].rgb[i] > 200 && file.decoded[0].rgb[i + 2] > 200;
  }
  EXPECT_GT(white, 64 * 48 * 9 / 10);
  // The window stored its settings when it closed.
  EXPECT_EQ(ReadSettingString("Video", "FrameTotal", ""), "20");
}

}  // namespace
}  // namespace ruvo
