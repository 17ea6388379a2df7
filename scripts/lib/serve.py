#!/usr/bin/env python3
"""Serves the browser build's folder on 127.0.0.1 only (never on another address).

Usage: serve.py FOLDER PORT   (PORT 0 picks a free one; the address is printed)

A file with a precompressed copy next to it (FILE.br, FILE.gz, made by web-dist.py) is sent in
the best encoding the browser accepts, with Content-Encoding and Vary. A request whose "v" query
is the file's own content hash (what the page asks for: "tessarine.wasm?v=HASH") may be kept for
a year, since that address never changes its content; everything else (the page, the service
worker, the manifest) is revalidated on every use, through its ETag.
"""
import email.utils
import functools
import hashlib
import http.server
import os
import sys
import urllib.parse

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
         ".wasm": "application/wasm", ".data": "application/octet-stream",
         ".webmanifest": "application/manifest+json", ".json": "application/json",
         ".svg": "image/svg+xml", ".png": "image/png"}
ENCODINGS = [("br", ".br"), ("gzip", ".gz")]


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    hashes: dict = {}

    def __init__(self, *args, folder, **kwargs):
        self.folder = folder
        super().__init__(*args, **kwargs)

    def content_hash(self, path):
        stat = os.stat(path)
        key = (path, stat.st_mtime_ns, stat.st_size)
        if key not in self.hashes:
            with open(path, "rb") as f:
                self.hashes[key] = hashlib.sha256(f.read()).hexdigest()[:16]
        return self.hashes[key]

    def accepted(self):
        header = self.headers.get("Accept-Encoding", "")
        names = set()
        for part in header.split(","):
            name, _, params = part.strip().partition(";")
            if params.strip().replace(" ", "") in ("q=0", "q=0.0"):
                continue
            names.add(name.strip().lower())
        return names

    def do_HEAD(self):
        self.answer(send_body=False)

    def do_GET(self):
        self.answer(send_body=True)

    def answer(self, send_body):
        url = urllib.parse.urlsplit(self.path)
        name = urllib.parse.unquote(url.path).lstrip("/") or "index.html"
        # Only plain names of files in the folder itself: no path leaves it.
        if "/" in name or "\\" in name or name.startswith(".") or "\0" in name:
            return self.refuse(404)
        path = os.path.join(self.folder, name)
        if not os.path.isfile(path):
            return self.refuse(404)
        suffix = os.path.splitext(name)[1]
        sent, encoding = path, None
        accepted = self.accepted()
        for coding, ending in ENCODINGS:
            if coding in accepted and os.path.isfile(path + ending):
                sent, encoding = path + ending, coding
                break
        version = urllib.parse.parse_qs(url.query).get("v", [None])[0]
        etag = f'"{self.content_hash(sent)}"'
        if version is not None and version == self.content_hash(path):
            cache = "public, max-age=31536000, immutable"
        else:
            cache = "no-cache"
        if self.headers.get("If-None-Match") == etag:
            self.send_response(304)
            self.send_header("ETag", etag)
            self.send_header("Cache-Control", cache)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        size = os.path.getsize(sent)
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(suffix, "application/octet-stream"))
        self.send_header("Content-Length", str(size))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        if any(os.path.isfile(path + e) for _, e in ENCODINGS):
            self.send_header("Vary", "Accept-Encoding")
        self.send_header("Cache-Control", cache)
        self.send_header("ETag", etag)
        self.send_header("Last-Modified", email.utils.formatdate(os.path.getmtime(path), usegmt=True))
        self.send_header("X-Content-Type-Options", "nosniff")
        self.end_headers()
        if send_body:
            with open(sent, "rb") as f:
                while chunk := f.read(1 << 16):
                    self.wfile.write(chunk)

    def refuse(self, status):
        body = b"Not found\n"
        self.send_response(status)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def log_message(self, format, *args):
        pass


def main() -> int:
    folder, port = os.path.abspath(sys.argv[1]), int(sys.argv[2])
    handler = functools.partial(Handler, folder=folder)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"Serving {folder} at http://127.0.0.1:{server.server_address[1]}/ (Ctrl-C stops)",
              flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
