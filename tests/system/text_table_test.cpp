// The table of texts against a standard map fed the same texts: many (so that
// the slots grow several times), texts that differ only in letter case,
// length, a trailing blank or one byte of a long text, and the empty text.
// Entries keep the numbers they were given as the table grows.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "system/text_table.h"

namespace tts {
namespace {

TEST(TextTable, NumbersEachTextOnceInTheOrderTheyCame) {
  TextTable table;
  std::map<std::string, uint32_t> expected;
  auto add = [&](const std::string& text) {
    const auto [entry, added] = table.insert(text);
    const auto [it, isNew] = expected.try_emplace(text, static_cast<uint32_t>(expected.size()));
    EXPECT_EQ(added, isNew) << text;
    EXPECT_EQ(entry, it->second) << text;
  };
  for (const char* text : {"", "A", "a", "A ", "AB",
                           "\x01"
                           "A",
                           "MAT12",
                           // Around the hash's steps of eight bytes: the same
                           // words, a byte more, a last byte apart.
                           "ABCDEFGH", "ABCDEFGHI", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOPQ",
                           "ABCDEFGHIJKLMNOq", "BBCDEFGHIJKLMNOP", "A", ""}) {
    add(text);
  }
  std::mt19937 random(7);  // the same texts on every run
  for (int i = 0; i < 6000; ++i)
    add("K" + std::to_string(random() % 4000));

  ASSERT_EQ(table.size(), expected.size());
  for (const auto& [text, entry] : expected) {
    EXPECT_EQ(table.find(text), std::optional<uint32_t>(entry)) << text;
    EXPECT_EQ(std::string(table.text(entry)), text);
  }
  for (const char* missing : {"B", "K", "K4000", "MAT1", "MAT12 ", "ABCDEFGHIJKLMNOPQR"})
    EXPECT_FALSE(table.contains(missing)) << missing;
}

TEST(TextTable, AnEmptyTableFindsNothing) {
  TextTable table;
  EXPECT_FALSE(table.find("").has_value());
  EXPECT_FALSE(table.contains("A"));
  table.reserve(1000);
  EXPECT_FALSE(table.contains(""));
  EXPECT_EQ(table.insert("").first, 0u);
  EXPECT_TRUE(table.contains(""));
}

}  // namespace
}  // namespace tts
