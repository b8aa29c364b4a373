#!/usr/bin/env bash
# The installed tree works from wherever it is put: installs the build into a throw-away
# DESTDIR and prefix, checks the files a desktop expects, and plays three seconds there
# (the program must find its files next to itself, not in the build tree).
# Usage: installed_tree_test.sh BUILD_DIR CMAKE
set -euo pipefail
build=$1
cmake=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "installed tree: $*" >&2; exit 1; }

prefix=/opt/letterloft-test
DESTDIR="$tmp/stage" "$cmake" --install "$build" --prefix "$prefix" >"$tmp/install.log" \
  || { cat "$tmp/install.log" >&2; fail "cmake --install failed"; }
root=$tmp/stage$prefix

for f in bin/letterloft share/applications/letterloft.desktop \
    share/metainfo/invalid.letterloft.Letterloft.metainfo.xml share/letterloft/art/balloon.png \
    share/icons/hicolor/48x48/apps/letterloft.png share/icons/hicolor/256x256/apps/letterloft.png \
    share/man/man6/letterloft.6 share/letterloft/fonts/DejaVuSans-Bold.ttf \
    share/letterloft/fonts/LICENSE-DejaVu.txt share/letterloft/sounds/pop.wav \
    share/letterloft/languages/tr-tr/tree3.json share/letterloft/languages/tr-tr/weights.txt \
    share/letterloft/languages/tr-tr/LICENSE share/letterloft/languages/en-us/tree7.json; do
  [ -f "$root/$f" ] || fail "missing $f"
done
[ -x "$root/bin/letterloft" ] || fail "bin/letterloft is not executable"
grep -qx 'Exec=letterloft' "$root/share/applications/letterloft.desktop" || fail "desktop entry"
grep -q '^\.TH LETTERLOFT 6' "$root/share/man/man6/letterloft.6" || fail "man page header"
# The software-centre data, where the AppStream tool is installed (no network: the
# screenshot addresses are not fetched).
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$root/share/metainfo/invalid.letterloft.Letterloft.metainfo.xml" \
    >"$tmp/appstream.txt" 2>&1 || { cat "$tmp/appstream.txt" >&2; fail "metainfo does not validate"; }
  grep -q '<launchable type="desktop-id">letterloft.desktop</launchable>' \
    "$root/share/metainfo/invalid.letterloft.Letterloft.metainfo.xml" || fail "metainfo launchable"
fi

version=$("$root/bin/letterloft" --version) || fail "--version failed"
grep -qxF "game files: $root/share/letterloft" <<<"$version" \
  || fail "the installed program reads its files elsewhere: $version"

"$root/bin/letterloft" --headless --seed 3 --duration 3 --data-dir "$tmp/data" \
  --trace "$tmp/trace.jsonl" 2>"$tmp/stderr.txt" \
  || { cat "$tmp/stderr.txt" >&2; fail "the installed game did not run"; }
grep -q '"kind":"scene","name":"Loading"' "$tmp/trace.jsonl" || fail "no loading scene in the trace"
if grep -qi 'cannot' "$tmp/stderr.txt"; then cat "$tmp/stderr.txt" >&2; fail "problems reported"; fi
echo "installed tree: ok ($root)"
