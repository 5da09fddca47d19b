/*
 * MemoryStream's COM methods, for a caller that only writes: QueryInterface hands out the object
 * itself for the three stream interfaces, Write appends to the one buffer, Read returns nothing,
 * Seek and Stat report the buffer's size, and the other methods do nothing or return E_NOTIMPL.
 */
#include "xml/stream_win.h"

#include <cstring>

namespace tts::xml::com {

HRESULT MemoryStream::QueryInterface(REFIID riid, void** out) {
  if (!out)
    return E_POINTER;
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_ISequentialStream) ||
      IsEqualIID(riid, IID_IStream)) {
    *out = static_cast<IStream*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

HRESULT MemoryStream::Read(void*, ULONG, ULONG* read) {
  if (read)
    *read = 0;
  // S_FALSE with zero bytes read tells the caller the stream is already at its end.
  return S_FALSE;
}

HRESULT MemoryStream::Write(const void* data, ULONG size, ULONG* written) {
  try {
    const auto* from = static_cast<const uint8_t*>(data);
    bytes_.insert(bytes_.end(), from, from + size);
  } catch (...) {
    return E_OUTOFMEMORY;
  }
  if (written)
    *written = size;
  return S_OK;
}

HRESULT MemoryStream::Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER* at) {
  // Writing always appends; the position reported is the end.
  if (at)
    at->QuadPart = bytes_.size();
  return S_OK;
}

HRESULT MemoryStream::Stat(STATSTG* stat, DWORD) {
  if (!stat)
    return E_POINTER;
  // Zeroing leaves every field not set below, the name included, null or zero.
  std::memset(stat, 0, sizeof *stat);
  stat->type = STGTY_STREAM;
  stat->cbSize.QuadPart = bytes_.size();
  return S_OK;
}

}  // namespace tts::xml::com
