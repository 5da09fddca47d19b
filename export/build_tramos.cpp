// ExportarTramos: the time-slot table DIASHORAST, with the start-time dialog.
//
// The list is read twice: the first pass collects the length of every Monday
// hour, from which, with the start of the first class, every hour number gets
// its start time (for all days alike); the second pass writes one row per
// record, its values found by their `dato` names.
#include <optional>
#include <vector>

#include "dbase/table.h"
#include "export/builders.h"
#include "export/noted_row.h"
#include "export/start_time.h"
#include "export/tables.h"
#include "export/time_text.h"
#include "interchange/records.h"
#include "system/error.h"
#include "system/files.h"
#include "system/text.h"

namespace tts::exporting {

namespace {

// The values of one record that the second pass uses, by name.
struct SlotValues {
  std::string code;
  std::string scolviaCode;
  std::string minutes;
  // Where each was found in the record, for the notices.
  std::optional<size_t> codeAt, scolviaCodeAt, minutesAt;
};

// A later value overwrites an earlier one of the same meaning; of "NOMBRE" and
// "DIA", the one further down wins. "INICIO" and "FIN" carry the document's own
// times, which the computed ones replace. A value without a name, like one
// with any other name, is passed over.
SlotValues slotValuesOf(const Record& record) {
  SlotValues slot;
  for (size_t position = 0; position < record.count(); ++position) {
    const std::optional<std::string> name = record.name(position);
    if (!name)
      continue;
    if (*name == "CODIGO_SCOLVIA") {
      slot.scolviaCode = record.value(position);
      slot.scolviaCodeAt = position;
    } else if (*name == "NOMBRE" || *name == "DIA") {
      slot.code = record.value(position);
      slot.codeAt = position;
    } else if (*name == "MINUTOS") {
      slot.minutes = record.value(position);
      slot.minutesAt = position;
    }
  }
  return slot;
}

Error hourOutOfRange(const Record& record, int32_t hour) {
  return Error("La lista " + record.list() + ", registro " + std::to_string(record.number()) +
               ": el número de hora " + std::to_string(hour) + " está fuera del intervalo de 1 a " +
               std::to_string(kMaxHours));
}

// First pass: the minutes of the last Monday record of each hour number.
// Every record's hour characters must be a number; hours of 0 and below are
// no Monday hour.
HourTable mondayDurations(const std::vector<Record>& records) {
  HourTable durations;
  for (const Record& record : records) {
    const std::string code = record.value(1);
    const std::string minutes = record.value(2);
    const int32_t hour = toInteger(hourCharacters(code));
    if (hour > kMaxHours)
      throw hourOutOfRange(record, hour);
    if (hour > 0 && !code.empty() && code.front() == 'L')
      durations[static_cast<size_t>(hour - 1)] = minutes;
  }
  return durations;
}

}  // namespace

size_t exportarTramos(const Lists& lists, const std::string& folder, const StartTimeDialog& dialog,
                      Notices& notices) {
  createExportTable(folder, diashorast::kTable, diashorast::kFields);
  const std::string startText = askStartTime(dialog);
  const std::vector<Record> records = lists.recordsOf("TRAMOS");
  const HourTable starts = deriveStartTimes(startText, mondayDurations(records));

  dbase::Table table(folder, tableFile(diashorast::kTable), dbase::Access::Shared);
  table.open();
  size_t rows = 0;
  for (const Record& record : records) {
    const SlotValues slot = slotValuesOf(record);
    const std::string hourText = hourCharacters(slot.code);
    const int32_t hour = toInteger(hourText);
    if (hour < 1 || hour > kMaxHours)
      throw hourOutOfRange(record, hour);
    // Both times are settled before the row is appended: a record whose times
    // cannot be computed leaves no row.
    const std::string& start = starts[static_cast<size_t>(hour - 1)];
    const std::string end = timeText(minuteCount(start) + toInteger(slot.minutes));
    const std::string day = dayDigit(slot.code);
    table.append();
    NotedRow row(table, diashorast::kTable, record, notices);
    row.text(diashorast::DIHO, day + hourText);
    row.text(diashorast::DIA, day);
    row.text(diashorast::HORA, hourText);
    row.text(diashorast::CODDIHO, slot.scolviaCode, slot.scolviaCodeAt);
    row.text(diashorast::TEXTOHOR, hourText + "-" + start + "-" + end);
    row.text(diashorast::HORADESDE, start);
    row.text(diashorast::HORAHASTA, end);
    row.text(diashorast::MINUTOS, slot.minutes, slot.minutesAt);
    table.setString(diashorast::MARCO.index, "0");
    table.post();
    ++rows;
  }
  table.close();
  return rows;
}

}  // namespace tts::exporting
