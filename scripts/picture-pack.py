#!/usr/bin/env python3
"""Writes a project's picture pack (graphics.dll) from picture files.

Usage: scripts/picture-pack.py PACK ENTRY=FILE [ENTRY=FILE ...]

ENTRY names the control as "<any>.<form>.<control>.<type>", e.g.
"sample.frmMain.imgLogo.png". The pack holds an entry count, then per entry
its name, its size and one zlib stream of its bytes; every integer is signed
32-bit little-endian. The runtime reads it at start-up and puts each picture
into the control its entry names.
"""
import struct
import sys
import zlib


def main(argv):
    if len(argv) < 3 or any("=" not in a for a in argv[2:]):
        sys.exit(__doc__)
    entries = [a.split("=", 1) for a in argv[2:]]
    out = [struct.pack("<i", len(entries))]
    for name, path in entries:
        if len(name.split(".")) != 4:
            sys.exit(f"{name}: an entry name has four parts: <any>.<form>.<control>.<type>")
        with open(path, "rb") as f:
            data = f.read()
        stored = name.encode("latin-1")
        out.append(struct.pack("<i", len(stored)) + stored)
        out.append(struct.pack("<i", len(data) if data else -1))
        if data:
            out.append(zlib.compress(data, 9))
    with open(argv[1], "wb") as f:
        f.write(b"".join(out))


if __name__ == "__main__":
    main(sys.argv)
