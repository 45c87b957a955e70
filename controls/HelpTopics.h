// The help book's topics: every help topic number that a window or control
// of the program carries, with the page of the book that holds it. The book
// lives in the data folder's "help" folder (assets/help/ in the repository);
// a topic N is the heading with the id "topic<N>" in its page. A number that
// two windows carry lives in the page of the first window that carries it in
// the order of the table below.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace ruvo {

// The pages the program opens.
inline constexpr std::string_view kHelpContentsPage = "contents.html";  // Help > Contents
inline constexpr std::string_view kHelpIndexPage = "topic-index.html";  // Help > Search
// A page of the book, its style sheet and pictures have some tens of KB; a
// file of the book larger than this is not read.
inline constexpr std::int64_t kLargestHelpBookFile = 4 * 1024 * 1024;
inline constexpr std::string_view kPropertiesHelpPage = "properties.html";  // frmProps, its menus
inline constexpr std::string_view kAdvancedHelpPage = "advanced.html";      // frmAdvanced
inline constexpr std::string_view kSoundHelpPage = "sound.html";            // frmSoundFX
inline constexpr std::string_view kFileChooserHelpPage = "file-chooser.html";  // frmFileIO
inline constexpr std::string_view kVideoHelpPage = "video.html";  // frmVideo, the codec dialog
inline constexpr std::string_view kDiagnosticsHelpPage = "diagnostics.html";  // frmSystemDiag
inline constexpr std::string_view kAboutHelpPage = "about.html";  // About, credits, welcome

struct HelpTopic {
  int32_t id;
  std::string_view page;
};

// Every topic, grouped by page in the order of the windows above.
std::span<const HelpTopic> HelpTopics();
// The topic with this number; nullptr when no window carries it.
const HelpTopic* FindHelpTopic(int32_t id);

// The anchor of a topic in its page: "topic<N>".
std::string HelpTopicAnchor(int32_t id);

}  // namespace ruvo
