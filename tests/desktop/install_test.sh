#!/usr/bin/env bash
# Installs the build into a scratch folder and checks that exactly the expected files arrive and
# that the launcher and the metainfo name files that are there.
#   install_test.sh BUILD_DIR EXPECTED_FILES
set -uo pipefail
build=$1
expected=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAILED: $*"
  exit 1
}

DESTDIR="$tmp/root" cmake --install "$build" --prefix /usr >"$tmp/log" 2>&1 ||
  fail "cmake --install: $(cat "$tmp/log")"
root=$tmp/root/usr

(cd "$root" && find . -type f | sed 's|^\./||' | sort) >"$tmp/installed"
grep -v '^#' "$expected" | sort >"$tmp/expected"
diff -u "$tmp/expected" "$tmp/installed" || fail "installed files differ from $expected"

[[ -x $root/bin/reversi ]] || fail "bin/reversi is not executable"

# The launcher starts the installed program and shows the installed icon.
launcher=$root/share/applications/reversi.desktop
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$launcher")
icon_name=$(sed -n 's/^Icon=//p' "$launcher")
[[ -x $root/bin/$exec_name ]] || fail "the launcher runs '$exec_name', which is not installed"
for size in 16 22 24 32 48 64 128 256; do
  [[ -f $root/share/icons/hicolor/${size}x$size/apps/$icon_name.png ]] ||
    fail "the launcher's icon '$icon_name' has no ${size}x$size picture"
done

# The metainfo names the launcher and the program.
metainfo=$(ls "$root"/share/metainfo/*.metainfo.xml)
desktop_id=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
[[ -f $root/share/applications/$desktop_id ]] || fail "the metainfo launches '$desktop_id'"
binary=$(sed -n 's|.*<binary>\(.*\)</binary>.*|\1|p' "$metainfo")
[[ -x $root/bin/$binary ]] || fail "the metainfo provides '$binary', which is not installed"
echo "passed: $(wc -l <"$tmp/installed") files"
