#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Packs the icon PNGs into the Windows icon the executable and the setup carry.

    tools/make_ico.py resources/icons/quorvel.ico resources/icons/quorvel-{16,24,32,48,64,128,256}.png

Every entry is stored as PNG, which Windows reads since Vista.
"""
import struct
import sys


def png_size(data: bytes) -> tuple[int, int]:
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        raise ValueError("not a PNG file")
    return struct.unpack(">II", data[16:24])


def main(out: str, pngs: list[str]) -> None:
    images = [open(p, "rb").read() for p in pngs]
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries, payload = b"", b""
    for data in images:
        w, h = png_size(data)
        if w > 256 or h > 256:
            raise ValueError("an icon entry is at most 256 pixels wide")
        # 0 stands for 256 in the one-byte width and height fields.
        entries += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(data), offset + len(payload))
        payload += data
    with open(out, "wb") as f:
        f.write(header + entries + payload)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2:])
