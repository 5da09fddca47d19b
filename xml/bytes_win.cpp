/*
 * Copies a text's bytes into a VT_UI1 SAFEARRAY, freeing it on failure, and lends it out as a
 * VARIANT that refers to it without copying.
 */
#include "xml/bytes_win.h"

#include <cstring>

#include "system/error.h"
#include "xml/messages.h"

namespace tts::xml::com {

ByteArray::ByteArray(const std::string& text)
    : bytes_(SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(text.size()))) {
  if (!bytes_)
    throw Error(componentOutOfMemoryMessage());
  void* data = nullptr;
  if (FAILED(SafeArrayAccessData(bytes_, &data))) {
    SafeArrayDestroy(bytes_);
    throw Error(componentOutOfMemoryMessage());
  }
  // An empty text still gets a zero-length array; only the copy is skipped.
  if (!text.empty())
    std::memcpy(data, text.data(), text.size());
  SafeArrayUnaccessData(bytes_);
}

VARIANT ByteArray::variant() const {
  VARIANT source;
  VariantInit(&source);
  source.vt = VT_ARRAY | VT_UI1;
  source.parray = bytes_;
  return source;
}

}  // namespace tts::xml::com
