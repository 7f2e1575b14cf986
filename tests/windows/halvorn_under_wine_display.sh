#!/usr/bin/env bash
# The part of halvorn_under_wine.sh that runs on the virtual display (its environment carries
# the folders and programs).
set -u
wine=$HALVORN_WINE
app=$HALVORN_APP
shots=$HALVORN_SHOTS
work=$HALVORN_WORK
failures=0
fail() {
  echo "FAILED: $1"
  failures=$((failures + 1))
}
stop_wine() { [ -n "$HALVORN_WINESERVER" ] && "$HALVORN_WINESERVER" -k >/dev/null 2>&1; }
trap stop_wine EXIT

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Creating the Wine prefix $WINEPREFIX (first run only)..."
  "$wine" wineboot --init >/dev/null 2>&1
  [ -n "$HALVORN_WINESERVER" ] && "$HALVORN_WINESERVER" -w
fi
[ -f "$WINEPREFIX/system.reg" ] || { echo "SKIPPED: Wine could not create its prefix here"; exit 77; }

# halvorn-inspect.exe reads an item text named by its arguments inside the program's folder,
# whose name has letters outside the system's code page (Windows paths: Z: is the Unix root).
to_windows() { printf 'Z:%s' "$1" | tr '/' '\\'; }
cp "$(dirname "$0")/data/amulet-before.txt" "$app/Gegenstand Предмет.txt"
(cd "$app" && "$wine" "$app/halvorn-inspect.exe" parse --data "$(to_windows "$app/assets/data")" \
  "$(to_windows "$app/Gegenstand Предмет.txt")") >"$work/inspect.txt" 2>&1
inspect_status=$?
if [ "$inspect_status" -ne 0 ] || ! grep -q '{' "$work/inspect.txt"; then
  fail "halvorn-inspect.exe did not read a file in $app (status $inspect_status): $(head -c 300 "$work/inspect.txt")"
fi
rm -f "$app/Gegenstand Предмет.txt"

# The pages in sidebar order (src/app/controller_pages.cpp); a label the program does not know
# makes it say so, which fails the test.
pages=("Craft Studio" "Smart Craft Queue" "Currency Layout" "Statistics" "Live Exchange"
  "Settings & Profiles" "Help & Tutorial")
# The Dark mode switch sits at the right end of the top bar; the point to click, from the
# window's top-right corner, at the window's start-up size.
dark_switch_from_right=120
dark_switch_from_top=42
# The inside of the top bar's count field (it shows "1"), from the window's top-right corner:
# left, top, width, height. Blank, it is one colour; with its number drawn, many.
count_field_inside=(184 34 30 16)

# park_pointer: the pointer to the screen's bottom-right corner, off the window. Resting on a
# control it opens that control's tooltip, a window of its own over the main window, and
# `import -window` saves the part of the main window under it as black.
park_pointer() { xdotool mousemove 1599 999; }

# check_painted PNG: no area of pure black, a colour neither appearance paints (what is left of
# a part of the window that was not saved); a few pixels of it may sit in pictures.
check_painted() {
  local black
  black=$(convert "$1" -fill white +opaque black -format '%[fx:int(w*h*(1-mean))]' info: 2>/dev/null)
  [ "${black:-0}" -lt 1000 ] || fail "$(basename "$1") has $black pure black pixels (an unpainted area)"
}

pid=""
window=""
# start LABEL: starts halvorn.exe on that page and waits up to two minutes for its main window.
start() {
  local begun ended
  park_pointer
  begun=$(date +%s%N)
  # +loaddll: Wine names every DLL the program loads (checked against the zip at the end).
  (cd "$app" && WINEDEBUG=+loaddll exec "$wine" "$app/halvorn.exe" --page "$1") >"$work/out.txt" 2>"$work/err.txt" &
  pid=$!
  window=""
  for _ in $(seq 1 600); do
    window=$(xdotool search --onlyvisible --name '^Halvorn$' 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  ended=$(date +%s%N)
  if [ -z "$window" ]; then
    fail "no main window for page \"$1\""
    cat "$work/err.txt"
    return 1
  fi
  echo "page \"$1\": main window after $(((ended - begun) / 1000000)) ms"
  # The page's pictures and fonts load after the window maps.
  sleep 3
}

# close: sends the window WM_CLOSE (what its close button sends) and expects status 0.
close() {
  "$wine" taskkill /im halvorn.exe >/dev/null 2>&1
  for _ in $(seq 1 300); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  if kill -0 "$pid" 2>/dev/null; then
    fail "halvorn.exe did not end within a minute of WM_CLOSE"
    kill "$pid"
    return 1
  fi
  wait "$pid"
  local status=$?
  [ "$status" -eq 0 ] || fail "halvorn.exe ended with status $status"
  if grep -q "No page is labelled" "$work/err.txt"; then fail "$(grep "No page is labelled" "$work/err.txt")"; fi
  cat "$work/err.txt" >>"$work/loaded.txt"
}

slug() { echo "$1" | tr 'A-Z' 'a-z' | sed 's/&/and/g; s/[^a-z0-9]\{1,\}/-/g; s/^-//; s/-$//'; }

: >"$work/loaded.txt"
index=0
for label in "${pages[@]}"; do
  index=$((index + 1))
  if start "$label"; then
    import -window "$window" "$shots/$index-$(slug "$label").png" || fail "no screenshot of \"$label\""
    check_painted "$shots/$index-$(slug "$label").png"
    if [ "$index" -eq 1 ]; then
      shot="$shots/$index-$(slug "$label").png"
      read -r l t w h <<<"${count_field_inside[*]}"
      colours=$(convert "$shot" -crop "${w}x${h}+$(($(identify -format %w "$shot") - l))+$t" +repage \
        -format %k info: 2>/dev/null)
      [ "${colours:-1}" -gt 2 ] || fail "the count field in the top bar shows no number (one colour)"
      # The program runs in Wine's process, a child of wine_start.sh (the other is its copy of
      # the error output).
      rss=""
      for process in $(pgrep -P "$pid"); do
        [ "$(cat "/proc/$process/comm" 2>/dev/null)" = tee ] && continue
        rss=$(sed -n 's/^VmRSS:[[:space:]]*//p' "/proc/$process/status" 2>/dev/null)
      done
      echo "memory of the idle program: ${rss:-unknown}"
    fi
    close
  fi
done

# The appearance switched by a click; the setting is saved beside halvorn.exe.
if start "Craft Studio"; then
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove $((X + WIDTH - dark_switch_from_right)) $((Y + dark_switch_from_top)) click 1
  park_pointer
  for _ in $(seq 1 50); do
    grep -q '"dark_mode": *false' "$app/settings.json" 2>/dev/null && break
    sleep 0.2
  done
  sleep 1
  import -window "$window" "$shots/light-craft-studio.png"
  check_painted "$shots/light-craft-studio.png"
  close
fi
grep -q '"dark_mode": *false' "$app/settings.json" 2>/dev/null ||
  fail "the Dark mode switch did not land in $app/settings.json"
# The zip holds every DLL the program loaded from its folder, and nothing it did not load.
loaded=$(sed -n 's/.*Loaded L"\(.*\)" at .*/\1/p' "$work/loaded.txt" | grep -i 'halvorn pr' |
  sed 's/.*\\//' | grep -i '\.dll$' | tr 'A-Z' 'a-z' | sort -u)
shipped=$(find "$app" -iname '*.dll' | sed 's|.*/||' | tr 'A-Z' 'a-z' | sort -u)
if [ "$loaded" != "$shipped" ]; then
  fail "the DLLs shipped are not those loaded: $(diff <(echo "$shipped") <(echo "$loaded") | grep '^[<>]' | tr '\n' ' ')"
fi
# Nothing in the user's profile or the registry (the folder is portable).
leftovers=$(find "$WINEPREFIX/drive_c/users" -iname '*halvorn*' 2>/dev/null)
[ -z "$leftovers" ] || fail "files outside the program's folder: $leftovers"
if grep -qi halvorn "$WINEPREFIX/user.reg" "$WINEPREFIX/system.reg"; then
  fail "registry entries: $(grep -i halvorn "$WINEPREFIX/user.reg" "$WINEPREFIX/system.reg" | head -n 5)"
fi

[ "$failures" -eq 0 ] || exit 1
echo "PASSED: ${#pages[@]} pages shown and saved to $shots"
