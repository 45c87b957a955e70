// Template files ("*.fwx"): one complete set of the show's settings as text.
//
// Layout: every line ends with CR LF; the file is a sequence of sections,
// each an empty line, a header line "[name]" and one "key=value" line per
// entry (no blanks around "=", values neither quoted nor escaped). Section
// and key names are compared exactly, case included.
//
// The reader works line by line: a section is the run of lines after its
// header line up to the next header line, and an entry is the first line of
// the section that begins with "key=". A value that holds "[" or another
// key's text therefore never shifts what is read. A line counts only when it
// is ended (CR LF, or LF alone for files written on Linux): a last line
// without its line end reads as missing, which also catches a cut-off file.
//
// All template code reads and writes through the procedures below; no other
// code opens a template file.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ruvo {

// A template's text split into sections of complete lines.
class TemplateFile {
 public:
  TemplateFile() = default;  // no sections: every lookup is missing
  explicit TemplateFile(std::string_view text);

  // The whole file at path; nullopt when it cannot be opened or read, is no
  // regular file (a FIFO is never waited on) or is larger than any template
  // (4 MB).
  static std::optional<TemplateFile> Load(const std::string& path);

  // The value of key in the first section of that name, exactly as written
  // (blanks included); nullopt when the section or the key is missing.
  std::optional<std::string> Find(std::string_view section, std::string_view key) const;
  std::string Value(std::string_view section, std::string_view key,
                    std::string_view defaultText) const;
  // True when the file has a header line of the section.
  bool HasSection(std::string_view section) const;

 private:
  struct Section {
    std::string name;
    std::vector<std::string> lines;  // without their line ends
  };
  std::vector<Section> sections_;
};

// Builds a template's text in the file's layout: an empty line and the
// header before the first entry of every section that differs from the
// section of the entry before it. A value's line breaks (CR, LF) are written
// as blanks, so that every value reads back whole.
class TemplateWriter {
 public:
  void Add(std::string_view section, std::string_view key, std::string_view value);
  void Add(std::string_view section, std::string_view key, int32_t value);
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
  std::string lastSection_;
};

// The [Admin] values that a save writes first; no reader uses them.
inline constexpr std::string_view kTemplateAdminSection = "Admin";

// The sections that hold the show's settings, each named as the settings
// section whose values it holds.
inline constexpr std::string_view kTemplateGeneralSection = "General";
inline constexpr std::string_view kTemplateAdvancedSection = "Advanced";
inline constexpr std::string_view kTemplateDirectXSection = "DirectX";
inline constexpr std::string_view kTemplateGenColorSection = "GenColor";
inline constexpr std::string_view kTemplateSoundSection = "SoundFX";
inline constexpr std::string_view kTemplateFireSection = "Zarurovev";
inline constexpr std::string_view kTemplateCycleSection = "CycleProps";

// Every section a template has. A file with none of them is no template
// (an empty file, a binary, plain text): it is refused like one that cannot
// be read, since applying it would store every default.
inline constexpr std::array<std::string_view, 8> kTemplateSections = {
    kTemplateAdminSection,   kTemplateGeneralSection,  kTemplateAdvancedSection,
    kTemplateDirectXSection, kTemplateGenColorSection, kTemplateSoundSection,
    kTemplateFireSection,    kTemplateCycleSection};
// Product is kProductTitle and Version kProgramFileVersion (services/RunState.h).
inline constexpr std::string_view kTemplateCopyright =
    "Ruvo Zarurovev fireworks template. Free to share and change.";

// The template file that the reader and the writer use when they are given
// no file of their own; "" when there is none.
const std::string& CurrentTemplatePath();
void SetCurrentTemplatePath(std::string path);

// The value of key in section of the template at file ("" for
// CurrentTemplatePath), or the default. The first read fills the template
// text cache; later reads of the same file answer from it until
// ClearTemplateTextCache. A file that cannot be read leaves the cache empty,
// so every read of it tries again and gives its default.
std::string ReadTemplateValue(std::string_view section, std::string_view key,
                              std::string_view defaultText, const std::string& file = {});
// Reads the template at file ("" for CurrentTemplatePath) into the cache
// unless it is there already; false when the file cannot be read or has
// none of the template's sections (kTemplateSections).
bool FillTemplateTextCache(const std::string& file = {});
// Forgets the cached template text; every load or apply ends with it.
void ClearTemplateTextCache();

// Appends one entry to the template being written (TemplateOutputFile). The
// first entry after CloseTemplateOutputFile starts a new output for file
// ("" for CurrentTemplatePath); entries come in file order.
void WriteTemplateEntry(std::string_view section, std::string_view key, std::string_view value,
                        const std::string& file = {});
void WriteTemplateEntry(std::string_view section, std::string_view key, int32_t value,
                        const std::string& file = {});
// Ends the template being written: its text replaces the target file through
// a temporary file and a rename, so a failure keeps the old file whole.
// True when the file was written; false when nothing was open or the write
// failed. TemplateOutputFile is closed either way.
bool CloseTemplateOutputFile();
bool TemplateOutputFileOpen();

// Writes the stored setting of section and key (under product "Zarurovev",
// or "Ruvo_ALL" for Adv_CycleProduct) into the template being written.
void CopyRegistryToTemplate(std::string_view section, std::string_view key,
                            std::string_view defaultText);
// Stores the template's value of section and key (or the default when the
// template lacks it) as text under the same section and key of the store.
void CopyTemplateToRegistry(std::string_view section, std::string_view key,
                            std::string_view defaultText, const std::string& file = {});

}  // namespace ruvo
