// The alias index must give what a scan of the aliases from the first one gives: the
// first alias whose key matches, by station (12 characters) and by user (8).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <random>

#include "report/alias_file.h"

namespace orvane {
namespace {

// Keys from a few hexadecimal digits so that they repeat, share prefixes and differ only
// in their tail; some lower case, some short, some with a user ID's tail.
std::string RandomKey(std::mt19937& random) {
  static constexpr char kDigits[] = "0Cc";
  std::string key;
  const size_t length = random() % 4 == 0 ? 6 + random() % 8 : 12;
  for (size_t i = 0; i < length; ++i) key += kDigits[random() % 3];
  return key;
}

TEST(AliasIndexTest, FindsTheFirstMatchAsAScanDoes) {
  ExtendedStore store;
  ASSERT_EQ(AllocateStore(store, RequiredKilobytes()), 0);
  EntityTable table;
  ResetTable(table, store, false);
  std::mt19937 random(1997);
  std::string file;
  for (int line = 0; line < 3000; ++line) {  // past the 2501 kept
    file += RandomKey(random) + "=name " + std::to_string(line) + (line % 2 ? "\r\n" : "\n");
  }
  const std::string path = ::testing::TempDir() + "alias_index_" + std::to_string(::getpid());
  std::FILE* out = std::fopen(path.c_str(), "wb");
  ASSERT_NE(out, nullptr);
  std::fwrite(file.data(), 1, file.size(), out);
  std::fclose(out);

  AliasTable aliases;
  int count = 0;
  std::string error;
  ASSERT_TRUE(LoadAliasFile(aliases, table, path, &count, &error)) << error;
  std::remove(path.c_str());
  ASSERT_EQ(count, kMaxAliases);
  int matched = 0;
  for (int width : {12, 8, 12}) {  // the index is rebuilt when the width changes
    for (int i = 0; i < 4000; ++i) {
      std::string keyText = RandomKey(random);
      for (char& c : keyText) c = static_cast<char>(std::toupper(c));
      keyText.resize(12, ' ');
      const std::string expected = LookUpAliasByScan(aliases, keyText, width);
      ASSERT_EQ(LookUpAlias(aliases, keyText, width), expected) << keyText << " " << width;
      matched += expected != std::string(20, ' ');
    }
  }
  EXPECT_GT(matched, 1000);  // the keys drawn do meet aliases, early and late ones
}

}  // namespace
}  // namespace orvane
