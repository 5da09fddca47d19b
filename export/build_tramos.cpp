// ExportarTramos: the time-slot table DIASHORAST, with the start-time dialog.
//
// The list is read twice: the first pass collects the length of every Monday
// hour, from which, with the start of the first class, every hour number gets
// its start time (for all days alike); the second pass writes one row per
// record, its values found by their `dato` names.
#include <array>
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

// The Monday hours of the first pass: the minutes of each hour number and the
// record that gave them.
struct MondayHours {
  HourTable durations;
  std::array<const Record*, kMaxHours> from{};
};

// What the hour characters of a record's slot code stand for.
std::string hourMeaning(const std::string& code) {
  return "hora del código " + quoted(code);
}

// What the start of hour `hour` stands for when the Monday hour it is
// computed from, `monday` (the hour itself, or the one below), is not present.
std::string missingStartMeaning(int hour, int monday) {
  return "inicio de la hora " + std::to_string(hour) +
         ", que falta porque el lunes no tiene la hora " + std::to_string(monday) +
         " con sus minutos";
}

// First pass: the minutes of the last Monday record of each hour number.
// Every record's hour characters must be a number; hours of 0 and below are
// no Monday hour.
MondayHours mondayHours(const std::vector<Record>& records) {
  MondayHours monday;
  for (const Record& record : records) {
    const std::string code = record.value(1);
    const std::string minutes = record.value(2);
    const int32_t hour = integerIn(record, hourCharacters(code), hourMeaning(code));
    if (hour > kMaxHours)
      throw hourOutOfRange(record, hour);
    if (hour > 0 && !code.empty() && code.front() == 'L') {
      monday.durations[static_cast<size_t>(hour - 1)] = minutes;
      monday.from[static_cast<size_t>(hour - 1)] = &record;
    }
  }
  return monday;
}

// The start of every present hour; a duration that is no whole number names
// the Monday record that gave it, a missing one the record of the hour above.
HourTable startTimes(const std::string& startText, const MondayHours& monday) {
  return deriveStartTimes(startText, monday.durations, [&](std::string_view text, int below) {
    const Record* given = monday.from[static_cast<size_t>(below - 1)];
    if (!text.empty())
      return integerIn(*given, text, "minutos");
    const Record& above = *monday.from[static_cast<size_t>(below)];
    return integerIn(above, text, missingStartMeaning(below + 1, below));
  });
}

}  // namespace

size_t exportarTramos(const Lists& lists, const std::string& folder, const StartTimeDialog& dialog,
                      Notices& notices) {
  createExportTable(folder, diashorast::kTable, diashorast::kFields);
  const std::string startText = askStartTime(dialog);
  const std::vector<Record> records = lists.recordsOf("TRAMOS");
  const HourTable starts = startTimes(startText, mondayHours(records));

  dbase::Table table(folder, tableFile(diashorast::kTable), dbase::Access::Shared);
  table.open();
  size_t rows = 0;
  for (const Record& record : records) {
    const SlotValues slot = slotValuesOf(record);
    const std::string hourText = hourCharacters(slot.code);
    const int32_t hour = integerIn(record, hourText, hourMeaning(slot.code));
    if (hour < 1 || hour > kMaxHours)
      throw hourOutOfRange(record, hour);
    // Both times are settled before the row is appended: a record whose times
    // cannot be computed leaves no row.
    const std::string& start = starts[static_cast<size_t>(hour - 1)];
    if (start.empty())
      throw valueError(record, conversionErrorMessage(start), missingStartMeaning(hour, hour));
    const std::string end =
        timeText(minuteCount(start) + integerIn(record, slot.minutes, "minutos"));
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
