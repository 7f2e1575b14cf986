#!/usr/bin/env bash
# Makes the player's zip from the cross build folder twice (scripts/package-windows --no-build)
# and expects the same bytes both times: the same build gives the same zip.
#
# Usage: zip_twice.sh BUILD_DIR ZIP
set -u
root="$(cd "$(dirname "$0")/../.." && pwd)"
build=$1
zip_file=$2
bash "$root/scripts/package-windows" --build-dir "$build" --no-build || { echo "FAILED: no zip"; exit 1; }
first=$(sha256sum "$zip_file" | cut -d' ' -f1)
bash "$root/scripts/package-windows" --build-dir "$build" --no-build >/dev/null || { echo "FAILED: no second zip"; exit 1; }
second=$(sha256sum "$zip_file" | cut -d' ' -f1)
if [ "$first" != "$second" ]; then
  echo "FAILED: the same build gave two different zips ($first, then $second)"
  exit 1
fi
echo "PASSED: the same zip twice (sha256 $first)"
