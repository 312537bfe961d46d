#!/usr/bin/env bash
# Makes the Debian package with CPack and checks its control fields, that it holds exactly the
# files of an installation under /usr (the program in games/, and the Debian changelog), that its
# launcher starts the packaged program with the packaged icon, and that lintian finds no error
# or warning in it (where lintian is installed).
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
{
  grep -v '^#' "$expected" | sed 's|^bin/|games/|'
  echo share/doc/reversi/changelog.Debian.gz
  echo share/lintian/overrides/reversi
} | sort >"$tmp/expected"
diff -u "$tmp/expected" "$tmp/packaged" || fail "packaged files differ from $expected"

# The menu runs the launcher's command from the PATH, which holds /usr/games on Debian.
dpkg-deb -x "$package" "$tmp/root"
root=$tmp/root/usr
launcher=$root/share/applications/reversi.desktop
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$launcher")
icon_name=$(sed -n 's/^Icon=//p' "$launcher")
[[ -x $root/games/$exec_name ]] || fail "the launcher runs '$exec_name', not in /usr/games"
[[ -f $root/share/icons/hicolor/48x48/apps/$icon_name.png ]] ||
  fail "the launcher's icon '$icon_name' is not in the hicolor theme"

if command -v lintian >/dev/null; then
  # Tags of level error and warning; lintian's own remark about running as root is neither.
  lintian --fail-on error,warning "$package" >"$tmp/lintian" 2>&1
  status=$?
  cat "$tmp/lintian"
  ((status == 0)) || fail "lintian: exit $status"
  ! grep -q '^[EW]: ' "$tmp/lintian" || fail "lintian reports errors or warnings"
else
  echo "lintian is not installed (scripts/setup.sh --test installs it): not run"
fi
echo "passed"
