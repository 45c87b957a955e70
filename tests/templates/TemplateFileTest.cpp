// The template file's layout, its line-by-line reader and its writer.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "templates/TemplateFile.h"
#include "tests/support/TempFiles.h"

namespace ruvo {
namespace {

using test::TempFolder;
using test::WriteWhole;

// Fixes the exact bytes that TemplateWriter produces and the strict rules by which TemplateFile
// finds an entry in such text. Writer and reader are tested apart on literal strings, and once
// joined, with the writer's output handed to the reader. The last tests go through Load with real
// paths: a good file, a missing one, a folder, a FIFO and files at the size limit.
TEST(TemplateWriter, WritesTheLayoutByteForByte) {
  TemplateWriter writer;
  writer.Add("Admin", "Product", "Ruvo Zarurovev");
  // The section is the same as in the call before, so no second header is written; a new section
  // brings an empty line and its header.
  writer.Add("Admin", "Version", "3.2.1000");
  writer.Add("General", "AnimationType", 0);
  writer.Add("Advanced", "LockMessage", "");
  // The = inside the value is written as it is, without any escape.
  writer.Add("Advanced", "Adv_TimeText", "a=b");
  EXPECT_EQ(writer.Text(),
            "\r\n[Admin]\r\nProduct=Ruvo Zarurovev\r\nVersion=3.2.1000\r\n"
            "\r\n[General]\r\nAnimationType=0\r\n"
            "\r\n[Advanced]\r\nLockMessage=\r\nAdv_TimeText=a=b\r\n");
}

TEST(TemplateWriter, AValueOnSeveralLinesReadsBackWholeOnOne) {
  // A message typed on several lines, one of them like a section header.
  TemplateWriter writer;
  // Each line-break character becomes one blank, so CR LF leaves two and a lone LF or CR leaves
  // one. Kept as breaks, they would make the message's second line a section header and its third
  // an entry of that section.
  writer.Add("Advanced", "LockMessage", "Back soon\r\n[Zarurovev]\nFireWorks=1\rbye");
  writer.Add("Zarurovev", "FireWorks", 18);
  const TemplateFile file(writer.Text());
  EXPECT_EQ(file.Value("Advanced", "LockMessage", "<default>"),
            "Back soon  [Zarurovev] FireWorks=1 bye");
  // The value 18 comes from the real section; a 1 here would mean that the text inside the message
  // was taken for an entry.
  EXPECT_EQ(file.Value("Zarurovev", "FireWorks", "<default>"), "18");
}

TEST(TemplateFile, EntriesAreFoundOnlyAtTheStartOfTheirOwnLine) {
  struct Case {
    const char* what;
    const char* text;
    const char* section;
    const char* key;
    const char* expected;  // "<default>" when the reader gives the default
  };
  // The search stays within the first section of the wanted name: with two [Zarurovev] headers,
  // FireWorks=18 under the second gives the default. A header may have blanks around it, but a key
  // must be followed directly by its =. A last line without a line end does not count, so an entry
  // cut off in the middle is not taken for a shorter value.
  const Case cases[] = {
      {"blanks around =", "\r\n[Zarurovev]\r\nFireWorks = 18\r\n", "Zarurovev", "FireWorks",
       "<default>"},
      {"key in other case", "\r\n[Zarurovev]\r\nfireworks=18\r\n", "Zarurovev", "FireWorks",
       "<default>"},
      {"section in other case", "\r\n[zarurovev]\r\nFireWorks=18\r\n", "Zarurovev", "FireWorks",
       "<default>"},
      {"empty value", "\r\n[Advanced]\r\nLockMessage=\r\n", "Advanced", "LockMessage", ""},
      {"blanks in the value are kept", "\r\n[Advanced]\r\nLockMessage=  hi  \r\n", "Advanced",
       "LockMessage", "  hi  "},
      {"last line without its line end", "\r\n[Zarurovev]\r\nFireWorks=18", "Zarurovev",
       "FireWorks", "<default>"},
      {"empty file", "", "Zarurovev", "FireWorks", "<default>"},
      {"no header for the section", "\r\n[General]\r\nFireWorks=18\r\n", "Zarurovev", "FireWorks",
       "<default>"},
      {"entries before any header", "FireWorks=18\r\n\r\n[Zarurovev]\r\n", "Zarurovev", "FireWorks",
       "<default>"},
      {"value holding [ keeps the section",
       "\r\n[Advanced]\r\nLockMessage=[x\r\nAdv_FontSize=20\r\n", "Advanced", "Adv_FontSize", "20"},
      {"value holding another key",
       "\r\n[Advanced]\r\nLockMessage=Adv_FontSize=99\r\nAdv_FontSize=20\r\n", "Advanced",
       "Adv_FontSize", "20"},
      {"longer key ending in the same text", "\r\n[Zarurovev]\r\nFireBurstPct=15\r\nFirePct=3\r\n",
       "Zarurovev", "FirePct", "3"},
      {"header text inside an earlier value",
       "\r\n[Advanced]\r\nLockMessage=[Zarurovev]\r\n\r\n[Zarurovev]\r\nFireWorks=18\r\n",
       "Zarurovev", "FireWorks", "18"},
      {"the first section of a name counts",
       "\r\n[Zarurovev]\r\nFireSparks=1\r\n\r\n[Zarurovev]\r\nFireWorks=18\r\n", "Zarurovev",
       "FireWorks", "<default>"},
      {"the first entry of a key counts", "\r\n[Zarurovev]\r\nFireWorks=1\r\nFireWorks=2\r\n",
       "Zarurovev", "FireWorks", "1"},
      {"lines ended by LF alone", "\n[Zarurovev]\nFireWorks=18\n", "Zarurovev", "FireWorks", "18"},
      {"header with blanks around it", "\r\n  [Zarurovev] \r\nFireWorks=18\r\n", "Zarurovev",
       "FireWorks", "18"},
      {"foreign lines are skipped",
       "; notes\r\n\r\n[Zarurovev]\r\n# comment\r\nnot an entry\r\nFireWorks=18\r\n", "Zarurovev",
       "FireWorks", "18"},
  };
  for (const Case& c : cases) {
    const TemplateFile file(c.text);
    // The marker differs from every value in the table, which keeps an entry found empty apart
    // from one not found.
    EXPECT_EQ(file.Value(c.section, c.key, "<default>"), c.expected) << c.what;
  }
}

TEST(TemplateFile, LoadsAFileAndFailsForAMissingOne) {
  TempFolder folder;
  WriteWhole(folder.path() / "a.fwx", "\r\n[Zarurovev]\r\nFireWorks=7\r\n");
  const auto loaded = TemplateFile::Load((folder.path() / "a.fwx").string());
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->Value("Zarurovev", "FireWorks", "18"), "7");
  EXPECT_FALSE(TemplateFile::Load((folder.path() / "none.fwx").string()));
  EXPECT_FALSE(TemplateFile::Load(""));
  EXPECT_FALSE(TemplateFile::Load(folder.path().string()));  // a folder is no template
}

// Nothing but a regular file of a template's size is read: a FIFO is never
// waited on, and a file of more than 4 MB (a hundred times any template)
// is refused before anything of it is read.
TEST(TemplateFile, RefusesFifosAndFilesFarLargerThanAnyTemplate) {
  TempFolder folder;
  const std::string fifo = (folder.path() / "fifo.fwx").string();
  // Nobody opens the FIFO for writing, so a plain blocking open for reading would hang the test
  // here instead of failing it.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(TemplateFile::Load(fifo));
  const std::string text = "\r\n[Zarurovev]\r\nFireWorks=7\r\n";
  const std::filesystem::path large = folder.path() / "large.fwx";
  // The entry takes 28 bytes and line feeds fill the rest, which makes the file exactly 4194304
  // bytes long. That size is still accepted.
  WriteWhole(large, text + std::string(4 * 1024 * 1024 - text.size(), '\n'));
  EXPECT_TRUE(TemplateFile::Load(large.string()));
  // One byte more, 4194305, is over the limit although the entry at the start is unchanged.
  std::filesystem::resize_file(large, 4 * 1024 * 1024 + 1);
  EXPECT_FALSE(TemplateFile::Load(large.string()));
}

}  // namespace
}  // namespace ruvo
