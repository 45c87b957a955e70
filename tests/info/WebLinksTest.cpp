// Links of the information windows on a machine where nothing can open them:
// no opener (xdg-open, a browser) on PATH. Under X, where the desktop
// services of Qt look for one.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "info/WebLinks.h"
#include "tests/support/FakeMessageBox.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestApplication.h"

namespace ruvo {
namespace {

// Sets an environment variable (or removes it) for the fixture's life.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedVariable() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class WebLinksWithoutOpenerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::TestApplication(); }
  test::TempFolder emptyFolder_;
  ScopedVariable path_{"PATH", emptyFolder_.path().c_str()};
  ScopedVariable browser_{"BROWSER", nullptr};
  ScopedVariable defaultBrowser_{"DEFAULT_BROWSER", nullptr};
};

TEST_F(WebLinksWithoutOpenerTest, TheMessageSaysWhatFoundNoProgramAndShowsTheAddressDecoded) {
  const struct {
    const char* link;
    const char* message;
  } cases[] = {
      {"https://example.org/ruvo/faq%20page.htm",
       "No program was found to open the web page.\r\n\r\n"
       "URL:  https://example.org/ruvo/faq page.htm"},
      {"mailto:support@example.org?Subject=Regarding%20Ruvo%20Studio%20Screen%20Savers%20(Ruvo)",
       "No program was found to open the mail.\r\n\r\n"
       "URL:  mailto:support@example.org?Subject=Regarding Ruvo Studio Screen Savers (Ruvo)"},
      {"MAILTO:?Subject=Hello&Body=Greetings%20-%0D%0A%0D%0A%28Ruvo%29%3A%20100%25",
       "No program was found to open the mail.\r\n\r\n"
       "URL:  MAILTO:?Subject=Hello&Body=Greetings -\r\n\r\n(Ruvo): 100%"},
  };
  for (const auto& c : cases) {
    test::FakeMessageBox messages;
    OpenUrl(c.link);
    ASSERT_EQ(messages.shown.size(), 1u) << c.link;
    EXPECT_EQ(messages.shown[0].title, "Ruvo Zarurovev");
    EXPECT_EQ(messages.shown[0].text, c.message);
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Information);
  }
}

}  // namespace
}  // namespace ruvo
