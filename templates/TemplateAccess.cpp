// The program's shared template state (current path, text cache, output file)
// and the procedures through which all template code reads and writes.
#include <algorithm>
#include <optional>
#include <string>

#include "platform/SafeFile.h"
#include "services/SettingsStore.h"
#include "templates/TemplateFile.h"

namespace ruvo {
namespace {

// The product key under which a template entry is stored: the product-cycling
// switch is shared by all sibling savers.
std::string_view ProductFor(std::string_view key) {
  return key == "Adv_CycleProduct" ? kSharedProductName : kProductName;
}

// The path is the resolved one, never "", because Load refuses an empty path and only a successful
// load is cached.
struct TemplateTextCache {
  std::string path;
  TemplateFile file;
};

// The path is fixed when the first entry arrives; a later SetCurrentTemplatePath does not redirect
// an output already open.
struct TemplateOutputFile {
  std::string path;
  TemplateWriter writer;
};

std::string currentTemplatePath;
std::optional<TemplateTextCache> templateTextCache;
std::optional<TemplateOutputFile> templateOutputFile;

}  // namespace

const std::string& CurrentTemplatePath() { return currentTemplatePath; }

void SetCurrentTemplatePath(std::string path) { currentTemplatePath = std::move(path); }

bool FillTemplateTextCache(const std::string& file) {
  const std::string& path = file.empty() ? currentTemplatePath : file;
  // The cache answers only for the file it was read from.
  if (templateTextCache && templateTextCache->path == path) return true;
  // Dropped before loading, so that a failed load cannot leave another file's text to answer for
  // this path.
  templateTextCache.reset();
  auto loaded = TemplateFile::Load(path);
  if (loaded &&
      std::any_of(kTemplateSections.begin(), kTemplateSections.end(),
                  [&](std::string_view section) { return loaded->HasSection(section); })) {
    templateTextCache = TemplateTextCache{path, std::move(*loaded)};
  }
  return templateTextCache.has_value();
}

std::string ReadTemplateValue(std::string_view section, std::string_view key,
                              std::string_view defaultText, const std::string& file) {
  // An unreadable file and a missing key both give the default, but a key that is present with
  // nothing after "=" gives empty text.
  if (!FillTemplateTextCache(file)) return std::string(defaultText);
  return templateTextCache->file.Value(section, key, defaultText);
}

// The cache is matched by path alone, so a file changed on disk is read afresh only after this
// call.
void ClearTemplateTextCache() { templateTextCache.reset(); }

void WriteTemplateEntry(std::string_view section, std::string_view key, std::string_view value,
                        const std::string& file) {
  // Only the first entry's file argument counts; while an output is open, later entries join it
  // whatever file they name.
  if (!templateOutputFile) {
    templateOutputFile = TemplateOutputFile{file.empty() ? currentTemplatePath : file, {}};
  }
  templateOutputFile->writer.Add(section, key, value);
}

void WriteTemplateEntry(std::string_view section, std::string_view key, int32_t value,
                        const std::string& file) {
  WriteTemplateEntry(section, key, std::to_string(value), file);
}

bool CloseTemplateOutputFile() {
  if (!templateOutputFile) return false;
  // Moving the contents out leaves the optional engaged, so the reset is what closes the output.
  // It comes before the write, so a failed write also leaves nothing open.
  const TemplateOutputFile output = std::move(*templateOutputFile);
  templateOutputFile.reset();
  return WriteFileReplacing(output.path, output.writer.Text());
}

bool TemplateOutputFileOpen() { return templateOutputFile.has_value(); }

// Names no file, so the entry goes to the open output or else starts one for the current template
// path.
void CopyRegistryToTemplate(std::string_view section, std::string_view key,
                            std::string_view defaultText) {
  WriteTemplateEntry(
      section, key,
      ReadSettingString(section, key, defaultText, kRootCurrentUser, ProductFor(key)));
}

// An unreadable template stores the default over the present value, so FillTemplateTextCache has
// to succeed before a run of these calls. WriteSetting trims outer blanks: " Hi " is stored as
// "Hi".
void CopyTemplateToRegistry(std::string_view section, std::string_view key,
                            std::string_view defaultText, const std::string& file) {
  WriteSetting(section, key, ReadTemplateValue(section, key, defaultText, file), kRootCurrentUser,
               ProductFor(key));
}

}  // namespace ruvo
