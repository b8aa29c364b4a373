#!/usr/bin/env python3
"""Serves a folder of static files on 127.0.0.1 the way a good static web host would.

Every answer carries the cross-origin isolation headers (Cross-Origin-Opener-Policy:
same-origin, Cross-Origin-Embedder-Policy: require-corp), which give a page shared memory
and so worker threads (--no-isolation leaves them out, as many hosts do); text, script, wasm and data files go gzip-compressed to a browser
that accepts it; every file carries a validator (ETag from its contents, Last-Modified), so a
browser that has it asks "changed?" and gets a bodiless 304 when it has not; remote.json is
never cached, so an edit to it counts at the next start.

    python3 web/serve.py [--port 8080] [--bind 127.0.0.1] [--no-isolation] FOLDER
"""
import argparse
import functools
import email.utils
import gzip
import hashlib
import http.server
import os
import sys

COMPRESSED = {".html", ".js", ".wasm", ".data", ".json", ".webmanifest", ".txt", ".css"}
TYPES = {".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
         ".data": "application/octet-stream", ".js": "text/javascript"}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
    # The gzip form and the content hash of each file, by path, size and change time.
    _packed = {}
    _hashes = {}
    isolation = True
    # HTTP/1.1 (kept-alive connections; every answer carries its length): a browser keeps
    # HTTP/1.0 answers that must be revalidated out of its cache, so it could never ask
    # "changed?" with their validators.
    protocol_version = "HTTP/1.1"

    def end_headers(self):
        if self.isolation:
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
            self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        if self.path.split("?")[0].endswith("remote.json"):
            self.send_header("Cache-Control", "no-store")
        else:
            self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            index = os.path.join(path, "index.html")
            if self.path.split("?")[0].endswith("/") and os.path.isfile(index):
                path = index
        ext = os.path.splitext(path)[1]
        if not os.path.isfile(path) or self.path.split("?")[0].endswith("remote.json"):
            return super().send_head()
        accepts = "gzip" in self.headers.get("Accept-Encoding", "")
        packed = accepts and ext in COMPRESSED
        try:
            stat = os.stat(path)
            key = (path, stat.st_size, stat.st_mtime_ns)
            tag = self._hashes.get(key)
            if tag is None:
                with open(path, "rb") as f:
                    data = f.read()
                tag = hashlib.sha256(data).hexdigest()[:24]
                self._hashes[key] = tag
                if ext in COMPRESSED:
                    self._packed[key] = gzip.compress(data, compresslevel=9, mtime=0)
            body = self._packed.get(key) if packed else None
            if packed and body is None:
                with open(path, "rb") as f:
                    body = gzip.compress(f.read(), compresslevel=9, mtime=0)
                self._packed[key] = body
        except OSError:
            self.send_error(404, "File not found")
            return None
        # The compressed and the plain answer are different bodies: each its own tag.
        etag = f'"{tag}{"-gz" if packed else ""}"'
        asked = [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]
        if etag in asked or "*" in asked:
            self.send_response(304)
            self.send_header("ETag", etag)
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return None
        if not packed:
            with open(path, "rb") as f:
                body = f.read()
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        if packed:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("ETag", etag)
        self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)
        return None

    def log_message(self, fmt, *args):
        if os.environ.get("LETTERLOFT_SERVE_QUIET") != "1":
            super().log_message(fmt, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--bind", default="127.0.0.1")
    parser.add_argument("--no-isolation", action="store_true",
                        help="leave out the cross-origin isolation headers")
    args = parser.parse_args()
    Handler.isolation = not args.no_isolation
    if not os.path.isdir(args.folder):
        sys.exit(f"serve: {args.folder} is not a folder")
    handler = functools.partial(Handler, directory=args.folder)
    try:
        server = http.server.ThreadingHTTPServer((args.bind, args.port), handler)
    except OSError as e:
        sys.exit(f"serve: cannot listen on {args.bind}:{args.port}: {e.strerror}")
    print(f"serve: http://{args.bind}:{server.server_address[1]}/ ({args.folder})", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
