#!/usr/bin/env python3
"""Serves a folder over HTTP on 127.0.0.1, on a free port that it writes into PORT_FILE.

Usage: serve.py FOLDER PORT_FILE. Each request is listed on standard error.
"""
import functools
import http.server
import os
import sys

folder, port_file = sys.argv[1], sys.argv[2]
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=folder)
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
with open(port_file + ".part", "w") as f:
    f.write(str(server.server_address[1]))
os.replace(port_file + ".part", port_file)
server.serve_forever()
