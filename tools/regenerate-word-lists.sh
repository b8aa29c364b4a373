#!/bin/sh
# Regenerates every language's committed lists, assets/languages/<code>/{words,common}.txt,
# with its SOURCE.md and LICENSE, from Debian packages, then the letter trees and weights in
# BUILD_DIR. Run by hand when a source package changes; the build never runs it. Usage:
#   tools/regenerate-word-lists.sh [BUILD_DIR]     (default: build)
# Needs (not installed by scripts/setup): tesseract-ocr, tesseract-ocr-tur, tesseract-ocr-eng,
# tesseract-ocr-deu, tesseract-ocr-fra, tesseract-ocr-spa, libhunspell-dev, hunspell-tr,
# hunspell-de-de, hunspell-fr-classical, hunspell-es, wamerican, libzemberek-tr-java, unzip.
# See tools/README.md.
# The block lists (blocked.txt) and letter variants (letter-variants.txt) beside the lists
# are edited by hand and read here.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build"}
languages="$root/assets/languages"
tessdata=/usr/share/tesseract-ocr/5/tessdata

fail() { echo "regenerate-word-lists: $*" >&2; exit 1; }

for tool in combine_tessdata dawg2wordlist dpkg-query unzip; do
  command -v "$tool" >/dev/null || fail "missing $tool (install tesseract-ocr)"
done
for file in "$tessdata/tur.traineddata" "$tessdata/eng.traineddata" "$tessdata/deu.traineddata" \
    "$tessdata/fra.traineddata" "$tessdata/spa.traineddata" /usr/share/hunspell/de_DE.dic \
    /usr/share/hunspell/fr.dic /usr/share/hunspell/es_ES.dic \
    /usr/share/hunspell/tr_TR.aff /usr/share/hunspell/tr_TR.dic /usr/share/dict/american-english \
    /usr/share/java/zemberek-tr.jar \
    /usr/share/common-licenses/MPL-2.0 /usr/share/common-licenses/Apache-2.0; do
  [ -f "$file" ] || fail "missing $file (install the Debian package that ships it)"
done

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
# A build directory configured before libhunspell-dev was installed has no generator yet.
cmake "$build" >/dev/null
cmake --build "$build" --target word_list_generator ||
  fail "cannot build word_list_generator (install libhunspell-dev)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# usage_words LANG: the words of tesseract's LANG word list, one a line, in $work/LANG.words.
usage_words() {
  combine_tessdata -u "$tessdata/$1.traineddata" "$work/$1." >/dev/null 2>&1
  [ -f "$work/$1.lstm-word-dawg" ] || fail "$tessdata/$1.traineddata holds no lstm word list"
  dawg2wordlist "$work/$1.lstm-unicharset" "$work/$1.lstm-word-dawg" "$work/$1.words" \
    >/dev/null 2>&1
  [ -s "$work/$1.words" ] || fail "dawg2wordlist wrote no words for $1"
}

generate() { # code base-format base usage [hunspell aff dic]
  code=$1 format=$2 base=$3 usage=$4
  shift 4
  printf '%s: ' "$code"
  "$build/tools/word_list_generator" --alphabet "$languages/$code/alphabet.txt" \
    --base "$base" --base-format "$format" --usage "$usage" "$@" \
    --words "$languages/$code/words.txt" --common "$languages/$code/common.txt"
}

version() { dpkg-query -W -f='${Version}' "$1"; }
source_package() { dpkg-query -W -f='${source:Package}' "$1"; }

# licence_section TITLE FILE...: a heading, then the files verbatim.
licence_section() {
  printf '%s\n%s\n\n' "$1" "$(echo "$1" | sed 's/./=/g')"
  shift
  for file in "$@"; do cat "$file"; echo; done
}

usage_words tur
usage_words eng
# Zemberek's "word pocket": the 2,500 most used Turkish words, most used first.
unzip -p /usr/share/java/zemberek-tr.jar kaynaklar/tr/bilgi/kelime_cebi_tr.txt |
  sed '1s/^\xEF\xBB\xBF//' >"$work/tur.frequency"
[ -s "$work/tur.frequency" ] || fail "zemberek-tr.jar holds no kelime_cebi_tr.txt"
generate tr-tr hunspell /usr/share/hunspell/tr_TR.dic "$work/tur.words" \
  --aff /usr/share/hunspell/tr_TR.aff --dic /usr/share/hunspell/tr_TR.dic \
  --blocked "$languages/tr-tr/blocked.txt" --variants "$languages/tr-tr/letter-variants.txt" \
  --frequency "$work/tur.frequency" --frequent "$languages/tr-tr/frequent.txt" --forms yes
generate en-us plain /usr/share/dict/american-english "$work/eng.words" \
  --blocked "$languages/en-us/blocked.txt"

cat >"$languages/tr-tr/SOURCE.md" <<EOF
# tr-tr word lists: sources

Made by \`tools/regenerate-word-lists.sh\` (see \`tools/README.md\`) from three Debian packages:

- \`hunspell-tr\` (version $(version hunspell-tr), source package \`$(source_package hunspell-tr)\`):
  the Turkish hunspell dictionary \`tr_TR.dic\` / \`tr_TR.aff\` by Harun Reşit Zafer, upstream
  https://www.documentfoundation.org, under the Mozilla Public License 2.0.
- \`tesseract-ocr-tur\` (version $(version tesseract-ocr-tur), source package
  \`$(source_package tesseract-ocr-tur)\`, upstream https://github.com/tesseract-ocr/tessdata_fast/):
  the Turkish word list of \`tur.traineddata\`, words as written in real text, extracted with
  \`combine_tessdata -u\` and \`dawg2wordlist\` of \`tesseract-ocr\` (version $(version tesseract-ocr)),
  under the Apache License 2.0.

- \`libzemberek-tr-java\` (version $(version libzemberek-tr-java), source package
  \`$(source_package libzemberek-tr-java)\`, upstream https://github.com/ahmetaa/zemberek-nlp): its
  "word pocket" \`kaynaklar/tr/bilgi/kelime_cebi_tr.txt\` of \`zemberek-tr.jar\`, the 2,500 most
  used Turkish words, most used first, under the Mozilla Public License 1.1.

\`common.txt\`: the words of 3 to 7 of the 29 Turkish letters that the tesseract word list holds
in lower case (a word it holds only capitalised is a name and is left out) and that hunspell
accepts with \`tr_TR.aff\`'s suffix rules, so inflected forms (EVLER, GELDİ) come in, less:

- the words that \`blocked.txt\` blocks: vulgar words, slurs and their inflected forms, a list
  written and reviewed by hand (each line read with the words it matches);
- the misspellings: a word that is a more frequent word typed without the Turkish letters
  (\`letter-variants.txt\`: Ç→C, Ğ→G, ı→i, Ö→O, Ş→S, Ü→U; SİMDİ for ŞİMDİ, BASLA for BAŞLA)
  leaves when the other word is in zemberek's list and it is not, or is used in more than
  twice as many forms in the tesseract list (words that begin with it), unless it is a word of
  its own: a stem of \`tr_TR.dic\` or a word of zemberek's list.

The letter trees and letter weights are built from it (the build leaves out \`blocked.txt\`'s
words again). \`frequent.txt\`: the common words of zemberek's list, most used first.

\`words.txt\`, the list the word check uses: the words of \`common.txt\`, the words the guide
leaves out (a player who spells one is not told it is wrong), and the entries of \`tr_TR.dic\`
of 3 to 7 lower-case Turkish letters (its stem, the affix flags dropped) that a source shows in
use: alone in the tesseract or zemberek list, or as the stem hunspell gives for a word of the
tesseract list of any length; and every 3-letter stem (the short words), and the inflected forms of
3 to 7 letters that hunspell makes of each of those stems with \`tr_TR.aff\`'s suffix rules (KİP:
KİPE, KİPTE, KİPİNİ), of which the usage lists hold only some.

Both are upper-cased by Turkish rules (i → İ, ı → I), each word once, in Turkish alphabet
order. \`LICENSE\` here holds the licences; the lists are available under the MPL-2.0 and,
for the words taken from the tesseract word list, the Apache License 2.0, and \`frequent.txt\`
under the MPL-1.1.
EOF

cat >"$languages/en-us/SOURCE.md" <<EOF
# en-us word lists: sources

Made by \`tools/regenerate-word-lists.sh\` (see \`tools/README.md\`) from two Debian packages:

- \`wamerican\` (version $(version wamerican), source package \`$(source_package wamerican)\`):
  \`/usr/share/dict/american-english\`, made from Kevin Atkinson's SCOWL word lists, with
  the inflected forms of its words; its copyright and permission notice must accompany
  every copy.
- \`tesseract-ocr-eng\` (version $(version tesseract-ocr-eng), source package
  \`$(source_package tesseract-ocr-eng)\`, upstream https://github.com/tesseract-ocr/tessdata_fast/):
  the English word list of \`eng.traineddata\`, words as written in real text, extracted with
  \`combine_tessdata -u\` and \`dawg2wordlist\` of \`tesseract-ocr\` (version $(version tesseract-ocr)),
  under the Apache License 2.0.

\`words.txt\`, the list the word check uses: the words of \`american-english\` of 3 to 7
letters a to z alone (names, abbreviations, possessives and words with other letters drop
out).

\`common.txt\`: the words of \`words.txt\` that the tesseract word list holds in lower case,
less the words that \`blocked.txt\` blocks (vulgar words, slurs and their inflected forms, a
list written and reviewed by hand). The letter trees and letter weights are built from it.

Both are upper-cased, each word once, in alphabet order. \`LICENSE\` here holds both
notices.
EOF

{
  licence_section "tr_TR.dic, tr_TR.aff (hunspell-tr): Mozilla Public License 2.0" \
    /usr/share/common-licenses/MPL-2.0
  licence_section "tur.traineddata (tesseract-ocr-tur): Apache License 2.0" \
    /usr/share/doc/tesseract-ocr-tur/copyright /usr/share/common-licenses/Apache-2.0
  licence_section "kelime_cebi_tr.txt (libzemberek-tr-java): Mozilla Public License 1.1" \
    /usr/share/doc/libzemberek-tr-java/copyright
} >"$languages/tr-tr/LICENSE"
{
  licence_section "american-english (wamerican)" /usr/share/doc/wamerican/copyright
  licence_section "eng.traineddata (tesseract-ocr-eng): Apache License 2.0" \
    /usr/share/doc/tesseract-ocr-eng/copyright /usr/share/common-licenses/Apache-2.0
} >"$languages/en-us/LICENSE"

# hunspell_language CODE TESSDATA HUNSPELL PACKAGE NAME [OPTION VALUE]...: a language made
# as tr-tr is, from a hunspell dictionary and tesseract's word list, with its block list and,
# where the folder has them, its letter folds and letter variants.
hunspell_language() {
  code=$1 tess=$2 dic=$3 package=$4 name=$5
  shift 5
  dir="$languages/$code"
  stems_kept='that a source shows in
use (alone or, by hunspell'"'"'s stems, inflected) and every 3-letter one'
  forms_kept=''
  case " $* " in *" --stems all "*) stems_kept='(every one: a
dictionary of lemmas, each a word)' ;; esac
  case " $* " in *" --forms yes "*) forms_kept=', and the inflected forms of 3 to 7 letters
that hunspell makes of them with its suffix rules (plurals, feminines)' ;; esac
  usage_words "$tess"
  set -- "$@" --blocked "$dir/blocked.txt"
  [ -f "$dir/letter-folds.txt" ] && set -- "$@" --folds "$dir/letter-folds.txt"
  [ -f "$dir/letter-variants.txt" ] && set -- "$@" --variants "$dir/letter-variants.txt"
  generate "$code" hunspell "/usr/share/hunspell/$dic.dic" "$work/$tess.words" \
    --aff "/usr/share/hunspell/$dic.aff" --dic "/usr/share/hunspell/$dic.dic" "$@"
  cat >"$dir/SOURCE.md" <<EOF2
# $code word lists: sources

Made by \`tools/regenerate-word-lists.sh\` (see \`tools/README.md\`) from two Debian packages:

- \`$package\` (version $(version "$package"), source package \`$(source_package "$package")\`):
  the $name hunspell dictionary \`$dic.dic\` / \`$dic.aff\`; its copyright file is in \`LICENSE\`.
- \`tesseract-ocr-$tess\` (version $(version "tesseract-ocr-$tess"), source package
  \`$(source_package "tesseract-ocr-$tess")\`, upstream https://github.com/tesseract-ocr/tessdata_fast/):
  the $name word list of \`$tess.traineddata\`, words as written in real text, extracted with
  \`combine_tessdata -u\` and \`dawg2wordlist\` of \`tesseract-ocr\` (version $(version tesseract-ocr)),
  under the Apache License 2.0.

\`common.txt\`: the words of 3 to 7 letters of \`alphabet.txt\` (after \`letter-folds.txt\`, where
there is one: accented letters written as their plain letter) that the tesseract word list
holds in lower case$( [ "$code" = de-de ] && echo ' or with a capital first letter (German nouns)') and that hunspell accepts, less the
words \`blocked.txt\` blocks (a list written and reviewed by hand) and, where there is a
\`letter-variants.txt\`, the misspellings (a word that is a more frequent word typed without
the language's letters, see \`tools/README.md\`). The letter trees and weights are built from it.

\`words.txt\`, the list the word check uses: the words of \`common.txt\`, the checked words the
guide leaves out, and the entries of \`$dic.dic\` of 3 to 7 such letters $stems_kept$forms_kept.
A word \`$dic.dic\` marks as an error form (\`po:err\`: an elided word cut off at its
apostrophe) is in neither list.

Both are upper-cased, each word once, in alphabet order.
EOF2
  {
    licence_section "$dic.dic, $dic.aff ($package)" "/usr/share/doc/$package/copyright"
    licence_section "$tess.traineddata (tesseract-ocr-$tess): Apache License 2.0" \
      "/usr/share/doc/tesseract-ocr-$tess/copyright" /usr/share/common-licenses/Apache-2.0
  } >"$dir/LICENSE"
}

hunspell_language de-de deu de_DE hunspell-de-de German --capitalised yes
hunspell_language fr-fr fra fr hunspell-fr-classical French --stems all --forms yes
hunspell_language es-es spa es_ES hunspell-es Spanish

cmake --build "$build" --target dictionaries
