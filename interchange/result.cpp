#include "interchange/result.h"

#include <cstdio>
#include <random>

#include "system/error.h"
#include "system/files.h"
#include "system/text.h"

namespace tts {

namespace {

constexpr const char* kPrefix = "ResultadoTempax";

// The result is written under "~RT" and eight hexadecimal digits, ".tmp": 15
// characters, shorter than any result name ("ResultadoTempax" and at least one
// more), so a document whose result name fits the file system also imports.
constexpr const char* kTemporaryPrefix = "~RT";
constexpr const char* kTemporarySuffix = ".tmp";
constexpr size_t kTemporaryDigits = 8;

// A name beside the target that no other file has, for writing the result
// before it replaces the target.
std::string temporaryPathFor(const std::string& target) {
  std::random_device seed;
  std::mt19937 random(seed());
  char name[16];
  std::snprintf(name, sizeof name, "%s%08lx%s", kTemporaryPrefix,
                static_cast<unsigned long>(random() & 0xFFFFFFFFul), kTemporarySuffix);
  return files::folderPart(target) + name;
}

bool isTemporaryName(const std::string& name) {
  const std::string prefix = kTemporaryPrefix;
  const std::string suffix = kTemporarySuffix;
  if (name.size() != prefix.size() + kTemporaryDigits + suffix.size() ||
      name.compare(0, prefix.size(), prefix) != 0 ||
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
    return false;
  for (size_t i = prefix.size(); i < prefix.size() + kTemporaryDigits; ++i) {
    const char c = name[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
      return false;
  }
  return true;
}

}  // namespace

xml::NodePtr IniciarResultado(std::unique_ptr<xml::Document>& doc, const std::string& chosenPath) {
  doc = xml::createDocument();
  // The old output section, the bulk of the document, is left out as it
  // loads (never built, on libxml2).
  const bool hadOutput = doc->loadLeavingOut(chosenPath, "SALIDAS");
  xml::NodePtr root = doc->documentElement();
  if (!hadOutput) {
    throw Error("El archivo " + files::quotedPath(chosenPath) +
                " no tiene el elemento SALIDAS dentro de su elemento raíz " +
                quoted(ansiFromUtf8(root->name())));
  }
  root->appendChild(doc->createElement("SALIDAS"));
  // The first SALIDAS again: the new one, unless the root held a second.
  xml::NodePtr output = root->selectSingleNode("SALIDAS");
  xml::NodePtr error = doc->createElement("ERROR");
  output->appendChild(error);
  AgregarSalida(*doc, error, "CN_ERROR", "0");
  AgregarSalida(*doc, error, "TE_ERROR", "Servicio finalizado Correctamente");
  return output;
}

void AgregarSalida(xml::Document& doc, const xml::NodePtr& parent, const std::string& name,
                   const std::string& text) {
  xml::NodePtr value = doc.createElement("salida");
  value->setAttribute("dato", utf8FromAnsi(name));
  value->setText(utf8FromAnsi(text));
  parent->appendChild(value);
}

xml::NodePtr AgregarEmpleado(xml::Document& doc, const xml::NodePtr& output, int number,
                             const std::string& xEmpleado, const std::string& fTomapos) {
  xml::NodePtr teacher = doc.createElement("listasal");
  teacher->setAttribute("seq", "EMPLEADO_" + std::to_string(number));
  output->appendChild(teacher);
  AgregarSalida(doc, teacher, "X_EMPLEADO", xEmpleado);
  AgregarSalida(doc, teacher, "F_TOMAPOS", fTomapos);
  return teacher;
}

xml::NodePtr AgregarActividad(xml::Document& doc, const xml::NodePtr& teacher, int number) {
  xml::NodePtr activity = doc.createElement("listasal");
  activity->setAttribute("seq", "ACTIVIDAD_" + std::to_string(number));
  teacher->appendChild(activity);
  return activity;
}

std::string resultPath(const std::string& chosenPath) {
  return files::folderPart(chosenPath) + kPrefix + files::namePart(chosenPath);
}

void GuardarResultado(const xml::Document& doc, const std::string& chosenPath) {
  TemporaryResult temporary(chosenPath);
  doc.save(temporary.path());
  temporary.commit();
}

TemporaryResult::TemporaryResult(const std::string& chosenPath)
    : target_(resultPath(chosenPath)), path_(temporaryPathFor(target_)) {}

TemporaryResult::~TemporaryResult() {
  if (!moved_)
    files::removeQuietly(path_);
}

void TemporaryResult::commit() {
  // On the disk before it takes the result's name, and the name on the disk
  // before the import reports success.
  files::syncFile(path_);
  files::replace(path_, target_);
  moved_ = true;
  try {
    files::syncFolder(files::folderPart(target_));
  } catch (const Error& e) {
    // The old result is gone already: say what is where.
    throw Error("El resultado se ha guardado en '" + files::pathForMessage(target_) +
                "', pero no se ha podido asegurar en el disco (" + e.what() + ")");
  }
}

void clearUnfinishedResults(const std::string& chosenPath) {
  const std::string folder = files::folderPart(chosenPath);
  for (const std::string& name : files::list(folder)) {
    if (isTemporaryName(name) && files::kindOf(files::join(folder, name)) == files::Kind::File)
      files::removeQuietly(files::join(folder, name));
  }
}

}  // namespace tts
