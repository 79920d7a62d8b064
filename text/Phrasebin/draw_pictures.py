#!/usr/bin/env python3
"""Draws the text library's pictures as 24-bit bitmaps into bitmaps/: 130 the four 16-pixel
tree images (root, root selected, category, category selected) on magenta, the mask colour;
131 to 142 the 16 x 16 button pictures on the button face.

Run it again after changing a picture: python3 draw_pictures.py
"""
import os
import struct

FACE = (192, 192, 192)
MAGENTA = (255, 0, 255)
INK = (0, 0, 0)
RED = (192, 0, 0)
BLUE = (0, 0, 160)
YELLOW = (240, 200, 64)
DARK = (128, 96, 0)


def canvas(width, back):
    return [[back] * width for _ in range(16)]


def rect(px, x0, y0, x1, y1, colour):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            px[y][x] = colour


def lines(px, rows, colour):
    """Text lines: (y, x0, x1) each."""
    for y, x0, x1 in rows:
        rect(px, x0, y, x1, y, colour)


def folder(px, dx, open_):
    rect(px, dx + 1, 4, dx + 6, 5, DARK)
    rect(px, dx + 1, 5, dx + 14, 13, DARK)
    rect(px, dx + 2, 6, dx + 13, 12, YELLOW)
    if open_:
        rect(px, dx + 4, 9, dx + 15, 13, YELLOW)
        rect(px, dx + 4, 13, dx + 15, 13, DARK)


def book(px, dx, open_):
    rect(px, dx + 2, 2, dx + 13, 14, BLUE)
    rect(px, dx + 4, 3, dx + 12, 13, (255, 255, 255) if open_ else (200, 200, 255))
    lines(px, [(6, dx + 5, dx + 11), (9, dx + 5, dx + 11)], INK)


def plus(px):
    rect(px, 7, 3, 8, 12, BLUE)
    rect(px, 3, 7, 12, 8, BLUE)


def cross(px, colour=RED):
    for i in range(3, 13):
        px[i][i] = px[i][i + 1] = colour
        px[i][15 - i] = px[i][14 - i] = colour


def pencil(px):
    for i in range(3, 12):
        px[15 - i][i] = px[15 - i][i + 1] = px[14 - i][i + 1] = DARK
    rect(px, 2, 12, 3, 13, INK)


def arrow(px):
    for y in range(2, 13):
        for x in range(3, 3 + (y - 2) // 2 + 1):
            px[y][x] = INK
    rect(px, 6, 10, 7, 14, INK)


def pictures():
    out = {}
    tree = canvas(64, MAGENTA)
    book(tree, 0, False)
    book(tree, 16, True)
    folder(tree, 32, False)
    folder(tree, 48, True)
    out[130] = tree
    rows = {
        131: [(4, 2, 13), (7, 2, 9), (10, 2, 13), (13, 2, 9)],    # left
        135: [(4, 2, 13), (7, 6, 13), (10, 2, 13), (13, 6, 13)],  # right
        138: [(4, 2, 13), (7, 4, 11), (10, 2, 13), (13, 4, 11)],  # centre
    }
    for number, spec in rows.items():
        px = canvas(16, FACE)
        lines(px, spec, INK)
        out[number] = px
    for number, y in ((139, 13), (136, 7), (140, 2)):             # bottom, middle, top
        px = canvas(16, FACE)
        rect(px, 1, 8, 14, 8, BLUE)
        rect(px, 5, y, 10, y + 1 if y < 13 else 13, INK)
        rect(px, 5, y - 1 if y == 13 else y, 10, y if y == 13 else y + 1, INK)
        out[number] = px
    px = canvas(16, FACE)
    plus(px)
    out[133] = px
    px = canvas(16, FACE)
    cross(px)
    out[132] = px
    px = canvas(16, FACE)
    folder(px, 0, False)
    out[134] = px
    px = canvas(16, FACE)
    pencil(px)
    out[137] = px
    px = canvas(16, FACE)
    lines(px, [(3, 2, 13), (6, 2, 13), (9, 2, 13), (12, 2, 13)], INK)
    cross(px)
    out[141] = px
    px = canvas(16, FACE)
    arrow(px)
    lines(px, [(13, 9, 14)], BLUE)
    out[142] = px
    return out


def bmp(px):
    width, height = len(px[0]), len(px)
    stride = (width * 3 + 3) // 4 * 4
    rows = b''
    for row in reversed(px):
        line = b''.join(struct.pack('BBB', b, g, r) for (r, g, b) in row)
        rows += line + b'\0' * (stride - len(line))
    header = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    return b'BM' + struct.pack('<IHHI', 14 + len(header) + len(rows), 0, 0, 54) + header + rows


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'bitmaps')
    os.makedirs(out, exist_ok=True)
    for number, px in sorted(pictures().items()):
        with open(os.path.join(out, '%d.bmp' % number), 'wb') as f:
            f.write(bmp(px))


if __name__ == '__main__':
    main()
