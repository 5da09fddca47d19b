// Owned GDI objects (fonts, brushes), the fonts the windows use, and the
// screen's scale. The windows are laid out in pixels at 96 DPI (100 %); the
// program is DPI-aware (see its manifest), so it scales them itself: at 96
// DPI every size is exactly as designed, at 144 DPI (150 %) half as large
// again, fonts and layout alike.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace tts::app {

struct GdiDelete {
  void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
using Font = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiDelete>;
using Brush = std::unique_ptr<std::remove_pointer_t<HBRUSH>, GdiDelete>;

// The screen's DPI, read once: 96 at 100 %.
int screenDpi();

// A length designed at 96 DPI, on this screen.
int scaled(int pixels);

// A rectangle designed at 96 DPI, on this screen.
RECT scaled(const RECT& designed);

// A font of `points` on the screen's resolution.
Font makeFont(const char* face, int points, bool bold);

// A solid brush.
Brush makeBrush(COLORREF colour);

// Gives a window its font (WM_SETFONT); the caller keeps the font alive.
void setFont(HWND window, HFONT font);

}  // namespace tts::app
