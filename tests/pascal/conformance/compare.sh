#!/bin/sh
# Runs one program through Free Pascal (Delphi mode) and through zentra-pascal
# and compares their output. A program may come with NAME.expected, what Free
# Pascal printed for it: without fpc on the machine that text is compared
# instead (else the test is skipped, exit 77); with fpc it must still match.
# usage: compare.sh PROGRAM.pas ZENTRA_PASCAL WORKDIR
set -u
src="$1"; zp="$2"; work="$3"
name=$(basename "$src" .pas)
dir="$work/$name"
stored="${src%.pas}.expected"
rm -rf "$dir" && mkdir -p "$dir"
if command -v fpc >/dev/null 2>&1; then
    if ! fpc -Mdelphi -O1 -v0 -FE"$dir" -o"$dir/$name" "$src" >"$dir/fpc.log" 2>&1; then
        cat "$dir/fpc.log"
        echo "fpc could not compile $src"
        exit 1
    fi
    (cd "$dir" && "./$name") >"$dir/expected.txt" 2>&1
    if [ -f "$stored" ] && ! diff -u "$stored" "$dir/expected.txt"; then
        echo "$stored no longer matches what Free Pascal prints"
        exit 1
    fi
elif [ -f "$stored" ]; then
    cp "$stored" "$dir/expected.txt"
else
    echo "fpc not found: conformance test skipped"
    exit 77
fi
(cd "$dir" && "$zp" "$src") >"$dir/actual.txt" 2>&1
if ! diff -u "$dir/expected.txt" "$dir/actual.txt"; then
    echo "output of $src differs from Free Pascal's"
    exit 1
fi
echo "$name: same output as Free Pascal"
