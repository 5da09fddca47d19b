/*
 * Wraps COM for the XML component: owners for BSTRs and VARIANTs that convert UTF-8 and throw on
 * allocation failure, HRESULT descriptions for errors, and per-thread apartment setup.
 */
#include "xml/com_win.h"

#include <objbase.h>

#include "system/error.h"
#include "system/text.h"
#include "xml/messages.h"

namespace tts::xml::com {

Bstr::Bstr(std::string_view utf8) {
  std::wstring text = wideFromUtf8(utf8);
  b_ = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  if (!b_)
    throw Error(componentOutOfMemoryMessage());
}

std::string Bstr::utf8() const {
  return b_ ? utf8FromWide(b_, SysStringLen(b_)) : std::string();
}

Variant::Variant(const std::wstring& text) {
  VariantInit(&v_);
  v_.vt = VT_BSTR;
  v_.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  if (!v_.bstrVal)
    throw Error(componentOutOfMemoryMessage());
}

std::string describe(HRESULT hr) {
  IErrorInfo* raw = nullptr;
  // The error object the component left on this thread comes first; GetErrorInfo hands it over and
  // clears it, so it is read once.
  if (GetErrorInfo(0, &raw) == S_OK && raw) {
    Bstr text;
    raw->GetDescription(text.out());
    raw->Release();
    std::string description = trim(ansiFromUtf8(text.utf8()));
    if (!description.empty())
      return description;
  }
  // Otherwise the system's text for the code; trim drops its trailing line break, and an empty
  // result falls through to the fixed reason.
  char* message = nullptr;
  DWORD n = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(hr), 0, reinterpret_cast<char*>(&message), 0, nullptr);
  std::string description = n && message ? trim(std::string(message, n)) : std::string();
  if (message)
    LocalFree(message);
  if (!description.empty())
    return description;
  return componentErrorReason(static_cast<unsigned long>(hr));
}

void fail(HRESULT hr, const std::string& what) {
  throw Error(what + ": " + describe(hr));
}

void ensureInitialised() {
  // One flag per thread, as each thread joins its own apartment; a failed call leaves it false, so
  // the next call tries again.
  thread_local bool initialised = false;
  if (initialised)
    return;
  HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  // RPC_E_CHANGED_MODE: the thread chose the multithreaded apartment before
  // us; the component works there too.
  if (FAILED(hr) && hr != RPC_E_CHANGED_MODE) {
    fail(hr, comNotStartedMessage());
  }
  initialised = true;
}

}  // namespace tts::xml::com
