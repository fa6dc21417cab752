#!/usr/bin/env python3
"""Serves the browser build (build/web) on a local port and prints where to open it."""
import argparse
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


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream"}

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
    parser.add_argument("--port", type=int, default=8080)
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
        print(f"brio: on a phone on the same network: http://{lan}:{port}/brio-trials.html", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
