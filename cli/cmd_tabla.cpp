// transtempax tabla ARCHIVO.DBF [--json]
//
// Shows a table as the table service reads it: a line with the file name and
// its counts, one line per field (name, type letter, width, decimals), a blank
// line, the field names and then one line per visible row, values trimmed and
// separated by " | " (no blanks at the end of a line). With --json, one
// object with the same (docs/cli.md). The table is opened shared, so looking
// at a table does not keep the timetable generator out.
#include <algorithm>

#include "cli/arguments.h"
#include "cli/command_list.h"
#include "cli/commands.h"
#include "cli/json_out.h"
#include "dbase/table.h"
#include "system/files.h"
#include "system/text.h"

namespace tts::cli {

namespace {

const char* const kSeparator = " | ";

std::string rightAligned(const std::string& text, size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string leftAligned(const std::string& text, size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// The table as one JSON object: its file, its fields and its visible rows
// (each an array of trimmed texts in the fields' order).
std::string jsonTable(dbase::Table& table) {
  json::Value fields = json::Value::array();
  for (const dbase::FieldInfo& f : table.fields()) {
    json::Value field = json::Value::object();
    field["nombre"] = json::text(f.name);
    field["tipo"] = json::text(std::string(1, f.type));
    field["ancho"] = f.width;
    field["decimales"] = f.decimals;
    fields.push_back(field);
  }
  json::Value rows = json::Value::array();
  const int count = static_cast<int>(table.fields().size());
  for (table.first(); !table.eof(); table.next()) {
    json::Value row = json::Value::array();
    for (int i = 0; i < count; ++i)
      row.push_back(json::text(trim(table.asString(i))));
    rows.push_back(row);
  }
  json::Value out = json::Value::object();
  out["orden"] = "tabla";
  out["tabla"] = json::path(table.path());
  out["registros"] = table.recordCount();
  out["campos"] = fields;
  out["filas"] = rows;
  return json::line(out);
}

}  // namespace

int runTabla(const Args& args, std::ostream& out) {
  const ParsedArguments parsed = parseArguments(args, syntaxOf("tabla"));
  const std::string& file = parsed.positional();
  dbase::Table table(files::folderPart(file), files::namePart(file), dbase::Access::Shared);
  table.open();
  if (parsed.has("--json")) {
    out << jsonTable(table);
    table.close();
    return kExitOk;
  }
  const std::vector<dbase::FieldInfo>& fields = table.fields();

  size_t nameWidth = 0;
  for (const dbase::FieldInfo& f : fields)
    nameWidth = std::max(nameWidth, f.name.size());
  out << files::pathForMessage(files::namePart(table.path())) << ": " << fields.size()
      << (fields.size() == 1 ? " campo, " : " campos, ") << table.recordCount()
      << (table.recordCount() == 1 ? " fila\n" : " filas\n");
  for (const dbase::FieldInfo& f : fields) {
    out << leftAligned(f.name, nameWidth) << "  " << f.type << " "
        << rightAligned(std::to_string(f.width), 5) << " "
        << rightAligned(std::to_string(f.decimals), 2) << "\n";
  }
  out << "\n";

  std::string line;
  for (size_t i = 0; i < fields.size(); ++i)
    line += (i ? kSeparator : "") + fields[i].name;
  out << line << "\n";
  const int count = static_cast<int>(fields.size());
  for (table.first(); !table.eof(); table.next()) {
    line.clear();
    for (int i = 0; i < count; ++i) {
      if (i)
        line += kSeparator;
      line += trim(table.asString(i));
    }
    // Empty values at the end leave no blanks behind.
    line.erase(line.find_last_not_of(' ') + 1);
    out << line << "\n";
  }
  table.close();
  return kExitOk;
}

}  // namespace tts::cli
