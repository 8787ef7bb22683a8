#!/usr/bin/env python3
"""make_icon.py: draws the plug-in's icon, one 32x32 image in 16 colours (4 bits per pixel), and
writes it as a Windows .ico file: a blue page with a red "T" and a green check mark."""
import struct
import sys

# The 16 colours of the standard VGA palette, as (blue, green, red, 0).
PALETTE = [
    (0, 0, 0), (0, 0, 128), (0, 128, 0), (0, 128, 128), (128, 0, 0), (128, 0, 128),
    (128, 128, 0), (192, 192, 192), (128, 128, 128), (0, 0, 255), (0, 255, 0), (0, 255, 255),
    (255, 0, 0), (255, 0, 255), (255, 255, 0), (255, 255, 255),
]
BLACK, DARK_BLUE, WHITE, RED, GREEN, GREY = 0, 4, 15, 9, 2, 8


def draw():
    """Returns 32 rows of 32 palette indexes (top row first) and a transparency mask."""
    px = [[None] * 32 for _ in range(32)]
    for y in range(2, 30):
        for x in range(5, 27):
            px[y][x] = WHITE
    for y in range(2, 30):
        px[y][5] = px[y][26] = GREY
    for x in range(5, 27):
        px[2][x] = px[29][x] = GREY
    for y in range(6, 9):  # the bar of the T
        for x in range(9, 23):
            px[y][x] = DARK_BLUE
    for y in range(9, 21):  # its stem
        for x in range(14, 18):
            px[y][x] = DARK_BLUE
    for i in range(5):  # the check mark
        for t in range(2):
            px[22 + i][9 + i + t] = GREEN
    for i in range(9):
        for t in range(2):
            px[26 - i][13 + i + t] = GREEN
    px[4][23] = px[4][24] = RED
    return px


def ico(px):
    rows_xor = b""
    rows_and = b""
    for row in reversed(px):  # DIBs are stored bottom-up
        nibbles = [c if c is not None else 0 for c in row]
        rows_xor += bytes((nibbles[i] << 4) | nibbles[i + 1] for i in range(0, 32, 2))
        bits = 0
        for x, c in enumerate(row):
            if c is None:
                bits |= 1 << (31 - x)
        rows_and += struct.pack(">I", bits)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)
    header = struct.pack("<IiiHHIIiiII", 40, 32, 64, 1, 4, 0, len(rows_xor) + len(rows_and),
                         0, 0, 16, 0)
    image = header + palette + rows_xor + rows_and
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", 32, 32, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


if __name__ == "__main__":
    with open(sys.argv[1], "wb") as f:
        f.write(ico(draw()))
