#!/usr/bin/env python3
"""Serves the browser build (build/web) on a local port and prints where to open it.

A file the build also wrote gzipped (NAME.gz beside NAME) goes out compressed to a browser that
accepts gzip, with Content-Encoding: gzip and NAME's own type."""
import argparse
import email.utils
import functools
import http.server
import os
import socket
import sys


def lan_address():
    # The address other machines on the network reach this one at; nothing is sent.
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        try:
            s.connect(("10.255.255.255", 1))
            return s.getsockname()[0]
        except OSError:
            return None


def accepts_gzip(header):
    for part in (header or "").split(","):
        name, *params = [p.strip() for p in part.split(";")]
        if name.lower() == "gzip":
            q = next((p[2:] for p in params if p.startswith("q=")), "1")
            try:
                return float(q) > 0
            except ValueError:
                return False
    return False


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
                      ".json": "application/manifest+json"}

    def send_head(self):
        path = self.translate_path(self.path)
        packed = path + ".gz"
        if not (os.path.isfile(path) and os.path.isfile(packed)):
            return super().send_head()
        if not accepts_gzip(self.headers.get("Accept-Encoding")):
            return super().send_head()
        f = open(packed, "rb")
        stat = os.fstat(f.fileno())
        since = self.headers.get("If-Modified-Since")
        if since and not self.headers.get("If-None-Match"):
            try:
                if int(stat.st_mtime) <= email.utils.parsedate_to_datetime(since).timestamp():
                    f.close()
                    self.send_response(304)
                    self.send_header("Vary", "Accept-Encoding")
                    self.end_headers()
                    return None
            except (TypeError, ValueError, IndexError, OverflowError):
                pass
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Last-Modified", self.date_time_string(stat.st_mtime))
        self.end_headers()
        return f

    def end_headers(self):
        # A rebuilt game is fetched again, never an old one from the cache.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, fmt, *args):
        if self.server.verbose:
            super().log_message(fmt, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=8080, help="0 picks a free one")
    parser.add_argument("--bind", default="0.0.0.0")
    parser.add_argument("--verbose", action="store_true")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.folder, "brio-trials.html")):
        sys.exit(f"brio: no browser build in {args.folder}")
    handler = functools.partial(Handler, directory=args.folder)
    server = http.server.ThreadingHTTPServer((args.bind, args.port), handler)
    server.verbose = args.verbose
    port = server.server_address[1]
    print(f"brio: open http://localhost:{port}/brio-trials.html", flush=True)
    lan = lan_address()
    if lan and args.bind == "0.0.0.0":
        # Browsers keep the offline copy and the home-screen install for https and this machine.
        print(f"brio: on a phone on the same network: http://{lan}:{port}/brio-trials.html"
              " (plays there; works offline only when served over https)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
