/*
 * Pins down how RegistryDocument parses registry text, finds values in it and writes it back. Find
 * answers from the entries that could be understood, SetText replaces a line in place or adds one,
 * and Serialize returns the whole text with the other lines unchanged. The tests compare single
 * values through TextOf or the exact serialized text, and some parse the output again to prove
 * that a later reader gets what was set. Each test builds its own document, so none depends on
 * another.
 */
#include <gtest/gtest.h>

#include "platform/RegistryFile.h"

namespace ruvo {
namespace {

// The doubled backslashes are C++ escapes for single ones. Key headers hold single backslashes,
// unlike quoted texts, where the file itself doubles them.
constexpr const char* kKey = "HKEY_CURRENT_USER\\SOFTWARE\\Ruvo\\Zarurovev\\DirectX";

// Returns nullopt both for a missing value and for one of another kind, so a dword never passes
// for a text. Comparing the result with a string then fails instead of reading an empty optional.
std::optional<std::string> TextOf(const RegistryDocument& document, std::string_view key,
                                  std::string_view name) {
  const auto value = document.Find(key, name);
  if (!value || value->kind != RegistryValue::Kind::Text) return std::nullopt;
  return value->text;
}

TEST(RegistryFile, ReadsTextAndDwordValues) {
  const auto document = RegistryDocument::Parse(
      "Windows Registry Editor Version 5.00\n\n"
      "[HKEY_CURRENT_USER\\SOFTWARE\\Ruvo\\Zarurovev\\DirectX]\n"
      "\"DX_WinWidth\"=\"1024\"\n"
      "\"Quoted\"=\"a \\\"b\\\" c:\\\\d\"\n"
      "@=\"default value\"\n"
      "\"Flag\"=dword:0000002A\n"
      "  \"Spaced\" = \"x\"  \n");
  EXPECT_EQ(TextOf(document, kKey, "DX_WinWidth"), "1024");
  EXPECT_EQ(TextOf(document, kKey, "Quoted"), "a \"b\" c:\\d");
  // The @ line holds the key's default value, which is looked up under the empty name.
  EXPECT_EQ(TextOf(document, kKey, ""), "default value");
  EXPECT_EQ(TextOf(document, kKey, "Spaced"), "x");
  const auto flag = document.Find(kKey, "flag");
  ASSERT_TRUE(flag);
  EXPECT_EQ(flag->kind, RegistryValue::Kind::Dword);
  // The digits after dword: are hexadecimal: 2A is 2 * 16 + 10 = 42.
  EXPECT_EQ(flag->dword, 42u);
}

TEST(RegistryFile, KeysAndNamesCompareWithoutCase) {
  const auto document = RegistryDocument::Parse(
      "[HKEY_CURRENT_USER\\Software\\RUVO\\zarurovev\\directx]\n"
      "\"dx_winwidth\"=\"800\"\n");
  EXPECT_EQ(TextOf(document, kKey, "DX_WinWidth"), "800");
}

TEST(RegistryFile, EntriesItCannotReadAreMissing) {
  // LongDword has nine hex digits where 32 bits hold eight. Later comes twice, and its last line
  // counts even though it is unreadable: the value is missing rather than falling back to "first".
  const auto document = RegistryDocument::Parse(
      "\"Orphan\"=\"before any key\"\n"
      "[HKEY_CURRENT_USER\\SOFTWARE\\Ruvo\\Zarurovev\\DirectX]\n"
      "\"Unclosed\"=\"abc\n"
      "\"Trailing\"=\"abc\" junk\n"
      "\"Binary\"=hex:01,02,\\\n"
      "  03,04\n"
      "\"Expand\"=hex(2):41,00\n"
      "\"BadDword\"=dword:xyz\n"
      "\"LongDword\"=dword:123456789\n"
      "\"Deleted\"=-\n"
      "garbage line without meaning\n"
      "\"NoEquals\" \"x\"\n"
      "\"Good\"=\"yes\"\n"
      "\"Later\"=\"first\"\n"
      "\"Later\"=hex:00\n");
  for (const char* name : {"Orphan", "Unclosed", "Trailing", "Binary", "Expand", "BadDword",
                           "LongDword", "Deleted", "NoEquals", "Later"}) {
    // Find is asked directly, since TextOf would also give nullopt for an entry wrongly stored as
    // another kind.
    EXPECT_FALSE(document.Find(kKey, name)) << name;
  }
  EXPECT_EQ(TextOf(document, kKey, "Good"), "yes");
}

TEST(RegistryFile, AWriteKeepsEveryLineItDoesNotUnderstand) {
  const std::string original =
      "; written by hand\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\n"
      "\"Foreign\"=\"kept\"\n"
      "\n"
      "[HKEY_CURRENT_USER\\SOFTWARE\\Ruvo\\Zarurovev\\DirectX]\n"
      "\"Binary\"=hex:01,02,\\\n"
      "  03,04\n"
      "strange line\n"
      "\"DX_WinWidth\"=\"1024\"\n"
      "\n"
      "[-HKEY_CURRENT_USER\\SOFTWARE\\Gone]\n";
  auto document = RegistryDocument::Parse(original);
  // The name matches without case, and the line keeps the file's spelling DX_WinWidth; only the
  // text changes.
  document.SetText(kKey, "dx_winwidth", "800");
  // A new name goes right after the key's last value, before the blank line that separates the
  // next header.
  document.SetText(kKey, "DX_WinHeight", "600");
  // This key is not in the text yet, so its header is added at the end after a blank line.
  document.SetText("HKEY_CURRENT_USER\\SOFTWARE\\Ruvo\\Zarurovev\\General\\Main", "Left", "5");
  EXPECT_EQ(document.Serialize(),
            "; written by hand\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\n"
            "\"Foreign\"=\"kept\"\n"
            "\n"
            "[HKEY_CURRENT_USER\\SOFTWARE\\Ruvo\\Zarurovev\\DirectX]\n"
            "\"Binary\"=hex:01,02,\\\n"
            "  03,04\n"
            "strange line\n"
            "\"DX_WinWidth\"=\"800\"\n"
            "\"DX_WinHeight\"=\"600\"\n"
            "\n"
            "[-HKEY_CURRENT_USER\\SOFTWARE\\Gone]\n"
            "\n"
            "[HKEY_CURRENT_USER\\SOFTWARE\\Ruvo\\Zarurovev\\General\\Main]\n"
            "\"Left\"=\"5\"\n");
}

TEST(RegistryFile, ValuesBelowAnAddedOneAreStillFoundAndReplacedInPlace) {
  const std::string other = "HKEY_CURRENT_USER\\SOFTWARE\\Ruvo\\Zarurovev\\General";
  auto document = RegistryDocument::Parse(
      "[HKEY_CURRENT_USER\\SOFTWARE\\Ruvo\\Zarurovev\\DirectX]\n"
      "\"A\"=\"1\"\n"
      "\n"
      "[HKEY_CURRENT_USER\\SOFTWARE\\Ruvo\\Zarurovev\\General]\n"
      "\"B\"=\"2\"\n"
      "\"C\"=\"3\"\n");
  // Each added line moves the lines of the later key down.
  document.SetText(kKey, "New", "n");
  document.SetText(kKey, "Newer", "m");
  // C was parsed as the sixth line and is the eighth after two additions above it. A position
  // remembered from parsing would now overwrite the wrong line.
  document.SetText(other, "C", "33");
  document.SetText(other, "B", "22");
  // Replaces a value that was itself added, which must not add a second New line or move it below
  // Newer.
  document.SetText(kKey, "New", "nn");
  document.SetText(other, "D", "4");
  EXPECT_EQ(TextOf(document, other, "B"), "22");
  EXPECT_EQ(TextOf(document, other, "D"), "4");
  EXPECT_EQ(document.Serialize(),
            "[HKEY_CURRENT_USER\\SOFTWARE\\Ruvo\\Zarurovev\\DirectX]\n"
            "\"A\"=\"1\"\n"
            "\"New\"=\"nn\"\n"
            "\"Newer\"=\"m\"\n"
            "\n"
            "[HKEY_CURRENT_USER\\SOFTWARE\\Ruvo\\Zarurovev\\General]\n"
            "\"B\"=\"22\"\n"
            "\"C\"=\"33\"\n"
            "\"D\"=\"4\"\n");
}

TEST(RegistryFile, ANewFileStartsWithTheRegistryHeader) {
  // Empty input gains the header on writing. Text parsed without one, as in the tests above, is
  // written back without it.
  auto document = RegistryDocument::Parse("");
  document.SetText(kKey, "DX_WinWidth", "1024");
  EXPECT_EQ(document.Serialize(),
            "Windows Registry Editor Version 5.00\n\n"
            "[HKEY_CURRENT_USER\\SOFTWARE\\Ruvo\\Zarurovev\\DirectX]\n"
            "\"DX_WinWidth\"=\"1024\"\n");
}

TEST(RegistryFile, CrLfFilesAndAByteOrderMarkStayAsTheyAre) {
  const std::string original =
      "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n\r\n"
      "[HKEY_CURRENT_USER\\SOFTWARE\\Ruvo\\Zarurovev\\DirectX]\r\n"
      "\"DX_WinWidth\"=\"1024\"\r\n";
  auto document = RegistryDocument::Parse(original);
  EXPECT_EQ(TextOf(document, kKey, "DX_WinWidth"), "1024");
  document.SetText(kKey, "DX_WinWidth", "640");
  // The added line must end in CRLF like its neighbours; a bare LF would leave the file with mixed
  // line ends.
  document.SetText(kKey, "DX_WinHeight", "480");
  EXPECT_EQ(document.Serialize(),
            "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n\r\n"
            "[HKEY_CURRENT_USER\\SOFTWARE\\Ruvo\\Zarurovev\\DirectX]\r\n"
            "\"DX_WinWidth\"=\"640\"\r\n"
            "\"DX_WinHeight\"=\"480\"\r\n");
  const auto reread = RegistryDocument::Parse(document.Serialize());
  EXPECT_EQ(TextOf(reread, kKey, "DX_WinHeight"), "480");
}

TEST(RegistryFile, EscapedTextsRoundTrip) {
  // The list mixes real line breaks with a backslash followed by n, which must stay distinct once
  // escaped. Others end in a backslash, or look like a header or an assignment, and would break
  // the parse if written raw.
  const std::string texts[] = {
      "",    "plain",      "a\\b",           "say \"hi\"", "two\nlines\r\n",
      "\\n", "trailing\\", "[not a header]", "\"=\"",      "\xc3\xa9t\xc3\xa9"};
  auto document = RegistryDocument::Parse("");
  int n = 0;
  for (const std::string& text : texts)
    document.SetText(kKey, std::string("v").append(std::to_string(n++)), text);
  // Names need the same escaping as texts: an unescaped quote would end the name early.
  document.SetText(kKey, "quote\"in\\name", "named");
  const auto reread = RegistryDocument::Parse(document.Serialize());
  // Restarts the count so that v0, v1 and so on meet the same texts as when they were written.
  n = 0;
  for (const std::string& text : texts) {
    EXPECT_EQ(TextOf(reread, kKey, std::string("v").append(std::to_string(n++))), text) << text;
  }
  EXPECT_EQ(TextOf(reread, kKey, "QUOTE\"IN\\NAME"), "named");
}

TEST(RegistryFile, ARepeatedKeyIsOneKey) {
  auto document = RegistryDocument::Parse(
      "[HKEY_CURRENT_USER\\SOFTWARE\\Ruvo\\Zarurovev\\DirectX]\n"
      "\"A\"=\"1\"\n"
      "[HKEY_CURRENT_USER\\SOFTWARE\\Other]\n"
      "[HKEY_CURRENT_USER\\SOFTWARE\\Ruvo\\Zarurovev\\DirectX]\n"
      "\"B\"=\"2\"\n");
  EXPECT_EQ(TextOf(document, kKey, "A"), "1");
  EXPECT_EQ(TextOf(document, kKey, "B"), "2");
  document.SetText(kKey, "A", "3");
  // Checked through a second parse, so the test fixes which value a later reader gets, not which
  // of the two sections holds the line.
  EXPECT_EQ(TextOf(RegistryDocument::Parse(document.Serialize()), kKey, "A"), "3");
}

}  // namespace
}  // namespace ruvo
