#!/usr/bin/env bash
# The Debian package: cpack builds it from the build dir; it holds the program, the
# desktop entry, the icons, the manual page and the game's files under /usr, depends on
# the runtime packages of the libraries it links, and runs unpacked in a throw-away folder.
# Usage: debian_package_test.sh BUILD_DIR CPACK
set -euo pipefail
build=$1
cpack=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "debian package: $*" >&2; exit 1; }

(cd "$tmp" && "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1) \
  || { cat "$tmp/cpack.log" >&2; fail "cpack failed"; }
debs=("$tmp"/out/letterloft_*.deb)
[ -f "${debs[0]}" ] || { cat "$tmp/cpack.log" >&2; fail "no letterloft_*.deb made"; }
deb=${debs[0]}

dpkg-deb -c "$deb" | awk '{print $NF}' >"$tmp/contents.txt"
for f in ./usr/bin/letterloft ./usr/share/applications/letterloft.desktop \
    ./usr/share/icons/hicolor/48x48/apps/letterloft.png \
    ./usr/share/icons/hicolor/256x256/apps/letterloft.png ./usr/share/man/man6/letterloft.6 \
    ./usr/share/letterloft/fonts/DejaVuSans-Bold.ttf ./usr/share/letterloft/fonts/Andika-Bold.ttf \
    ./usr/share/letterloft/sounds/pop.wav \
    ./usr/share/letterloft/languages/tr-tr/tree3.json \
    ./usr/share/letterloft/languages/tr-tr/weights.txt \
    ./usr/share/letterloft/languages/en-us/words.txt ./usr/share/letterloft/config/ads.json \
    ./usr/share/letterloft/languages/en-us/alphabet.txt; do
  grep -qxF "$f" "$tmp/contents.txt" || fail "the package lacks $f"
done

depends=$(dpkg-deb -f "$deb" Depends)
for p in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libbox2d2 libpng16-16 libstdc++6 libc6; do
  case ", $depends," in
    *", $p "* | *", $p,"*) ;;
    *) fail "Depends lacks $p: $depends" ;;
  esac
done
[ "$(dpkg-deb -f "$deb" Package)" = letterloft ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section"

dpkg-deb -x "$deb" "$tmp/root"
version=$("$tmp/root/usr/bin/letterloft" --version) || fail "--version failed"
grep -qxF "game files: $tmp/root/usr/share/letterloft" <<<"$version" \
  || fail "the unpacked program reads its files elsewhere: $version"
"$tmp/root/usr/bin/letterloft" --headless --duration 2 --data-dir "$tmp/data" \
  || fail "the unpacked game did not run"
echo "debian package: ok ($(basename "$deb"); Depends: $depends)"
