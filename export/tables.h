// The six tables the export writes, each named once: the name the user knows
// and its fields in their order, each with its name, type, size and position.
// A builder creates its table from its layout and writes every field by that
// position: the table it has just created has exactly these fields in this
// order. Plain constants; nothing here throws.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "dbase/fields.h"
#include "dbase/table.h"
#include "system/files.h"

namespace tts::exporting {

// One field of an export table.
struct Field {
  const char* name;
  dbase::FieldType type;
  int size;   // characters, for strings
  int index;  // its position in the table
};

// True when every field stands at the position it claims.
template <size_t N>
constexpr bool inOrder(const std::array<Field, N>& fields) {
  for (size_t i = 0; i < N; ++i) {
    if (fields[i].index != static_cast<int>(i))
      return false;
  }
  return true;
}

// The fields as the table service creates them.
template <size_t N>
std::vector<dbase::FieldDef> fieldDefs(const std::array<Field, N>& fields) {
  std::vector<dbase::FieldDef> defs;
  defs.reserve(N);
  for (const Field& f : fields)
    defs.push_back({f.name, f.type, f.size});
  return defs;
}

// The table's file in the working folder ("PROFT" -> "PROFT.DBF").
inline std::string tableFile(const char* table) {
  return std::string(table) + ".DBF";
}

// Creates the table `table` in `folder` with `fields` and no rows, replacing a
// file of that name. Throws as dbase::createTable does.
template <size_t N>
void createExportTable(const std::string& folder, const char* table,
                       const std::array<Field, N>& fields) {
  dbase::createTable(files::join(folder, tableFile(table)), fieldDefs(fields));
}

using dbase::FieldType;

namespace asignomt {
inline constexpr const char* kTable = "ASIGNOMT";
inline constexpr Field COD{"COD", FieldType::String, 10, 0};
inline constexpr Field CODLARGO{"CODLARGO", FieldType::String, 10, 1};
inline constexpr Field NOMBRE{"NOMBRE", FieldType::String, 80, 2};
inline constexpr Field MATERIA{"MATERIA", FieldType::String, 12, 3};
inline constexpr Field ESTAREA{"ESTAREA", FieldType::Boolean, 0, 4};
inline constexpr std::array kFields{COD, CODLARGO, NOMBRE, MATERIA, ESTAREA};
static_assert(inOrder(kFields));
}  // namespace asignomt

namespace proft {
inline constexpr const char* kTable = "PROFT";
inline constexpr Field ABREV{"ABREV", FieldType::String, 10, 0};
inline constexpr Field NOMBRE{"NOMBRE", FieldType::String, 80, 1};
inline constexpr Field DEPART{"DEPART", FieldType::String, 40, 2};
inline constexpr Field DNI{"DNI", FieldType::Integer, 0, 3};
inline constexpr Field X_EMPLEADO{"X_EMPLEADO", FieldType::String, 12, 4};
inline constexpr Field F_TOMAPOS{"F_TOMAPOS", FieldType::String, 10, 5};
inline constexpr std::array kFields{ABREV, NOMBRE, DEPART, DNI, X_EMPLEADO, F_TOMAPOS};
static_assert(inOrder(kFields));
}  // namespace proft

namespace aulat {
inline constexpr const char* kTable = "AULAT";
inline constexpr Field ABREV{"ABREV", FieldType::String, 10, 0};
inline constexpr Field NOMBRE{"NOMBRE", FieldType::String, 80, 1};
inline constexpr Field EDIFICIO{"EDIFICIO", FieldType::String, 1, 2};
inline constexpr Field MAXALUM{"MAXALUM", FieldType::Integer, 0, 3};
inline constexpr Field DEPCENTRO{"DEPCENTRO", FieldType::String, 10, 4};
inline constexpr std::array kFields{ABREV, NOMBRE, EDIFICIO, MAXALUM, DEPCENTRO};
static_assert(inOrder(kFields));
}  // namespace aulat

namespace grupost {
inline constexpr const char* kTable = "GRUPOST";
inline constexpr Field ABREV{"ABREV", FieldType::String, 10, 0};
inline constexpr Field TURNO{"TURNO", FieldType::String, 1, 1};
inline constexpr Field NIVEL{"NIVEL", FieldType::String, 5, 2};
inline constexpr Field CURSO{"CURSO", FieldType::String, 3, 3};
inline constexpr Field GRUPO{"GRUPO", FieldType::String, 2, 4};
inline constexpr Field UNIDAD{"UNIDAD", FieldType::String, 12, 5};
inline constexpr Field DESCRIP{"DESCRIP", FieldType::String, 80, 6};
inline constexpr Field MARCO{"MARCO", FieldType::String, 1, 7};
inline constexpr std::array kFields{ABREV, TURNO, NIVEL, CURSO, GRUPO, UNIDAD, DESCRIP, MARCO};
static_assert(inOrder(kFields));
}  // namespace grupost

namespace asigt {
inline constexpr const char* kTable = "ASIGT";
inline constexpr Field CASIG{"CASIG", FieldType::String, 10, 0};
inline constexpr Field CPROF{"CPROF", FieldType::String, 10, 1};
inline constexpr Field CGRUP{"CGRUP", FieldType::String, 10, 2};
inline constexpr Field CAULA{"CAULA", FieldType::String, 10, 3};
inline constexpr Field TURNO{"TURNO", FieldType::String, 1, 4};
inline constexpr Field NIVEL{"NIVEL", FieldType::String, 5, 5};
inline constexpr Field CURSO{"CURSO", FieldType::String, 3, 6};
inline constexpr Field GRUPO{"GRUPO", FieldType::String, 2, 7};
inline constexpr Field HORAS{"HORAS", FieldType::Float, 0, 8};
inline constexpr Field SESIONES{"SESIONES", FieldType::String, 20, 9};
inline constexpr Field NCONEX{"NCONEX", FieldType::String, 4, 10};
inline constexpr Field MATERIA{"MATERIA", FieldType::String, 12, 11};
inline constexpr Field CTAREA{"CTAREA", FieldType::String, 10, 12};
inline constexpr std::array kFields{CASIG, CPROF, CGRUP,    CAULA,  TURNO,   NIVEL, CURSO,
                                    GRUPO, HORAS, SESIONES, NCONEX, MATERIA, CTAREA};
static_assert(inOrder(kFields));
}  // namespace asigt

namespace diashorast {
inline constexpr const char* kTable = "DIASHORAST";
inline constexpr Field DIHO{"DIHO", FieldType::String, 10, 0};
inline constexpr Field CODDIHO{"CODDIHO", FieldType::String, 10, 1};
inline constexpr Field DIA{"DIA", FieldType::String, 20, 2};
inline constexpr Field TEXTODIA{"TEXTODIA", FieldType::String, 20, 3};
inline constexpr Field HORA{"HORA", FieldType::String, 8, 4};
inline constexpr Field TEXTOHOR{"TEXTOHOR", FieldType::String, 15, 5};
inline constexpr Field HORADESDE{"HORADESDE", FieldType::String, 8, 6};
inline constexpr Field HORAHASTA{"HORAHASTA", FieldType::String, 8, 7};
inline constexpr Field MINUTOS{"MINUTOS", FieldType::String, 8, 8};
inline constexpr Field MARCO{"MARCO", FieldType::String, 1, 9};
inline constexpr Field MARCOXML{"MARCOXML", FieldType::String, 10, 10};
inline constexpr std::array kFields{DIHO,      CODDIHO,   DIA,     TEXTODIA, HORA,    TEXTOHOR,
                                    HORADESDE, HORAHASTA, MINUTOS, MARCO,    MARCOXML};
static_assert(inOrder(kFields));
}  // namespace diashorast

}  // namespace tts::exporting
