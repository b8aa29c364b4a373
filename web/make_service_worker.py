#!/usr/bin/env python3
"""Writes the site's service worker (sw.js) from web/sw.js: the files it caches and a
version made of their contents and those of the languages fetched later (languages/), so
that any change to any of them makes a new worker.

    python3 web/make_service_worker.py SITE_FOLDER
"""
import hashlib
import json
import os
import sys

# Never cached (fetched from the network at every start), or the worker itself.
LEFT_OUT = {"sw.js", "remote.json"}
THREADS_PREFIX = "letterloft-threads."
PLAIN = {"letterloft.js", "letterloft.wasm"}


def main():
    if len(sys.argv) != 2 or not os.path.isdir(sys.argv[1]):
        sys.exit("make_service_worker: give the site folder")
    site = sys.argv[1]
    names = sorted(n for n in os.listdir(site)
                   if os.path.isfile(os.path.join(site, n)) and n not in LEFT_OUT and not n.startswith("."))
    digest = hashlib.sha256()
    for name in names:
        digest.update(name.encode() + b"\0")
        with open(os.path.join(site, name), "rb") as f:
            digest.update(hashlib.sha256(f.read()).digest())
    # The languages fetched when chosen (languages/<code>/...) are not cached ahead, only
    # once fetched; a change to them is still a new build.
    later = os.path.join(site, "languages")
    for folder, dirs, files in sorted(os.walk(later)):
        dirs.sort()
        for name in sorted(files):
            path = os.path.join(folder, name)
            digest.update(os.path.relpath(path, site).encode() + b"\0")
            with open(path, "rb") as f:
                digest.update(hashlib.sha256(f.read()).digest())
    threads = [n for n in names if n.startswith(THREADS_PREFIX)]
    plain = [n for n in names if n in PLAIN]
    shared = [n for n in names if n not in PLAIN and not n.startswith(THREADS_PREFIX)]
    template = os.path.join(os.path.dirname(os.path.abspath(__file__)), "sw.js")
    with open(template, encoding="utf-8") as f:
        text = f.read()
    text = (text.replace("@VERSION@", digest.hexdigest()[:16])
                .replace("@SHARED@", json.dumps(shared))
                .replace("@PLAIN@", json.dumps(plain))
                .replace("@THREADS@", json.dumps(threads)))
    target = os.path.join(site, "sw.js")
    tmp = target + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, target)
    print(f"make_service_worker: {target} (version {digest.hexdigest()[:16]}, {len(names)} files)")


if __name__ == "__main__":
    main()
