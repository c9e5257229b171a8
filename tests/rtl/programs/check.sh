#!/bin/sh
# Runs one program with zentra-pascal and compares its output with the
# expected text beside it (what Free Pascal in Delphi mode prints).
# usage: check.sh PROGRAM.pas ZENTRA_PASCAL
set -u
src="$1"; zp="$2"
expected="${src%.pas}.txt"
actual=$(cd "$(dirname "$src")" && "$zp" "$src" 2>&1)
if ! printf '%s\n' "$actual" | diff -u "$expected" -; then
    echo "output of $src differs from $expected"
    exit 1
fi
