// The XML document service on libxml2, for every build but Windows.
//
// libxml2 reads the file's bytes in whatever encoding they declare (through
// iconv), checks XML 1.0 and namespace well-formedness, and never reaches
// outside the file: no network, no external DTD, no entity expansion. Its
// default limits on depth and sizes stay in force. Everything the document
// holds is kept as loaded, blanks between elements included, and written back
// unchanged; saving writes the declared encoding, a character it lacks as a
// character reference.
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlsave.h>
#include <malloc.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/xml/backend_posix.h"
#include "platform/xml/leave_out_posix.h"
#include "platform/xml/messages.h"
#include "platform/xml/prolog.h"

namespace tts::xml {

namespace {

using libxml_backend::LibxmlNode;
using libxml_backend::Tree;

constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_COMPACT;

const char kEntities[] =
    "su definición de tipo de documento (DTD) declara entidades, que el sistema no admite";

// The first error libxml2 reports while parsing, and whether any came.
struct FirstError {
  bool seen = false;
  int code = 0;
  int line = 0;
  int column = 0;
  std::string message;
};

void keepFirst(void* data, xmlErrorPtr error) {
  auto* first = static_cast<FirstError*>(data);
  // A reference to an undeclared entity is only a warning where the document
  // names an external DTD, which is never loaded: its text would be lost, so
  // it is refused as any other error.
  const bool counts = error->level >= XML_ERR_ERROR || error->code == XML_WAR_UNDECLARED_ENTITY;
  if (first->seen || !counts)
    return;
  first->seen = true;
  first->code = error->code;
  first->line = error->line;
  first->column = error->int2;
  first->message = error->message ? error->message : "";
}

// Sends libxml2's errors on this thread to `first` while it lives.
class ErrorCapture {
 public:
  explicit ErrorCapture(FirstError& first)
      : oldContext_(xmlStructuredErrorContext), oldHandler_(xmlStructuredError) {
    xmlSetStructuredErrorFunc(&first, keepFirst);
  }
  ~ErrorCapture() { xmlSetStructuredErrorFunc(oldContext_, oldHandler_); }
  ErrorCapture(const ErrorCapture&) = delete;
  ErrorCapture& operator=(const ErrorCapture&) = delete;

 private:
  void* oldContext_;
  xmlStructuredErrorFunc oldHandler_;
};

// The Spanish reason for libxml2's error.
std::string reasonOf(const FirstError& error) {
  // libxml2 reports a reference to a character XML does not allow as an
  // invalid character.
  if (error.message.find("CharRef") != std::string::npos)
    return "una referencia de carácter nombra un carácter que XML no admite";
  switch (error.code) {
    case XML_ERR_NO_MEMORY:
      return "no hay memoria suficiente para leerlo";
    case XML_ERR_DOCUMENT_EMPTY:
      return "no tiene elemento raíz, o tiene texto antes de él";
    case XML_ERR_DOCUMENT_END:
      return "tiene contenido después del elemento raíz";
    case XML_ERR_INVALID_HEX_CHARREF:
    case XML_ERR_INVALID_DEC_CHARREF:
    case XML_ERR_INVALID_CHARREF:
      return "una referencia de carácter nombra un carácter que XML no admite";
    case XML_ERR_INVALID_CHAR:
    case XML_ERR_INVALID_ENCODING:
      return "contiene un carácter que XML no admite o que no es válido en su codificación";
    case XML_ERR_UNSUPPORTED_ENCODING:
      return "declara una codificación que el sistema no sabe leer";
    case XML_ERR_ENTITYREF_SEMICOL_MISSING:
    case XML_ERR_NAME_REQUIRED:
      return "un carácter & no empieza una referencia válida (escríbalo &amp;)";
    case XML_ERR_UNDECLARED_ENTITY:
    case XML_WAR_UNDECLARED_ENTITY:
      return "usa una entidad que no está declarada";
    case XML_ERR_LT_IN_ATTRIBUTE:
      return "el valor de un atributo contiene el carácter <";
    case XML_ERR_ATTRIBUTE_NOT_STARTED:
    case XML_ERR_ATTRIBUTE_NOT_FINISHED:
    case XML_ERR_ATTRIBUTE_WITHOUT_VALUE:
    case XML_ERR_STRING_NOT_STARTED:
    case XML_ERR_STRING_NOT_CLOSED:
    case XML_ERR_LITERAL_NOT_STARTED:
    case XML_ERR_LITERAL_NOT_FINISHED:
      return "un atributo está mal formado";
    case XML_ERR_ATTRIBUTE_REDEFINED:
    case XML_NS_ERR_ATTRIBUTE_REDEFINED:
      return "una etiqueta repite un atributo";
    case XML_ERR_COMMENT_NOT_FINISHED:
      return "un comentario no está cerrado";
    case XML_ERR_HYPHEN_IN_COMMENT:
      return "un comentario contiene la secuencia --";
    case XML_ERR_PI_NOT_STARTED:
    case XML_ERR_PI_NOT_FINISHED:
    case XML_ERR_XMLDECL_NOT_STARTED:
    case XML_ERR_XMLDECL_NOT_FINISHED:
    case XML_ERR_VERSION_MISSING:
      return "una declaración XML o instrucción de proceso está mal formada";
    case XML_ERR_RESERVED_XML_NAME:
      return "la declaración XML no está al principio del archivo";
    case XML_ERR_DOCTYPE_NOT_FINISHED:
      return "la declaración del tipo de documento está mal formada";
    case XML_ERR_MISPLACED_CDATA_END:
      return "un texto contiene la secuencia ]]>";
    case XML_ERR_CDATA_NOT_FINISHED:
      return "una sección CDATA no está cerrada";
    case XML_ERR_TAG_NAME_MISMATCH:
      return "una etiqueta de cierre no corresponde a la etiqueta abierta";
    case XML_ERR_TAG_NOT_FINISHED:
    case XML_ERR_LTSLASH_REQUIRED:
      return "un elemento no está cerrado";
    case XML_ERR_GT_REQUIRED:
    case XML_ERR_SPACE_REQUIRED:
      return "una etiqueta está mal formada";
    case XML_ERR_NAME_TOO_LONG:
      return "un nombre es demasiado largo";
    case XML_NS_ERR_UNDEFINED_NAMESPACE:
      return "usa un prefijo de espacio de nombres que no está declarado";
    case XML_ERR_ENTITY_LOOP:
    case XML_ERR_ENTITY_BOUNDARY:
    case XML_ERR_ENTITY_PE_INTERNAL:
      return "una entidad está mal formada o se expande demasiado";
    default:
      break;
  }
  if (error.code == XML_ERR_INTERNAL_ERROR && error.message.find("depth") != std::string::npos) {
    return "anida elementos a más de " + std::to_string(xmlParserMaxDepth) + " niveles";
  }
  if (error.message.find("Huge") != std::string::npos ||
      error.message.find("huge") != std::string::npos ||
      error.message.find("too long") != std::string::npos) {
    return "tiene un texto o un nombre más largo de lo que el sistema lee";
  }
  return "no cumple las reglas de XML (error " + std::to_string(error.code) + " del analizador)";
}

// Owns a parser context.
struct Parser {
  xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
  ~Parser() { xmlFreeParserCtxt(ctxt); }
};

bool declaresEntities(xmlDocPtr doc) {
  xmlDtdPtr dtd = doc->intSubset;
  return dtd && (dtd->entities || dtd->pentities);
}

// libxml2 writes a carriage return in text as "&#xD;"; the system writes the
// decimal form every reader of interchange documents knows. Only a character
// reference can spell it: a literal "&" is always written "&amp;".
void decimalCarriageReturns(std::vector<uint8_t>& out) {
  const bool little = out.size() >= 2 && out[0] == 0xFF && out[1] == 0xFE;
  const bool big = out.size() >= 2 && out[0] == 0xFE && out[1] == 0xFF;
  const size_t unit = little || big ? 2 : 1;
  auto widen = [&](const std::string& ascii) {
    std::vector<uint8_t> bytes;
    for (char c : ascii) {
      if (big)
        bytes.push_back(0);
      bytes.push_back(static_cast<uint8_t>(c));
      if (little)
        bytes.push_back(0);
    }
    return bytes;
  };
  const std::vector<uint8_t> hex = widen("&#xD;");
  const std::vector<uint8_t> decimal = widen("&#13;");
  auto at = std::search(out.begin(), out.end(), hex.begin(), hex.end());
  while (at != out.end()) {
    if ((at - out.begin()) % unit == 0)
      std::copy(decimal.begin(), decimal.end(), at);
    at = std::search(at + 1, out.end(), hex.begin(), hex.end());
  }
}

// The file's bytes, handed to the parser a buffer at a time: the parser reads
// them where they lie instead of copying them whole first.
struct ByteSource {
  const uint8_t* next;
  size_t left;
};

int readBytes(void* context, char* buffer, int length) {
  auto* source = static_cast<ByteSource*>(context);
  const size_t count = std::min(source->left, static_cast<size_t>(length));
  std::memcpy(buffer, source->next, count);
  source->next += count;
  source->left -= count;
  return static_cast<int>(count);
}

int appendBytes(void* context, const char* buffer, int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  out->insert(out->end(), buffer, buffer + length);
  return length;
}

// A loaded tree is a million small blocks for a large school. glibc keeps
// small freed blocks aside unmerged ("fast bins") and merges them all at the
// next large allocation: after a tree is freed, that one allocation took as
// long as a fifth of an import. Without fast bins each block is merged as it
// is freed, which costs far less in all. Set once, for the whole program.
bool freesTreesWhole() {
#ifdef M_MXFAST
  mallopt(M_MXFAST, 0);
#endif
  return true;
}

class LibxmlDocument final : public Document {
 public:
  LibxmlDocument() : tree_(std::make_shared<Tree>(xmlNewDoc(BAD_CAST "1.0"))) {}

  void load(const std::string& path) override { parse(path, nullptr); }

  bool loadLeavingOut(const std::string& path, const std::string& childName) override {
    return parse(path, &childName);
  }

  std::vector<NodePtr> selectNodes(const std::string& path) const override {
    return libxml_backend::select(tree_, reinterpret_cast<xmlNodePtr>(tree_->doc), path, false);
  }

  void forEachRow(const std::string& listPath, const std::string& rowName,
                  const std::string& cellName, const std::string& attributeName,
                  const std::function<void(const Row&)>& visit) const override {
    libxml_backend::forEachRow(tree_->doc, listPath, rowName, cellName, attributeName, visit);
  }

  NodePtr documentElement() const override {
    xmlNodePtr root = xmlDocGetRootElement(tree_->doc);
    return root ? std::make_shared<LibxmlNode>(tree_, root) : nullptr;
  }

  NodePtr createElement(const std::string& name) override {
    libxml_backend::checkName(name, "elemento");
    xmlNodePtr element = xmlNewDocNode(tree_->doc, nullptr, BAD_CAST name.c_str(), nullptr);
    if (!element)
      throw Error("No hay memoria suficiente para el elemento '" + ansiFromUtf8(name) + "'");
    tree_->keepDetached(element);
    return std::make_shared<LibxmlNode>(tree_, element);
  }

  void save(const std::string& path) const override { files::writeAll(path, serialize(path)); }

  std::vector<uint8_t> serialize(const std::string& path) const override {
    // No formatting: what the document holds is written back as it stands.
    std::vector<uint8_t> out =
        utf8Bom_ ? std::vector<uint8_t>{0xEF, 0xBB, 0xBF} : std::vector<uint8_t>{};
    // A document that declares no encoding is UTF-8, and is saved so.
    const char* declared = reinterpret_cast<const char*>(tree_->doc->encoding);
    const char* encoding = declared ? declared : "UTF-8";
    FirstError error;
    long written = -1;
    {
      ErrorCapture capture(error);
      xmlSaveCtxtPtr saver = xmlSaveToIO(appendBytes, nullptr, &out, encoding, XML_SAVE_AS_XML);
      if (saver) {
        written = xmlSaveDoc(saver, tree_->doc);
        if (xmlSaveClose(saver) < 0)
          written = -1;
      }
    }
    if (written < 0 || error.seen) {
      throw Error(notSavedMessage(
          path, error.seen && error.code == XML_I18N_CONV_FAILED
                    ? "un nombre o una marca tiene un carácter que su codificación no tiene"
                    : "el documento no se puede escribir en su codificación"));
    }
    decimalCarriageReturns(out);
    return out;
  }

  size_t omittedCharacters() const override { return tree_->omitted; }

 private:
  // Loads the file, leaving the root's first child element named
  // `*leavingOut` out of the tree when given; says whether there was one.
  bool parse(const std::string& path, const std::string* leavingOut) {
    std::vector<uint8_t> bytes = files::readAll(path);
    if (isBlank(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
      throw Error(notValidMessage(path, "no tiene elemento raíz"));
    refuseDeclaredEntities(bytes, path);

    Parser parser;
    if (!parser.ctxt)
      throw Error(notValidMessage(path, "no hay memoria suficiente para leerlo"));
    FirstError error;
    xmlDocPtr doc = nullptr;
    bool found = false;
    {
      ErrorCapture capture(error);
      std::optional<libxml_backend::LeaveOut> leaveOut;
      if (leavingOut)
        leaveOut.emplace(parser.ctxt, *leavingOut);
      ByteSource source{bytes.data(), bytes.size()};
      doc =
          xmlCtxtReadIO(parser.ctxt, readBytes, nullptr, &source, nullptr, nullptr, kParseOptions);
      found = leaveOut && leaveOut->found();
    }
    if (!doc || error.seen || !parser.ctxt->wellFormed || !parser.ctxt->nsWellFormed) {
      xmlFreeDoc(doc);
      if (!error.seen)
        throw Error(notValidMessage(path, "no cumple las reglas de XML"));
      throw Error(notValidMessage(path, reasonOf(error), static_cast<size_t>(error.line),
                                  static_cast<size_t>(error.column)));
    }
    // A new tree, so handles into the previous content stay valid.
    auto tree = std::make_shared<Tree>(doc);
    if (declaresEntities(doc))
      throw Error(notValidMessage(path, kEntities));
    if (!xmlDocGetRootElement(doc))
      throw Error(notValidMessage(path, "no tiene elemento raíz"));
    utf8Bom_ = bytes.size() >= 3 && std::memcmp(bytes.data(), "\xEF\xBB\xBF", 3) == 0;
    tree_ = std::move(tree);
    return found;
  }

  std::shared_ptr<Tree> tree_;
  bool utf8Bom_ = false;
};

}  // namespace

std::unique_ptr<Document> createDocument() {
  static const bool tuned = freesTreesWhole();
  (void)tuned;
  return std::make_unique<LibxmlDocument>();
}

}  // namespace tts::xml
