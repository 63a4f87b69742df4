"""A WebSocket server that a test steers. Usage: websocket_peer.py PORT [CERTIFICATE]

It reports what it sees on its output. An order is a POST to the control port, with the order's name
as the path; it acts on the newest connection and is answered when it is done.
"""

import asyncio
import json
import ssl
import sys
from http import HTTPStatus
from http.server import BaseHTTPRequestHandler, HTTPServer

import websockets

try:
    # Since websockets 13, as in Debian 13.
    from websockets.asyncio.server import serve as serve_websockets
except ImportError:
    from websockets import serve as serve_websockets

connections = []


def report(event, **details):
    print(json.dumps({"event": event, **details}), flush=True)


def refuse_wrong_token(first, second):
    """Takes (path, headers) from older releases of websockets, (connection, request) from newer."""
    headers = getattr(second, "headers", second)
    token = headers.get("Authorization", "")
    if "wrong" not in token:
        return None
    if hasattr(first, "respond"):
        return first.respond(HTTPStatus.UNAUTHORIZED, token)
    return HTTPStatus.UNAUTHORIZED, [], token.encode()


def path_and_headers(socket):
    request = getattr(socket, "request", None)
    if request is not None:
        return request.path, request.headers
    return socket.path, socket.request_headers


async def serve(socket):
    number = len(connections)
    connections.append(socket)
    path, headers = path_and_headers(socket)
    report("opened", path=path, host=headers["Host"], token=headers.get("Authorization"))
    try:
        async for text in socket:
            report("message", connection=number, text=text)
    except websockets.ConnectionClosed:
        pass
    report("closed", connection=number, code=socket.close_code)


async def obey(order, data):
    socket = connections[-1]
    match order:
        case "/text":
            await socket.send(data.decode())
        case "/binary":
            await socket.send(data)
        case "/fragments":
            await socket.send(data.decode().split("|"))
        case "/raw":
            socket.transport.write(data)
        case "/ping":
            await (await socket.ping(data))
        case "/close":
            await socket.close()
        case "/freeze":
            socket.transport.pause_reading()


class Control(BaseHTTPRequestHandler):
    def do_POST(self):
        data = self.rfile.read(int(self.headers["Content-Length"]))
        asyncio.run_coroutine_threadsafe(obey(self.path, data), self.server.loop).result()
        self.send_response(HTTPStatus.NO_CONTENT)
        self.end_headers()


def tls_context(certificate):
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(certificate)
    context.sni_callback = lambda socket, name, context: report("hello", name=name)
    return context


async def main(port, certificate=None):
    server = await serve_websockets(
        serve,
        "127.0.0.1",
        int(port),
        ssl=tls_context(certificate) if certificate else None,
        process_request=refuse_wrong_token,
        ping_interval=None,
    )
    control = HTTPServer(("127.0.0.1", 0), Control)
    control.loop = asyncio.get_running_loop()
    report("listening", port=server.sockets[0].getsockname()[1], control=control.server_port)
    await asyncio.to_thread(control.serve_forever)


asyncio.run(main(*sys.argv[1:]))
