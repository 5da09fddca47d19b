/*
 * Builds one small school in memory and puts it on disk in the forms the end-to-end scenarios
 * read. prepareSchool writes the interchange documents and clears earlier scenario output.
 * prepareTimetable reloads kSchool and exports the timetable tables from it, so it must run after
 * prepareSchool. addClassesLeftOut appends to the SOLUC that prepareTimetable writes, so it comes
 * last.
 */
#include "tests/app/host/school.h"

#include <windows.h>

#include <utility>
#include <vector>

#include "export/export_run.h"
#include "kit/school.h"
#include "system/files.h"
#include "xml/xml.h"

namespace tts::e2e {

namespace {

// Teacher Ana Pérez (APZ) teaches MAT to group 1A in room A1; Monday has
// two hours of 55 minutes, Tuesday one. The generator placed the one class on
// Monday's second hour.
kit::School school() {
  kit::School s;
  s.entradas = {{"CENTRO", "IES Sur"}};
  // Wraps texts as fields with empty names, keeping their order.
  auto values = [](std::vector<std::string> texts) {
    kit::Record record;
    for (std::string& text : texts)
      record.push_back({"", std::move(text)});
    return record;
  };
  auto tramo = [](const char* code, const char* name) {
    return kit::Record{{"CODIGO_SCOLVIA", code}, {"NOMBRE", name}, {"MINUTOS", "55"}};
  };
  s.lists = {
      {"MATERIAS", {values({"MAT01", "MAT", "MATEM", "Matem\xE1ticas"})}},
      {"PROFESORES", {values({"E001", "2020-09-01", "Ana P\xE9rez", "APZ"})}},
      {"AULAS", {values({"D01", "A1", "Aula 1", "P"})}},
      {"GRUPOS", {values({"U1A", "1A", "M", "ESO", "1", "A"})}},
      {"ASIGNATURAS", {values({"MAT", "1A", "A1", "M", "ESO", "1", "A", "240", "MAT01"})}},
      {"TRAMOS", {tramo("T1", "L1"), tramo("T2", "L2"), tramo("T3", "M1")}},
  };
  s.soluc = {{"APZ", 1, 2, "MAT", "A1", "1A", "MAT", "ESO", "1"}};
  return s;
}

// Its elements are opened but never closed, so the document is not well-formed.
constexpr char kBrokenDocument[] = "<?xml version=\"1.0\"?>\n<SERVICIO><SALIDAS>\n";

void write(const std::string& path, const std::string& text) {
  files::writeAll(path, std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace

void prepareSchool() {
  // CreateDirectoryA makes only the last path level, so C:\QTEMP must exist before scolvia; the
  // results are ignored so that directories left by earlier runs don't stop the setup.
  CreateDirectoryA(kQtemp, nullptr);
  CreateDirectoryA("C:\\QTEMP\\scolvia", nullptr);
  for (const char* table :
       {"ASIGNOMT", "PROFT", "AULAT", "GRUPOST", "ASIGT", "DIASHORAST", "SOLUC"}) {
    files::removeQuietly(files::join(kQtemp, std::string(table) + ".DBF"));
  }
  files::removeQuietly(kResult);
  files::removeQuietly(kImportReport);
  school().writeDocument(kSchool);
  write(kBroken, kBrokenDocument);
  // Taken from a fresh school() so the fixture written to kSchool keeps its teacher.
  kit::School withoutTeachers = school();
  for (auto& [seq, records] : withoutTeachers.lists) {
    if (seq == "PROFESORES")
      records.clear();
  }
  withoutTeachers.writeDocument(kNoTeachers);
}

void prepareTimetable() {
  auto doc = xml::createDocument();
  doc->load(kSchool);
  // The callback gives the export a fixed start time, 08:00.
  runExport(exportListsOf(*doc), kQtemp, [] { return std::string("08:00"); });
  kit::writeSoluc(kQtemp, school().soluc);
}

void addClassesLeftOut() {
  kit::appendSoluc(kQtemp, {{"APZ", 0, 1, "", "A1", "1A", "MAT", "", ""},
                            {"XYZ", 1, 1, "", "A1", "1A", "MAT", "", ""}});
}

}  // namespace tts::e2e
