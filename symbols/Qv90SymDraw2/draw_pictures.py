#!/usr/bin/env python3
"""Draws the symbol dialogs' pictures as 16-colour bitmaps into bitmaps/ ("<id>.bmp").

Run it again after changing a picture: python3 draw_pictures.py
"""
import math
import os
import struct

# The 16 colours of the classic palette; the pictures use black on the button face.
PALETTE = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
           (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
           (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
FACE, INK, RED, BLUE, GREY = 7, 0, 9, 12, 8

# A 5 x 7 font for the letters and digits the pictures show.
FONT = {
    'A': ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    'B': ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    'C': ["01111", "10000", "10000", "10000", "10000", "10000", "01111"],
    'E': ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    'F': ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    'G': ["01111", "10000", "10000", "10011", "10001", "10001", "01111"],
    'I': ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    'L': ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    'S': ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    'T': ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    'W': ["10001", "10001", "10001", "10101", "10101", "11011", "10001"],
    '0': ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    '1': ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    '2': ["01110", "10001", "00001", "00110", "01000", "10000", "11111"],
    '3': ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    '.': ["00000", "00000", "00000", "00000", "00000", "01100", "01100"],
    '-': ["00000", "00000", "00000", "11111", "00000", "00000", "00000"],
    ' ': ["00000"] * 7,
}


class Picture:
    def __init__(self, width, height):
        self.w, self.h = width, height
        self.px = [[FACE] * width for _ in range(height)]

    def dot(self, x, y, c=INK):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def line(self, x0, y0, x1, y1, c=INK):
        n = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for i in range(n + 1):
            t = i / n
            self.dot(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, c)

    def poly(self, pts, c=INK, closed=True):
        for i in range(len(pts) - (0 if closed else 1)):
            a, b = pts[i], pts[(i + 1) % len(pts)]
            self.line(a[0], a[1], b[0], b[1], c)

    def fill(self, pts, c=INK):
        ys = [p[1] for p in pts]
        for y in range(int(min(ys)), int(max(ys)) + 1):
            xs = []
            for i in range(len(pts)):
                (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % len(pts)]
                if (y0 <= y < y1) or (y1 <= y < y0):
                    xs.append(x0 + (y - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for a, b in zip(xs[::2], xs[1::2]):
                for x in range(int(math.ceil(a)), int(b) + 1):
                    self.dot(x, y, c)
        self.poly(pts, c)

    def arc(self, cx, cy, r, a0=0, a1=360, c=INK):
        steps = max(16, int(r * abs(a1 - a0) / 20))
        prev = None
        for i in range(steps + 1):
            a = math.radians(a0 + (a1 - a0) * i / steps)
            p = (cx + r * math.cos(a), cy - r * math.sin(a))
            if prev:
                self.line(prev[0], prev[1], p[0], p[1], c)
            prev = p

    def text(self, x, y, s, scale=1, c=INK):
        """Text centred on (x, y)."""
        w = len(s) * 6 * scale - scale
        left, top = int(x - w / 2), int(y - 3.5 * scale)
        for k, ch in enumerate(s):
            rows = FONT[ch]
            for j, row in enumerate(rows):
                for i, bit in enumerate(row):
                    if bit == '1':
                        for dx in range(scale):
                            for dy in range(scale):
                                self.dot(left + k * 6 * scale + i * scale + dx,
                                         top + j * scale + dy, c)

    def save(self, path):
        row_bytes = ((self.w * 4 + 31) // 32) * 4
        data = bytearray()
        for y in range(self.h - 1, -1, -1):
            row = bytearray(row_bytes)
            for x in range(self.w):
                v = self.px[y][x]
                row[x // 2] |= v << 4 if x % 2 == 0 else v
            data += row
        header = struct.pack('<IiiHHIIiiII', 40, self.w, self.h, 1, 4, 0, len(data), 2835, 2835,
                             16, 0)
        palette = b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in PALETTE)
        offset = 14 + len(header) + len(palette)
        with open(path, 'wb') as f:
            f.write(b'BM' + struct.pack('<IHHI', offset + len(data), 0, 0, offset))
            f.write(header + palette + data)


def elevation(kind):
    p = Picture(80, 60)
    if kind == 3:
        cx, cy = 24, 34
        p.fill([(cx, cy), (cx + 8, cy - 14), (cx - 8, cy - 14)], FACE)
        p.poly([(cx, cy), (cx + 8, cy - 14), (cx - 8, cy - 14)])
        p.line(cx - 16, cy, 74, cy)
        p.text(50, cy - 8, "GL.0")
        return p
    cx, cy = (16, 40) if kind == 2 else (16, 30)
    if kind == 2:
        p.fill([(40, 52), (37, 46), (43, 46)])
        p.line(40, 46, 40, 30)
        p.line(40, 30, 30, 30)
        cx, cy = 22, 30
    r = 7
    p.arc(cx, cy, r)
    p.line(cx - 2 * r, cy, cx + 2 * r, cy)
    p.line(cx, cy - 2 * r, cx, cy + 2 * r)
    p.fill([(cx, cy), (cx + r, cy), (cx + r * 0.7, cy + r * 0.7), (cx, cy + r)])
    p.fill([(cx, cy), (cx - r, cy), (cx - r * 0.7, cy - r * 0.7), (cx, cy - r)])
    if kind == 0:
        p.text(cx + 2 * r + 16, cy, "EL.0")
    else:
        p.line(cx + 2 * r, cy, 78, cy)
        p.text((cx + 2 * r + 78) / 2, cy - 8, "EL.0")
    return p


def line_kind(kind):
    p = Picture(100, 40)
    y = 20
    if kind == 3:
        p.poly([(4, y), (20, y), (24, y - 8), (30, y - 8), (34, y), (40, y), (44, y - 8), (50, y - 8),
                (54, y), (60, y), (64, y - 8), (70, y - 8), (74, y), (96, y)], closed=False)
        return p
    x = 4
    while x + 22 <= 96:
        if kind == 2:
            p.poly([(x, y - 2), (x + 14, y - 2), (x + 10, y - 8), (x + 12, y - 9), (x + 18, y),
                    (x + 12, y + 9), (x + 10, y + 8), (x + 14, y + 2), (x, y + 2)])
            x += 22
            continue
        p.line(x, y, x + 14, y)
        if kind == 4:
            p.line(x + 11, y - 3, x + 17, y + 3)
            p.line(x + 11, y + 3, x + 17, y - 3)
            x += 14
            continue
        tip = x + 20
        if kind == 0:
            p.line(tip, y, tip - 5, y - 5)
            p.line(tip, y, tip - 5, y + 5)
        else:
            p.arc(tip - 5, y, 5, -60, 60)
        x += 20
    return p


def section(kind):
    p = Picture(116, 84)
    y = 42
    r = 12
    if kind >= 6:
        x0, x1 = 14, 102
        p.line(x0, y, x1, y)
        for x, d in ((x0, 1), (x1, -1)):
            if kind == 6:
                p.fill([(x, y), (x, y - 12), (x + d * 8, y)])
            else:
                p.fill([(x, y), (x, y - 12), (x + d * 4, y - 12), (x + d * 4, y)])
            p.text(x + d * 2, y + 9, "1")
        return p
    cx = 18
    p.arc(cx, y, r)
    p.line(cx - r, y, cx + r, y)
    p.fill([(cx - 6, y), (cx + 6, y), (cx, y - 10)])
    if kind in (0, 1, 2):
        p.line(cx, y, cx, y + r)
        p.text(cx - 5, y + 6, "A")
        p.text(cx + 5, y + 6, "1")
    else:
        p.line(cx - 2, y + 6, cx + 2, y + 6)
        p.text(cx - 6, y + 6, "A")
        p.text(cx + 6, y + 6, "1")
    if kind in (2, 5):
        p.line(cx + r, y, 60, y)
        p.line(60, y, 60, y - 20)
        p.line(60, y - 20, 86, y - 20)
        ex = 98
        p.arc(ex, y - 20, r)
        p.line(ex - r, y - 20, ex + r, y - 20)
        p.fill([(ex - 6, y - 20), (ex + 6, y - 20), (ex, y - 30)])
        return p
    x1 = 104
    p.line(cx + r, y, x1, y)
    if kind in (0, 3):
        p.fill([(x1, y), (x1, y - 12), (x1 - 8, y)])
    else:
        p.fill([(x1, y), (x1, y - 12), (x1 - 4, y - 12), (x1 - 4, y)])
    return p


def outline(p, shape, cx, cy, h):
    if shape == 0:
        p.line(cx - h, cy - h, cx + h, cy - h)
        p.line(cx - h, cy + h, cx + h, cy + h)
        p.arc(cx + h, cy, h, -90, 90)
        p.arc(cx - h, cy, h, 90, 270)
    elif shape == 1:
        pts = [(cx + 2 * h * math.cos(t / 20 * math.pi), cy + h * math.sin(t / 20 * math.pi))
               for t in range(40)]
        p.poly(pts)
    elif shape in (2, 3):
        n = 5 if shape == 2 else 6
        start = 90 if shape == 2 else 0
        p.poly([(cx + 1.5 * h * math.cos(math.radians(start + 360 * i / n)),
                 cy - 1.5 * h * math.sin(math.radians(start + 360 * i / n))) for i in range(n)])
    elif shape == 4:
        p.poly([(cx - 2 * h, cy), (cx, cy + h), (cx + 2 * h, cy), (cx, cy - h)])
    else:
        p.poly([(cx - 2 * h, cy - h), (cx + 2 * h, cy - h), (cx + 2 * h, cy + h), (cx - 2 * h, cy + h)])


def member(kind, shape):
    p = Picture(74, 54)
    outline(p, shape, 37, 27, 13)
    if kind is not None:
        p.text(37, 25, "BCFGSW"[kind], 2)
        p.text(27, 35, "2")
        p.text(47, 35, "3")
    return p


def title(kind):
    p = Picture(127, 98)
    cx, cy, r = 26, 50, 18
    p.arc(cx, cy, r)
    if kind in (0, 1):
        p.line(cx - r, cy, cx + r, cy)
        if kind == 0:
            p.line(cx, cy, cx, cy + r * 1.5)
            p.text(cx - 7, cy + 7, "A")
            p.text(cx + 7, cy + 7, "1")
        else:
            p.line(cx - 3, cy + 7, cx + 3, cy + 7)
            p.text(cx - 9, cy + 7, "A")
            p.text(cx + 9, cy + 7, "1")
    p.line(cx + r, cy, 122, cy)
    p.text(80, cy - 8, "TITLE")
    p.text(80, cy + 8, "SCALE")
    return p


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "bitmaps")
    os.makedirs(out, exist_ok=True)
    pictures = {}
    for k in range(4):
        pictures[164 + k] = elevation(k)
    for k in range(5):
        pictures[170 + k] = line_kind(k)
    for k in range(8):
        pictures[194 + k] = section(k)
    for k in range(5):
        for s in range(6):
            pictures[207 + 6 * k + s] = member(k, s)
    for s in range(6):
        pictures[237 + s] = member(None, s)
        pictures[243 + s] = member(5, s)
    for k in range(3):
        pictures[278 + k] = title(k)
    for number, picture in pictures.items():
        picture.save(os.path.join(out, "%d.bmp" % number))


if __name__ == "__main__":
    main()
