// Text handed to the XML component as an array of bytes (a SAFEARRAY of
// VT_UI1 in a VARIANT), as its load and its SAX reader take a document's
// bytes: no UTF-16 copy to make, none for the component to turn back.
#pragma once

#include <windows.h>

#include <oleauto.h>

#include <string>

namespace tts::xml::com {

class ByteArray {
 public:
  // A copy of the text's bytes. Throws Error when memory runs out.
  explicit ByteArray(const std::string& text);
  ByteArray(const ByteArray&) = delete;
  ByteArray& operator=(const ByteArray&) = delete;
  ~ByteArray() { SafeArrayDestroy(bytes_); }

  // A VARIANT that refers to the bytes, valid while this object lives.
  VARIANT variant() const;

 private:
  SAFEARRAY* bytes_ = nullptr;
};

}  // namespace tts::xml::com
