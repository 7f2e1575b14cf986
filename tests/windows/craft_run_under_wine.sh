#!/usr/bin/env bash
# A crafting run of the zip's halvorn.exe under Wine against PathOfExileStandIn.exe, the small
# Windows stand-in for the game (tests/windows/game_stand_in.cc): the stand-in presses F7 over
# its item (Halvorn copies it: the capture), the default target (# to Level of all Spell
# Skills) stays chosen, F2 starts the run, Halvorn clicks with Shift held and copies after each
# click (timed clicking is on, as the player set it); after N clicks the item has the target and the run stops: exactly N clicks, no click
# after the copy that showed the target, no key and no button left down. Then WM_CLOSE ends
# halvorn.exe with status 0. Before the run a second halvorn.exe is started from the same folder:
# it must end at once with status 0 and leave the first one its hotkeys.
#
# Usage: craft_run_under_wine.sh ZIP WORK_DIR WINEPREFIX WINE64 XVFB-RUN STAND_IN.exe BEFORE AFTER N
# Exits 77 (skipped) when Wine, xvfb-run or xdotool cannot run here.
set -u
zip_file=$1
work=$2
export WINEPREFIX=$3
wine=$4
xvfb_run=$5
export HALVORN_STAND_IN=$6 HALVORN_BEFORE=$7 HALVORN_AFTER=$8 HALVORN_CLICKS=$9

skip() {
  echo "SKIPPED: $1"
  exit 77
}
[ -f "$zip_file" ] || { echo "FAILED: $zip_file was not made"; exit 1; }
[ -f "$HALVORN_STAND_IN" ] || { echo "FAILED: $HALVORN_STAND_IN was not built"; exit 1; }
[ -n "$wine" ] && [ -x "$wine" ] || skip "wine64 is not installed (run scripts/install-deps)"
[ -n "$xvfb_run" ] && [ -x "$xvfb_run" ] || skip "xvfb-run is not installed (run scripts/install-deps)"
command -v xdotool >/dev/null || skip "xdotool is not installed (run scripts/install-deps)"

app="$work/Halvorn Prüfung Проверка"
rm -rf "$work"
mkdir -p "$work/unpacked"
unzip -q "$zip_file" -d "$work/unpacked" && mv "$work/unpacked"/Halvorn-*-win64 "$app" ||
  { echo "FAILED: the zip does not unpack"; exit 1; }
# The player has switched on timed clicking (the clicker then clicks by itself).
printf '{"auto_click_enabled": true}\n' >"$app/settings.json"
wineserver=$(dirname "$wine")/wineserver
[ -x "$wineserver" ] || wineserver=$(command -v wineserver || true)
# Every start through wine_start.sh, which starts again a process Wine's loader failed to set up.
export HALVORN_WINE_PROGRAM="$wine"
wine="$(cd "$(dirname "$0")/../windows" && pwd)/wine_start.sh"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
export HALVORN_WINE="$wine" HALVORN_WINESERVER="$wineserver" HALVORN_APP="$app" HALVORN_WORK="$work"

# A screen wide enough for the game's window beside Halvorn's, which floats above others.
"$xvfb_run" -a -n 160 -s "-screen 0 2600x1000x24" bash -c '
  set -u
  stop_wine() { [ -n "$HALVORN_WINESERVER" ] && "$HALVORN_WINESERVER" -k >/dev/null 2>&1; }
  trap stop_wine EXIT
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Creating the Wine prefix $WINEPREFIX (first run only)..."
    "$HALVORN_WINE" wineboot --init >/dev/null 2>&1
    [ -n "$HALVORN_WINESERVER" ] && "$HALVORN_WINESERVER" -w
  fi
  [ -f "$WINEPREFIX/system.reg" ] || { echo "SKIPPED: Wine could not create its prefix here"; exit 77; }
  (cd "$HALVORN_APP" && exec "$HALVORN_WINE" "$HALVORN_APP/halvorn.exe") 2>"$HALVORN_WORK/halvorn.txt" &
  halvorn=$!
  window=""
  for _ in $(seq 1 600); do
    window=$(xdotool search --onlyvisible --name "^Halvorn$" 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    sleep 0.2
  done
  [ -n "$window" ] || { echo "FAILED: no main window"; cat "$HALVORN_WORK/halvorn.txt"; exit 1; }
  sleep 2
  # A second start from the same folder ends at once with status 0: it registers no hotkey and
  # opens no window, and the first keeps its own (the run below needs its F7 and F2).
  (cd "$HALVORN_APP" && exec timeout 120 "$HALVORN_WINE" "$HALVORN_APP/halvorn.exe") 2>"$HALVORN_WORK/second.txt"
  second_status=$?
  sleep 1
  windows_after_second=$(xdotool search --onlyvisible --name "^Halvorn$" 2>/dev/null | wc -l)
  to_windows() { printf "Z:%s" "$1" | tr "/" "\\\\"; }
  timeout 300 "$HALVORN_WINE" "$HALVORN_STAND_IN" "$(to_windows "$HALVORN_BEFORE")" \
    "$(to_windows "$HALVORN_AFTER")" "$HALVORN_CLICKS" "$(to_windows "$HALVORN_WORK/report.txt")"
  echo "stand-in status $?"
  echo "second start status $second_status" >>"$HALVORN_WORK/report.txt"
  echo "windows after the second start $windows_after_second" >>"$HALVORN_WORK/report.txt"
  import -window root "$HALVORN_WORK/at-the-end.png" 2>/dev/null
  "$HALVORN_WINE" taskkill /im halvorn.exe >/dev/null 2>&1
  for _ in $(seq 1 300); do kill -0 "$halvorn" 2>/dev/null || break; sleep 0.2; done
  if kill -0 "$halvorn" 2>/dev/null; then echo "FAILED: halvorn.exe did not end after WM_CLOSE"; kill "$halvorn"; exit 1; fi
  wait "$halvorn"
  echo "halvorn status $?" >>"$HALVORN_WORK/report.txt"
'
display_status=$?
[ "$display_status" -eq 77 ] && exit 77
[ -f "$work/report.txt" ] || { echo "FAILED: the stand-in wrote no report"; exit 1; }
tr -d '\r' <"$work/report.txt"
value() { tr -d '\r' <"$work/report.txt" | sed -n "s/^$1[=]//p"; }
failures=0
expect() {
  local actual
  actual=$(value "$1")
  if [ "$actual" != "$2" ]; then
    echo "FAILED: $1 is \"$actual\", expected \"$2\""
    failures=$((failures + 1))
  fi
}
[ "$(value copies_before_f2)" -ge 1 ] 2>/dev/null || { echo "FAILED: F7 copied nothing"; failures=$((failures + 1)); }
expect target_seen 1
expect clicks "$HALVORN_CLICKS"
expect clicks_after_change 0
for held in button async_shift async_control async_alt async_button; do expect "$held" up; done
grep -q "^second start status 0$" "$work/report.txt" || { echo "FAILED: a second halvorn.exe did not end with status 0"; failures=$((failures + 1)); }
grep -q "^windows after the second start 1$" "$work/report.txt" || { echo "FAILED: a second start left another Halvorn window"; failures=$((failures + 1)); }
grep -q "^halvorn status 0$" "$work/report.txt" || { echo "FAILED: halvorn.exe did not end with status 0"; failures=$((failures + 1)); }
[ "$failures" -eq 0 ] || { cat "$work/halvorn.txt" | tail -n 20; exit 1; }
echo "PASSED: captured, $HALVORN_CLICKS clicks, stopped at the target, nothing held"
