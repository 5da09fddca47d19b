/*
 * Turns lengths designed at 96 DPI into pixels of this screen and builds owned fonts and brushes
 * at its resolution. Every size goes through screenDpi(), which reads the device once and caches
 * the value for the rest of the process.
 */
#include "app/gdi.h"

#include <cstring>

namespace tts::app {

namespace {

constexpr int kDesignDpi = 96;

}  // namespace

int screenDpi() {
  // The lambda runs on the first call only. A non-positive reading falls back to 96, which makes
  // scaling leave every size as designed.
  static const int dpi = [] {
    HDC screen = GetDC(nullptr);
    const int value = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return value > 0 ? value : kDesignDpi;
  }();
  return dpi;
}

int scaled(int pixels) {
  // MulDiv rounds to the nearest pixel: 10 at 120 DPI is 12.5, which becomes 13.
  return MulDiv(pixels, screenDpi(), kDesignDpi);
}

RECT scaled(const RECT& designed) {
  return RECT{scaled(designed.left), scaled(designed.top), scaled(designed.right),
              scaled(designed.bottom)};
}

Font makeFont(const char* face, int points, bool bold) {
  LOGFONTA font{};
  // A negative height asks for the character height in pixels: 8 points is -11 at 96 DPI (10.67
  // rounded) and -16 at 144 DPI.
  font.lfHeight = -MulDiv(points, screenDpi(), 72);
  font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfQuality = DEFAULT_QUALITY;
  std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
  return Font(CreateFontIndirectA(&font));
}

Brush makeBrush(COLORREF colour) {
  return Brush(CreateSolidBrush(colour));
}

void setFont(HWND window, HFONT font) {
  // FALSE as lParam: the window is not redrawn now.
  SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

}  // namespace tts::app
