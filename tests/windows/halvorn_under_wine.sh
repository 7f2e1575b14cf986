#!/usr/bin/env bash
# The player's zip under Wine: unpacked into a folder whose name has a space and letters outside
# ASCII and outside the system's code page, halvorn.exe is started on a virtual display once per page (--page LABEL), its main
# window appears and is saved as a PNG, and closing the window (WM_CLOSE, as its close button
# sends) ends the program with status 0. One start switches the appearance with the Dark mode
# switch; the setting must land in settings.json beside halvorn.exe and nowhere else.
# Prints the time from the start to the window and the memory of the idle program.
#
# Usage: halvorn_under_wine.sh ZIP WORK_DIR WINEPREFIX WINE64 XVFB-RUN SCREENSHOT_DIR
# Exits 77 (skipped) when Wine, xvfb-run, xdotool or ImageMagick's import cannot run here.
set -u
zip_file=$1
work=$2
prefix=$3
wine=$4
xvfb_run=$5
shots=$6

skip() {
  echo "SKIPPED: $1"
  exit 77
}
[ -f "$zip_file" ] || { echo "FAILED: $zip_file was not made"; exit 1; }
[ -n "$wine" ] && [ -x "$wine" ] || skip "wine64 is not installed (run scripts/install-deps)"
[ -n "$xvfb_run" ] && [ -x "$xvfb_run" ] || skip "xvfb-run is not installed (run scripts/install-deps)"
for tool in xdotool import unzip; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (run scripts/install-deps)"
done

app="$work/Halvorn Prüfung Проверка"
rm -rf "$work"
mkdir -p "$work/unpacked" "$shots"
unzip -q "$zip_file" -d "$work/unpacked" || { echo "FAILED: the zip does not unpack"; exit 1; }
mv "$work/unpacked"/Halvorn-*-win64 "$app" || { echo "FAILED: the zip has no Halvorn-<version>-win64 folder"; exit 1; }

wineserver=$(dirname "$wine")/wineserver
[ -x "$wineserver" ] || wineserver=$(command -v wineserver || true)
# Every start through wine_start.sh, which starts again a process Wine's loader failed to set up.
export HALVORN_WINE_PROGRAM="$wine"
wine="$(cd "$(dirname "$0")/../windows" && pwd)/wine_start.sh"
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
export HALVORN_WINE="$wine" HALVORN_WINESERVER="$wineserver" HALVORN_APP="$app" HALVORN_SHOTS="$shots"
export HALVORN_WORK="$work"

"$xvfb_run" -a -n 150 -s "-screen 0 1600x1000x24" bash "$(dirname "$0")/halvorn_under_wine_display.sh"
