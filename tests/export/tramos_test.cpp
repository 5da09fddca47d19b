// ExportarTramos on real tables: the two passes over TRAMOS, the derived start
// times, the start-time dialog, and the records that end the export.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/export/export_fixture.h"

namespace tts::testing {
namespace {

using Strings = std::vector<std::string>;

// The system's message for an empty text converted to an integer. Missing minutes, a missing hour
// after the day letter and a start Monday cannot give all end with it.
const char* const kEmptyNumber = "'' no es un valor entero v\xE1lido";

// The conversion error of a TRAMOS value: the system's text, then where.
std::string inTramos(const std::string& conversion, int record, const std::string& meaning) {
  // Builds the expected conversion error. `record` counts from 1 in list order, and `meaning`
  // names the value that was being converted.
  return conversion + " (lista TRAMOS, registro " + std::to_string(record) + ": " + meaning + ")";
}

// The meaning of a start that Monday's hours do not give.
std::string noStart(int hour, int monday) {
  // The meaning for a start that cannot be derived. `monday` is the Monday hour whose start and
  // minutes were needed. For a Monday record it is the hour before; for another day it is the same
  // hour.
  return "inicio de la hora " + std::to_string(hour) +
         ", que falta porque el lunes no tiene la hora " + std::to_string(monday) +
         " con sus minutos";
}

// Wraps the records in a document whose only list is TRAMOS.
std::string tramos(const std::vector<std::string>& records) {
  return interchange({list("TRAMOS", records)});
}

// Ten Monday hours of 60 minutes from L1 to L10.
std::vector<std::string> tenMondayHours() {
  // With a start of 08:00, hour n begins at 08:00 plus (n - 1) times 60 minutes. So hour 10 begins
  // at 17:00.
  std::vector<std::string> records;
  for (int hour = 1; hour <= 10; ++hour)
    records.push_back(tramo("L" + std::to_string(hour), "60"));
  return records;
}

using Tramos = ExportTest;

// Traced from the default start of 08:00. L1 runs 08:00 to 08:55. L2 starts at L1's start plus 55,
// so 08:55, and ends at 09:50. L3 runs 09:50 to 10:20. M2 takes Monday hour 2's start, 08:55, and
// adds its own 50 minutes to end at 09:45. V3 takes Monday hour 3's start, 09:50, and ends at
// 10:35.
TEST_F(Tramos, WorkedExampleGivesEveryColumn) {
  exportDocument(
      tramos({tramo("L1", "55", "T-L1"), tramo("L2", "55", "T-L2"), tramo("L3", "30", "T-L3"),
              tramo("M2", "50", "T-M2"), tramo("V3", "45", "T-V3")}));
  const TableContents t = table("DIASHORAST");
  // Each TRAMOS record gives one row, in list order.
  ASSERT_EQ(t.rows.size(), 5u);
  // DIHO, CODDIHO, DIA, TEXTODIA, HORA, TEXTOHOR, HORADESDE, HORAHASTA,
  // MINUTOS, MARCO, MARCOXML; the document's INICIO and FIN never reach it.
  EXPECT_EQ(t.rows[0], (Strings{"11", "T-L1", "1", "", "1", "1-08:00-08:55", "08:00", "08:55", "55",
                                "0", ""}));
  EXPECT_EQ(t.rows[1], (Strings{"12", "T-L2", "1", "", "2", "2-08:55-09:50", "08:55", "09:50", "55",
                                "0", ""}));
  EXPECT_EQ(t.rows[2], (Strings{"13", "T-L3", "1", "", "3", "3-09:50-10:20", "09:50", "10:20", "30",
                                "0", ""}));
  // DIHO is the day digit followed by the hour as written. Here M gives 2, so M2 becomes "22",
  // just as V3 becomes "53".
  EXPECT_EQ(t.rows[3], (Strings{"22", "T-M2", "2", "", "2", "2-08:55-09:45", "08:55", "09:45", "50",
                                "0", ""}));
  EXPECT_EQ(t.rows[4], (Strings{"53", "T-V3", "5", "", "3", "3-09:50-10:35", "09:50", "10:35", "45",
                                "0", ""}));
}

// One row checked after an export with the given start answer and records. The title also names
// the test.
struct RowCase {
  const char* title;
  // The text the start-time dialog returns.
  std::string start;
  std::vector<std::string> records;
  size_t row;       // the row checked
  Strings columns;  // DIHO, DIA, HORA, TEXTOHOR, HORADESDE, HORAHASTA, CODDIHO
};

// Runs the Columns test once for each RowCase listed in the INSTANTIATE_TEST_SUITE_P below.
class TramosRow : public ExportTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(TramosRow, Columns) {
  const RowCase& c = GetParam();
  exportDocument(tramos(c.records), c.start);
  const TableContents t = table("DIASHORAST");
  // Asserting first keeps the cell reads below within the table's rows.
  ASSERT_GT(t.rows.size(), c.row);
  // The cells are gathered in the order the `columns` field lists them, so a mismatch shows them
  // side by side.
  EXPECT_EQ((Strings{t.cell(c.row, "DIHO"), t.cell(c.row, "DIA"), t.cell(c.row, "HORA"),
                     t.cell(c.row, "TEXTOHOR"), t.cell(c.row, "HORADESDE"),
                     t.cell(c.row, "HORAHASTA"), t.cell(c.row, "CODDIHO")}),
            c.columns);
}

// J10 comes after L1 to L10, so it is row 10. It takes Monday hour 10's start, 17:00, and ends at
// 17:40 with its 40 minutes.
std::vector<std::string> withJ10() {
  std::vector<std::string> records = tenMondayHours();
  records.push_back(tramo("J10", "40", "J10"));
  return records;
}

// Worked traces. A start of 23:30 plus 45 minutes gives 24:15, with no wrap past 24. "L01" keeps
// "01" as its HORA but still counts as hour 1, giving DIHO "101". A lower-case "l" keeps its
// letter in DIHO and DIA, and it does not take part in Monday's derivation. So hour 2 still starts
// at 08:00 plus L1's 55. With two L1 records, the later one's 45 minutes give hour 2's start of
// 08:45. Only the first three characters of the code count.
INSTANTIATE_TEST_SUITE_P(
    Cases, TramosRow,
    ::testing::Values(RowCase{"HoursDoNotWrapAt24",
                              "23:30",
                              {tramo("L1", "45"), tramo("L2", "45")},
                              1,
                              {"12", "1", "2", "2-24:15-25:00", "24:15", "25:00", ""}},
                      // The edit's text without its optional digit: kept, blank included, for
                      // hour 1; later hours are derived with two digits.
                      RowCase{"StartWithALeadingBlank",
                              " 8:00",
                              {tramo("L1", "55"), tramo("L2", "55")},
                              0,
                              {"11", "1", "1", "1- 8:00-08:55", " 8:00", "08:55", ""}},
                      RowCase{"DerivedAfterALeadingBlank",
                              " 8:00",
                              {tramo("L1", "55"), tramo("L2", "55")},
                              1,
                              {"12", "1", "2", "2-08:55-09:50", "08:55", "09:50", ""}},
                      RowCase{"LeadingZeroHourStaysAsWritten",
                              "08:00",
                              {tramo("L01", "55", "S01")},
                              0,
                              {"101", "1", "01", "01-08:00-08:55", "08:00", "08:55", "S01"}},
                      RowCase{"TwoDigitHours",
                              "08:00",
                              withJ10(),
                              10,
                              {"410", "4", "10", "10-17:00-17:40", "17:00", "17:40", "J10"}},
                      // A lower-case l is no Monday: its 100 minutes do not move hour 2.
                      RowCase{"LowerCaseL",
                              "08:00",
                              {tramo("L1", "55"), tramo("l1", "100"), tramo("L2", "50")},
                              1,
                              {"l1", "l", "1", "1-08:00-09:40", "08:00", "09:40", ""}},
                      RowCase{"LowerCaseLDoesNotCountForTheDerivation",
                              "08:00",
                              {tramo("L1", "55"), tramo("l1", "100"), tramo("L2", "50")},
                              2,
                              {"12", "1", "2", "2-08:55-09:45", "08:55", "09:45", ""}},
                      // Two Monday records of one hour: the later one's minutes derive hour 2,
                      // and each keeps its own row and end.
                      RowCase{"LaterMondayRecordOfAnHourCounts",
                              "08:00",
                              {tramo("L1", "55"), tramo("L1", "45"), tramo("L2", "30")},
                              2,
                              {"12", "1", "2", "2-08:45-09:15", "08:45", "09:15", ""}},
                      RowCase{"EarlierMondayRecordKeepsItsRow",
                              "08:00",
                              {tramo("L1", "55"), tramo("L1", "45"), tramo("L2", "30")},
                              0,
                              {"11", "1", "1", "1-08:00-08:55", "08:00", "08:55", ""}},
                      // NOMBRE and DIA both set the slot code: the later value wins.
                      RowCase{"DiaAfterNombreWins",
                              "08:00",
                              {rawRecord({salida("CODIGO_SCOLVIA", "C1"), salida("NOMBRE", "L1"),
                                          salida("MINUTOS", "55"), salida("DIA", "M1")})},
                              0,
                              {"21", "2", "1", "1-08:00-08:55", "08:00", "08:55", "C1"}},
                      RowCase{"NombreAfterDiaWins",
                              "08:00",
                              {rawRecord({salida("CODIGO_SCOLVIA", "C2"), salida("DIA", "X1"),
                                          salida("MINUTOS", "40"), salida("NOMBRE", "J1")})},
                              0,
                              {"41", "4", "1", "1-08:00-08:40", "08:00", "08:40", "C2"}},
                      // Values without a name and with other names are passed over; no
                      // CODIGO_SCOLVIA leaves CODDIHO empty.
                      RowCase{"UnnamedAndUnknownValuesIgnored",
                              "08:00",
                              {rawRecord({salida("OTRO", "X"), salida("NOMBRE", "L1"),
                                          salida("MINUTOS", "55"), salida("M3"),
                                          salida("nombre", "V2"), salida(" DIA", "V2")})},
                              0,
                              {"11", "1", "1", "1-08:00-08:55", "08:00", "08:55", ""}},
                      RowCase{"CodeCharactersAfterTheThirdIgnored",
                              "08:00",
                              {tramo("L01 extra", "55")},
                              0,
                              {"101", "1", "01", "01-08:00-08:55", "08:00", "08:55", ""}}),
    [](const ::testing::TestParamInfo<RowCase>& p) { return std::string(p.param.title); });

// Each answer outside the valid range is rejected and the dialog is asked again. Here 24:00 and
// 12:60 are refused and 09:05 is taken.
TEST_F(Tramos, TheDialogIsAskedAgainWhileTheTimeIsOutOfRange) {
  auto doc = load(tramos({tramo("L1", "55")}));
  Strings answers = {"24:00", "12:60", "09:05"};
  size_t asked = 0;
  // `answers.at` throws if the export asks a fourth time. An export that asked too often would
  // therefore end the test rather than read past the list.
  runExport(exportListsOf(*doc), qtemp.path(), [&] { return answers.at(asked++); });
  EXPECT_EQ(asked, 3u);
  EXPECT_EQ(table("DIASHORAST").cell(0, "TEXTOHOR"), "1-09:05-10:00");
}

// The start time is asked for and checked even when TRAMOS has no records to use it.
TEST_F(Tramos, AnEmptyListStillAsksAndChecksTheTime) {
  auto doc = load(interchange({list("TRAMOS", {})}));
  size_t asked = 0;
  runExport(exportListsOf(*doc), qtemp.path(), [&] {
    ++asked;
    return std::string("07:30");
  });
  EXPECT_EQ(asked, 1u);
  EXPECT_TRUE(table("DIASHORAST").rows.empty());
  // The message quotes the first two characters, "7:", as the hour that failed. So an answer whose
  // hour has one digit fails unless a blank comes first, as in " 8:00".
  EXPECT_THROW_MSG(
      runExport(exportListsOf(*doc), qtemp.path(), [] { return std::string("7:30 "); }),
      "'7:' no es un valor entero v\xE1lido");
}

TEST_F(Tramos, MinutosIsStoredTrimmedAndOtherwiseAsWritten) {
  // The first value is trimmed of surrounding whitespace but keeps its sign. "$37" is stored as
  // written and converted without error.
  exportDocument(tramos({tramo("L1", "  +55\t"), tramo("M1", "$37")}));
  const TableContents t = table("DIASHORAST");
  EXPECT_EQ(t.column("MINUTOS"), (Strings{"+55", "$37"}));
  // Both rows end at 08:55. So the conversion yields 55 minutes from "+55" and also from "$37".
  EXPECT_EQ(t.column("HORAHASTA"), (Strings{"08:55", "08:55"}));
}

// A TRAMOS list that ends the export: the message, and a working folder left
// exactly as an earlier export wrote it.
struct FailureCase {
  // Names the generated test.
  const char* title;
  std::string start;
  std::vector<std::string> records;
  // The exact text of the error that ends the export.
  std::string message;
};

// Runs the failure test once for each FailureCase listed in the INSTANTIATE_TEST_SUITE_P below.
class TramosFailure : public ExportTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(TramosFailure, EndsTheExportAndLeavesTheFolderUnchanged) {
  // A good export first, so the folder holds an earlier export's output for the snapshot to
  // compare.
  exportDocument(tramos({tramo("L1", "55"), tramo("L2", "55")}));
  // A file the export does not write. The snapshot checks that it also survives the failed export
  // untouched.
  qtemp.write("SOLUC.DBF", "soluci\xF3n del generador");
  const auto before = snapshot(qtemp.path());
  const FailureCase& c = GetParam();
  EXPECT_THROW_MSG(exportDocument(tramos(c.records), c.start), c.message);
  // The whole folder, not just DIASHORAST, must match the snapshot taken before the failing
  // export.
  EXPECT_EQ(snapshot(qtemp.path()), before);
}

// Monday has hours 1 to 6 only, so the V7 record at position 7 has no Monday hour 7 to take its
// start from.
std::vector<std::string> mondayOneToSixAndFriday7() {
  std::vector<std::string> records;
  for (int hour = 1; hour <= 6; ++hour)
    records.push_back(tramo("L" + std::to_string(hour), "55"));
  records.push_back(tramo("V7", "55"));
  return records;
}

// Record numbers count from 1. L4 fails at record 3 because Monday lacks hour 3. "MA" fails on
// "A", the characters after the day letter. A DIA of "L" leaves an empty hour. In the L21 case, M3
// at record 3 would also lack a start, yet the message names the range error of record 4. So hours
// are range-checked from 1 to 20 before any start is derived.
INSTANTIATE_TEST_SUITE_P(
    Cases, TramosFailure,
    ::testing::Values(
        FailureCase{"GapInTheMondayHours",
                    "08:00",
                    {tramo("L1", "55"), tramo("L2", "55"), tramo("L4", "55")},
                    inTramos(kEmptyNumber, 3, noStart(4, 3))},
        FailureCase{"MondayHourTwoWithoutHourOne",
                    "08:00",
                    {tramo("L2", "55")},
                    inTramos(kEmptyNumber, 1, noStart(2, 1))},
        FailureCase{"HourWithoutAStartTime", "08:00", mondayOneToSixAndFriday7(),
                    inTramos(kEmptyNumber, 7, noStart(7, 7))},
        FailureCase{
            "MissingMinutos",
            "08:00",
            {tramo("L1", "55"), rawRecord({salida("CODIGO_SCOLVIA", "C"), salida("NOMBRE", "M1"),
                                           salida("DURACION", "55")})},
            inTramos(kEmptyNumber, 2, "minutos")},
        FailureCase{"BadStartTimeEntry",
                    "ab:00",
                    {tramo("L1", "55")},
                    "'ab' no es un valor entero v\xE1lido"},
        FailureCase{"MinutesWithAUnit",
                    "08:00",
                    {tramo("L1", "55"), tramo("M1", "55min")},
                    inTramos("'55min' no es un valor entero v\xE1lido", 2, "minutos")},
        FailureCase{"MondayMinutesWithADecimalPoint",
                    "08:00",
                    {tramo("L1", "5.5"), tramo("L2", "55")},
                    inTramos("'5.5' no es un valor entero v\xE1lido", 1, "minutos")},
        FailureCase{"HourCharactersNotANumber",
                    "08:00",
                    {tramo("L1", "55"), tramo("MA", "55")},
                    inTramos("'A' no es un valor entero v\xE1lido", 2,
                             "hora del c\xF3"
                             "digo 'MA'")},
        FailureCase{"DiaWithOnlyTheDayLetter",
                    "08:00",
                    {rawRecord({salida("CODIGO_SCOLVIA", "C"), salida("NOMBRE", "L1"),
                                salida("MINUTOS", "55"), salida("DIA", "L")})},
                    inTramos(kEmptyNumber, 1,
                             "hora del c\xF3"
                             "digo 'L'")},
        FailureCase{"HourAbove20InTheFirstPass",
                    "08:00",
                    {tramo("L1", "55"), tramo("L2", "55"), tramo("M3", "55"), tramo("L21", "55")},
                    "La lista TRAMOS, registro 4: el n\xFAmero de hora 21 est\xE1 fuera del "
                    "intervalo de 1 a 20"},
        FailureCase{"HourZeroInTheSecondPass",
                    "08:00",
                    {tramo("L1", "55"), tramo("L0", "55")},
                    "La lista TRAMOS, registro 2: el n\xFAmero de hora 0 est\xE1 fuera del "
                    "intervalo de 1 a 20"},
        FailureCase{"NegativeHour",
                    "08:00",
                    {tramo("L1", "55"), tramo("M-1", "55")},
                    "La lista TRAMOS, registro 2: el n\xFAmero de hora -1 est\xE1 fuera del "
                    "intervalo de 1 a 20"}),
    [](const ::testing::TestParamInfo<FailureCase>& p) { return std::string(p.param.title); });

}  // namespace
}  // namespace tts::testing
