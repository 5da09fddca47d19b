#include "interchange/result_writer.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <random>
#include <vector>

#include "interchange/markup_buffer.h"
#include "interchange/result.h"
#include "system/error.h"
#include "system/files.h"
#include "system/text.h"
#include "xml/writing.h"

namespace tts {
namespace {

// The lists built in the document, saved whole at the end.
class TreeResult final : public ResultWriter {
 public:
  TreeResult(std::unique_ptr<xml::Document>& doc, const std::string& chosenPath)
      : doc_(doc), chosenPath_(chosenPath), output_(IniciarResultado(doc, chosenPath)) {}

  void teacher(int number, const std::string& xEmpleado, const std::string& fTomapos) override {
    list_ = teacher_ = AgregarEmpleado(*doc_, output_, number, xEmpleado, fTomapos);
  }
  void activity(int number) override { list_ = AgregarActividad(*doc_, teacher_, number); }
  void value(std::string_view name, std::string_view text) override {
    AgregarSalida(*doc_, list_, std::string(name), std::string(text));
  }
  void save() override { GuardarResultado(*doc_, chosenPath_); }

 private:
  std::unique_ptr<xml::Document>& doc_;
  std::string chosenPath_;
  xml::NodePtr output_;
  xml::NodePtr teacher_;
  xml::NodePtr list_;
};

// A name no document holds by chance, for the place of the lists.
std::string markerName() {
  std::random_device seed;
  std::mt19937 random(seed());
  std::string name = "tts-listas-";
  for (int i = 0; i < 4; ++i)
    name += std::to_string(random());
  return name;
}

// Written pieces are encoded and sent to the file about this often.
constexpr size_t kChunk = 1u << 20;

class StreamedResult final : public ResultWriter {
 public:
  StreamedResult(std::unique_ptr<xml::Document>& doc, const std::string& chosenPath)
      : temporary_(chosenPath) {
    xml::NodePtr output = IniciarResultado(doc, chosenPath);
    // The kept part as the tree writes it, with a mark where the lists go.
    const std::string marker = markerName();
    output->appendChild(doc->createElement(marker));
    std::vector<uint8_t> whole = doc->serialize(temporary_.target());
    doc.reset();
    encoding_ = xml::detectEncoding(whole, temporary_.target());
    encoding_.bom = false;
    const std::vector<uint8_t> mark = encode("<" + marker + "/>");
    const size_t unit = isUtf16() ? 2 : 1;
    auto at = whole.begin();
    for (;;) {
      at = std::search(at, whole.end(), mark.begin(), mark.end());
      if (at == whole.end() || (at - whole.begin()) % unit == 0)
        break;
      ++at;
    }
    if (at == whole.end() ||
        std::search(at + 1, whole.end(), mark.begin(), mark.end()) != whole.end())
      throw Error("No se puede preparar el resultado de '" + files::pathForMessage(chosenPath) +
                  "'");
    tail_.assign(at + static_cast<std::ptrdiff_t>(mark.size()), whole.end());
    file_.emplace(temporary_.path());
    file_->write(whole.data(), static_cast<size_t>(at - whole.begin()));
    // Room for a piece and the activity that ends past it, taken once.
    text_.room(kChunk + kChunk / 16);
  }

  void teacher(int number, const std::string& xEmpleado, const std::string& fTomapos) override {
    endTeacher();
    startList("EMPLEADO_", number);
    inTeacher_ = true;
    value("X_EMPLEADO", xEmpleado);
    value("F_TOMAPOS", fTomapos);
  }

  void activity(int number) override {
    endActivity();
    startList("ACTIVIDAD_", number);
    inActivity_ = true;
  }

  void value(std::string_view name, std::string_view text) override {
    if (writeValue(name, text, true))
      return;
    // Not plain ASCII: written again, converted.
    size_t omitted = 0;
    convertedName_ = xml::withoutNonXmlChars(utf8FromAnsi(name), omitted);
    convertedText_ = xml::withoutNonXmlChars(utf8FromAnsi(text), omitted);
    writeValue(convertedName_, convertedText_, false);
  }

  void save() override {
    endTeacher();
    flush();
    file_->write(tail_);
    file_->close();
    temporary_.commit();
  }

 private:
  bool isUtf16() const {
    return encoding_.encoding == xml::Encoding::Utf16Le ||
           encoding_.encoding == xml::Encoding::Utf16Be;
  }

  // UTF-8 text as the file's bytes, without a byte-order mark.
  std::vector<uint8_t> encode(std::string_view utf8) const {
    std::vector<uint8_t> bytes = xml::encodeFromUtf8(utf8, encoding_, temporary_.target());
    if (isUtf16())
      bytes.erase(bytes.begin(), bytes.begin() + 2);
    return bytes;
  }

  // Writes <salida dato="name">text</salida>, escaped, after what the
  // current list's start tag still lacks. The texts are ANSI that is plain
  // ASCII XML can hold (`plainAsciiOnly`: otherwise nothing is written and
  // false returned), or UTF-8 as the result holds it. A text that comes out
  // empty makes an empty element, as in the tree.
  bool writeValue(std::string_view name, std::string_view text, bool plainAsciiOnly) {
    constexpr size_t kTags = sizeof(">") + sizeof("<salida dato=\"\">") + sizeof("</salida>");
    char* at = text_.room(kTags + xml::kEscapedMax * (name.size() + text.size()));
    if (pending_)
      *at++ = '>';
    at = put(at, "<salida dato=\"");
    at = xml::writeEscaped(at, name, xml::Escape::SavedAttribute, plainAsciiOnly);
    if (!at)
      return false;
    at = put(at, "\">");
    char* const content = at;
    at = xml::writeEscaped(at, text, xml::Escape::SavedText, plainAsciiOnly);
    if (!at)
      return false;
    if (at == content)
      at = put(at - 1, "/>");
    else
      at = put(at, "</salida>");
    text_.take(at);
    pending_ = false;
    return true;
  }

  // A list's start tag waits for its first child: a list without any ends
  // as an empty element, as in the tree.
  void startList(std::string_view prefix, int number) {
    constexpr size_t kNumber = 12;  // an int's digits and sign
    char* at = text_.room(sizeof("><listasal seq=\"\"") + prefix.size() + kNumber);
    if (pending_)
      *at++ = '>';
    at = put(at, "<listasal seq=\"");
    at = put(at, prefix);
    at = std::to_chars(at, at + kNumber, number).ptr;
    *at++ = '"';
    text_.take(at);
    pending_ = true;
  }

  void endList() {
    char* at = text_.room(sizeof("</listasal>"));
    at = pending_ ? put(at, "/>") : put(at, "</listasal>");
    text_.take(at);
    pending_ = false;
  }

  void endActivity() {
    if (!inActivity_)
      return;
    endList();
    inActivity_ = false;
    if (text_.size() >= kChunk)
      flush();
  }

  void endTeacher() {
    endActivity();
    if (!inTeacher_)
      return;
    endList();
    inTeacher_ = false;
  }

  void flush() {
    if (encoding_.encoding == xml::Encoding::Utf8) {
      file_->write(reinterpret_cast<const uint8_t*>(text_.text().data()), text_.size());
    } else {
      file_->write(encode(text_.text()));
    }
    text_.clear();
  }

  TemporaryResult temporary_;
  std::optional<files::OutputFile> file_;  // closed before the file is removed
  xml::FileEncoding encoding_;
  std::vector<uint8_t> tail_;  // what follows the lists
  MarkupBuffer text_;          // lists not yet written, UTF-8
  std::string convertedName_;  // a value not in plain ASCII, converted (value())
  std::string convertedText_;
  bool pending_ = false;  // a list's start tag is not closed yet
  bool inTeacher_ = false;
  bool inActivity_ = false;
};

}  // namespace

std::unique_ptr<ResultWriter> startResult(ResultWriting how, std::unique_ptr<xml::Document>& doc,
                                          const std::string& chosenPath) {
  if (how == ResultWriting::Tree)
    return std::make_unique<TreeResult>(doc, chosenPath);
  return std::make_unique<StreamedResult>(doc, chosenPath);
}

}  // namespace tts
