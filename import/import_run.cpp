// The solution walk: one teacher list per PROFT record, one activity list per
// SOLUC record of that teacher whose DIA is not 0.
#include "import/import_run.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "dbase/filter.h"
#include "import/import_notices.h"
#include "import/import_tables.h"
#include "interchange/result.h"
#include "interchange/result_writer.h"
#include "system/files.h"
#include "system/text.h"
#include "workfolder/workfolder.h"

namespace tts {
namespace {

// The SOLUC fields the walk reads, located once per run.
struct SolucFields {
  explicit SolucFields(const dbase::Table& t)
      : dia(t.fieldIndex("DIA")),
        hora(t.fieldIndex("HORA")),
        tarea(t.fieldIndex("TAREA")),
        aula(t.fieldIndex("AULA")),
        codgrupo(t.fieldIndex("CODGRUPO")),
        asig(t.fieldIndex("ASIG")),
        nivel(t.fieldIndex("NIVEL")),
        curso(t.fieldIndex("CURSO")) {}
  int dia, hora, tarea, aula, codgrupo, asig, nivel, curso;
};

// What asInteger(index) gives for the current row, whose text `text` (as
// asView gives it) the caller has read already: a plain decimal of a text or
// number field is read here, anything else by the table service.
int32_t integerOf(const dbase::Table& table, int index, std::string_view text) {
  const char type = table.fields()[static_cast<size_t>(index)].type;
  if ((type != 'C' && type != 'N') || text.size() > 9)
    return table.asInteger(index);
  int32_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9')
      return table.asInteger(index);
    value = value * 10 + (c - '0');
  }
  return value;
}

// The PROFT fields the walk reads.
struct ProftFields {
  explicit ProftFields(const dbase::Table& t)
      : xEmpleado(t.fieldIndex("X_EMPLEADO")),
        fTomapos(t.fieldIndex("F_TOMAPOS")),
        abrev(t.fieldIndex("ABREV")) {}
  int xEmpleado, fTomapos, abrev;
};

class Walk {
 public:
  Walk(ResultWriter& result, ImportTables& tables, Lookups& lookups, ImportSummary& summary,
       Notices& notices)
      : result_(result),
        tables_(tables),
        lookups_(lookups),
        summary_(summary),
        notes_(notices, tables),
        prof_(tables.proft),
        sol_(tables.soluc) {}

  void run() {
    dbase::Table& proft = tables_.proft;
    int teacherNumber = 1;
    for (proft.first(); !proft.eof(); proft.next()) {
      const std::string abrev = proft.asString(prof_.abrev);
      const TeacherName teacher{abrev, fieldTextOrEmpty(proft, "NOMBRE")};
      const std::string xEmpleado = proft.asString(prof_.xEmpleado);
      const std::string fTomapos = proft.asString(prof_.fTomapos);
      notes_.checkValue("PROFT", proft.recordNumber(), teacher, nullptr, "X_EMPLEADO", xEmpleado);
      notes_.checkValue("PROFT", proft.recordNumber(), teacher, nullptr, "F_TOMAPOS", fTomapos);
      result_.teacher(teacherNumber, xEmpleado, fTomapos);
      ++teacherNumber;
      ++summary_.teachers;
      // The solution names a class's teacher by ABREV alone: the classes of a
      // repeated ABREV are the first teacher's, never the later one's too.
      const auto [first, isNew] = teachers_.try_emplace(abrev, proft.recordNumber(), teacher);
      if (!isNew) {
        notes_.teacherRepeated(proft.recordNumber(), teacher, first->second.first,
                               first->second.second);
        continue;
      }
      if (classesOf(teacher) == 0)
        notes_.teacherWithoutClasses(proft.recordNumber(), teacher);
    }
    notes_.unknownTeachers(tables_.soluc, visited_);
    notes_.encodings();
  }

 private:
  // Returns the number of activity lists written.
  int classesOf(const TeacherName& teacher) {
    dbase::Table& soluc = tables_.soluc;
    int activityNumber = 1;
    soluc.setFiltered(false);
    soluc.setFilter(dbase::filterExpression("PROF", teacher.abrev));
    soluc.setFiltered(true);
    // One context for the teacher's classes: its texts keep their room.
    ClassContext context{0, teacher, {}, {}};
    for (; !soluc.eof(); soluc.next()) {
      context.record = soluc.recordNumber();
      context.day.assign(soluc.asView(sol_.dia));
      context.hour.assign(soluc.asView(sol_.hora));
      if (visited_.size() < context.record)
        visited_.resize(context.record);
      visited_[context.record - 1] = true;
      // A class the generator did not place has day 0; it takes no number.
      if (integerOf(soluc, sol_.dia, context.day) == 0) {
        notes_.unplaced(context);
        continue;
      }
      result_.activity(activityNumber);
      ++activityNumber;
      ++summary_.activities;
      addValues(context);
    }
    return activityNumber - 1;
  }

  // A value of the activity, noting a value the document cannot hold.
  void put(const ClassContext& context, std::string_view name, std::string_view value) {
    notes_.checkValue("SOLUC", context.record, context.teacher, &context, name, value);
    result_.value(name, value);
  }

  void addValues(const ClassContext& context) {
    dbase::Table& soluc = tables_.soluc;
    // SOLUC's texts as views of the row: the lookups read other tables only.
    put(context, "X_ACTIVIDAD", lookups_.activity(soluc.asView(sol_.tarea)));

    std::string& slotKey = slotKey_;
    slotKey = context.day;  // DIA as text
    slotKey += std::to_string(integerOf(soluc, sol_.hora, context.hour));
    std::optional<Slot> slot = lookups_.slot(slotKey);
    if (!slot) {
      ++summary_.slotsNotFound;
      notes_.notFound(NoticeKind::TramoNoEncontrado, context, "DIA, HORA", slotKey);
      slot.emplace();
    }
    put(context, "N_DIASEMANA", slot->weekday);
    put(context, "X_TRAMO", slot->code);

    const std::string_view codgrupo = soluc.asView(sol_.codgrupo);
    const std::string_view aula = soluc.asView(sol_.aula);
    std::optional<std::string> room = lookups_.room(aula);
    if (aula.empty())
      ++summary_.withoutRoom;
    if (!room) {
      ++summary_.roomsNotFound;
      // A class with no room (a duty, a meeting) is no room lost.
      if (!aula.empty())
        notes_.notFound(NoticeKind::AulaNoEncontrada, context, "AULA", std::string(aula));
    }
    put(context, "X_DEPCENTRO", room.value_or(""));

    std::optional<std::string> unit = lookups_.group(codgrupo);
    if (codgrupo.empty())
      ++summary_.withoutGroup;
    if (!unit) {
      ++summary_.groupsNotFound;
      if (!codgrupo.empty())
        notes_.notFound(NoticeKind::GrupoNoEncontrado, context, "CODGRUPO", std::string(codgrupo));
    }
    put(context, "X_UNIDAD", unit.value_or(""));

    const std::string_view asig = soluc.asView(sol_.asig);
    const std::string_view nivel = soluc.asView(sol_.nivel);
    const std::string_view curso = soluc.asView(sol_.curso);
    std::string subject = lookups_.subject(SubjectKey{asig, codgrupo, nivel, curso}).value_or("");
    if (isBlank(subject)) {
      ++summary_.subjectsNotFound;
      notes_.subjectBlank(context, std::string(asig));
    }
    put(context, "X_MATERIAOMC", subject);
  }

  ResultWriter& result_;
  ImportTables& tables_;
  Lookups& lookups_;
  ImportSummary& summary_;
  ImportNotices notes_;
  std::vector<bool> visited_;  // SOLUC records passed by a teacher's filter
  std::string slotKey_;        // DIA and HORA, the time slot's key
  // The first PROFT record of each ABREV, and its teacher as notices name it.
  std::unordered_map<std::string, std::pair<size_t, TeacherName>> teachers_;
  ProftFields prof_;
  SolucFields sol_;
};

}  // namespace

ImportSummary ImportarSolucion(std::unique_ptr<xml::Document>& doc, const std::string& chosenPath,
                               const std::string& qtemp, Notices* notices) {
  return ImportarSolucion(doc, chosenPath, qtemp, makeIndexedLookups, notices);
}

ImportSummary ImportarSolucion(std::unique_ptr<xml::Document>& doc, const std::string& chosenPath,
                               const std::string& qtemp, const LookupsFactory& makeLookups,
                               Notices* notices, ResultWriting writing) {
  // Our runs take the working folder in turn, and never read it in the middle
  // of an interrupted commit. A missing folder has no tables: opening SOLUC
  // says so below.
  std::optional<workfolder::Session> session;
  if (files::isFolder(qtemp))
    session.emplace(qtemp);
  clearUnfinishedResults(chosenPath);
  // The document first: a file that does not load ends the import before any
  // table is opened.
  std::unique_ptr<ResultWriter> result = startResult(writing, doc, chosenPath);
  ImportSummary summary;
  Notices own;  // collects when the caller gives no collector
  {
    ImportTables tables(qtemp);
    std::unique_ptr<Lookups> lookups = makeLookups(tables.lookupTables());
    Walk(*result, tables, *lookups, summary, notices ? *notices : own).run();
    lookups.reset();
    tables.close();
  }
  result->save();
  summary.resultFile = resultPath(chosenPath);
  return summary;
}

}  // namespace tts
