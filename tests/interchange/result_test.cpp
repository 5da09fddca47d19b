// The result document: structure, numbering, texts, encoding and the atomic
// save, checked by reading the saved file back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>

#include "interchange/records.h"
#include "interchange/result.h"
#include "system/files.h"
#include "system/text.h"
#include "tests/support/testing.h"

namespace tts {
namespace {

using tts::testing::TempFolder;

// The element and what lies below it, compactly: name, the attributes the
// result uses, then the children in brackets or, for a leaf, ":" and its text.
std::string outline(const xml::NodePtr& node) {
  // Only the seq, dato and n attributes are shown, in that order, so any other attribute, such as
  // the root's v, is left out and needs a check of its own.
  std::string out = node->name();
  for (const char* attribute : {"seq", "dato", "n"}) {
    if (auto value = node->attribute(attribute))
      out += " " + std::string(attribute) + "=" + *value;
  }
  // "*" selects element children only, so an element that has children shows none of its own text;
  // a leaf's text is trimmed, so <C/> and <C>  </C> both give just "C", while <A>uno</A> gives
  // "A:uno".
  auto children = node->selectNodes("*");
  if (children.empty()) {
    std::string text = trim(node->text());
    return text.empty() ? out : out + ":" + text;
  }
  out += "[";
  // The first child gets no leading separator, so two children give "[a, b]".
  for (size_t i = 0; i < children.size(); ++i)
    out += (i ? ", " : "") + outline(children[i]);
  return out + "]";
}

// The block that every new output starts with, before any teacher: a CN_ERROR of 0 and the
// TE_ERROR text.
const std::string kError =
    "ERROR[salida dato=CN_ERROR:0, salida dato=TE_ERROR:Servicio finalizado Correctamente]";

class Result : public ::testing::Test {
 protected:
  // The document under test is always escuela.xml in the temporary folder, which is why the tests
  // expect the result to be named ResultadoTempaxescuela.xml beside it.
  std::string chosen(const std::string& xml) { return folder.write("escuela.xml", xml); }
  // The saved result, loaded anew, as an outline of its root.
  std::string savedOutline(const std::string& path) {
    // The result is loaded again from disk rather than taken from doc, so the outline shows what
    // the save actually wrote.
    return outline(loadDocument(resultPath(path))->documentElement());
  }
  TempFolder folder;
  std::unique_ptr<xml::Document> doc;
};

// The old SALIDAS and its listasal are gone; the new one is appended after A, B and C, and the
// other children keep their order.
TEST_F(Result, WithoutTeachersTheNewOutputHoldsOnlyTheErrorAndComesLast) {
  std::string path = chosen(
      "<SERVICIO v=\"1\"><A>uno</A><SALIDAS><listasal seq=\"MATERIAS\"/></SALIDAS>"
      "<B>dos</B><C/></SERVICIO>");
  xml::NodePtr output = IniciarResultado(doc, path);
  EXPECT_EQ(outline(output), "SALIDAS[" + kError + "]");
  GuardarResultado(*doc, path);
  EXPECT_EQ(savedOutline(path), "SERVICIO[A:uno, B:dos, C, SALIDAS[" + kError + "]]");
  // The outline leaves out v, so the root attribute's survival is checked here.
  EXPECT_EQ(loadDocument(resultPath(path))->documentElement()->attribute("v"), "1");
}

// Teacher lists are named by the number passed to AgregarEmpleado, while each teacher's activities
// count from 1 again, so the second teacher's only activity is ACTIVIDAD_1.
TEST_F(Result, TeacherNumbersRunOnAndActivityNumbersRestart) {
  std::string path = chosen("<SERVICIO><SALIDAS/></SERVICIO>");
  xml::NodePtr output = IniciarResultado(doc, path);
  xml::NodePtr first = AgregarEmpleado(*doc, output, 1, "E1", "2024-09-01");
  for (int activity = 1; activity <= 2; ++activity) {
    xml::NodePtr list = AgregarActividad(*doc, first, activity);
    AgregarSalida(*doc, list, "X_ACTIVIDAD", "G" + std::to_string(activity));
  }
  // An empty date still gives an F_TOMAPOS value, with no text, which the outline shows as a bare
  // name.
  xml::NodePtr second = AgregarEmpleado(*doc, output, 2, "E2", "");
  AgregarSalida(*doc, AgregarActividad(*doc, second, 1), "X_ACTIVIDAD", "G9");
  // A teacher with no activities still holds its two values.
  AgregarEmpleado(*doc, output, 3, "E3", "F3");
  GuardarResultado(*doc, path);
  EXPECT_EQ(savedOutline(path),
            "SERVICIO[SALIDAS[" + kError +
                ", listasal seq=EMPLEADO_1[salida dato=X_EMPLEADO:E1, "
                "salida dato=F_TOMAPOS:2024-09-01, "
                "listasal seq=ACTIVIDAD_1[salida dato=X_ACTIVIDAD:G1], "
                "listasal seq=ACTIVIDAD_2[salida dato=X_ACTIVIDAD:G2]], "
                "listasal seq=EMPLEADO_2[salida dato=X_EMPLEADO:E2, salida dato=F_TOMAPOS, "
                "listasal seq=ACTIVIDAD_1[salida dato=X_ACTIVIDAD:G9]], "
                "listasal seq=EMPLEADO_3[salida dato=X_EMPLEADO:E3, salida dato=F_TOMAPOS:F3]]]");
}

// Of two SALIDAS, the first (n=1) is dropped with its child; the second (n=2) keeps its child
// queda and receives the error block and the teachers after it; the SALIDAS added at the end has
// no attributes and no children.
TEST_F(Result, WithTwoSalidasTheSecondReceivesTheOutputAndTheNewOneStaysEmpty) {
  std::string path = chosen(
      "<SERVICIO><SALIDAS n=\"1\"><viejo/></SALIDAS><X/><SALIDAS n=\"2\"><queda/></SALIDAS>"
      "</SERVICIO>");
  xml::NodePtr output = IniciarResultado(doc, path);
  AgregarEmpleado(*doc, output, 1, "E1", "F1");
  GuardarResultado(*doc, path);
  EXPECT_EQ(savedOutline(path),
            "SERVICIO[X, SALIDAS n=2[queda, " + kError +
                ", listasal seq=EMPLEADO_1[salida dato=X_EMPLEADO:E1, salida dato=F_TOMAPOS:F1]], "
                "SALIDAS]");
}

// Only the exact name SALIDAS counts, so a lowercase salidas does not; the message names the file
// and the root, and no result file is created.
TEST_F(Result, ARootWithoutSalidasIsAnErrorNamingTheFileAndWritesNothing) {
  std::string path = chosen("<SERVICIO><ENTRADAS/><salidas/></SERVICIO>");
  EXPECT_THROW_MSG(IniciarResultado(doc, path),
                   "El archivo '" + files::pathForMessage(path) +
                       "' no tiene el elemento SALIDAS dentro de su elemento raíz 'SERVICIO'");
  EXPECT_FALSE(files::exists(resultPath(path)));
}

TEST_F(Result, ADocumentThatDoesNotLoadIsAnErrorNamingTheFile) {
  // The unclosed SALIDAS makes the load fail; the message holds the quoted path, and a missing
  // file's message names that file.
  std::string path = chosen("<SERVICIO><SALIDAS></SERVICIO>");
  EXPECT_THROW_HAS(IniciarResultado(doc, path), "'" + files::pathForMessage(path) + "'");
  EXPECT_THROW_HAS(IniciarResultado(doc, folder.file("falta.xml")), "falta.xml");
}

// Values are stored as text: the markup characters are escaped on save, and the already escaped
// "x&amp;<y>" reads back literally instead of being decoded.
TEST_F(Result, TextsWithMarkupAndAccentsReadBackUnchanged) {
  std::string path = chosen("<SERVICIO><SALIDAS/></SERVICIO>");
  xml::NodePtr output = IniciarResultado(doc, path);
  xml::NodePtr teacher = AgregarEmpleado(*doc, output, 1, "A & B <C>", "Peña");
  xml::NodePtr activity = AgregarActividad(*doc, teacher, 1);
  AgregarSalida(*doc, activity, "X_ACTIVIDAD", "x&amp;<y>");
  AgregarSalida(*doc, activity, "N_DIASEMANA", "");
  AgregarSalida(*doc, activity, "X_TRAMO", "  ");
  GuardarResultado(*doc, path);

  std::string saved = folder.read("ResultadoTempaxescuela.xml");
  EXPECT_NE(saved.find("A &amp; B &lt;C"), std::string::npos) << saved;
  auto result = loadDocument(resultPath(path));
  // recordsOf gives the activity records under the EMPLEADO_1 list, each with its value names and
  // texts by position.
  auto activities = recordsOf(*result, "EMPLEADO_1");
  ASSERT_EQ(activities.size(), 1u);
  EXPECT_EQ(activities[0].value(0), "x&amp;<y>");
  EXPECT_EQ(activities[0].name(1), "N_DIASEMANA");
  EXPECT_EQ(activities[0].value(1), "");
  // The path stops at the teacher list, so it finds the teacher's two values, X_EMPLEADO and
  // F_TOMAPOS, and none of the activity values one level deeper.
  auto teacherValues = result->selectNodes("/SERVICIO/SALIDAS/listasal/salida");
  ASSERT_EQ(teacherValues.size(), 2u);
  // Inputs are ANSI text while the loaded document gives UTF-8, so one side is converted before
  // comparing.
  EXPECT_EQ(teacherValues[0]->text(), utf8FromAnsi("A & B <C>"));
  EXPECT_EQ(ansiFromUtf8(teacherValues[1]->text()), "Peña");
  // An empty value may be written either self-closed or as an empty pair; the pattern accepts
  // both.
  EXPECT_TRUE(std::regex_search(saved, std::regex(R"(dato="N_DIASEMANA"\s*(/>|></salida>))")))
      << saved;
}

TEST_F(Result, KeepsTheDeclaredLatin1EncodingOfTheChosenDocument) {
  // An ISO-8859-1 document: "ñ" is the byte 0xF1 here, as in the file.
  std::string path = chosen(
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
      "<SERVICIO><ENTRADAS><x a=\"Muñoz\">año</x></ENTRADAS><SALIDAS/></SERVICIO>\n");
  xml::NodePtr output = IniciarResultado(doc, path);
  // "\x80" is ANSI input that reads back below as the euro sign, which ISO-8859-1 has no byte for.
  AgregarEmpleado(*doc, output, 1, "Ibáñez", "\x80");
  GuardarResultado(*doc, path);

  std::string saved = folder.read("ResultadoTempaxescuela.xml");
  EXPECT_NE(saved.find("encoding=\"ISO-8859-1\""), std::string::npos) << saved;
  EXPECT_NE(saved.find("año"), std::string::npos) << saved;
  EXPECT_NE(saved.find("Muñoz"), std::string::npos) << saved;
  EXPECT_NE(saved.find("Ibáñez"), std::string::npos) << saved;
  // The UTF-8 forms of á and ñ start with the byte 0xC3, so its absence shows that none of these
  // texts was re-encoded as UTF-8.
  EXPECT_EQ(saved.find("\xC3"), std::string::npos) << saved;
  auto result = loadDocument(resultPath(path));
  auto x = result->documentElement()->selectSingleNode("ENTRADAS")->selectSingleNode("x");
  EXPECT_EQ(ansiFromUtf8(x->text()), "año");
  EXPECT_EQ(ansiFromUtf8(*x->attribute("a")), "Muñoz");
  auto values = result->selectNodes("/SERVICIO/SALIDAS/listasal/salida");
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(ansiFromUtf8(values[0]->text()), "Ibáñez");
  EXPECT_EQ(values[1]->text(), "\xE2\x82\xAC");  // the euro sign, outside ISO-8859-1
}

// Entries of a folder, sorted.
std::vector<std::string> entries(const std::string& folder) {
  // Sorted so that the comparison does not depend on the order the folder lists its entries in.
  auto names = files::list(folder);
  std::sort(names.begin(), names.end());
  return names;
}

// The target name is taken by a folder, so the save has to fail; afterwards that folder and its
// file are untouched and only the two expected names remain, so no temporary file is left.
TEST_F(Result, ASaveThatCannotReplaceTheTargetLeavesItAndNoTemporaryFile) {
  std::string path = chosen("<SERVICIO><SALIDAS/></SERVICIO>");
  // The result's name is taken by a folder with a file in it.
  std::filesystem::create_directory(resultPath(path));
  folder.write(files::join("ResultadoTempaxescuela.xml", "dentro.txt"), "old");
  IniciarResultado(doc, path);
  EXPECT_THROW_HAS(GuardarResultado(*doc, path), "ResultadoTempaxescuela.xml");
  EXPECT_EQ(entries(folder.path()),
            (std::vector<std::string>{"ResultadoTempaxescuela.xml", "escuela.xml"}));
  EXPECT_EQ(folder.read(files::join("ResultadoTempaxescuela.xml", "dentro.txt")), "old");
}

// A document whose save writes part of the file, then fails.
class FailingDocument final : public xml::Document {
 public:
  void load(const std::string&) override {}
  bool loadLeavingOut(const std::string&, const std::string&) override { return true; }
  std::vector<xml::NodePtr> selectNodes(const std::string&) const override { return {}; }
  void forEachRow(const std::string&, const std::string&, const std::string&, const std::string&,
                  const std::function<void(const xml::Row&)>&) const override {}
  xml::NodePtr documentElement() const override { return nullptr; }
  xml::NodePtr createElement(const std::string&) override { return nullptr; }
  size_t omittedCharacters() const override { return 0; }
  std::vector<uint8_t> serialize(const std::string&) const override { throw Error("disco lleno"); }
  void save(const std::string& path) const override {
    // The path is recorded so the test can tell where the save wrote; it is mutable because save
    // is const.
    savedTo = path;
    // Two bytes are written before the throw, so a partial file exists when the failure reaches
    // GuardarResultado.
    files::writeAll(path, {'<', 'S'});
    throw Error("disco lleno");
  }
  mutable std::string savedTo;
};

TEST_F(Result, ASaveThatFailsHalfWayLeavesTheOlderResultAndNoTemporaryFile) {
  std::string path = chosen("<SERVICIO><SALIDAS/></SERVICIO>");
  folder.write("ResultadoTempaxescuela.xml", "older result");
  FailingDocument failing;
  EXPECT_THROW_MSG(GuardarResultado(failing, path), "disco lleno");
  // The write went to a different file in the result's folder, not to the result itself, so the
  // older result survives and the partial file is removed.
  EXPECT_EQ(files::folderPart(failing.savedTo), files::folderPart(resultPath(path)));
  EXPECT_NE(failing.savedTo, resultPath(path));
  EXPECT_EQ(folder.read("ResultadoTempaxescuela.xml"), "older result");
  EXPECT_EQ(entries(folder.path()),
            (std::vector<std::string>{"ResultadoTempaxescuela.xml", "escuela.xml"}));
}

// An existing result file is replaced by the new save, and no other file is left beside it.
TEST_F(Result, ASecondSaveReplacesTheOlderResult) {
  std::string path = chosen("<SERVICIO><SALIDAS/></SERVICIO>");
  folder.write("ResultadoTempaxescuela.xml", "older result");
  IniciarResultado(doc, path);
  GuardarResultado(*doc, path);
  EXPECT_EQ(savedOutline(path), "SERVICIO[SALIDAS[" + kError + "]]");
  EXPECT_EQ(entries(folder.path()),
            (std::vector<std::string>{"ResultadoTempaxescuela.xml", "escuela.xml"}));
}

}  // namespace
}  // namespace tts
