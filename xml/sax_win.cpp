#include "xml/sax_win.h"

#include "xml/bytes_win.h"
#include "xml/com_win.h"

namespace tts::xml::sax {

namespace {

constexpr IID kReaderIid = {
    0xA4F96ED0, 0xF829, 0x476E, {0x81, 0xC0, 0xCD, 0xC7, 0xBD, 0x2A, 0x08, 0x02}};
constexpr IID kErrorHandlerIid = {
    0xA60511C4, 0xCCF5, 0x479E, {0x98, 0xA3, 0xDC, 0x8D, 0xC5, 0x45, 0xB7, 0xD0}};

// Stops the reader at its first complaint, warnings aside. Lives on the
// caller's stack; reference counts are kept only for the reader's balance.
class StopAtFirstComplaint final : public ISAXErrorHandler {
 public:
  bool complained() const { return complained_; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (!out)
      return E_POINTER;
    if (!IsEqualIID(riid, IID_IUnknown) && !IsEqualIID(riid, kErrorHandlerIid)) {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    *out = static_cast<ISAXErrorHandler*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override { return --references_; }

  HRESULT STDMETHODCALLTYPE error(ISAXLocator*, const wchar_t*, HRESULT) override {
    complained_ = true;
    return E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE fatalError(ISAXLocator*, const wchar_t*, HRESULT) override {
    complained_ = true;
    return E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE ignorableWarning(ISAXLocator*, const wchar_t*, HRESULT) override {
    return S_OK;
  }

 private:
  bool complained_ = false;
  ULONG references_ = 1;
};

}  // namespace

const IID kContentHandlerIid = {
    0x1545CDFA, 0x9E4E, 0x4497, {0xA8, 0xA4, 0x2B, 0xF7, 0xD0, 0x11, 0x2C, 0x44}};

Outcome read(const std::string& text, ISAXContentHandler* content) {
  // Version 3, the reader every system since Windows 2000 has, and Wine.
  CLSID reader30;
  com::Ptr<ISAXXMLReader> reader;
  if (FAILED(CLSIDFromProgID(L"Msxml2.SAXXMLReader.3.0", &reader30)) ||
      FAILED(CoCreateInstance(reader30, nullptr, CLSCTX_INPROC_SERVER, kReaderIid,
                              reader.outVoid())) ||
      !reader)
    return Outcome::Unavailable;
  StopAtFirstComplaint errors;
  if (FAILED(reader->putErrorHandler(&errors)) ||
      (content && FAILED(reader->putContentHandler(content))))
    return Outcome::Unavailable;
  // The bytes whole, as the load takes them: over a stream read in pieces,
  // Wine's reader passes a "&#13;" in text as a line feed, where the load
  // keeps it a carriage return.
  const com::ByteArray bytes(text);
  const HRESULT hr = reader->parse(bytes.variant());
  reader->putContentHandler(nullptr);
  reader->putErrorHandler(nullptr);
  return SUCCEEDED(hr) && !errors.complained() ? Outcome::Read : Outcome::Refused;
}

}  // namespace tts::xml::sax
