#!/usr/bin/env python3
"""An RFC 3161 timestamp server on 127.0.0.1, for tests: answers each POSTed timestamp request
with a reply made by `openssl ts -reply`, signed by the given certificate and key. Listens on a
free port that it writes into PORT_FILE.

Usage: timestamp_server.py CERT KEY WORK_FOLDER PORT_FILE. Each request is listed on standard error.
"""
import http.server
import os
import subprocess
import sys
import tempfile

cert, key, work, port_file = sys.argv[1:5]

config = os.path.join(work, "tsa.cnf")
with open(config, "w") as f:
    f.write(
        "[ tsa ]\n"
        "default_tsa = tsa_config\n"
        "[ tsa_config ]\n"
        f"serial = {os.path.join(work, 'serial')}\n"
        "crypto_device = builtin\n"
        "signer_digest = sha256\n"
        "default_policy = 1.2.3.4.1\n"
        "digests = sha256, sha384, sha512\n"
        "accuracy = secs:1\n"
        "ordering = no\n"
        "tsa_name = no\n"
        "ess_cert_id_chain = no\n"
        "ess_cert_id_alg = sha256\n"
    )


class Handler(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        query = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        with tempfile.TemporaryDirectory(dir=work) as folder:
            query_file = os.path.join(folder, "query")
            reply_file = os.path.join(folder, "reply")
            with open(query_file, "wb") as f:
                f.write(query)
            made = subprocess.run(
                ["openssl", "ts", "-reply", "-config", config, "-queryfile", query_file,
                 "-inkey", key, "-signer", cert, "-out", reply_file],
                capture_output=True)
            if made.returncode != 0:
                sys.stderr.write(made.stderr.decode(errors="replace"))
                self.send_error(500)
                return
            with open(reply_file, "rb") as f:
                reply = f.read()
        self.send_response(200)
        self.send_header("Content-Type", "application/timestamp-reply")
        self.send_header("Content-Length", str(len(reply)))
        self.end_headers()
        self.wfile.write(reply)


server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
with open(port_file + ".part", "w") as f:
    f.write(str(server.server_address[1]))
os.replace(port_file + ".part", port_file)
server.serve_forever()
