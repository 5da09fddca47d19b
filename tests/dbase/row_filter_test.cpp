// Whether a record is visible, from its bytes alone: the deleted flag, the
// filter's exact comparison, and the number an added row keeps.
#include <vector>

#include "dbase/layout.h"
#include "dbase/row_filter.h"
#include "tests/support/testing.h"

namespace tts::dbase {
namespace {

// PROF C 10 and HORAS N 20.4, as our writer lays them out.
const Layout kLayout =
    layoutFor({{"PROF", FieldType::String, 10}, {"HORAS", FieldType::Float, 0}}, "SOLUC.DBF");

// A record: the flag byte, PROF left-aligned, HORAS right-aligned.
std::vector<uint8_t> recordOf(char flag, const std::string& prof, const std::string& horas) {
  std::vector<uint8_t> r(kLayout.recordLength, ' ');
  r[0] = static_cast<uint8_t>(flag);
  const Field& p = kLayout.fields[0];
  const Field& h = kLayout.fields[1];
  std::copy(prof.begin(), prof.end(), r.begin() + p.offset);
  std::copy(horas.begin(), horas.end(),
            r.begin() + h.offset + static_cast<size_t>(h.info.width) - horas.size());
  return r;
}

TEST(DbaseRowFilter, DeletedRecordsNeverPassAndLiveOnesPassWithoutAFilter) {
  EXPECT_TRUE(rowPasses(recordOf(' ', "ANA", "1.0000").data(), {}, CodePage::Ansi1252));
  EXPECT_FALSE(rowPasses(recordOf('*', "ANA", "1.0000").data(), {}, CodePage::Ansi1252));
  EXPECT_FALSE(rowPasses(recordOf('*', "ANA", "1.0000").data(), {&kLayout.fields[0], "ANA"},
                         CodePage::Ansi1252));
}

TEST(DbaseRowFilter, TheFieldMustReadExactlyAsTheValue) {
  struct Case {
    const char* prof;
    const char* value;
    bool passes;
  };
  const Case cases[] = {
      {"ANA", "ANA", true},
      {"ANA", "ana", false},
      {"ANA", "AN", false},
      {"ANA", "ANA ", false},
      {"O'NEIL", "O'NEIL", true},
      {"", "", true},
      {"PE\xD1"
       "A",
       "PE\xD1"
       "A",
       true},  // Ñ in the table's code page
      {" ANA", "ANA", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rowPasses(recordOf(' ', c.prof, "0.0000").data(), {&kLayout.fields[0], c.value},
                        CodePage::Ansi1252),
              c.passes)
        << c.prof << " / " << c.value;
  }
}

TEST(DbaseRowFilter, ANumberOfAnAddedRowIsComparedAsItWasSet) {
  const std::vector<uint8_t> r = recordOf(' ', "ANA", "1.2346");
  const RowFilter onHoras{&kLayout.fields[1], "1.23456"};
  EXPECT_FALSE(rowPasses(r.data(), onHoras, CodePage::Ansi1252));
  EXPECT_TRUE(rowPasses(r.data(), onHoras, CodePage::Ansi1252, 1.23456));
  EXPECT_FALSE(rowPasses(r.data(), {&kLayout.fields[1], "1.2346"}, CodePage::Ansi1252, 1.23456));
  EXPECT_TRUE(rowPasses(r.data(), {&kLayout.fields[1], "1.2346"}, CodePage::Ansi1252));
}

}  // namespace
}  // namespace tts::dbase
