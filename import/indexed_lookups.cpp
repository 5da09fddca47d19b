// The product's lookups. Each table is read once per run, at its first lookup,
// into hash maps that keep for every key what a scan from the first record
// would stop at. The scans' semantics, and not a faster shortcut, decide every
// entry: later records with the same key never replace the first one, except
// in the subject lookup's second stage, whose scan goes on past blank MATERIA
// values and so ends at the first one that is not blank, or else at the last
// match.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "import/lookups.h"
#include "import/text_index.h"
#include "system/text.h"
#include "system/text_table.h"

namespace tts {
namespace {

// Several fields as one key: each part is preceded by its length, so no byte a
// field may hold can make two different tuples meet. The length takes one
// byte below 128 and seven bits a byte above (the high bit saying that more
// follow), so that the usual keys (a code and a group) stay short enough to
// be kept inside the string, with no block of their own.
void appendPart(std::string& key, std::string_view part) {
  size_t size = part.size();
  while (size >= 0x80) {
    key.push_back(static_cast<char>(0x80u | (size & 0x7Fu)));
    size >>= 7;
  }
  key.push_back(static_cast<char>(size));
  key.append(part);
}

std::optional<std::string> text(std::optional<std::string_view> found) {
  if (!found)
    return std::nullopt;
  return std::string(*found);
}

class IndexedLookups : public Lookups {
 public:
  explicit IndexedLookups(const LookupTables& tables) : tables_(tables) {}

  std::string activity(std::string_view tarea) override {
    indexSubjects();
    std::string_view code = materiaByCod_.find(tarea).value_or(tarea);
    if (isBlank(code))
      code = kDefaultActivity;
    return std::string(code);
  }

  std::optional<Slot> slot(std::string_view key) override {
    indexSlots();
    if (const std::optional<uint32_t> entry = dihos_.find(key))
      return slotOfDiho_[*entry];
    return std::nullopt;
  }

  std::optional<std::string> room(std::string_view aula) override {
    indexRooms();
    return text(depcentroByAbrev_.find(aula));
  }

  std::optional<std::string> group(std::string_view codgrupo) override {
    indexGroups();
    return text(unidadByAbrev_.find(codgrupo));
  }

  std::optional<std::string> subject(const SubjectKey& key) override {
    indexAssignments();
    key_.clear();
    appendPart(key_, key.asig);
    appendPart(key_, key.codgrupo);
    std::optional<std::string_view> code = stage1_.find(key_);
    if (!code || isBlank(*code)) {
      key_.clear();
      appendPart(key_, key.asig);
      appendPart(key_, key.nivel);
      appendPart(key_, key.curso);
      if (auto found = stage2_.find(key_))
        code = found;
    }
    if (!code || isBlank(*code)) {
      indexSubjects();
      if (auto found = materiaByCod_.find(key.asig))
        code = found;
    }
    return text(code);
  }

 private:
  void indexSubjects() {
    if (subjectsIndexed_)
      return;
    dbase::Table& t = tables_.asignomt;
    const int cod = t.fieldIndex("COD");
    const int materia = t.fieldIndex("MATERIA");
    for (t.first(); !t.eof(); t.next())
      materiaByCod_.addFirst(t.asView(cod), t.asView(materia));
    materiaByCod_.shrink();
    subjectsIndexed_ = true;
  }

  void indexSlots() {
    if (slotsIndexed_)
      return;
    dbase::Table& t = tables_.diashorast;
    const int diho = t.fieldIndex("DIHO");
    const int dia = t.fieldIndex("DIA");
    const int coddiho = t.fieldIndex("CODDIHO");
    for (t.first(); !t.eof(); t.next()) {
      // The first row of a DIHO gives its slot.
      if (dihos_.insert(t.asString(diho)).second)
        slotOfDiho_.push_back(Slot{t.asString(dia), t.asString(coddiho)});
    }
    slotsIndexed_ = true;
  }

  void indexRooms() {
    if (roomsIndexed_)
      return;
    dbase::Table& t = tables_.aulat;
    const int abrev = t.fieldIndex("ABREV");
    const int depcentro = t.fieldIndex("DEPCENTRO");
    for (t.first(); !t.eof(); t.next())
      depcentroByAbrev_.addFirst(t.asView(abrev), t.asView(depcentro));
    depcentroByAbrev_.shrink();
    roomsIndexed_ = true;
  }

  void indexGroups() {
    if (groupsIndexed_)
      return;
    dbase::Table& t = tables_.grupost;
    const int abrev = t.fieldIndex("ABREV");
    const int unidad = t.fieldIndex("UNIDAD");
    for (t.first(); !t.eof(); t.next())
      unidadByAbrev_.addFirst(t.asView(abrev), t.asView(unidad));
    unidadByAbrev_.shrink();
    groupsIndexed_ = true;
  }

  // ASIGT is opened here, at the first subject lookup, as the walk expects.
  void indexAssignments() {
    if (assignmentsIndexed_)
      return;
    dbase::Table& t = tables_.asigt;
    t.open();
    const int casig = t.fieldIndex("CASIG");
    const int cgrup = t.fieldIndex("CGRUP");
    const int nivel = t.fieldIndex("NIVEL");
    const int curso = t.fieldIndex("CURSO");
    const int materiaField = t.fieldIndex("MATERIA");
    // Most assignments have a subject and group of their own.
    stage1_.reserve(t.recordCount());
    for (t.first(); !t.eof(); t.next()) {
      const std::string_view asig = t.asView(casig);
      const std::string_view materia = t.asView(materiaField);
      key_.clear();
      appendPart(key_, asig);
      appendPart(key_, t.asView(cgrup));
      stage1_.addFirst(key_, materia);
      key_.clear();
      appendPart(key_, asig);
      appendPart(key_, t.asView(nivel));
      appendPart(key_, t.asView(curso));
      // Stage 2 ends at the first MATERIA that is not blank (marked), else
      // at the last one.
      const size_t stage2 = stage2_.entry(key_);
      if (!stage2_.marked(stage2)) {
        stage2_.setValue(stage2, materia);
        if (!isBlank(materia))
          stage2_.mark(stage2);
      }
    }
    stage1_.shrink();
    stage2_.shrink();
    assignmentsIndexed_ = true;
  }

  LookupTables tables_;
  std::string key_;  // reused for composite keys
  bool subjectsIndexed_ = false;
  bool slotsIndexed_ = false;
  bool roomsIndexed_ = false;
  bool groupsIndexed_ = false;
  bool assignmentsIndexed_ = false;
  TextIndex materiaByCod_;        // ASIGNOMT: COD -> MATERIA
  TextTable dihos_;               // DIASHORAST: DIHO, each once
  std::vector<Slot> slotOfDiho_;  // at each DIHO's entry: DIA, CODDIHO
  TextIndex depcentroByAbrev_;    // AULAT: ABREV -> DEPCENTRO
  TextIndex unidadByAbrev_;       // GRUPOST: ABREV -> UNIDAD
  TextIndex stage1_;              // ASIGT: CASIG, CGRUP -> MATERIA
  TextIndex stage2_;              // ASIGT: CASIG, NIVEL, CURSO -> MATERIA
};

}  // namespace

std::unique_ptr<Lookups> makeIndexedLookups(const LookupTables& tables) {
  return std::make_unique<IndexedLookups>(tables);
}

}  // namespace tts
