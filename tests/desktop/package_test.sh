#!/usr/bin/env bash
# Makes the Debian package with CPack and checks its control fields and that it holds exactly
# the files of an installation under /usr.
#   package_test.sh BUILD_DIR EXPECTED_FILES
set -uo pipefail
build=$1
expected=$2
if ! command -v dpkg-deb >/dev/null; then
  echo "SKIPPED: dpkg-deb is not installed (not a Debian system?)"
  exit 77
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAILED: $*"
  exit 1
}

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/log" 2>&1 ||
  fail "cpack: $(cat "$tmp/log")"
package=$(find "$tmp/out" -maxdepth 1 -name '*.deb' | head -1)
[[ -n $package ]] || fail "cpack made no .deb: $(cat "$tmp/log")"
echo "package: $(basename "$package")"
dpkg-deb -f "$package"

field() { dpkg-deb -f "$package" "$1"; }
[[ $(field Package) == reversi ]] || fail "package name '$(field Package)'"
[[ $(field Section) == games ]] || fail "section '$(field Section)'"
[[ $(field Depends) == *libsdl2-2.0-0* ]] || fail "depends '$(field Depends)' lacks SDL2"
[[ -n $(field Maintainer) ]] || fail "no maintainer"

dpkg-deb -c "$package" | awk '$1 !~ /^d/ { print $NF }' | sed 's|^\./usr/||' | sort \
  >"$tmp/packaged"
grep -v '^#' "$expected" | sort >"$tmp/expected"
diff -u "$tmp/expected" "$tmp/packaged" || fail "packaged files differ from $expected"
echo "passed"
