#!/bin/sh
# Runs the cross-compiled win32 backend test program under Wine on a virtual X display.
# Usage: run_under_wine.sh PROGRAM.exe WINEPREFIX WINE64 XVFB-RUN
# Exits 77 (skipped) when Wine cannot run here, so a machine without it reports a skip.
program=$1
prefix=$2
wine=$3
xvfb_run=$4

skip() {
  echo "SKIPPED: $1"
  exit 77
}

[ -f "$program" ] || { echo "FAILED: $program was not built"; exit 1; }
[ -n "$wine" ] && [ -x "$wine" ] || skip "wine64 is not installed (run scripts/install-deps)"
[ -n "$xvfb_run" ] && [ -x "$xvfb_run" ] || skip "xvfb-run is not installed (run scripts/install-deps)"

wineserver=$(dirname "$wine")/wineserver
[ -x "$wineserver" ] || wineserver=$(command -v wineserver || true)
# Every start through wine_start.sh, which starts again a process Wine's loader failed to set up.
export HALVORN_WINE_PROGRAM="$wine"
wine="$(cd "$(dirname "$0")/../windows" && pwd)/wine_start.sh"

export WINEPREFIX="$prefix"
export WINEDEBUG=-all
# No Mono or Gecko download prompts on the first start.
export WINEDLLOVERRIDES="mscoree=;mshtml="
export HALVORN_WINE="$wine" HALVORN_WINESERVER="$wineserver" HALVORN_PROGRAM="$program"

# One display for the prefix start-up and the program; wineserver is stopped at the end so
# no Wine process of this prefix outlives the display.
"$xvfb_run" -a -n 140 -s "-screen 0 1280x800x24" sh -c '
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Creating the Wine prefix $WINEPREFIX (first run only)..."
    "$HALVORN_WINE" wineboot --init >/dev/null 2>&1
    [ -n "$HALVORN_WINESERVER" ] && "$HALVORN_WINESERVER" -w
  fi
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "SKIPPED: Wine could not create its prefix here"
    exit 77
  fi
  "$HALVORN_WINE" "$HALVORN_PROGRAM" --gtest_color=no
  status=$?
  [ -n "$HALVORN_WINESERVER" ] && "$HALVORN_WINESERVER" -k >/dev/null 2>&1
  exit $status
'
