#!/usr/bin/env python3
"""Writes a project's picture pack (graphics.dll) from picture files.

Usage: scripts/picture-pack.py PACK ENTRY=FILE [ENTRY=FILE ...]

ENTRY names the control as "<any>.<form>.<control>.<type>", e.g.
"sample.frmMain.imgLogo.png". The runtime reads the pack at start-up and
puts each picture into the control its entry names.

The pack is written by the runtime's own pack writer, the zentra-pack tool
of a build: the one named by $ZENTRA_PACK, else build/src/util/zentra-pack.
"""
import os
import subprocess
import sys


def pack_tool():
    tool = os.environ.get("ZENTRA_PACK")
    if not tool:
        root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
        tool = os.path.join(root, "build", "src", "util", "zentra-pack")
    if not os.access(tool, os.X_OK):
        sys.exit(f"{tool}: no pack tool there; build the zentra-pack target or set ZENTRA_PACK")
    return tool


def main(argv):
    if len(argv) < 3 or any("=" not in a for a in argv[2:]):
        sys.exit(__doc__)
    for entry in argv[2:]:
        name = entry.split("=", 1)[0]
        if len(name.split(".")) != 4:
            sys.exit(f"{name}: an entry name has four parts: <any>.<form>.<control>.<type>")
    sys.exit(subprocess.run([pack_tool()] + argv[1:]).returncode)


if __name__ == "__main__":
    main(sys.argv)
