#!/usr/bin/env bash
# The game as a player installs it: `cmake --install` under a temporary prefix (the desktop
# entry and metainfo must validate, the installed game must run headless from its own
# files), then the .deb: made by CPack, unpacked with dpkg-deb -x into a temporary folder
# and run from there. Everything is written below one temporary folder.
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export HOME="$tmp/home" XDG_DATA_HOME="$tmp/home/data" XDG_CACHE_HOME="$tmp/home/cache"
mkdir -p "$HOME"
unset FAMILYDAY_ASSETS FAMILYDAY_SOUNDS
fail() { echo "install_test: $*" >&2; exit 1; }

# runs_from PREFIX: the game under PREFIX finds its own files and plays headless.
runs_from() {
  local exe=$1/bin/familyday
  [ -x "$exe" ] || fail "$exe is missing"
  for m in window audio web; do
    [ -f "$1/lib/familyday/familyday_$m.so" ] || fail "the $m module is not in $1/lib/familyday"
  done
  (cd "$tmp" && "$exe" check) || fail "$exe check failed"
  # A returning player: the privacy policy was accepted on an earlier launch.
  "$exe" prefs --data-dir "$tmp/data" set PolicyAgreed 1 >/dev/null || fail "$exe prefs set failed"
  (cd "$tmp" && "$exe" --headless --seconds 3 --data-dir "$tmp/data" >"$tmp/run.log" 2>&1) ||
    fail "$exe did not run headless: $(tail -3 "$tmp/run.log")"
  grep -q "scene loaded: MainMenu" "$tmp/run.log" || fail "$exe never reached the main menu"
  # It reads the installed assets, not the checkout's: a broken scene there is seen.
  echo '{' >"$1/share/familyday/assets/scenes/BrokenOnPurpose.json"
  if (cd "$tmp" && "$exe" check >"$tmp/check.log" 2>&1); then
    fail "$exe check passed a broken installed scene (is it reading the checkout's assets?)"
  fi
  grep -q BrokenOnPurpose "$tmp/check.log" || fail "check did not name the broken scene"
  rm "$1/share/familyday/assets/scenes/BrokenOnPurpose.json"
}

prefix="$tmp/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
id=net.familyday.familyday
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null
for size in 16 32 48 64 128 256 512; do
  [ -s "$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png" ] || fail "no ${size}px icon"
done
[ -n "$(ls "$prefix/share/familyday/sounds/"*.wav 2>/dev/null)" ] || fail "no sounds installed"
runs_from "$prefix"
# The installed tree is relocatable: moved elsewhere, it still finds its files.
mv "$prefix" "$tmp/moved"
runs_from "$tmp/moved"

(cd "$build" && cpack -G DEB -B "$tmp/pkg" >"$tmp/cpack.log" 2>&1) || fail "cpack: $(tail -5 "$tmp/cpack.log")"
deb=$(ls "$tmp"/pkg/familyday_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2 libbullet libsqlite3 libcurl; do
  grep -q "$lib" <<<"$depends" || fail "the package's Depends lacks $lib: $depends"
done
dpkg-deb -x "$deb" "$tmp/unpacked"
runs_from "$tmp/unpacked/usr"
echo "install_test: installed, moved and unpacked games all run; Depends: $depends"
