// clsFileIO wraps the save-file dialog behind a set of properties: the
// caller sets the owner, a filter text, a title and a default extension,
// calls VBGetSaveFileName with a start name and reads back the chosen path
// and the updated properties. It remembers the folder of the last chosen
// file, in the instance and in the setting "Video" / "DefaultDirectory", so
// the dialog reopens there, also in a later run.
//
// The dialog is Qt's own file dialog; under the offscreen platform (tests)
// never a native one, so that it can be driven like any other window.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "services/RunState.h"

class QWidget;

namespace ruvo {

// Shell special folders by their numbers.
constexpr int32_t kSpecialFolderDesktop = 0;
constexpr int32_t kSpecialFolderDocuments = 5;

// Flag bits of the dialog record.
constexpr int32_t kFileDialogOverwritePrompt = 0x2;
constexpr int32_t kFileDialogHideReadOnly = 0x4;
constexpr int32_t kFileDialogHookBits = 0x20 | 0x40;  // never passed on

class clsFileIO {
 public:
  // Owner none, overwrite prompt on, the application title, and the folder
  // stored as "Video" / "DefaultDirectory" (default the documents folder).
  clsFileIO();

  // The owner window of the dialog; nullptr for none.
  QWidget* OwnerHwnd = nullptr;
  // Description and pattern pairs, each followed by "|" (or ":") but the
  // last: "AVI Files|*.avi".
  std::string Filter;
  int32_t FilterIndex = 0;  // 1-based selected pair; 0: the first
  std::string InitDirectory;
  std::string DlgTitle = kApplicationTitle;
  std::string DefaultExt;  // appended when the user types no extension
  int32_t Flags = 0;       // further flags; after a dialog, those it used
  bool OverwritePrompt = true;

  // Shows the save dialog starting at sFilename (a full path or a name in
  // InitDirectory). True when a file was chosen: sFilename becomes its full
  // path, InitDirectory its folder with the trailing separator (also
  // stored), Filter the chosen pair and FilterIndex its number. False when
  // cancelled: sFilename becomes a text of one NUL character, Flags and
  // FilterIndex 0, Filter one NUL; the folder stays. A start name longer
  // than 1024 characters or a title longer than 512 changes nothing and
  // gives false without a dialog.
  bool VBGetSaveFileName(std::string& sFilename, std::string_view sFileTitle);

  // sFilter with every ":" and "|" replaced by one NUL character.
  static std::string GetPadFilter(std::string_view sFilter);
  // The n-th (from 1) description-and-pattern pair of a NUL-separated list,
  // its two parts joined by one NUL; empty when there is none.
  static std::string GetFilterItem(std::string_view filters, int32_t n);
  // The path of a shell special folder; empty when there is none.
  static std::string GetSpecialFolderLocation(int32_t csidl);
};

// The program's one instance, made on first use.
clsFileIO& ProgramFileIO();

}  // namespace ruvo
