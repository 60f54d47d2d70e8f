#!/usr/bin/env python3
"""Writes the PNG fuzzer's seed pictures: tiny files covering the colour types, bit depths,
transparency and interlacing a decoder has to handle. Run from this folder."""
import struct
import zlib


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(name, w, h, depth, ctype, rows, extra=b"", interlace=0):
    ihdr = struct.pack(">IIBBBBB", w, h, depth, ctype, 0, 0, interlace)
    raw = b"".join(b"\x00" + r for r in rows)
    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + extra +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))
    with open("png/" + name, "wb") as f:
        f.write(data)


png("rgba8.png", 2, 2, 8, 6, [bytes([255, 0, 0, 128, 0, 255, 0, 255]),
                              bytes([0, 0, 255, 0, 255, 255, 255, 64])])
png("grey1.png", 8, 2, 1, 0, [b"\xa5", b"\x5a"])
png("greyalpha16.png", 1, 2, 16, 4, [b"\x80\x00\x40\x00", b"\xff\xff\x00\x10"])
png("palette_trns.png", 3, 1, 8, 3, [b"\x00\x01\x02"],
    chunk(b"PLTE", b"\xff\x00\x00\x00\xff\x00\x00\x00\xff") + chunk(b"tRNS", b"\x00\x80"))
png("rgb16.png", 1, 1, 16, 2, [b"\x12\x34\x56\x78\x9a\xbc"])
# Adam7 rows: passes 1 to 7 of a 2 x 2 picture hold 1, 0, 0, 1, 0, 2, 0 pixels in 1, 0, 0, 1, 0,
# 1, 0 rows.
ihdr = struct.pack(">IIBBBBB", 2, 2, 8, 0, 0, 0, 1)
raw = b"\x00\x10" + b"\x00\x20" + b"\x00\x30\x40"
with open("png/interlaced_grey.png", "wb") as f:
    f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(raw)) +
            chunk(b"IEND", b""))
