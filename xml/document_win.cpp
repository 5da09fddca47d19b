// The XML document service on Windows: the platform's XML component,
// "Microsoft.XMLDOM", through COM.
//
// The component never reaches outside the document: DTD validation and
// external resources are off, element depth is bounded (MaxElementDepth), and
// a document whose DTD declares entities is refused before the component sees
// it. It loads the text we decoded from the file's bytes, handed over as UTF-8
// bytes with its declaration's encoding taken out, and keeps every blank as
// loaded, so what the document held is written back unchanged. It saves into
// memory (a stream of ours) as UTF-8, which is then written in the encoding
// the file declared: Wine's component writes UTF-8 whatever the declaration
// says. Loading from a path and serializing through the `xml` property both
// grow with the square of the document under Wine; these ways stay linear.
// COM is initialised on the calling thread when a document is first created
// there (com::ensureInitialised).
#include <cstring>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "system/error.h"
#include "system/files.h"
#include "system/text.h"
#include "xml/backend_win.h"
#include "xml/bytes_win.h"
#include "xml/encoding.h"
#include "xml/list_path.h"
#include "xml/messages.h"
#include "xml/prolog.h"
#include "xml/sax_win.h"
#include "xml/stream_win.h"
#include "xml/tags.h"

namespace tts::xml {

namespace {

using com::ByteArray;
using msxml_backend::MsxmlNode;

// IXMLDOMDocument2, which carries setProperty.
constexpr IID kDocument2 = {
    0x2933BF95, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

// Sets one of the component's properties. The component of an older system,
// or Wine's, may not know MaxElementDepth: refuseDeepNesting bounds the depth
// before the component parses, as deep as libxml2 lets elements nest (so both
// builds refuse the same documents; interchange documents nest five levels).
void setProperty(IXMLDOMDocument* doc, const wchar_t* name, VARIANT value) {
  com::Ptr<IXMLDOMDocument2> doc2;
  if (FAILED(doc->QueryInterface(kDocument2, doc2.outVoid())) || !doc2)
    return;
  BSTR key = SysAllocString(name);
  if (!key)
    throw Error(componentOutOfMemoryMessage());
  doc2->setProperty(key, value);
  SysFreeString(key);
}

// The saved bytes as UTF-8 text: a byte-order mark is dropped, and UTF-16 (as
// the real component may write an undeclared document) is converted.
std::string asUtf8(const std::vector<uint8_t>& bytes) {
  if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
    return utf8FromWide(reinterpret_cast<const wchar_t*>(bytes.data() + 2), (bytes.size() - 2) / 2);
  }
  size_t from =
      bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF ? 3 : 0;
  return std::string(reinterpret_cast<const char*>(bytes.data()) + from, bytes.size() - from);
}

// Where the root element starts in serialized XML: the first "<" that opens a
// name (declaration, comments, instructions and document type open with "<?"
// or "<!").
size_t rootStart(const std::string& xml) {
  for (size_t at = xml.find('<'); at != std::string::npos; at = xml.find('<', at + 1)) {
    if (at + 1 < xml.size() && xml[at + 1] != '?' && xml[at + 1] != '!')
      return at;
  }
  return std::string::npos;
}

// A carriage return in text is written as "&#13;" (a raw one would read back
// as a line feed). Inside the root element the component writes text's
// carriage returns raw, and nothing else: a loaded document's own line ends
// were made line feeds by the parser, and no blanks are added since blanks
// are kept. Line ends the component writes around the root stay as they are.
std::string withCarriageReturnsAsReferences(const std::string& xml) {
  const size_t from = rootStart(xml);
  const size_t to = xml.rfind('>');
  if (from == std::string::npos || to == std::string::npos || xml.find('\r', from) > to)
    return xml;
  std::string out;
  out.reserve(xml.size() + 64);
  for (size_t i = 0; i < xml.size(); ++i) {
    if (xml[i] == '\r' && i > from && i < to) {
      out += "&#13;";
    } else {
      out += xml[i];
    }
  }
  return out;
}

// The component's check of a whole text, on a thread of its own with its own
// apartment: its SAX reader reads the text, and only a text the reader stops
// on is loaded as load() loads it. The answer comes as soon as the text is
// parsed; the freeing of a loaded document goes on behind it, and the
// object's end waits for it.
class WholeCheck {
 public:
  WholeCheck(std::shared_ptr<const std::string> text, std::string path);
  ~WholeCheck();
  WholeCheck(const WholeCheck&) = delete;
  WholeCheck& operator=(const WholeCheck&) = delete;

  // Waits for the answer; throws the Error that load() throws for the text.
  void verdict();

 private:
  std::promise<void> promise_;
  std::future<void> answer_;
  std::thread worker_;
};

// Checks answered whose documents may still be being freed: the freeing goes
// on beside the rest of the run. They are waited for when the next check
// starts, and at the program's end.
class FinishingChecks {
 public:
  static void keep(std::unique_ptr<WholeCheck> check) {
    FinishingChecks& all = instance();
    std::lock_guard<std::mutex> hold(all.lock_);
    all.checks_.push_back(std::move(check));
  }

  static void finish() {
    std::vector<std::unique_ptr<WholeCheck>> done;
    FinishingChecks& all = instance();
    {
      std::lock_guard<std::mutex> hold(all.lock_);
      done.swap(all.checks_);
    }
    // Each waits for its thread as `done` goes, outside the lock.
  }

 private:
  static FinishingChecks& instance() {
    static FinishingChecks all;
    return all;
  }

  std::mutex lock_;
  std::vector<std::unique_ptr<WholeCheck>> checks_;
};

class MsxmlDocument final : public Document {
 public:
  MsxmlDocument() {
    com::ensureInitialised();
    CLSID clsid;
    com::check(CLSIDFromProgID(L"Microsoft.XMLDOM", &clsid),
               [] { return componentNotCreatedMessage(); });
    com::check(
        CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument, doc_.outVoid()),
        [] { return componentNotCreatedMessage(); });
    com::check(doc_->put_async(VARIANT_FALSE), [] { return componentNotCreatedMessage(); });
    com::check(doc_->put_validateOnParse(VARIANT_FALSE),
               [] { return componentNotCreatedMessage(); });
    com::check(doc_->put_resolveExternals(VARIANT_FALSE),
               [] { return componentNotCreatedMessage(); });
    com::check(doc_->put_preserveWhiteSpace(VARIANT_TRUE),
               [] { return componentNotCreatedMessage(); });
    VARIANT depth;
    VariantInit(&depth);
    depth.vt = VT_I4;
    depth.lVal = static_cast<LONG>(kMaxElementDepth);
    setProperty(doc_.get(), L"MaxElementDepth", depth);
  }

  void load(const std::string& path) override {
    DecodedFile file = decodedFile(path);
    parseText(file.text, path);
    encoding_ = std::move(file.encoding);
    state_->omitted = 0;
  }

  bool loadLeavingOut(const std::string& path, const std::string& childName) override {
    FinishingChecks::finish();
    DecodedFile file = decodedFile(path);
    auto text = std::make_shared<const std::string>(std::move(file.text));
    const std::optional<std::pair<size_t, size_t>> span = childSpan(*text, childName);
    bool found = true;
    // The component checks the whole text on a thread of its own, as load()
    // would, while this one loads the text without the child. Nearly all of
    // an interchange document is the child the import leaves out: this way
    // it is never built (the check reads it with the SAX reader).
    std::unique_ptr<WholeCheck> check = span ? startCheck(text, path) : nullptr;
    if (check) {
      const std::string kept = text->substr(0, span->first) + text->substr(span->second);
      const bool keptLoaded = tryParse(kept) == S_OK;
      try {
        check->verdict();
      } catch (...) {
        // A refused file leaves the document empty, as a refused load does.
        tryParse(std::string());
        throw;
      }
      FinishingChecks::keep(std::move(check));
      if (!keptLoaded || !hasRoot())
        found = parseLeavingOut(*text, path, childName);
    } else {
      found = parseLeavingOut(*text, path, childName);
    }
    encoding_ = std::move(file.encoding);
    state_->omitted = 0;
    return found;
  }

  std::vector<NodePtr> selectNodes(const std::string& path) const override {
    return msxml_backend::select(doc_.get(), path, state_, false);
  }

  void forEachRow(const std::string& listPath, const std::string& rowName,
                  const std::string& cellName, const std::string& attributeName,
                  const std::function<void(const Row&)>& visit) const override {
    msxml_backend::forEachRow(doc_.get(), listPath, rowName, cellName, attributeName, visit);
  }

  NodePtr documentElement() const override {
    com::Ptr<IXMLDOMElement> root;
    com::check(doc_->get_documentElement(root.out()), [] { return rootNotReadMessage(); });
    if (!root)
      return nullptr;
    return std::make_shared<MsxmlNode>(std::move(root), state_);
  }

  NodePtr createElement(const std::string& name) override {
    com::Ptr<IXMLDOMElement> element;
    com::Bstr tag(name);
    com::check(doc_->createElement(tag.get(), element.out()),
               [&] { return elementNotCreatedMessage(name); });
    return std::make_shared<MsxmlNode>(std::move(element), state_);
  }

  void save(const std::string& path) const override { files::writeAll(path, serialize(path)); }

  std::vector<uint8_t> serialize(const std::string& path) const override {
    com::MemoryStream stream;
    VARIANT target;
    VariantInit(&target);
    target.vt = VT_UNKNOWN;
    target.punkVal = static_cast<IStream*>(&stream);
    HRESULT hr = doc_->save(target);
    if (FAILED(hr))
      throw Error(notSavedMessage(path, com::describe(hr)));
    std::string xml =
        withDeclaredEncoding(withCarriageReturnsAsReferences(asUtf8(stream.bytes())), encoding_);
    return encodeFromUtf8(xml, encoding_, path);
  }

  size_t omittedCharacters() const override { return state_->omitted; }

 private:
  // The message for a failed load: the parser's reason and place when it has
  // one, else the description of the status.
  std::string loadFailure(const std::string& path, HRESULT hr) const {
    com::Ptr<IXMLDOMParseError> error;
    if (SUCCEEDED(doc_->get_parseError(error.out())) && error) {
      com::Bstr reason;
      long line = 0;
      long column = 0;
      error->get_reason(reason.out());
      error->get_line(&line);
      error->get_linepos(&column);
      const std::string text = trim(ansiFromUtf8(reason.utf8()));
      // The place whenever the component gives one, even without a reason.
      if (line > 0) {
        return notValidMessage(path, text.empty() ? reasonOf(Fault::NotXml) : text,
                               static_cast<size_t>(line), static_cast<size_t>(column));
      }
      // Wine's component says only "error", at line 0, column 0 and byte 0
      // of the file, whatever the fault.
      return notValidMessage(path, reasonOf(Fault::NotXml));
    }
    return notValidMessage(path, com::describe(hr));
  }

  friend class WholeCheck;

 public:
  // A file's text as the component is given it, after the checks made before
  // it sees the file.
  struct DecodedFile {
    std::string text;  // UTF-8, its declaration naming no encoding
    FileEncoding encoding;
  };

  static DecodedFile decodedFile(const std::string& path) {
    if (files::isFolder(path))
      throw Error(notReadMessage(path, folderNotFileReason()));
    if (!files::exists(path))
      throw Error(notReadMessage(path, missingFileReason()));
    std::vector<uint8_t> bytes = files::readAll(path);
    // Wine's component gives no reason for any failure; an empty file, the
    // commonest, is worded here.
    if (isBlank(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
      throw Error(notValidMessage(path, reasonOf(Fault::NoRoot)));
    refuseLateDeclaration(bytes, path);
    refuseDeclaredEntities(bytes, path);
    DecodedFile file;
    file.encoding = detectEncoding(bytes, path);
    file.text = withoutDeclaredEncoding(decodeToUtf8(bytes, file.encoding, path));
    bytes = {};
    refuseDeepNesting(file.text, path);
    return file;
  }

 private:
  // Has the component load the text, handed over as its UTF-8 bytes: that
  // spares making UTF-16 text of it, which the component would only turn
  // back (a tenth of the load under Wine). S_OK when it loaded.
  HRESULT tryParse(const std::string& text) {
    const ByteArray bytes(text);
    VARIANT_BOOL loaded = VARIANT_FALSE;
    HRESULT hr = doc_->load(bytes.variant(), &loaded);
    if (loaded == VARIANT_TRUE)
      return S_OK;
    return FAILED(hr) ? hr : S_FALSE;
  }

  // Starts the whole text's check on its own thread; null when no thread
  // can be started (the whole text is then loaded here).
  static std::unique_ptr<WholeCheck> startCheck(const std::shared_ptr<const std::string>& text,
                                                const std::string& path) {
    try {
      return std::make_unique<WholeCheck>(text, path);
    } catch (const std::system_error&) {
      // A thread's boundary: no thread for the check; the caller loads the
      // whole text itself, which checks it as well.
      return nullptr;
    }
  }

  bool hasRoot() const {
    com::Ptr<IXMLDOMElement> root;
    doc_->get_documentElement(root.out());
    return root.get() != nullptr;
  }

  // Loads the text; throws Error naming the file when the component refuses
  // it or it has no root.
  void parseText(const std::string& text, const std::string& path) {
    const HRESULT hr = tryParse(text);
    if (hr != S_OK)
      throw Error(loadFailure(path, hr));
    if (!hasRoot())
      throw Error(notValidMessage(path, reasonOf(Fault::NoRoot)));
  }

  // Loads the whole text and takes the root's first child named `childName`
  // out; says whether there was one.
  bool parseLeavingOut(const std::string& text, const std::string& path,
                       const std::string& childName) {
    parseText(text, path);
    NodePtr root = documentElement();
    NodePtr child = root->selectSingleNode(childName);
    if (child)
      root->removeChild(child);
    return child != nullptr;
  }

  com::Ptr<IXMLDOMDocument> doc_;
  msxml_backend::StatePtr state_ = std::make_shared<msxml_backend::DocumentState>();
  FileEncoding encoding_;
};

WholeCheck::WholeCheck(std::shared_ptr<const std::string> text, std::string path)
    : answer_(promise_.get_future()) {
  worker_ = std::thread([this, text = std::move(text), path = std::move(path)] {
    // An apartment of the thread's own; the component works in either.
    const HRESULT apartment = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    {
      std::unique_ptr<MsxmlDocument> doc;
      try {
        // The SAX reader is the load's parser without the tree: a text it
        // reads to its end the load takes too. One it stops on is loaded, so
        // the verdict, and a refusal's words, are the load's own.
        if (sax::read(*text, nullptr) != sax::Outcome::Read) {
          doc = std::make_unique<MsxmlDocument>();
          doc->parseText(*text, path);
        }
        promise_.set_value();
      } catch (...) {
        // A thread's boundary: the thread that waits for the answer throws it
        // again (verdict()).
        promise_.set_exception(std::current_exception());
      }
    }
    if (SUCCEEDED(apartment))
      CoUninitialize();
  });
}

WholeCheck::~WholeCheck() {
  worker_.join();
}

void WholeCheck::verdict() {
  answer_.get();
}

}  // namespace

std::unique_ptr<Document> createDocument() {
  return std::make_unique<MsxmlDocument>();
}

namespace msxml_backend {

std::string decodedText(const std::string& path) {
  return MsxmlDocument::decodedFile(path).text;
}

std::vector<RowList> readRowsByLoading(const std::string& path,
                                       const std::vector<std::string>& listPaths,
                                       const std::string& rowName, const std::string& cellName,
                                       const std::string& attributeName, std::string* rootName) {
  MsxmlDocument doc;
  doc.load(path);
  std::vector<RowList> lists(listPaths.size());
  for (size_t i = 0; i < listPaths.size(); ++i) {
    doc.forEachRow(listPaths[i], rowName, cellName, attributeName,
                   [&](const Row& row) { lists[i].add(row); });
    if (!doc.selectNodes(listPaths[i]).empty())
      lists[i].setFound();
  }
  if (rootName)
    *rootName = doc.documentElement()->name();
  return lists;
}

}  // namespace msxml_backend

}  // namespace tts::xml
