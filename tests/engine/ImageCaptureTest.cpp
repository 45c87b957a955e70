/*
 * Fills the program-wide render surface with known pixels and checks each way a picture leaves or
 * enters it: as an image, on the clipboard, as a numbered bitmap file, and as the desktop picture
 * held in byte rows. The file tests share a ring: a stored index names the next file and is
 * written back after each attempt. The fixture resets the colour filter and the screen size before
 * each test, but not the surface, so a test that needs a frame calls SetUpFrame first.
 */
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QClipboard>
#include <QFile>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <vector>

#include "engine/FilterPresets.h"
#include "engine/ImageCapture.h"
#include "platform/ProgramPaths.h"
#include "services/RenderSurface.h"
#include "services/RunState.h"
#include "services/SettingsStore.h"
#include "tests/support/TempConfigHome.h"
#include "tests/support/TempHome.h"
#include "tests/support/TestApplication.h"

namespace ruvo {
namespace {

class ImageCaptureTest : public ::testing::Test {
 protected:
  // The clipboard belongs to the Qt application object, which therefore has to exist before the
  // first test runs.
  static void SetUpTestSuite() { test::TestApplication(); }
  void SetUp() override {
    // The filter is program-wide: a preset chosen by one test would otherwise colour the pixels
    // the next one compares.
    FilterEffect() = FilterEffectState{};
    ScreenMetrics().ScreenWidthPx = 64;
    ScreenMetrics().ScreenHeightPx = 48;
  }
  void TearDown() override {
    // Removing a file that is already gone is no error here; remove then just returns false.
    for (const std::string& file : written_) std::filesystem::remove(file);
  }

  // A render surface of width x height whose pixel (x, y) is 0x00xxyy00.
  static void SetUpFrame(int32_t width, int32_t height) {
    RenderSurface& surface = Surface();
    surface = RenderSurface{};
    // With the pitch equal to the width, rows follow each other without a gap, which the index y *
    // width + x below relies on.
    surface.RenderWidth = surface.RowPitch = width;
    surface.RenderHeight = height;
    surface.FrameBuf.assign(static_cast<size_t>(width) * height + 1, 0);
    for (int32_t y = 0; y < height; ++y) {
      // Pixel (3, 2) becomes 0x00030200, so a colour read back tells which position it came from.
      // This holds for coordinates up to 255; a larger one would spill into the next byte.
      for (int32_t x = 0; x < width; ++x) surface.FrameBuf[y * width + x] = (x << 16) | (y << 8);
    }
  }

  // Captures through here are remembered for TearDown. An empty path means that no file was
  // written, so it is handed back without being recorded.
  std::string Save(bool wallpaper = false) {
    const std::string path = SaveScreenCaptureBitmap(wallpaper);
    if (!path.empty()) written_.push_back(path);
    return path;
  }

  // The folder captures go to in the user's home.
  std::filesystem::path CaptureFolderOfHome() const {
    return userHome_.path() / "Pictures" / "Ruvo Zarurovev";
  }

  // The fixture's members outlive TearDown, so both folders are still there when the written files
  // are removed.
  test::TempConfigHome home_;
  test::TempHome userHome_;
  std::vector<std::string> written_;
};

TEST_F(ImageCaptureTest, TheCapturedFrameCarriesTheColourFilter) {
  SetUpFrame(4, 3);
  Surface().FrameBuf[0] = 0x00FFFFFF;
  // QImage::pixel returns the alpha in the top byte; the mask leaves only the colour to compare.
  EXPECT_EQ(CaptureFrameImage().pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(CaptureFrameImage().pixel(3, 2) & 0xFFFFFF, 0x030200u);
  SelectFilterEffect(8, kFilterFromPreset);  // Film Negative
  EXPECT_EQ(CaptureFrameImage().pixel(0, 0) & 0xFFFFFF, 0u);
  // Each channel is taken from 255: 0x03, 0x02, 0x00 become 0xFC, 0xFD, 0xFF.
  EXPECT_EQ(CaptureFrameImage().pixel(3, 2) & 0xFFFFFF, 0xFCFDFFu);
  SelectFilterEffect(1, kFilterFromPreset);  // Fire Red
  EXPECT_EQ(CaptureFrameImage().pixel(3, 2) & 0xFFFFFF, 0x030000u);
  // A surface without a size or pixels gives a null image, and the clipboard capture reports
  // false.
  Surface() = RenderSurface{};
  EXPECT_TRUE(CaptureFrameImage().isNull());
  EXPECT_FALSE(CaptureImageToClipboard());
}

TEST_F(ImageCaptureTest, TheClipboardGetsTheFrame) {
  SetUpFrame(20, 10);
  ASSERT_TRUE(CaptureImageToClipboard());
  const QImage held = QGuiApplication::clipboard()->image();
  ASSERT_EQ(held.size(), QSize(20, 10));
  // The last pixel, 19 = 0x13 across and 9 = 0x09 down, comes out right only if the size, the row
  // order and the channel order all survive.
  EXPECT_EQ(held.pixel(19, 9) & 0xFFFFFF, 0x130900u);
}

TEST_F(ImageCaptureTest, CaptureFilesFormARingOfNumberedBitmaps) {
  SetUpFrame(16, 12);
  WriteSetting("Advanced", "Adv_ImageBufferMax", 3);
  std::vector<std::string> names;
  std::vector<int32_t> indexes;
  for (int i = 0; i < 5; ++i) {
    names.push_back(std::filesystem::path(Save()).filename().string());
    indexes.push_back(ReadSettingLong("Advanced", "Adv_ImageBufferIndex", -1));
  }
  const std::string stem = "Ruvo_Zarurovev_ScreenCapture_";
  EXPECT_EQ(names, (std::vector<std::string>{stem + "1.bmp", stem + "2.bmp", stem + "3.bmp",
                                             stem + "1.bmp", stem + "2.bmp"}));
  // The file number is the stored index plus one, and what is stored is that number modulo the
  // ring size: file 3 in a ring of three stores 0, so the next capture overwrites file 1.
  EXPECT_EQ(indexes, (std::vector<int32_t>{1, 2, 0, 1, 2}));

  // A ring lowered below the stored index: the next file still follows it.
  WriteSetting("Advanced", "Adv_ImageBufferMax", 10);
  // Index 50 gives file 51; 51 modulo 10 stores 1, and the ring goes on with file 2.
  WriteSetting("Advanced", "Adv_ImageBufferIndex", 50);
  EXPECT_EQ(std::filesystem::path(Save()).filename().string(), stem + "51.bmp");
  EXPECT_EQ(ReadSettingLong("Advanced", "Adv_ImageBufferIndex", -1), 1);
  EXPECT_EQ(std::filesystem::path(Save()).filename().string(), stem + "2.bmp");

  // A size of 0 is accepted: the stored index 2 still gives file 3, then it falls back to 0 and
  // the next capture is file 1.
  WriteSetting("Advanced", "Adv_ImageBufferMax", 0);
  EXPECT_EQ(std::filesystem::path(Save()).filename().string(), stem + "3.bmp");
  EXPECT_EQ(ReadSettingLong("Advanced", "Adv_ImageBufferIndex", -1), 0);
  EXPECT_EQ(std::filesystem::path(Save()).filename().string(), stem + "1.bmp");
}

// Captures go to the user's pictures folder, whatever folder the program
// runs from, in a folder of their own that the first capture makes.
TEST_F(ImageCaptureTest, ACaptureFileIsABitmapOfTheRenderSizeInTheUsersPicturesFolder) {
  SetUpFrame(40, 24);
  // Not even the parent exists beforehand, so the capture has to make both folder levels.
  ASSERT_FALSE(std::filesystem::exists(userHome_.path() / "Pictures"));
  const std::string path = Save();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(std::filesystem::path(path),
            CaptureFolderOfHome() / "Ruvo_Zarurovev_ScreenCapture_1.bmp");
  std::ifstream file(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // A bitmap starts with a 14-byte file header and a 40-byte info header. The check also keeps the
  // reads at offsets 18 and 22 inside the buffer.
  ASSERT_GE(bytes.size(), 54u);
  EXPECT_EQ(std::string(bytes.data(), 2), "BM");
  int32_t width = 0;
  int32_t height = 0;
  std::memcpy(&width, bytes.data() + 18, 4);
  std::memcpy(&height, bytes.data() + 22, 4);
  EXPECT_EQ(width, 40);
  // In a bitmap header the sign of the height only tells whether rows run bottom-up or top-down,
  // so both are accepted.
  EXPECT_EQ(std::abs(height), 24);
  const QImage read(QString::fromStdString(path));
  ASSERT_EQ(read.size(), QSize(40, 24));
  EXPECT_EQ(read.pixel(39, 23) & 0xFFFFFF, 0x271700u);
  // No temporary file is left beside it, and nothing beside the program.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(CaptureFolderOfHome()),
                          std::filesystem::directory_iterator()),
            1);
  for (const auto& entry : std::filesystem::directory_iterator(ProgramFolder())) {
    EXPECT_EQ(entry.path().filename().string().find("ScreenCapture"), std::string::npos)
        << entry.path();
  }
}

// A file system of 16 kB mounted over a folder while it lives (root
// mounts it; for anyone else mounted() is false).
class TinyFileSystem {
 public:
  explicit TinyFileSystem(const std::filesystem::path& folder) : folder_(folder) {
    // While mounted, the new file system hides whatever the folder held.
    mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=16k") == 0;
  }
  ~TinyFileSystem() {
    // A detaching unmount succeeds even if something still has a file open there, so the temporary
    // home can be deleted afterwards.
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }

 private:
  std::filesystem::path folder_;
  bool mounted_ = false;
};

// A capture that cannot be written says so in one line on stderr, naming
// the file and the reason, and leaves nothing behind; the ring moves on.
TEST_F(ImageCaptureTest, ACaptureThatCannotBeWrittenSaysWhyInOneLine) {
  enum class Block { FileAsPicturesFolder, FolderAsCaptureFile, FullFileSystem };
  struct Case {
    const char* what;
    Block block;
    const char* reason;
  };
  const Case cases[] = {
      {"a file where the pictures folder goes", Block::FileAsPicturesFolder, "Not a directory"},
      {"a folder where the capture file goes", Block::FolderAsCaptureFile, "Is a directory"},
      {"a full file system", Block::FullFileSystem, "No space left on device"},
  };
  // Even at three bytes a pixel this makes 90,000 bytes, against 16 kB of room.
  SetUpFrame(200, 150);  // a bitmap larger than the full file system takes
  const std::filesystem::path folder = CaptureFolderOfHome();
  const std::filesystem::path file = folder / "Ruvo_Zarurovev_ScreenCapture_1.bmp";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts without the block the previous one left in this place.
    std::filesystem::remove_all(userHome_.path() / "Pictures");
    // The index goes back to 0 so that each case aims at file 1, the name the expected message
    // holds.
    WriteSetting("Advanced", "Adv_ImageBufferIndex", 0);
    // Lives to the end of the loop pass: the mount covers the checks after the switch and is gone
    // before the next pass removes the folder.
    std::optional<TinyFileSystem> full;
    switch (c.block) {
      case Block::FileAsPicturesFolder:
        // The temporary stream closes at the end of this statement, so a plain file stands where a
        // parent folder is needed.
        std::ofstream(folder.parent_path()) << "not a folder";
        break;
      case Block::FolderAsCaptureFile:
        std::filesystem::create_directories(file);
        break;
      case Block::FullFileSystem:
        std::filesystem::create_directories(folder);
        full.emplace(folder);
        if (!full->mounted()) {
          std::cout << "skipped " << c.what << ": only root mounts a file system here\n";
          // Leaves this loop pass, not just the switch, so the checks below are not run without
          // the block.
          continue;
        }
        break;
    }
    const auto entries = [&] {
      return std::distance(std::filesystem::recursive_directory_iterator(userHome_.path()),
                           std::filesystem::recursive_directory_iterator());
    };
    // Counted after the block is set up, so a difference can only come from the capture itself.
    const auto before = entries();
    testing::internal::CaptureStderr();
    EXPECT_EQ(Save(), "");
    EXPECT_EQ(
        testing::internal::GetCapturedStderr(),
        "zarurovev: the capture file " + file.string() + " cannot be written: " + c.reason + "\n");
    EXPECT_EQ(entries(), before);
    EXPECT_EQ(ReadSettingLong("Advanced", "Adv_ImageBufferIndex", -1), 1);
  }
}

TEST_F(ImageCaptureTest, TheDesktopPictureIsKeptAsBottomUpBgrRowsOfTheRenderSize) {
  QImage desktop(2, 2, QImage::Format_RGB32);
  desktop.setPixel(0, 0, qRgb(1, 2, 3));
  desktop.setPixel(1, 0, qRgb(4, 5, 6));
  desktop.setPixel(0, 1, qRgb(7, 8, 9));
  desktop.setPixel(1, 1, qRgb(10, 11, 12));
  // The bottom row comes first and each pixel is stored blue, green, red: (7, 8, 9) at (0, 1)
  // gives 9, 8, 7. Rows are not padded: two rows of 6 bytes make 12, where a bitmap file would
  // round each row up to 8.
  EXPECT_EQ(DesktopBytesFromImage(desktop, 2, 2),
            (std::vector<uint8_t>{9, 8, 7, 12, 11, 10, 3, 2, 1, 6, 5, 4}));

  EXPECT_EQ(DesktopSnapshotFor(2, 2), nullptr);
  KeepDesktopPicture(desktop, 2, 2);
  DesktopSnapshot* snapshot = DesktopSnapshotFor(2, 2);
  ASSERT_NE(snapshot, nullptr);
  EXPECT_EQ(snapshot->byteCount, 12);
  EXPECT_EQ(snapshot->work, std::vector<uint8_t>(12, 0));
  // A run rendering at another size gets the picture at its own size.
  snapshot = DesktopSnapshotFor(20, 6);
  ASSERT_NE(snapshot, nullptr);
  EXPECT_EQ(snapshot->bytes.size(), 20u * 6 * 3);
  EXPECT_EQ(snapshot->work.size(), 20u * 6 * 3);
  // Keeping a null image drops the held picture, so a size that was served a moment ago now gets
  // nothing.
  KeepDesktopPicture(QImage(), 2, 2);
  EXPECT_EQ(DesktopSnapshotFor(20, 6), nullptr);
}

TEST_F(ImageCaptureTest, CapturingTheDesktopWritesNothingToTheCurrentFolder) {
  const std::filesystem::path folder = std::filesystem::path(home_.path()) / "cwd";
  std::filesystem::create_directories(folder);
  // The current folder belongs to the whole process, so a relative path used anywhere in the
  // capture would land here.
  ASSERT_EQ(chdir(folder.c_str()), 0);
  // A file with a likely capture name is put in the way, to show up an overwrite as well as an
  // added file.
  std::ofstream(folder / "ScreenCapture.bmp") << "the user's own file";
  CaptureDesktop(16, 12);
  std::ifstream kept(folder / "ScreenCapture.bmp");
  std::string text;
  std::getline(kept, text);
  EXPECT_EQ(text, "the user's own file");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                          std::filesystem::directory_iterator()),
            1);
}

}  // namespace
}  // namespace ruvo
