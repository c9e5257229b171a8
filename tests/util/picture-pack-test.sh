#!/bin/sh
# scripts/picture-pack.py through the zentra-pack tool: the sample's pack is
# written again byte for byte from its picture, and a refused call (a name
# without four parts, a missing picture) fails and leaves the pack as it was.
# Usage: picture-pack-test.sh SOURCE_ROOT ZENTRA_PACK
set -u
root=$1
export ZENTRA_PACK=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

python3 "$root/scripts/picture-pack.py" "$work/graphics.dll" \
    "sample.frmMain.imgLogo.png=$root/examples/sample/Images/logo.png" || fail "the sample's pack was not written"
cmp "$work/graphics.dll" "$root/examples/sample/graphics.dll" || fail "the pack differs from the sample's"

cp "$root/examples/sample/graphics.dll" "$work/kept.dll"
for refused in "frmMain.imgLogo.png=$root/examples/sample/Images/logo.png" \
               "sample.frmMain.imgLogo.png=$work/no-such-picture.png"; do
    if python3 "$root/scripts/picture-pack.py" "$work/kept.dll" "$refused" 2>/dev/null; then
        fail "accepted: $refused"
    fi
    cmp -s "$work/kept.dll" "$root/examples/sample/graphics.dll" || fail "the pack changed after: $refused"
done
[ -z "$(ls "$work" | grep -v '^graphics.dll$' | grep -v '^kept.dll$')" ] || fail "left behind: $(ls "$work")"
exit $failed
