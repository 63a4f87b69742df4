"""An HTTPS server that echoes what is posted. Usage: https_peer.py CERTIFICATE"""

import json
import ssl
import sys
from http.server import BaseHTTPRequestHandler, HTTPServer


def report(event, **details):
    print(json.dumps({"event": event, **details}), flush=True)


class Echo(BaseHTTPRequestHandler):
    def do_POST(self):
        body = self.rfile.read(int(self.headers["Content-Length"]))
        report("request", authorization=self.headers["Authorization"])
        self.send_response(201)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
tls.load_cert_chain(sys.argv[1])
server = HTTPServer(("127.0.0.1", 0), Echo)
server.socket = tls.wrap_socket(server.socket, server_side=True)
report("listening", port=server.server_port)
server.serve_forever()
