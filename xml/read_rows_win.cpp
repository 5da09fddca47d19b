// readRows on Windows: the component's SAX reader ("Msxml2.SAXXMLReader")
// reads the decoded text and hands over its elements and texts as it meets
// them; the rows are gathered from those events and no tree is built. Walking
// a loaded tree costs a COM object for every node visited; under Wine that
// was most of the export.
//
// The reader is the same parser as the component's load, so it refuses the
// same documents; the words are the load's own: when the reader stops on a
// fault (or cannot be created), the file is loaded and walked as before, and
// that load either refuses it in its own words and places or gives the rows.
// The checks made before the component sees a file are the load's
// (decodedText). A document with a type declaration goes the load's way too:
// the tree takes declared attribute defaults, which the reader cannot tell
// from attributes given.
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "system/charset.h"
#include "system/error.h"
#include "system/text.h"
#include "xml/backend_win.h"
#include "xml/list_path.h"
#include "xml/messages.h"
#include "xml/row_walk.h"
#include "xml/sax_win.h"

namespace tts::xml {

namespace {

using Name = std::wstring_view;

// Appends UTF-16 text as UTF-8, without a call or an allocation per piece (the
// reader hands texts over in many small pieces). A surrogate without its pair,
// which no parser passes, becomes U+FFFD as the system's conversion makes it.
void appendWide(std::string& out, const wchar_t* text, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    const auto unit = static_cast<char32_t>(text[i]);
    if (unit < 0x80) {
      out += static_cast<char>(unit);
    } else if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 &&
               text[i + 1] <= 0xDFFF) {
      const auto low = static_cast<char32_t>(text[++i]);
      charset::appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      charset::appendUtf8(out, 0xFFFD);
    } else {
      charset::appendUtf8(out, unit);
    }
  }
}

// Whether a name given as (uri, local) is `name` in no namespace.
bool named(int uriLength, const wchar_t* local, int localLength, const std::wstring& name) {
  return uriLength == 0 && Name(local, static_cast<size_t>(localLength)) == name;
}

// The value of attribute `name` (in no namespace), or null when the element
// lacks it.
bool findAttribute(ISAXAttributes* attributes, const std::wstring& name, const wchar_t** value,
                   int* valueLength) {
  int count = 0;
  if (!attributes || FAILED(attributes->getLength(&count)))
    return false;
  for (int i = 0; i < count; ++i) {
    const wchar_t* uri = nullptr;
    const wchar_t* local = nullptr;
    const wchar_t* qName = nullptr;
    int uriLength = 0;
    int localLength = 0;
    int qNameLength = 0;
    if (FAILED(
            attributes->getName(i, &uri, &uriLength, &local, &localLength, &qName, &qNameLength)) ||
        !named(uriLength, local, localLength, name))
      continue;
    return SUCCEEDED(attributes->getValue(i, value, valueLength));
  }
  return false;
}

// Gathers the rows from the reader's events. Lives on the caller's stack;
// reference counts are kept only for the reader's balance.
class RowHandler final : public ISAXContentHandler {
 public:
  RowHandler(const std::vector<std::vector<PathStep>>& steps, const std::string& rowName,
             const std::string& cellName, const std::string& attributeName)
      : rowName_(wideFromUtf8(rowName)),
        cellName_(wideFromUtf8(cellName)),
        attributeName_(wideFromUtf8(attributeName)),
        walk_(steps.size(), steps.front().size()) {
    for (const auto& path : steps) {
      std::vector<WideStep> wide;
      for (const PathStep& step : path) {
        wide.push_back({wideFromUtf8(step.name), step.attribute.has_value(),
                        step.attribute ? wideFromUtf8(*step.attribute) : std::wstring(),
                        wideFromUtf8(step.value)});
      }
      wideSteps_.push_back(std::move(wide));
    }
  }

  RowHandler(const RowHandler&) = delete;
  RowHandler& operator=(const RowHandler&) = delete;

  // Throws again what a handler could not let out to the reader.
  void rethrow() const {
    if (failure_)
      std::rethrow_exception(failure_);
  }
  std::vector<RowList> takeLists() { return walk_.takeLists(); }
  const std::string& rootName() const { return rootName_; }
  bool rootSeen() const { return rootSeen_; }

  // IUnknown.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (!out)
      return E_POINTER;
    if (!IsEqualIID(riid, IID_IUnknown) && !IsEqualIID(riid, sax::kContentHandlerIid)) {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    *out = static_cast<ISAXContentHandler*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override { return --references_; }

  // ISAXContentHandler.
  HRESULT STDMETHODCALLTYPE putDocumentLocator(ISAXLocator*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE startDocument() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE endDocument() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE startPrefixMapping(const wchar_t*, int, const wchar_t*, int) override {
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE endPrefixMapping(const wchar_t*, int) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE startElement(const wchar_t*, int uriLength, const wchar_t* local,
                                         int localLength, const wchar_t* qName, int qNameLength,
                                         ISAXAttributes* attributes) override {
    return guarded([&] { opened(uriLength, local, localLength, qName, qNameLength, attributes); });
  }
  HRESULT STDMETHODCALLTYPE endElement(const wchar_t*, int, const wchar_t*, int, const wchar_t*,
                                       int) override {
    return guarded([&] { walk_.close(); });
  }
  HRESULT STDMETHODCALLTYPE characters(const wchar_t* text, int length) override {
    if (!walk_.inCell())
      return S_OK;
    return guarded([&] {
      piece_.clear();
      appendWide(piece_, text, static_cast<size_t>(length));
      walk_.appendCellText(piece_.data(), piece_.size());
    });
  }
  HRESULT STDMETHODCALLTYPE ignorableWhitespace(const wchar_t* text, int length) override {
    return characters(text, length);
  }
  HRESULT STDMETHODCALLTYPE processingInstruction(const wchar_t*, int, const wchar_t*,
                                                  int) override {
    return S_OK;
  }
  // An entity the reader could not expand: the document is refused (the
  // checks before the component refuse every declared entity).
  HRESULT STDMETHODCALLTYPE skippedEntity(const wchar_t*, int) override { return E_FAIL; }

 private:
  struct WideStep {
    std::wstring name;
    bool tested;
    std::wstring attribute;
    std::wstring value;
  };

  // Runs a handler's work; what it throws (memory running out) is kept for
  // rethrow() and stops the reader.
  template <class Work>
  HRESULT guarded(Work&& work) {
    try {
      work();
      return S_OK;
    } catch (...) {
      // A COM callback's boundary: the error is handed on to readRows.
      failure_ = std::current_exception();
      return E_FAIL;
    }
  }

  void opened(int uriLength, const wchar_t* local, int localLength, const wchar_t* qName,
              int qNameLength, ISAXAttributes* attributes) {
    // Named as the loaded document names it: with its prefix.
    if (!rootSeen_)
      rootName_ = utf8FromWide(qName, static_cast<size_t>(qNameLength));
    rootSeen_ = true;
    switch (walk_.open()) {
      case RowWalk::Place::OnPath:
        match(uriLength, local, localLength, attributes);
        break;
      case RowWalk::Place::Row:
        walk_.row(named(uriLength, local, localLength, rowName_));
        break;
      case RowWalk::Place::Cell:
        if (named(uriLength, local, localLength, cellName_)) {
          const wchar_t* value = nullptr;
          int valueLength = 0;
          if (findAttribute(attributes, attributeName_, &value, &valueLength)) {
            attribute_.clear();
            appendWide(attribute_, value, static_cast<size_t>(valueLength));
            walk_.startCell(std::string_view(attribute_));
          } else {
            walk_.startCell(std::nullopt);
          }
        }
        break;
      case RowWalk::Place::Ignored:
        break;
    }
  }

  // Which paths still select the open element, at most at the lists' depth.
  void match(int uriLength, const wchar_t* local, int localLength, ISAXAttributes* attributes) {
    for (size_t i = 0; i < wideSteps_.size(); ++i) {
      const WideStep& step = wideSteps_[i][walk_.depth() - 1];
      bool matches = walk_.parentSelected(i) && named(uriLength, local, localLength, step.name);
      if (matches && step.tested) {
        const wchar_t* value = nullptr;
        int valueLength = 0;
        matches = findAttribute(attributes, step.attribute, &value, &valueLength) &&
                  Name(value, static_cast<size_t>(valueLength)) == step.value;
      }
      walk_.select(i, matches);
    }
    walk_.selected();
  }

  std::vector<std::vector<WideStep>> wideSteps_;
  const std::wstring rowName_;
  const std::wstring cellName_;
  const std::wstring attributeName_;
  RowWalk walk_;
  std::string attribute_;  // the open cell's attribute value
  std::string piece_;      // a piece of a cell's text, converted

  bool rootSeen_ = false;
  std::string rootName_;

  std::exception_ptr failure_;
  ULONG references_ = 1;
};

// Whether the text has a document type declaration (before its root).
bool declaresType(const std::string& text) {
  const size_t type = text.find("<!DOCTYPE");
  if (type == std::string::npos)
    return false;
  for (size_t at = text.find('<'); at < type; at = text.find('<', at + 1)) {
    if (at + 1 < text.size() && text[at + 1] != '?' && text[at + 1] != '!')
      return false;
  }
  return true;
}

// The rows read by the SAX reader, or nothing when it cannot be created or
// stops on a fault of the text.
std::optional<std::vector<RowList>> readBySax(const std::string& text,
                                              const std::vector<std::vector<PathStep>>& steps,
                                              const std::string& rowName,
                                              const std::string& cellName,
                                              const std::string& attributeName,
                                              std::string* rootName) {
  RowHandler handler(steps, rowName, cellName, attributeName);
  const sax::Outcome outcome = sax::read(text, &handler);
  handler.rethrow();
  if (outcome != sax::Outcome::Read || !handler.rootSeen())
    return std::nullopt;
  if (rootName)
    *rootName = handler.rootName();
  return handler.takeLists();
}

}  // namespace

std::vector<RowList> readRows(const std::string& path, const std::vector<std::string>& listPaths,
                              const std::string& rowName, const std::string& cellName,
                              const std::string& attributeName, std::string* rootName) {
  // Checked here as the libxml2 back end checks them, so both refuse the same.
  std::vector<std::vector<PathStep>> steps = stepsOfAll(listPaths);
  if (steps.empty())
    return {};
  com::ensureInitialised();
  {
    const std::string text = msxml_backend::decodedText(path);
    if (!declaresType(text)) {
      std::optional<std::vector<RowList>> lists =
          readBySax(text, steps, rowName, cellName, attributeName, rootName);
      if (lists)
        return std::move(*lists);
    }
  }
  return msxml_backend::readRowsByLoading(path, listPaths, rowName, cellName, attributeName,
                                          rootName);
}

}  // namespace tts::xml
