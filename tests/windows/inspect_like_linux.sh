#!/usr/bin/env bash
# halvorn-inspect.exe from the player's zip, under Wine, reads every real item text the way the
# Linux build's halvorn-inspect does: `parse --data <assets/data> FILE` prints the same JSON.
# Windows' text mode ends lines with CR LF; the lines themselves must be the same.
#
# Usage: inspect_like_linux.sh ZIP WORK_DIR WINEPREFIX WINE64 LINUX_INSPECT ITEMS_DIR
# Exits 77 (skipped) when Wine is missing or no Linux halvorn-inspect is given.
set -u
zip_file=$1
work=$2
prefix=$3
wine=$4
linux_inspect=$5
items=$6

skip() {
  echo "SKIPPED: $1"
  exit 77
}
[ -f "$zip_file" ] || { echo "FAILED: $zip_file was not made"; exit 1; }
[ -n "$wine" ] && [ -x "$wine" ] || skip "wine64 is not installed (run scripts/install-deps)"
[ -n "$linux_inspect" ] && [ -x "$linux_inspect" ] ||
  skip "no Linux halvorn-inspect to compare with (configure with -DHALVORN_HOST_INSPECT=<Linux build>/halvorn-inspect)"

app="$work/Halvorn Prüfung Проверка"
rm -rf "$work"
mkdir -p "$work/unpacked"
unzip -q "$zip_file" -d "$work/unpacked" && mv "$work/unpacked"/Halvorn-*-win64 "$app" ||
  { echo "FAILED: the zip does not unpack"; exit 1; }

export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
wineserver=$(dirname "$wine")/wineserver
[ -x "$wineserver" ] || wineserver=$(command -v wineserver || true)
# Every start through wine_start.sh, which starts again a process Wine's loader failed to set up.
export HALVORN_WINE_PROGRAM="$wine"
wine="$(cd "$(dirname "$0")/../windows" && pwd)/wine_start.sh"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Creating the Wine prefix $WINEPREFIX (first run only)..."
  "$wine" wineboot --init >/dev/null 2>&1
  [ -n "$wineserver" ] && "$wineserver" -w
fi
[ -f "$WINEPREFIX/system.reg" ] || skip "Wine could not create its prefix here"
# One wineserver for all the runs below, stopped at the end.
[ -n "$wineserver" ] && "$wineserver" -p
trap '[ -n "$wineserver" ] && "$wineserver" -k >/dev/null 2>&1' EXIT

# Windows paths (Z: is the Unix root), so the tool's arguments name the folder with the
# letters outside ASCII.
to_windows() { printf 'Z:%s' "$1" | tr '/' '\\'; }
data_windows=$(to_windows "$app/assets/data")

count=0
different=0
for item in "$items"/*.txt; do
  count=$((count + 1))
  "$linux_inspect" parse --data "$app/assets/data" "$item" >"$work/linux.json" 2>&1
  linux_status=$?
  # Into a file, not a pipe: Wine's helper processes keep a pipe open after the tool ends.
  (cd "$app" && "$wine" "$app/halvorn-inspect.exe" parse --data "$data_windows" "$(to_windows "$item")") \
    >"$work/windows.raw" 2>&1
  windows_status=$?
  tr -d '\r' <"$work/windows.raw" >"$work/windows.json"
  if [ "$linux_status" -ne "$windows_status" ] || ! cmp -s "$work/linux.json" "$work/windows.json"; then
    different=$((different + 1))
    echo "FAILED: $(basename "$item"): Linux status $linux_status, Windows status $windows_status"
    diff "$work/linux.json" "$work/windows.json" | head -n 20
  fi
done
[ "$count" -gt 0 ] || { echo "FAILED: no item texts in $items"; exit 1; }
[ "$different" -eq 0 ] || exit 1
echo "PASSED: $count item texts read alike"
