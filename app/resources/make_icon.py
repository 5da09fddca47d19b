#!/usr/bin/env python3
"""Draws the program's icon, TransTempaxScolvia.ico, at 16, 32 and 48 pixels.

The picture says what the program does: Scolvia's document (a white sheet with
lines, on the left) and Tempaxin's timetable (a grid, on the right) on a tile
in the colours of the main window's panels, with two arrows between them, one
each way. Every size is drawn from the same shapes, with 4 x 4 samples per
pixel for smooth edges; the 16-pixel icon leaves out the finer lines.

    python3 app/resources/make_icon.py [output.ico]
"""
import struct
import sys
from pathlib import Path

SAMPLES = 4  # per pixel and direction

# Colours (red, green, blue) taken from the window: the panels' gradient ends.
TILE_TOP = (249, 211, 125)
TILE_BOTTOM = (194, 205, 254)
EDGE = (90, 96, 140)
SHEET = (255, 255, 255)
INK = (70, 80, 120)
GRID = (40, 90, 170)
GRID_FILL = (225, 238, 255)
ARROW_RIGHT = (200, 40, 40)  # Scolvia to Tempaxin: the label's red
ARROW_LEFT = (30, 130, 60)


def rounded_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r

    return inside


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def arrow(y, x_tail, x_head, shaft, head):
    """A horizontal arrow from x_tail to x_head at height y (unit square)."""
    direction = 1 if x_head > x_tail else -1
    head_base = x_head - direction * head

    def inside(px, py):
        along = (px - x_tail) * direction
        length = (x_head - x_tail) * direction
        if along < 0 or along > length:
            return False
        to_head = (x_head - px) * direction
        if to_head <= head:
            return abs(py - y) <= to_head * 0.9
        return abs(py - y) <= shaft / 2 and (px - head_base) * direction <= 0

    return inside


def layers(size):
    """The shapes to paint, back to front: (test, colour or colour function)."""
    fine = size >= 32
    tile = rounded_rect(0.02, 0.02, 0.98, 0.98, 0.16)
    tile_inner = rounded_rect(0.05, 0.05, 0.95, 0.95, 0.13)

    def gradient(x, y):
        return tuple(round(a + (b - a) * y) for a, b in zip(TILE_TOP, TILE_BOTTOM))

    shapes = [(tile, EDGE), (tile_inner, gradient)]
    # The document: a sheet with lines of text.
    shapes.append((rect(0.10, 0.12, 0.42, 0.60), INK))
    shapes.append((rect(0.13, 0.15, 0.39, 0.57), SHEET))
    if fine:
        for i in range(5):
            top = 0.21 + i * 0.07
            shapes.append((rect(0.17, top, 0.35 - (0.06 if i == 4 else 0), top + 0.025), INK))
    # The timetable: a grid of three by three cells.
    shapes.append((rect(0.56, 0.40, 0.90, 0.88), GRID))
    cells = 3
    width = (0.90 - 0.56 - 0.04) / cells
    height = (0.88 - 0.40 - 0.04) / cells
    line = 0.035 if fine else 0.07
    for row in range(cells):
        for col in range(cells):
            x0 = 0.56 + 0.02 + col * width
            y0 = 0.40 + 0.02 + row * height
            colour = SHEET if row == 0 else GRID_FILL
            shapes.append((rect(x0 + line / 2, y0 + line / 2, x0 + width - line / 2,
                                y0 + height - line / 2), colour))
    # The two directions.
    shaft = 0.07 if fine else 0.10
    head = 0.13 if fine else 0.17
    shapes.append((arrow(0.22, 0.46, 0.92, shaft, head), ARROW_RIGHT))
    shapes.append((arrow(0.76, 0.50, 0.06, shaft, head), ARROW_LEFT))
    return shapes


def render(size):
    """Rows of (r, g, b, a), top row first."""
    shapes = layers(size)
    pixels = []
    n = SAMPLES * SAMPLES
    for py in range(size):
        row = []
        for px in range(size):
            r = g = b = a = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / size
                    y = (py + (sy + 0.5) / SAMPLES) / size
                    colour = None
                    for inside, paint in shapes:
                        if inside(x, y):
                            colour = paint(x, y) if callable(paint) else paint
                    if colour:
                        r += colour[0]
                        g += colour[1]
                        b += colour[2]
                        a += 1
            if a:
                row.append((round(r / a), round(g / a), round(b / a), round(255 * a / n)))
            else:
                row.append((0, 0, 0, 0))
        pixels.append(row)
    return pixels


def bitmap_entry(size, pixels):
    """An icon image: BITMAPINFOHEADER, 32-bit BGRA rows bottom-up, AND mask."""
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = bytearray()
    for row in reversed(pixels):
        for r, g, b, a in row:
            colour += bytes((b, g, r, a))
    mask_row = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(pixels):
        bits = bytearray(mask_row)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + bytes(colour) + bytes(mask)


def icon_file(sizes):
    images = [bitmap_entry(s, render(s)) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b"".join(images)


def main():
    target = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).with_name(
        "TransTempaxScolvia.ico")
    target.write_bytes(icon_file([16, 32, 48]))
    print(target)


if __name__ == "__main__":
    main()
