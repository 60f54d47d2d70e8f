#!/usr/bin/env python3
"""Writes the small test pictures of the particle fixtures.

spark.png: 2 x 2, opaque yellow. The 4 x 2 picture embedded in gravity_embedded.plist is printed
as base64 of its gzip-compressed PNG bytes, ready to paste into <key>textureImageData</key>.
Row 0: opaque red, green, blue, then white at alpha 128; row 1: fully transparent.
"""
import base64
import gzip
import struct
import sys
import zlib


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw))
            + chunk(b"IEND", b""))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    with open(f"{folder}/spark.png", "wb") as f:
        f.write(png(2, 2, [[(255, 255, 0, 255)] * 2] * 2))
    embedded = png(4, 2, [[(255, 0, 0, 255), (0, 255, 0, 255), (0, 0, 255, 255),
                           (255, 255, 255, 128)], [(0, 0, 0, 0)] * 4])
    print(base64.b64encode(gzip.compress(embedded, mtime=0)).decode())


if __name__ == "__main__":
    main()
