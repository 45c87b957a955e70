/*
 * Checks the values that stand in for a Windows registry on Linux. The parsers for os-release,
 * cpuinfo and locale names get fixed texts and exact answers. ReadMachineValue depends on the
 * machine it runs on, so its results are checked only loosely.
 */
#include <gtest/gtest.h>

#include "platform/MachineRegistry.h"

namespace ruvo {
namespace {

TEST(MachineRegistry, ProductNameFromOsRelease) {
  // PRETTY_NAME wins over NAME and VERSION. Without it those two are joined by a blank, and NAME
  // alone will do; either kind of quote is removed.
  EXPECT_EQ(ProductNameFromOsRelease("NAME=\"Debian GNU/Linux\"\nVERSION=\"12 (bookworm)\"\n"
                                     "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"),
            "Debian GNU/Linux 12 (bookworm)");
  EXPECT_EQ(ProductNameFromOsRelease("NAME='Arch Linux'\nVERSION=rolling\n"), "Arch Linux rolling");
  EXPECT_EQ(ProductNameFromOsRelease("NAME=Gentoo\n"), "Gentoo");
  EXPECT_EQ(ProductNameFromOsRelease("# nothing here\n"), "");
}

TEST(MachineRegistry, CpuinfoFieldsOfTheFirstProcessor) {
  // The second processor has another vendor, so an answer taken from the wrong block would show.
  // "model" is also the start of "model name", so the whole field name has to match.
  const char* cpuinfo =
      "processor\t: 0\n"
      "vendor_id\t: GenuineIntel\n"
      "cpu family\t: 6\n"
      "model\t\t: 158\n"
      "model name\t: Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz\n"
      "stepping\t: 10\n"
      "\n"
      "processor\t: 1\n"
      "vendor_id\t: OtherVendor\n";
  EXPECT_EQ(CpuinfoField(cpuinfo, "vendor_id"), "GenuineIntel");
  EXPECT_EQ(CpuinfoField(cpuinfo, "model"), "158");
  EXPECT_EQ(CpuinfoField(cpuinfo, "model name"), "Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz");
  EXPECT_EQ(CpuinfoField(cpuinfo, "stepping"), "10");
  EXPECT_EQ(CpuinfoField(cpuinfo, "flags"), "");
  EXPECT_EQ(CpuinfoField("", "model"), "");
}

TEST(MachineRegistry, WindowsLocaleIds) {
  const struct {
    const char* name;
    uint32_t id;
  } cases[] = {
      {"en_US.UTF-8", 0x0409},
      {"en_GB", 0x0809},
      {"de_DE.UTF-8@euro", 0x0407},
      {"de_AT.UTF-8", 0x0c07},
      {"de_BE.UTF-8", 0x0407},
      {"fr_CA", 0x0c0c},
      {"sr_RS@latin", 0x081a},
      {"sr_RS.UTF-8", 0x0c1a},
      {"es_ES.UTF-8", 0x0c0a},
      {"es_MX", 0x080a},
      {"zh_TW.UTF-8", 0x0404},
      {"pt", 0x0416},
      {"C", 0x0409},
      {"C.UTF-8", 0x0409},
      {"POSIX", 0x0409},
      {"xx_YY", 0},
      {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(WindowsLocaleId(c.name), c.id) << c.name;
}

TEST(MachineRegistry, KeysAndNamesCompareWithoutCase) {
  const auto product =
      ReadMachineValue("SOFTWARE\\MICROSOFT\\WINDOWS NT\\CURRENTVERSION", "productname");
  // Stops the test before an empty result is dereferenced.
  ASSERT_TRUE(product);
  EXPECT_FALSE(product->text.empty());
  const auto major = ReadMachineValue("Software\\Microsoft\\Windows NT\\CurrentVersion",
                                      "CurrentMajorVersionNumber");
  ASSERT_TRUE(major);
  EXPECT_EQ(major->kind, RegistryValue::Kind::Dword);
  EXPECT_GE(major->dword, 2u);
  EXPECT_FALSE(ReadMachineValue("Software\\Microsoft\\Windows NT\\CurrentVersion", "Nothing"));
}

}  // namespace
}  // namespace ruvo
