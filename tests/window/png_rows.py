"""The 8-bit PNGs the window tests look at, read with the standard library
alone: the indexed screenshot (a byte per pixel, the colour number) and F12's
true-colour pictures (red, green, blue per pixel)."""

import struct
import zlib

# Bytes per pixel of the colour types read: indexed and RGB.
PIXEL_BYTES = {3: 1, 2: 3}


def png_rows(path):
    """(width, height, colour type, rows of bytes); no rows unless the PNG is
    8-bit indexed or RGB."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    if depth != 8 or colour not in PIXEL_BYTES:
        return width, height, colour, []
    bpp = PIXEL_BYTES[colour]
    stride = width * bpp
    raw, rows, prev = zlib.decompress(idat), [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b, c = prev[x], prev[x - bpp] if x >= bpp else 0
            if f == 1: line[x] = (line[x] + a) & 255
            elif f == 2: line[x] = (line[x] + b) & 255
            elif f == 3: line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, colour, rows
