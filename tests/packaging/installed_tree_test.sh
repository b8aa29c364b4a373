#!/usr/bin/env bash
# The installed tree works from wherever it is put, whole: installs the build into a
# throw-away DESTDIR and prefix, checks the files a desktop expects, and plays there with
# the source and build trees out of reach (covered by empty folders in a mount namespace
# of its own), so every file the game reads must come from the install: the ads load, and
# a damaged copy of the install is refused, naming the file.
# Usage: installed_tree_test.sh SOURCE_DIR BUILD_DIR CMAKE
# Exits 77 (skipped) where no mount namespace can be made.
set -euo pipefail
source_dir=$(cd "$1" && pwd -P)
build=$(cd "$2" && pwd -P)
cmake=$3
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
    share/letterloft/fonts/LICENSE-DejaVu.txt share/letterloft/fonts/Andika-Bold.ttf \
    share/letterloft/fonts/LICENSE-Andika.txt share/letterloft/art/symbol-blue.png \
    share/letterloft/art/hand.png \
    share/letterloft/sounds/pop.wav \
    share/letterloft/languages/tr-tr/tree3.json share/letterloft/languages/tr-tr/weights.txt \
    share/letterloft/languages/tr-tr/LICENSE share/letterloft/languages/en-us/tree7.json \
    share/letterloft/config/ads.json share/letterloft/languages/tr-tr/alphabet.txt; do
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

# Runs "$@" where the source and build trees are empty folders (the build tree first: it
# may sit inside the source tree), in a mount namespace of its own: as root when that is
# allowed, else in a user namespace.
cover='mount -t tmpfs -o size=1m letterloft-hidden "$1" && mount -t tmpfs -o size=1m letterloft-hidden "$2" && shift 2 && exec "$@"'
namespace=
for candidate in "unshare --mount --propagation private" "unshare --user --map-root-user --mount"; do
  if $candidate sh -c "$cover" sh "$build" "$source_dir" true 2>>"$tmp/unshare.txt"; then
    namespace=$candidate
    break
  fi
done
if [ -z "$namespace" ]; then
  echo "installed tree: skipped: no mount namespace to hide the source and build trees in" >&2
  cat "$tmp/unshare.txt" >&2
  exit 77
fi
hidden() { $namespace sh -c "$cover" sh "$build" "$source_dir" "$@"; }
hidden sh -c '[ -z "$(ls -A "$1")" ] && [ -z "$(ls -A "$2")" ]' sh "$source_dir" "$build" \
  || fail "the source and build trees are still in reach"

version=$(hidden "$root/bin/letterloft" --version) || fail "--version failed"
grep -qxF "game files: $root/share/letterloft" <<<"$version" \
  || fail "the installed program reads its files elsewhere: $version"

hidden "$root/bin/letterloft" --headless --seed 3 --duration 8 --data-dir "$tmp/data" \
  --trace "$tmp/trace.jsonl" 2>"$tmp/stderr.txt" \
  || { cat "$tmp/stderr.txt" >&2; fail "the installed game did not run"; }
grep -q '"kind":"scene","name":"Loading"' "$tmp/trace.jsonl" || fail "no loading scene in the trace"
if grep -qi 'cannot' "$tmp/stderr.txt"; then cat "$tmp/stderr.txt" >&2; fail "problems reported"; fi
if grep -q 'Ads are off' "$tmp/data/letterloft.log"; then
  grep 'Ads are off' "$tmp/data/letterloft.log" >&2
  fail "the installed game runs without ads"
fi
grep -q '"text":"Banner loaded: ' "$tmp/trace.jsonl" || fail "no banner loaded"

# A damaged copy of the install: one letter's weight line removed.
cp -a "$root" "$tmp/damaged"
weights=$tmp/damaged/share/letterloft/languages/tr-tr/weights.txt
sed -i '/^K /d' "$weights"
code=0
hidden "$tmp/damaged/bin/letterloft" --headless --seed 3 --duration 8 --data-dir "$tmp/data2" \
  2>"$tmp/damaged.txt" || code=$?
[ "$code" = 1 ] || { cat "$tmp/damaged.txt" >&2; fail "a damaged weights.txt exits $code, not 1"; }
grep -qF "$weights: no line for the letter 'K'" "$tmp/damaged.txt" \
  || { cat "$tmp/damaged.txt" >&2; fail "the damaged file is not named"; }
echo "installed tree: ok ($root)"
