#!/bin/sh
# Regenerates the committed word lists, assets/languages/<code>/words.txt, from the Debian
# dictionaries (packages hunspell-tr and wamerican). Usage:
#   tools/regenerate-word-lists.sh [BUILD_DIR]     (default: build)
# BUILD_DIR is configured when it does not exist yet; only dictionary_builder is built.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build"}
languages="$root/assets/languages"

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$build" --target dictionary_builder
builder="$build/tools/dictionary_builder"

import() { # code format source
  [ -f "$3" ] || { echo "missing $3 (install the Debian package that ships it)" >&2; exit 1; }
  printf '%s: ' "$1"
  "$builder" import --alphabet "$languages/$1/alphabet.txt" --format "$2" --source "$3" \
    --out "$languages/$1/words.txt"
}

import tr-tr hunspell /usr/share/hunspell/tr_TR.dic
import en-us plain /usr/share/dict/american-english
