#include "interchange/result_writer.h"

#include <algorithm>
#include <optional>
#include <random>
#include <vector>

#include "interchange/notices.h"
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
  void value(const std::string& name, const std::string& text) override {
    AgregarSalida(*doc_, list_, name, text);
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

  void value(const std::string& name, const std::string& text) override {
    openPending();
    text_ += "<salida dato=\"";
    xml::appendEscaped(text_, kept(name, keptName_), xml::Escape::SavedAttribute);
    text_ += '"';
    const std::string_view content = kept(text, keptText_);
    if (content.empty()) {
      text_ += "/>";
      return;
    }
    text_ += '>';
    xml::appendEscaped(text_, content, xml::Escape::SavedText);
    text_ += "</salida>";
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

  // The value as the document would hold it: Unicode, without what XML cannot
  // hold.
  // The text as the result holds it: UTF-8, without what XML cannot hold.
  // ASCII that XML holds, most codes and numbers, is that already; anything
  // else is converted into `scratch`.
  static std::string_view kept(const std::string& ansi, std::string& scratch) {
    if (isAscii(ansi) && !holdsXmlForbiddenCharacter(ansi))
      return ansi;
    size_t omitted = 0;
    scratch = xml::withoutNonXmlChars(utf8FromAnsi(ansi), omitted);
    return scratch;
  }

  // A list's start tag waits for its first child: a list without any ends
  // as an empty element, as in the tree.
  void startList(const char* prefix, int number) {
    openPending();
    text_ += "<listasal seq=\"";
    text_ += prefix;
    text_ += std::to_string(number);
    text_ += '"';
    pending_ = true;
  }

  void openPending() {
    if (pending_)
      text_ += '>';
    pending_ = false;
  }

  void endList() {
    if (pending_) {
      text_ += "/>";
      pending_ = false;
    } else {
      text_ += "</listasal>";
    }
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
      file_->write(reinterpret_cast<const uint8_t*>(text_.data()), text_.size());
    } else {
      file_->write(encode(text_));
    }
    text_.clear();
  }

  TemporaryResult temporary_;
  std::optional<files::OutputFile> file_;  // closed before the file is removed
  xml::FileEncoding encoding_;
  std::vector<uint8_t> tail_;  // what follows the lists
  std::string text_;           // lists not yet written, UTF-8
  std::string keptName_;       // a value's name and text when converted (kept())
  std::string keptText_;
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
