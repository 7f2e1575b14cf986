#!/usr/bin/env bash
# scripts/windows-deps over a libraries folder whose every library is finished builds nothing and
# leaves every file as it was: no DLL stripped again, no package file rewritten (a folder in use
# by a build, or one that is read-only, stays untouched).
#
# Usage: windows_deps_rerun.sh WORK_DIR
# Exits 77 (skipped) when the cross compiler or dpkg-dev, which the script needs, is missing.
set -u
root="$(cd "$(dirname "$0")/../.." && pwd)"
work=$1
skip() {
  echo "SKIPPED: $1"
  exit 77
}
for tool in cmake ninja x86_64-w64-mingw32-gcc-posix x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-strip; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (run scripts/install-deps)"
done
dpkg-query -W -f='${Status}' dpkg-dev 2>/dev/null | grep -q 'install ok installed' || skip "dpkg-dev is not installed"

prefix="$work/libraries"
rm -rf "$work"
mkdir -p "$prefix/.built" "$prefix/bin" "$prefix/lib/pkgconfig"
# A finished folder: every library marked, a DLL with its symbols, a package file naming the folder.
libraries=$(sed -n 's/^all=(\(.*\))$/\1/p' "$root/scripts/windows-deps")
[ -n "$libraries" ] || { echo "FAILED: no library list in scripts/windows-deps"; exit 1; }
for library in $libraries; do echo "1 s, 2000-01-01T00:00Z" >"$prefix/.built/$library"; done
printf 'int answer(void) { return 42; }\n' >"$work/answer.c"
x86_64-w64-mingw32-gcc-posix -g -shared -o "$prefix/bin/answer.dll" "$work/answer.c" ||
  { echo "FAILED: the cross compiler made no DLL"; exit 1; }
printf 'prefix=%s\nName: answer\n' "$prefix" >"$prefix/lib/pkgconfig/answer.pc"
touch -d '2000-01-01 00:00:00' "$prefix/bin/answer.dll" "$prefix/lib/pkgconfig/answer.pc"

state() { (cd "$prefix" && find . -type f -printf '%p %s %T@\n' | LC_ALL=C sort && find . -type f -exec md5sum {} + | LC_ALL=C sort); }
before=$(state)
output=$(HALVORN_WINDOWS_DEPS="$prefix" HALVORN_WINDOWS_DEPS_WORK="$work/build" bash "$root/scripts/windows-deps" 2>&1)
status=$?
after=$(state)

failures=0
fail() {
  echo "FAILED: $1"
  failures=$((failures + 1))
}
[ "$status" -eq 0 ] || fail "scripts/windows-deps ended with status $status: $output"
for library in $libraries; do
  grep -q "^$library: built already" <<<"$output" || fail "$library was not kept: $output"
done
if grep -q '^building ' <<<"$output"; then fail "a finished library was built again: $(grep '^building ' <<<"$output")"; fi
[ "$before" = "$after" ] || fail "files changed: $(diff <(echo "$before") <(echo "$after") | grep '^>' | tr '\n' ' ')"
[ "$failures" -eq 0 ] || exit 1
echo "PASSED: $(wc -w <<<"$libraries") finished libraries kept, no file touched"
