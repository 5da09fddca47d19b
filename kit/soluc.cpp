/*
 * Writes the generator's solution table. writeSoluc creates SOLUC.DBF from the static field list
 * and then hands the rows to appendSoluc, which opens the table exclusively and appends one posted
 * record per row.
 */
#include "kit/soluc.h"

#include "dbase/table.h"
#include "system/files.h"

namespace tts::kit {

const std::vector<dbase::FieldDef>& solucFields() {
  using dbase::FieldType;
  // Built on first use and returned by reference, so every caller shares one list for the
  // program's life.
  static const std::vector<dbase::FieldDef> fields = {
      {"PROF", FieldType::String, 10}, {"DIA", FieldType::Integer, 0},
      {"HORA", FieldType::Integer, 0}, {"TAREA", FieldType::String, 10},
      {"AULA", FieldType::String, 10}, {"CODGRUPO", FieldType::String, 10},
      {"ASIG", FieldType::String, 10}, {"NIVEL", FieldType::String, 5},
      {"CURSO", FieldType::String, 3}};
  return fields;
}

void writeSoluc(const std::string& folder, const std::vector<SolucRow>& rows) {
  dbase::createTable(files::join(folder, "SOLUC.DBF"), solucFields());
  appendSoluc(folder, rows);
}

void appendSoluc(const std::string& folder, const std::vector<SolucRow>& rows) {
  dbase::Table table(folder, "SOLUC", dbase::Access::Exclusive);
  table.open();
  // Field positions are looked up once by name before the loop, and each row then sets all nine
  // fields by index.
  const int prof = table.fieldIndex("PROF"), dia = table.fieldIndex("DIA"),
            hora = table.fieldIndex("HORA"), tarea = table.fieldIndex("TAREA"),
            aula = table.fieldIndex("AULA"), codgrupo = table.fieldIndex("CODGRUPO"),
            asig = table.fieldIndex("ASIG"), nivel = table.fieldIndex("NIVEL"),
            curso = table.fieldIndex("CURSO");
  // An empty vector still opens and closes the table, adding nothing.
  for (const SolucRow& row : rows) {
    table.append();
    table.setString(prof, row.prof);
    table.setInteger(dia, row.dia);
    table.setInteger(hora, row.hora);
    table.setString(tarea, row.tarea);
    table.setString(aula, row.aula);
    table.setString(codgrupo, row.codgrupo);
    table.setString(asig, row.asig);
    table.setString(nivel, row.nivel);
    table.setString(curso, row.curso);
    table.post();
  }
  table.close();
}

}  // namespace tts::kit
