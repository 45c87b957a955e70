// Help requests and links.
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <fstream>

#include "dialogs/HelpAndLinks.h"
#include "host/RunState.h"
#include "tests/engine/TestApplication.h"
#include "tests/support/FakeMessageBox.h"

namespace ruvo {
namespace {

class HelpAndLinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::TestApplication();
    SetUrlOpenerForTesting([this](const QUrl& url) {
      opened.push_back(url);
      return true;
    });
    HelpFilePath() = QDir(folder.path()).filePath("Ruvo_Gen.hlp").toStdString();
  }
  void TearDown() override {
    // The recording opener holds a pointer to this fixture, which is gone after the test.
    SetUrlOpenerForTesting({});
    HelpFilePath().clear();
  }
  QTemporaryDir folder;
  std::vector<QUrl> opened;
};

TEST_F(HelpAndLinksTest, WithoutAHelpPageTheUserIsToldHelpIsNotAvailable) {
  test::FakeMessageBox box;
  ShowHelpContext(8000);
  EXPECT_TRUE(opened.empty());
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_EQ(box.shown[0].title, "Ruvo Zarurovev");
  EXPECT_NE(box.shown[0].text.find("Help is not available."), std::string::npos);
  EXPECT_NE(box.shown[0].text.find("Ruvo_Gen.hlp"), std::string::npos);
}

TEST_F(HelpAndLinksTest, ALocalHelpPageOpensAtTheTopic) {
  std::ofstream(QDir(folder.path()).filePath("Ruvo_Gen.html").toStdString()) << "<html/>";
  test::FakeMessageBox box;
  ShowHelpContext(450);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_TRUE(opened[0].isLocalFile());
  EXPECT_EQ(opened[0].fragment(), "topic450");
  EXPECT_TRUE(box.shown.empty());
}

TEST_F(HelpAndLinksTest, F1OpensTheFocusedControlsTopicOrItsFramesOrTheWindows) {
  std::ofstream(QDir(folder.path()).filePath("Ruvo_Gen.html").toStdString()) << "<html/>";
  QWidget window;
  auto* frame = new QWidget(&window);
  SetHelpContextId(*frame, 490);
  auto* own = new QLineEdit(frame);
  SetHelpContextId(*own, 492);
  // Without an id of its own this box takes its frame's, 490; bare has neither and falls back to
  // the window's 8000.
  auto* inFrame = new QLineEdit(frame);
  auto* bare = new QLineEdit(&window);
  InstallHelpKey(window, 8000);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  // The boxes are tried in the order in which the addresses are compared below.
  for (QLineEdit* box : {own, inFrame, bare}) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_F1);
  }
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened[0].fragment(), "topic492");
  EXPECT_EQ(opened[1].fragment(), "topic490");
  EXPECT_EQ(opened[2].fragment(), "topic8000");
}

TEST_F(HelpAndLinksTest, OnlyWebAndMailLinksOpen) {
  EXPECT_TRUE(OpenLink("https://example.org/faq"));
  EXPECT_TRUE(OpenLink("http://example.org/"));
  EXPECT_TRUE(OpenLink("mailto:feedback@example.org?subject=Ruvo"));
  for (const char* refused :
       {"file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm", "smb://host/share", ""}) {
    EXPECT_FALSE(OpenLink(refused)) << refused;
  }
  // The three links accepted above make 3, so none of the refused ones reached the opener.
  EXPECT_EQ(opened.size(), 3u);
}

}  // namespace
}  // namespace ruvo
