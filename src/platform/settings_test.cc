/*
 * Checks that ReadSettings refuses each malformed variable with a message that starts with its
 * name, and that it takes well-formed values, edge ones included.
 */
#include "platform/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace orvane {
namespace {

class SettingsTest : public ::testing::Test {
 protected:
  // Clearing before and after each test keeps the shell's own STAVRIK_* values out of the results
  // and keeps these values out of later tests.
  void SetUp() override { ClearAll(); }
  void TearDown() override { ClearAll(); }
  static void ClearAll() {
    for (const char* name : {"STAVRIK_TODAY", "STAVRIK_XMS_KB", "STAVRIK_CPU", "STAVRIK_NETWARE"}) {
      ::unsetenv(name);
    }
  }
};

TEST_F(SettingsTest, MalformedValuesAreRefusedNamingTheirVariable) {
  struct Case {
    const char* name;
    const char* value;
  };
  const Case cases[] = {
      {"STAVRIK_TODAY", "02/20/0099"},  // a year written with four digits is taken as written
      {"STAVRIK_TODAY", "01/01/1979"},  {"STAVRIK_TODAY", "01/01/2100"},
      {"STAVRIK_TODAY", "02/30/1996"},  {"STAVRIK_TODAY", "3/31/1996"},
      {"STAVRIK_TODAY", "03/31/96"},    {"STAVRIK_TODAY", ""},
      {"STAVRIK_XMS_KB", "-1"},         {"STAVRIK_XMS_KB", "16k"},
      {"STAVRIK_XMS_KB", "4194304"},    {"STAVRIK_XMS_KB", ""},
      {"STAVRIK_CPU", "32768"},         {"STAVRIK_CPU", "i486"},
      {"STAVRIK_NETWARE", "yes"},       {"STAVRIK_NETWARE", ""},
  };
  for (const Case& c : cases) {
    // Only one variable is set per case, so the failure can be laid to that variable alone.
    ClearAll();
    ::setenv(c.name, c.value, 1);
    Settings settings;
    std::string error;
    EXPECT_FALSE(ReadSettings(&settings, &error)) << c.name << "=" << c.value;
    // rfind at position 0 is true only when the message begins with the variable's name.
    EXPECT_EQ(error.rfind(c.name, 0), 0u) << error;
  }
}

TEST_F(SettingsTest, WellFormedValuesAreTaken) {
  ::setenv("STAVRIK_TODAY", "02/29/2000", 1);
  ::setenv("STAVRIK_XMS_KB", "none", 1);
  ::setenv("STAVRIK_CPU", "-386", 1);
  ::setenv("STAVRIK_NETWARE", "1", 1);
  Settings settings;
  std::string error;
  ASSERT_TRUE(ReadSettings(&settings, &error)) << error;
  EXPECT_EQ(settings.today.year, 2000);
  EXPECT_EQ(settings.today.month, 2);
  EXPECT_EQ(settings.today.day, 29);
  EXPECT_FALSE(settings.storePresent);
  // -386 lies within ParseWhole's range of -32768 to 32767, so it is taken as it stands.
  EXPECT_EQ(settings.processorClass, -386);
  EXPECT_TRUE(settings.netWareAttached);
}

}  // namespace
}  // namespace orvane
