#!/bin/sh
# Runs one program through Free Pascal (Delphi mode) and through zentra-pascal
# and compares their output. Exit 77 (skipped) when fpc is not installed.
# usage: compare.sh PROGRAM.pas ZENTRA_PASCAL WORKDIR
set -u
src="$1"; zp="$2"; work="$3"
if ! command -v fpc >/dev/null 2>&1; then
    echo "fpc not found: conformance test skipped"
    exit 77
fi
name=$(basename "$src" .pas)
dir="$work/$name"
rm -rf "$dir" && mkdir -p "$dir"
if ! fpc -Mdelphi -O1 -v0 -FE"$dir" -o"$dir/$name" "$src" >"$dir/fpc.log" 2>&1; then
    cat "$dir/fpc.log"
    echo "fpc could not compile $src"
    exit 1
fi
(cd "$dir" && "./$name") >"$dir/expected.txt" 2>&1
(cd "$dir" && "$zp" "$src") >"$dir/actual.txt" 2>&1
if ! diff -u "$dir/expected.txt" "$dir/actual.txt"; then
    echo "output of $src differs from Free Pascal's"
    exit 1
fi
echo "$name: same output as Free Pascal"
