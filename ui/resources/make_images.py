#!/usr/bin/env python3
"""Draws Velunar's logo (45 x 44) and icon (16, 32, 48 pixels) as PNG files,
and the same three icon pictures as one Windows icon file (velunar.ico), and
the logo on the title band's colour as a BMP file for the Windows window.

The picture: a source folder at the back left, a target folder at the front
right, and a green arrow from the one to the other. Shapes are sampled 4 x 4
times per pixel for smooth edges. Run it again after changing the design:

    python3 make_images.py
"""
import struct
import zlib

SAMPLES = 4


def png(path, width, height, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    rows = b"".join(b"\0" + bytes(c for px in pixels[y * width:(y + 1) * width] for c in px)
                    for y in range(height))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(rows, 9)))
        f.write(chunk(b"IEND", b""))


def ico(path, images):
    """A Windows icon file: each (size, pixels) as a 32-bit BGRA bitmap with
    its alpha channel and the 1-bit mask that older readers take instead."""
    entries = b""
    data = b""
    offset = 6 + 16 * len(images)
    for size, pixels in images:
        rows = [pixels[y * size:(y + 1) * size] for y in reversed(range(size))]  # bottom-up
        colour = b"".join(bytes((b, g, r, a)) for row in rows for (r, g, b, a) in row)
        mask_stride = (size + 31) // 32 * 4
        mask = b""
        for row in rows:
            bits = bytearray(mask_stride)
            for x, (_, _, _, a) in enumerate(row):
                if a == 0:  # a set bit leaves the background showing
                    bits[x // 8] |= 0x80 >> (x % 8)
            mask += bytes(bits)
        header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0,
                             len(colour) + len(mask), 0, 0, 0, 0)
        image = header + colour + mask
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(image),
                               offset + len(data))
        data += image
    with open(path, "wb") as f:
        f.write(struct.pack("<HHH", 0, 1, len(images)) + entries + data)


def bmp_on(path, width, height, pixels, background):
    """A 24-bit BMP of the picture laid over an opaque background colour."""
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in reversed(range(height)):  # BMP rows run from the bottom up
        row = bytearray()
        for r, g, b, a in pixels[y * width:(y + 1) * width]:
            mixed = [round((c * a + bg * (255 - a)) / 255) for c, bg in zip((r, g, b), background)]
            row += bytes((mixed[2], mixed[1], mixed[0]))
        rows.append(bytes(row) + b"\0" * (stride - len(row)))
    data = b"".join(rows)
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 3780, 3780, 0, 0)
    with open(path, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", 14 + len(header) + len(data), 0, 0, 14 + len(header)))
        f.write(header)
        f.write(data)


def folder(x0, y0, x1, y1, tab=0.35):
    """A folder: a body with a tab on its upper left; coordinates in 0..1."""
    tab_h = (y1 - y0) * 0.16

    def inside(x, y):
        body = x0 <= x <= x1 and y0 + tab_h <= y <= y1
        tab_part = x0 <= x <= x0 + (x1 - x0) * tab and y0 <= y <= y0 + tab_h + 0.01
        return body or tab_part
    return inside


def arrow(x, y):
    """A right-pointing arrow across the middle."""
    shaft = 0.18 <= x <= 0.62 and 0.50 <= y <= 0.62
    head = 0.60 <= x <= 0.86 and abs(y - 0.56) <= (0.86 - x) * 0.75
    return shaft or head


LAYERS = [  # back to front: (shape, colour with alpha)
    (folder(0.04, 0.10, 0.62, 0.70), (0x2E, 0x5E, 0xAA, 255)),   # the source, blue
    (folder(0.08, 0.20, 0.58, 0.66), (0x5B, 0x8D, 0xD6, 255)),
    (folder(0.38, 0.32, 0.96, 0.92), (0xC8, 0x8A, 0x12, 255)),   # the target, amber
    (folder(0.42, 0.42, 0.92, 0.88), (0xF2, 0xB8, 0x3A, 255)),
    (arrow, (0x1E, 0x9E, 0x3C, 255)),                            # the mirror, green
]


def render(width, height):
    pixels = []
    for py in range(height):
        for px in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / width
                    y = (py + (sy + 0.5) / SAMPLES) / height
                    colour = None
                    for shape, c in LAYERS:
                        if shape(x, y):
                            colour = c
                    if colour:
                        for i in range(3):
                            acc[i] += colour[i] * colour[3] / 255
                        acc[3] += colour[3]
            n = SAMPLES * SAMPLES
            alpha = acc[3] / n
            if alpha == 0:
                pixels.append((0, 0, 0, 0))
            else:
                pixels.append(tuple(round(acc[i] * 255 / acc[3]) for i in range(3)) + (round(alpha),))
    return pixels


if __name__ == "__main__":
    logo = render(45, 44)
    png("logo.png", 45, 44, logo)
    # The Windows window shows the logo on the title band, RGB(0, 0, 64).
    bmp_on("logo-band.bmp", 45, 44, logo, (0, 0, 64))
    icons = [(size, render(size, size)) for size in (16, 32, 48)]
    for size, pixels in icons:
        png(f"velunar-{size}.png", size, size, pixels)
    ico("velunar.ico", icons)
