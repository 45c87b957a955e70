#include "dialogs/DialogTransfers.h"
#include "dialogs/PropertiesDialog.h"
#include "engine/PropertyCycling.h"
#include "platform/MessageBox.h"
#include "services/RunState.h"
#include "templates/TemplateFile.h"

namespace ruvo {

bool SaveTemplateFile(PropertiesDialog& form) {
  const std::string path = CurrentTemplatePath();
  if (path.empty()) return false;
  // An output left open by an earlier failure is dropped: this file starts anew.
  if (TemplateOutputFileOpen()) CloseTemplateOutputFile();
  // The new text replaces the file whole when it is complete, so a file
  // that is there already is kept until then.
  WriteTemplateEntry(kTemplateAdminSection, "Product", kProductTitle);
  WriteTemplateEntry(kTemplateAdminSection, "Version", kProgramFileVersion);
  WriteTemplateEntry(kTemplateAdminSection, "Copyright", kTemplateCopyright);
  WriteTemplateEntry(kTemplateGeneralSection, kTemplateAnimationType.key,
                     kTemplateAnimationType.defaultText);
  // The advanced and sound settings as stored: their windows store them.
  for (const TemplateKey& key : TemplateAdvancedKeys()) {
    CopyRegistryToTemplate(kTemplateAdvancedSection, key.key, key.defaultText);
  }
  form.TransferDisplayProps(4);
  ForEachColourText(form, [](const TemplateKey& key, const std::string& text) {
    WriteTemplateEntry(kTemplateGenColorSection, key.key, text);
  });
  for (const TemplateKey& key : TemplateSoundKeys()) {
    CopyRegistryToTemplate(kTemplateSoundSection, key.key, key.defaultText);
  }
  ForEachFireText(form, [](const TemplateFireKey& key, const std::string& text) {
    WriteTemplateEntry(kTemplateFireSection, key.key, text);
  });
  TransferCycleProps("CyclePropsArraysToTemp");
  if (CloseTemplateOutputFile()) return true;
  ShowMessageBox(kProductTitle,
                 "The template could not be saved.\r\n\r\nFile:  " + path +
                     "\r\n\r\nCheck that the folder exists and that you may write to it.",
                 MessageIcon::Warning);
  return false;
}

}  // namespace ruvo
