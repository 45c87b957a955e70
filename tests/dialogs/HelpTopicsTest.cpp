// The topic table holds every help topic number that a window of the program
// carries, each in the page of the first window that carries it.
#include <gtest/gtest.h>

#include <QAction>
#include <map>
#include <set>

#include "controls/HelpAndLinks.h"
#include "controls/HelpTopics.h"
#include "tests/dialogs/ProgramWindows.h"
#include "tests/dialogs/PropertiesDialogFixture.h"

namespace ruvo {
namespace {

// The numbers that a window, its controls and its menu items carry.
std::set<int32_t> CarriedTopics(const QWidget& window) {
  std::set<int32_t> ids;
  if (HelpContextId(window)) ids.insert(HelpContextId(window));
  for (const QObject* object : window.findChildren<QObject*>()) {
    if (const int32_t id = HelpContextId(*object); id != 0) ids.insert(id);
  }
  return ids;
}

// The page of the book that holds each window's topics.
const std::map<std::string, std::string_view> kWindowPages = {
    {"frmProps", kPropertiesHelpPage},
    {"frmAdvanced", kAdvancedHelpPage},
    {"frmSoundFX", kSoundHelpPage},
    {"frmFileIO", kFileChooserHelpPage},
    {"frmVideo", kVideoHelpPage},
    {"dlgVideoCompression", kVideoHelpPage},
    {"frmSystemDiag", kDiagnosticsHelpPage},
    {"frmAbout", kAboutHelpPage},
    {"frmCredits", kAboutHelpPage},
    {"frmWelcome", kAboutHelpPage},
};

class HelpTopicsTest : public test::PropertiesDialogFixture {};

TEST_F(HelpTopicsTest, EveryNumberAWindowCarriesIsInTheTableInThePageOfItsFirstWindow) {
  PropertiesDialog& dialog = OpenForEditing();
  // The first window that carries each number, in the order of the pages.
  std::map<int32_t, std::string> firstWindow;
  auto record = [&firstWindow](const QWidget& window) {
    for (const int32_t id : CarriedTopics(window)) {
      firstWindow.emplace(id, window.objectName().toStdString());
    }
  };
  record(dialog);
  welcomeCloser_.stop();
  for (const test::ProgramWindow& window : test::ModalProgramWindows()) {
    test::WhileWindowOpen(
        window.name, [&] { window.open(dialog); }, record, window.close);
  }

  for (const auto& [id, window] : firstWindow) {
    const HelpTopic* topic = FindHelpTopic(id);
    ASSERT_NE(topic, nullptr) << window << " carries topic " << id << ", which is not in the table";
    EXPECT_EQ(topic->page, kWindowPages.at(window)) << "topic " << id;
  }
  // And the table holds no number that no window carries, each once.
  std::set<int32_t> tableIds;
  for (const HelpTopic& topic : HelpTopics()) {
    EXPECT_TRUE(tableIds.insert(topic.id).second) << "topic " << topic.id << " twice";
    EXPECT_TRUE(firstWindow.count(topic.id)) << "no window carries topic " << topic.id;
  }
}

TEST_F(HelpTopicsTest, TheMenuItemResetPropertiesCarriesItsTopic) {
  PropertiesDialog& dialog = OpenForEditing();
  EXPECT_EQ(HelpContextId(*dialog.MenuItem("mnuEditArray", 2)), 610);
}

}  // namespace
}  // namespace ruvo
