#!/usr/bin/env bash
# wine_start.sh ARGS...: runs HALVORN_WINE_PROGRAM ARGS... as the Wine tests' "wine", with its
# output, input and exit status. Now and then Wine's own loader cannot set up a new process
# ("failed to map the shared user data", an address clash inside Wine before any of the
# program's code runs, seen about once in a few dozen starts on a busy machine); such a start is
# made again, up to three times in all. Any other failure is the program's and is returned as is.
set -u
wine="${HALVORN_WINE_PROGRAM:?HALVORN_WINE_PROGRAM names the wine program}"
errors="$(mktemp)"
child=""
trap 'rm -f "$errors"' EXIT
trap '[ -n "$child" ] && kill -TERM "$child" 2>/dev/null' TERM INT
status=0
for attempt in 1 2 3; do
  : >"$errors"
  "$wine" "$@" 2> >(tee -a "$errors" >&2) &
  child=$!
  wait "$child"
  status=$?
  # The wait above returns early on a signal; wait again for the program itself.
  while kill -0 "$child" 2>/dev/null; do wait "$child"; status=$?; done
  child=""
  # A start that failed in Wine's loader ends with an error status. The copy of the error output
  # is not waited for: Wine's server and services, started by this process, hold it open.
  [ "$status" -eq 0 ] && exit 0
  sleep 0.5
  if ! grep -q "failed to map the shared user data" "$errors"; then
    exit "$status"
  fi
  echo "wine_start.sh: Wine's loader failed to set up the process (attempt $attempt); starting it again" >&2
done
exit "$status"
