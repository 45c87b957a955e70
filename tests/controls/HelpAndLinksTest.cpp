// Links.
#include <gtest/gtest.h>

#include "controls/HelpAndLinks.h"
#include "tests/support/TestApplication.h"

namespace ruvo {
namespace {

// Checks which links OpenLink passes on, with an opener that records the address instead of
// starting a program. The opener refers to the fixture, so TearDown removes it.
class HelpAndLinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::TestApplication();
    SetUrlOpenerForTesting([this](const QUrl& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override { SetUrlOpenerForTesting({}); }
  std::vector<QUrl> opened;
};

TEST_F(HelpAndLinksTest, OnlyWebAndMailLinksOpen) {
  EXPECT_TRUE(OpenLink("https://example.org/faq"));
  EXPECT_TRUE(OpenLink("http://example.org/"));
  EXPECT_TRUE(OpenLink("mailto:feedback@example.org?subject=Ruvo"));
  for (const char* refused :
       {"file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm", "smb://host/share", ""}) {
    EXPECT_FALSE(OpenLink(refused)) << refused;
  }
  // The count shows that the refused links did not reach the opener at all.
  EXPECT_EQ(opened.size(), 3u);
}

}  // namespace
}  // namespace ruvo
