/*
 * Creates owner-drawn push buttons and paints them: a glyph, either a green tick or a door, and
 * the caption side by side, centred as one group on the face. `createBitBtn` sets `BS_OWNERDRAW`,
 * so the parent gets `WM_DRAWITEM` and passes it to `drawBitBtn`. All sizes are designed at 96 DPI
 * and go through `scaled`.
 */
#include "app/bitbtn.h"

#include "app/gdi.h"

namespace tts::app {

namespace {

// Sizes designed at 96 DPI, scaled to the screen when drawn.
constexpr int kGlyph = 16;   // glyph size in pixels
constexpr int kSpacing = 4;  // between glyph and caption

// A three-point tick with a 3-pixel pen; the old pen is put back before the new one is deleted.
void drawCheck(HDC dc, int x, int y, bool disabled) {
  HPEN pen =
      CreatePen(PS_SOLID, scaled(3), disabled ? GetSysColor(COLOR_GRAYTEXT) : RGB(0, 128, 0));
  HGDIOBJ old = SelectObject(dc, pen);
  POINT tick[3] = {{x + scaled(2), y + scaled(8)},
                   {x + scaled(6), y + scaled(12)},
                   {x + scaled(14), y + scaled(3)}};
  Polyline(dc, tick, 3);
  SelectObject(dc, old);
  DeleteObject(pen);
}

// A door panel inside the 16-pixel glyph; the yellow knob is drawn only when the button is
// enabled.
void drawDoor(HDC dc, int x, int y, bool disabled) {
  COLORREF frame = disabled ? GetSysColor(COLOR_GRAYTEXT) : RGB(64, 48, 16);
  COLORREF leaf = disabled ? GetSysColor(COLOR_BTNFACE) : RGB(176, 128, 64);
  HPEN pen = CreatePen(PS_SOLID, scaled(1), frame);
  HBRUSH brush = CreateSolidBrush(leaf);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  Rectangle(dc, x + scaled(3), y + scaled(1), x + scaled(13), y + scaled(15));
  SelectObject(dc, oldBrush);
  DeleteObject(brush);
  if (!disabled) {
    HBRUSH knob = CreateSolidBrush(RGB(255, 224, 0));
    RECT k{x + scaled(9), y + scaled(7), x + scaled(11), y + scaled(9)};
    FillRect(dc, &k, knob);
    DeleteObject(knob);
  }
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

}  // namespace

HWND createBitBtn(HWND parent, int id, const char* caption, int x, int y, int width, int height) {
  return CreateWindowExA(0, "BUTTON", caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, x,
                         y, width, height, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         GetModuleHandleA(nullptr), nullptr);
}

void drawBitBtn(const DRAWITEMSTRUCT& item, BitBtnKind kind) {
  HDC dc = item.hDC;
  RECT face = item.rcItem;
  bool pushed = item.itemState & ODS_SELECTED;
  bool disabled = item.itemState & ODS_DISABLED;
  bool focused = item.itemState & ODS_FOCUS;

  if (focused) {
    // The focused button wears the dark frame of the default button.
    FrameRect(dc, &face, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // Shrinks the face by one pixel so the button frame is drawn inside the black one.
    InflateRect(&face, -1, -1);
  }
  DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));

  char caption[128] = {};
  // Captions longer than the 128-byte buffer are cut short.
  int length = GetWindowTextA(item.hwndItem, caption, sizeof caption);
  HFONT font = reinterpret_cast<HFONT>(SendMessageA(item.hwndItem, WM_GETFONT, 0, 0));
  // A button without a font of its own is drawn in the default GUI font.
  HGDIOBJ oldFont =
      SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
  RECT measure{0, 0, 0, 0};
  // `DT_CALCRECT` only measures the text.
  DrawTextA(dc, caption, length, &measure, DT_SINGLELINE | DT_CALCRECT);
  int textWidth = measure.right - measure.left;
  int textHeight = measure.bottom - measure.top;
  int shift = pushed ? 1 : 0;
  const int glyph = scaled(kGlyph);
  const int spacing = scaled(kSpacing);
  // Centres glyph, spacing and text together; for an 89-pixel face and text 40 pixels wide, left
  // is (89 - 60) / 2 = 14 pixels in. A pushed button moves one pixel right and down.
  int left = face.left + (face.right - face.left - (glyph + spacing + textWidth)) / 2 + shift;
  int middle = face.top + (face.bottom - face.top) / 2 + shift;

  if (kind == BitBtnKind::Ok) {
    drawCheck(dc, left, middle - glyph / 2, disabled);
  } else {
    drawDoor(dc, left, middle - glyph / 2, disabled);
  }
  RECT text{left + glyph + spacing, middle - textHeight / 2, left + glyph + spacing + textWidth,
            middle - textHeight / 2 + textHeight};
  SetBkMode(dc, TRANSPARENT);
  if (disabled) {
    // The engraved look of disabled captions: a light copy under a grey one.
    OffsetRect(&text, 1, 1);
    SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
    DrawTextA(dc, caption, length, &text, DT_SINGLELINE);
    OffsetRect(&text, -1, -1);
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  } else {
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  }
  DrawTextA(dc, caption, length, &text, DT_SINGLELINE);
  SelectObject(dc, oldFont);

  if (focused) {
    RECT ring = face;
    // The focus ring sits 4 scaled pixels inside the face.
    InflateRect(&ring, -scaled(4), -scaled(4));
    DrawFocusRect(dc, &ring);
  }
}

}  // namespace tts::app
