/*
 * Implements the lookups by scanning each table from its first record on every call, so each
 * lookup costs one or more full passes over its table. The tables are held by reference, so every
 * scan moves the cursor of the caller's table and leaves it where the scan stopped. The subject
 * lookup chains three scans over ASIGT and ASIGNOMT and calls open on ASIGT at each call.
 */
#include "import/scan/scan_lookups.h"

#include <string>

#include "system/text.h"

namespace tts {
namespace {

class ScanLookups : public Lookups {
 public:
  explicit ScanLookups(const LookupTables& tables) : tables_(tables) {}

  // An unmatched TAREA keeps its own text. A matched record whose MATERIA is blank falls to the
  // default, and so does a blank TAREA that matches nothing.
  std::string activity(std::string_view tarea) override {
    std::string code(tarea);
    dbase::Table& t = tables_.asignomt;
    for (t.first(); !t.eof(); t.next()) {
      if (t.asString("COD") == code) {
        code = t.asString("MATERIA");
        break;
      }
    }
    if (isBlank(code))
      code = kDefaultActivity;
    return code;
  }

  // DIHO is compared with the whole key, and the first match returns, so later records with the
  // same DIHO are never reached.
  std::optional<Slot> slot(std::string_view key) override {
    dbase::Table& t = tables_.diashorast;
    for (t.first(); !t.eof(); t.next()) {
      if (t.asString("DIHO") == key)
        return Slot{t.asString("DIA"), t.asString("CODDIHO")};
    }
    return std::nullopt;
  }

  std::optional<std::string> room(std::string_view aula) override {
    dbase::Table& t = tables_.aulat;
    for (t.first(); !t.eof(); t.next()) {
      if (t.asString("ABREV") == aula)
        return t.asString("DEPCENTRO");
    }
    return std::nullopt;
  }

  std::optional<std::string> group(std::string_view codgrupo) override {
    dbase::Table& t = tables_.grupost;
    for (t.first(); !t.eof(); t.next()) {
      if (t.asString("ABREV") == codgrupo)
        return t.asString("UNIDAD");
    }
    return std::nullopt;
  }

  // found records whether any stage matched a record, even one with a blank MATERIA. That is how
  // an empty result is told apart from no match: a stage-1 record with a blank MATERIA and no
  // other match gives an empty string, not nothing.
  std::optional<std::string> subject(const SubjectKey& key) override {
    std::string code;
    bool found = false;
    dbase::Table& asigt = tables_.asigt;
    asigt.open();
    for (asigt.first(); !asigt.eof(); asigt.next()) {
      if (asigt.asString("CASIG") == key.asig && asigt.asString("CGRUP") == key.codgrupo) {
        code = asigt.asString("MATERIA");
        found = true;
        break;
      }
    }
    // Stage 2 runs both when stage 1 matched nothing and when it gave a blank MATERIA. Blank
    // values keep overwriting code until a MATERIA that is not blank stops the loop.
    if (isBlank(code)) {
      for (asigt.first(); !asigt.eof(); asigt.next()) {
        if (asigt.asString("CASIG") == key.asig && asigt.asString("NIVEL") == key.nivel &&
            asigt.asString("CURSO") == key.curso) {
          code = asigt.asString("MATERIA");
          found = true;
          if (!isBlank(code))
            break;
        }
      }
    }
    if (isBlank(code)) {
      dbase::Table& t = tables_.asignomt;
      for (t.first(); !t.eof(); t.next()) {
        if (t.asString("COD") == key.asig) {
          code = t.asString("MATERIA");
          found = true;
          break;
        }
      }
    }
    if (!found)
      return std::nullopt;
    return code;
  }

 private:
  // Holds references only, so the tables must outlive this object.
  LookupTables tables_;
};

}  // namespace

std::unique_ptr<Lookups> makeScanLookups(const LookupTables& tables) {
  return std::make_unique<ScanLookups>(tables);
}

}  // namespace tts
