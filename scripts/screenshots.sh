#!/usr/bin/env bash
# Makes the pictures of the README and the docs from the real program: the
# sample runs on a fresh copy of examples/sample (its script writes the
# starting rows) under Xvfb, and scrot grabs the screen.
#   docs/images/sample.png     the main window
#   docs/images/customer.png   a customer opened for editing over it
# Needs the packages of scripts/packages.txt (xvfb, scrot) and a build
# (scripts/setup.sh); builds the program first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
zentra="$root/build/src/app/zentra"
cmake --build "$root/build" -j2 --target zentra >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$root/docs/images"

# shoot NAME WIDTH HEIGHT [UNIT]: starts the sample on a screen of that size,
# with the script unit UNIT (Pascal text) added when given, waits until it
# has drawn, and saves the screen as docs/images/NAME.png.
shoot() {
  local name=$1 width=$2 height=$3 unit=${4:-}
  local project="$work/$name"
  cp -r "$root/examples/sample" "$project"
  rm -f "$project/sqlite.db" "$project/settings.ini"
  if [ -n "$unit" ]; then
    printf '%s\n' "$unit" > "$project/Script/Shot.pas"
    sed -i "s/uses 'SampleData.pas';/uses 'SampleData.pas', 'Shot.pas';/" "$project/Script/script.pas"
  fi
  XDG_CONFIG_HOME="$work/config" xvfb-run -a -s "-screen 0 ${width}x${height}x24" \
    bash -c '"$1" --project "$2" & app=$!; sleep 5; scrot -o "$3"; kill "$app"; wait "$app" || true' \
    shot "$zentra" "$project" "$root/docs/images/$name.png"
  echo "docs/images/$name.png"
}

shoot sample 898 660

# Opens the first customer of the list once the main window is up.
shoot customer 898 660 "$(cat <<'PAS'
var
  ShotTimer: TTimer;

procedure OpenFirstCustomer(Sender: TObject);
begin
  ShotTimer.Enabled := False;
  gridCustomers.dbItemID := gridCustomers.dbIndexToID(0);
  btnOpen.Click;
end;

begin
  ShotTimer := TTimer.Create(frmMain);
  ShotTimer.Interval := 500;
  ShotTimer.OnTimer := @OpenFirstCustomer;
end.
PAS
)"
