#!/usr/bin/env python3
"""Counts how often each accepted word of a language occurs in a body of real text.

    tools/word-usage-counts.py --alphabet assets/languages/tr-tr/alphabet.txt \
        --words assets/languages/tr-tr/words.txt --out players/data/tr-tr/usage.txt \
        /usr/share/man/tr

The text is every file under the given folders: manual pages (groff, plain or gzip),
their requests and escapes stripped, HTML pages, their tags and entities stripped, and
dictd dictionaries (.dict.dz); other files are passed over. A word is a run of the alphabet's letters (in either
case), folded to upper case through the alphabet's pairs (Turkish i -> İ, ı -> I); words
that the accepted list lacks are not counted. Writes "<WORD> <count>" per line, most
frequent first (ties in alphabet order), words never met left out. The simulated players
read it as how well known a word is.
"""
import argparse
import gzip
import os
import re
import sys
from collections import Counter


def read_alphabet(path):
    upper_of = {}
    order = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line:
                continue
            up, low = line.split(" ")
            upper_of[low] = up
            upper_of[up] = up
            order.append(up)
    return upper_of, order


GROFF_ESCAPE = re.compile(r"\\(f[BIRP0-9]|f\(..|f\[[^\]]*\]|\(..|\*\(..|\*.|\[[^\]]*\]|s[-+]?[0-9]|.)")


HTML_TAG = re.compile(r"<[^>]*>|&[#a-zA-Z0-9]+;")
MANUAL = re.compile(r"\.[0-9][a-z]*(\.gz)?$")


def html_text_of(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return HTML_TAG.sub(" ", re.sub(r"(?s)<(script|style)[^>]*>.*?</\1>", " ", f.read()))


def text_of(path):
    if path.endswith((".html", ".htm", ".xhp")):
        return html_text_of(path)
    if path.endswith(".dict.dz"):
        # A dictd dictionary (dictzip is gzip): its entries as they stand.
        with gzip.open(path, "rt", encoding="utf-8", errors="replace") as f:
            return f.read()
    if not MANUAL.search(path):
        return ""
    opener = gzip.open if path.endswith(".gz") else open
    try:
        with opener(path, "rt", encoding="utf-8", errors="replace") as f:
            raw = f.read()
    except OSError:
        return ""
    out = []
    for line in raw.splitlines():
        if line.startswith(".") or line.startswith("'"):
            # A request; the text of a few (headings, fonts) is text all the same.
            parts = line.split(None, 1)
            if len(parts) == 2 and parts[0] in (".SH", ".SS", ".B", ".I", ".BR", ".IR", ".RB", ".RI", ".BI", ".IB", ".TP", ".IP"):
                out.append(parts[1])
            continue
        out.append(line)
    return GROFF_ESCAPE.sub(" ", "\n".join(out))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--alphabet", required=True)
    ap.add_argument("--words", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("folders", nargs="+")
    a = ap.parse_args()
    upper_of, order = read_alphabet(a.alphabet)
    rank = {c: i for i, c in enumerate(order)}
    with open(a.words, encoding="utf-8") as f:
        accepted = set(w for w in f.read().split("\n") if w)
    letters = "".join(sorted(upper_of.keys()))
    token = re.compile("[" + re.escape(letters) + "]+")
    counts = Counter()
    files = 0
    for folder in a.folders:
        for root, _, names in os.walk(folder):
            for n in sorted(names):
                files += 1
                for t in token.findall(text_of(os.path.join(root, n))):
                    w = "".join(upper_of[c] for c in t)
                    if w in accepted:
                        counts[w] += 1
    if not counts:
        sys.exit("word-usage-counts: no accepted word found in " + ", ".join(a.folders))
    rows = sorted(counts.items(), key=lambda kv: (-kv[1], [rank[c] for c in kv[0]]))
    tmp = a.out + ".tmp"
    with open(tmp, "w", encoding="utf-8", newline="\n") as f:
        for w, n in rows:
            f.write(f"{w} {n}\n")
    os.replace(tmp, a.out)
    print(f"{a.out}: {len(rows)} words, {sum(counts.values())} occurrences, {files} files")


if __name__ == "__main__":
    main()
