#!/usr/bin/env python3
"""A local file server for the download benchmark: serves one folder on 127.0.0.1 and sends file
bodies with sendfile, so that the server is never what limits a measured client.
Usage: serve.py FOLDER; prints "port N" once it listens."""
import functools
import http.server
import socket
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def setup(self):
        super().setup()
        # Headers and body go out as separate writes; without this, a small reply waits for the
        # client's delayed acknowledgement (some 40 ms) before its body leaves.
        self.connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)

    def copyfile(self, source, outputfile):
        self.wfile.flush()
        self.connection.sendfile(source)

    def log_message(self, *args):
        pass


def main():
    handler = functools.partial(Handler, directory=sys.argv[1])
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    print("port", server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
