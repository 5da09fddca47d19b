// The interchange document the kit writes for the tests and the benchmark, as
// an outside reader (python's XML parser) sees it: every value, name and
// list in both layouts, markup characters and accents included, empty values
// and records kept.
#include <gtest/gtest.h>

#include <string>

#include "kit/run_program.h"
#include "kit/school.h"
#include "system/text.h"
#include "tests/support/testing.h"

namespace tts::testing {
namespace {

// One line per input, list and record: "entrada dato=text",
// "lista SEQ", then "  dato=text|dato=text" ("-" for no name).
constexpr char kDump[] = R"(
import sys, xml.etree.ElementTree as ET
sys.stdout.reconfigure(encoding='utf-8')
root = ET.parse(sys.argv[1]).getroot()
for e in root.iter('entrada'):
    print('entrada', e.get('dato') + '=' + (e.text or ''))
for lst in root.find('SALIDAS').findall('listasal'):
    print('lista', lst.get('seq'))
    for rec in lst.findall('listasal'):
        print('  ' + '|'.join((v.get('dato') or '-') + '=' + (v.text or '') for v in rec))
)";

kit::School school() {
  kit::School s;
  s.comment = "Centro de prueba";
  s.entradas = {{"X_CENTRO", "23<1>"}};
  s.centre = "IES \"Peña\" & Cía";
  s.lists = {
      {"MATERIAS",
       {{{"X_MATERIAOMC", "0101"}, {"ABREVIATURA", "L&L"}, {"D_MATERIAOMC", "Lengua <I>"}},
        {{"X_MATERIAOMC", "0102"}, {"ABREVIATURA", ""}, {"D_MATERIAOMC", "Matemáticas 'A'"}},
        {}}},
      {"GRUPOS", {{{"", "1º"}, {"", "ESO"}}}},
  };
  return s;
}

// What python prints, in UTF-8 (written as bytes: the source's own letters
// compile into the system's ANSI text).
const std::string kExpected =
    "entrada X_CENTRO=23<1>\n"
    "lista CENTRO\n"
    "  D_CENTRO=IES \"Pe\xC3\xB1"
    "a\" & C\xC3\xAD"
    "a\n"
    "lista MATERIAS\n"
    "  X_MATERIAOMC=0101|ABREVIATURA=L&L|D_MATERIAOMC=Lengua <I>\n"
    "  X_MATERIAOMC=0102|ABREVIATURA=|D_MATERIAOMC=Matem\xC3\xA1ticas 'A'\n"
    "  \n"
    "lista GRUPOS\n"
    "  -=1\xC2\xBA|-=ESO\n";

TEST(KitDocument, PythonReadsEveryValueInEitherLayout) {
  for (const kit::Layout layout : {kit::kIndented, kit::kCompact}) {
    SCOPED_TRACE(layout.valuePerLine ? "indented" : "compact");
    TempFolder folder;
    const std::string bytes = school().document(layout);
    const std::string path = folder.write("escuela.xml", bytes);
    const kit::ProgramRun read = kit::runProgram({TTS_PYTHON, "-c", kDump, path});
    ASSERT_EQ(read.exitCode, 0) << read.err;
    EXPECT_EQ(read.out, kExpected);
  }
}

TEST(KitDocument, TheAdministrationLayoutHasOneValueALine) {
  kit::School s;
  s.entradas = {{"X_CENTRO", "23"}};
  s.lists = {{"TRAMOS", {{{"NOMBRE", "L1"}, {"MINUTOS", ""}}, {}}}};
  EXPECT_EQ(s.document(),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<SERVICIO>\n"
            "  <ENTRADAS>\n"
            "    <entrada dato=\"X_CENTRO\">23</entrada>\n"
            "  </ENTRADAS>\n"
            "  <SALIDAS>\n"
            "    <listasal seq=\"TRAMOS\">\n"
            "      <listasal>\n"
            "        <salida dato=\"NOMBRE\">L1</salida>\n"
            "        <salida dato=\"MINUTOS\"/>\n"
            "      </listasal>\n"
            "      <listasal/>\n"
            "    </listasal>\n"
            "  </SALIDAS>\n"
            "</SERVICIO>\n");
}

}  // namespace
}  // namespace tts::testing
