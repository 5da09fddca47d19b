// The indexed lookups against the plain scans on generated tables: duplicate
// keys, blank and letter-case variants, keys with blanks around them, slot
// keys with leading zeros. For every seed both must give the same lookups and
// the same result file, byte for byte.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "import/import_tables.h"
#include "system/files.h"
#include "tests/import/import_fixture.h"

namespace tts::testing {
namespace {

// Covers blank, letter-case, padded, leading-zero, quoted, non-ASCII and tab variants of a code,
// so the two lookups must agree on each matching rule.
const std::vector<std::string> kCodes = {"",   "A", "a",  "A ",  " A", "B", "A1",
                                         "a1", "1", "01", "O'N", "Ñ",  "ñ", "\t"};
// Few keys for ASIGT, so that its two scans often meet several matches.
const std::vector<std::string> kFewCodes = {"A", "a", "A ", "", "1", "01"};
// Values include blanks and XML-special characters, which the result file must write the same way
// through both paths.
const std::vector<std::string> kValues = {"", " ", "\t", "M1", "M2", "m1", "G439", "X&Y", "<b>"};
// Slot keys that differ only in zeros or an inner blank, such as 13, 013 and "1 3", test whether
// keys are matched exactly.
const std::vector<std::string> kDihos = {"11", "13", "103", "112", "1", "113", "1 3", "013", "23"};
// Day and hour are joined into a key, so day 11 with hour 3 and day 1 with hour 13 both give
// "113".
const std::vector<int> kDays = {0, 1, 1, 2, 11};
const std::vector<int> kHours = {1, 2, 3, 12, 13};

// All random choices come from one mt19937 seeded per test, so each seed rebuilds the same school
// and queries.
class Generator {
 public:
  explicit Generator(unsigned seed) : random_(seed) {}

  // Picks a uniform element, and the vector must not be empty; every list passed in here is a
  // non-empty constant.
  const std::string& pick(const std::vector<std::string>& from) { return from[index(from.size())]; }
  int pick(const std::vector<int>& from) { return from[index(from.size())]; }
  // Returns 0 to most inclusive, e.g. count(5) yields one of six sizes, so some tables come out
  // empty.
  size_t count(size_t most) { return index(most + 1); }

  School school() {
    School s;
    for (size_t i = count(5); i > 0; --i)
      s.proft.push_back({pick(kValues), pick(kValues), pick(kCodes)});
    for (size_t i = count(30); i > 0; --i) {
      // Fields follow SolucRow order; group, subject, level and course use kFewCodes so they often
      // hit ASIGT rows.
      s.soluc.push_back({pick(kCodes), pick(kDays), pick(kHours), pick(kCodes), pick(kCodes),
                         pick(kFewCodes), pick(kFewCodes), pick(kFewCodes), pick(kFewCodes)});
    }
    for (size_t i = count(12); i > 0; --i) {
      // Odd rows draw from kCodes and even rows from kFewCodes, so subject names sometimes match
      // ASIGT's few keys.
      s.asignomt.push_back({pick(i % 2 ? kCodes : kFewCodes), pick(kValues)});
    }
    for (size_t i = count(12); i > 0; --i) {
      s.diashorast.push_back({pick(kDihos), pick(kValues), pick(kValues)});
    }
    for (size_t i = count(8); i > 0; --i)
      s.aulat.push_back({pick(kCodes), pick(kValues)});
    for (size_t i = count(8); i > 0; --i)
      s.grupost.push_back({pick(kCodes), pick(kValues)});
    for (size_t i = count(25); i > 0; --i) {
      s.asigt.push_back(
          {pick(kFewCodes), pick(kFewCodes), pick(kFewCodes), pick(kFewCodes), pick(kValues)});
    }
    return s;
  }

 private:
  size_t index(size_t size) { return std::uniform_int_distribution<size_t>(0, size - 1)(random_); }
  std::mt19937 random_;
};

// Brackets make padding visible, and "-" marks no result, so [A ] and [A] compare as different.
std::string show(const std::optional<std::string>& value) {
  return value ? "[" + *value + "]" : "-";
}
std::string show(const std::optional<Slot>& slot) {
  return slot ? "[" + slot->weekday + "|" + slot->code + "]" : "-";
}

class ImportRandom : public ::testing::Test, public ImportFixture {};

TEST_F(ImportRandom, IndexedLookupsGiveWhatTheScansGive) {
  for (unsigned seed = 1; seed <= 150; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Generator generate(seed);
    School school = generate.school();
    school.writeTables(qtemp.path());
    {
      ImportTables tables(qtemp.path());
      auto scan = makeScanLookups(tables.lookupTables());
      auto indexed = makeIndexedLookups(tables.lookupTables());
      for (int query = 0; query < 40; ++query) {
        const std::string& code = generate.pick(kCodes);
        ASSERT_EQ(indexed->activity(code), scan->activity(code)) << "[" << code << "]";
        std::string key =
            std::to_string(generate.pick(kDays)) + std::to_string(generate.pick(kHours));
        // Every fourth query replaces the day-and-hour key with a raw DIASHORAST-style key.
        if (query % 4 == 0)
          key = generate.pick(kDihos);
        ASSERT_EQ(show(indexed->slot(key)), show(scan->slot(key))) << key;
        ASSERT_EQ(show(indexed->room(code)), show(scan->room(code))) << "[" << code << "]";
        ASSERT_EQ(show(indexed->group(code)), show(scan->group(code))) << "[" << code << "]";
        SubjectKey subject{generate.pick(kFewCodes), generate.pick(kFewCodes),
                           generate.pick(kFewCodes), generate.pick(kFewCodes)};
        // On even queries the key comes from an ASIGT row (count(size - 1) gives a valid index);
        // when the query is also divisible by 3, the row's own group is kept.
        if (query % 2 == 0 && !school.asigt.empty()) {
          // Keys taken from ASIGT reach the second and third stages more often.
          const Assignment& a = school.asigt[generate.count(school.asigt.size() - 1)];
          subject = {a.casig, query % 3 == 0 ? a.cgrup : subject.codgrupo, a.nivel, a.curso};
        }
        ASSERT_EQ(show(indexed->subject(subject)), show(scan->subject(subject)))
            << "[" << subject.asig << "][" << subject.codgrupo << "][" << subject.nivel << "]["
            << subject.curso << "]";
      }
    }

    docs.write("horario.xml", document);
    ImportSummary byScan = import(makeScanLookups);
    const std::string scanned = docs.read("ResultadoTempaxhorario.xml");
    // Removing the scan's result means the indexed run must write its own file for the comparison
    // to pass.
    files::removeQuietly(resultPath);
    ImportSummary byIndex = import(makeIndexedLookups);
    ASSERT_EQ(docs.read("ResultadoTempaxhorario.xml"), scanned);
    ASSERT_EQ(byIndex.activities, byScan.activities);
    ASSERT_EQ(byIndex.subjectsNotFound, byScan.subjectsNotFound);
    // Only the total of slot, room and group misses is compared between the two runs.
    ASSERT_EQ(byIndex.slotsNotFound + byIndex.roomsNotFound + byIndex.groupsNotFound,
              byScan.slotsNotFound + byScan.roomsNotFound + byScan.groupsNotFound);
  }
}

}  // namespace
}  // namespace tts::testing
