// The lookups' map of texts against a standard map fed the same operations:
// many keys (so that the table grows several times), keys that differ only in
// letter case, length, a trailing blank or one byte of a long key, empty keys
// and values, and values replaced by shorter and longer ones.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <utility>

#include "import/text_index.h"

namespace tts {
namespace {

TEST(TextIndex, KeepsWhatAMapOfStringsKeeps) {
  TextIndex index;
  std::map<std::string, std::pair<std::string, bool>> expected;  // value, marked
  auto check = [&](const std::string& key) {
    const auto found = index.find(key);
    const auto it = expected.find(key);
    ASSERT_EQ(found.has_value(), it != expected.end()) << key;
    if (found) {
      EXPECT_EQ(std::string(*found), it->second.first) << key;
    }
  };

  for (const char* key : {"", "A", "a", "A ", "AB",
                          "\x01"
                          "A",
                          "MAT12",
                          // Around the hash's steps of eight bytes: the same
                          // words, a byte more, a last byte apart.
                          "ABCDEFGH", "ABCDEFGHI", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOPQ",
                          "ABCDEFGHIJKLMNOq", "BBCDEFGHIJKLMNOP"}) {
    index.addFirst(key, std::string("first ") + key);
    index.addFirst(key, "second");  // a later value never replaces the first
    expected[key] = {std::string("first ") + key, false};
  }
  std::mt19937 random(11);  // the same keys on every run
  for (int i = 0; i < 5000; ++i) {
    const std::string key = "K" + std::to_string(random() % 3000);
    const std::string value(random() % 12, static_cast<char>('a' + i % 26));
    const size_t entry = index.entry(key);
    auto& [kept, marked] = expected.try_emplace(key, "", false).first->second;
    EXPECT_EQ(std::string(index.value(entry)), kept) << key;
    EXPECT_EQ(index.marked(entry), marked) << key;
    if (!marked) {
      index.setValue(entry, value);
      kept = value;
      if (value.size() > 8) {
        index.mark(entry);
        marked = true;
      }
    }
  }
  for (const auto& [key, value] : expected)
    check(key);
  for (const char* missing : {"B", "K", "K3000", "MAT1", "MAT12 "})
    check(missing);
}

TEST(TextIndex, AnEmptyIndexFindsNothing) {
  const TextIndex index;
  EXPECT_FALSE(index.find("").has_value());
  EXPECT_FALSE(index.find("A").has_value());
}

}  // namespace
}  // namespace tts
