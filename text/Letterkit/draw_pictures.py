#!/usr/bin/env python3
"""Draws the pictures of the number and letter dialog as 24-bit bitmaps into bitmaps/:
130 the numbers "123", 131 the letters "ABC", black on the button face.

Run it again after changing a picture: python3 draw_pictures.py
"""
import os
import struct

FACE = (192, 192, 192)
INK = (0, 0, 0)
WIDTH, HEIGHT = 48, 24

# A 5 x 7 font for the characters the pictures show.
FONT = {
    '1': ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    '2': ["01110", "10001", "00001", "00110", "01000", "10000", "11111"],
    '3': ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    'A': ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    'B': ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    'C': ["01111", "10000", "10000", "10000", "10000", "10000", "01111"],
}


def picture(text):
    """Rows top to bottom: the characters drawn twice their size, centred."""
    px = [[FACE] * WIDTH for _ in range(HEIGHT)]
    scale, gap = 2, 2
    width = len(text) * 5 * scale + (len(text) - 1) * gap
    left, top = (WIDTH - width) // 2, (HEIGHT - 7 * scale) // 2
    for n, ch in enumerate(text):
        x0 = left + n * (5 * scale + gap)
        for row, bits in enumerate(FONT[ch]):
            for col, bit in enumerate(bits):
                if bit == '1':
                    for dy in range(scale):
                        for dx in range(scale):
                            px[top + row * scale + dy][x0 + col * scale + dx] = INK
    return px


def bmp(px):
    stride = (WIDTH * 3 + 3) // 4 * 4
    rows = b''
    for row in reversed(px):
        line = b''.join(struct.pack('BBB', b, g, r) for (r, g, b) in row)
        rows += line + b'\0' * (stride - len(line))
    header = struct.pack('<IiiHHIIiiII', 40, WIDTH, HEIGHT, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    return b'BM' + struct.pack('<IHHI', 14 + len(header) + len(rows), 0, 0, 54) + header + rows


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'bitmaps')
    os.makedirs(out, exist_ok=True)
    for number, text in ((130, '123'), (131, 'ABC')):
        with open(os.path.join(out, '%d.bmp' % number), 'wb') as f:
            f.write(bmp(picture(text)))


if __name__ == '__main__':
    main()
