#!/usr/bin/python3
"""A serial console server on loopback for the console's end-to-end tests.

Usage: ws_server.py CERT KEY LOG

Serves wss on 127.0.0.1 with the given certificate, prints its port on the first line of
standard output, and appends one line per event to LOG (JSON: the request path, each
message received). The path decides what a connection gets:
  /serial     "welcome\\r\\n", then "echo:" and each message received
  /close      "bye\\r\\n", then a close frame (code 1000)
  /empty      an empty message
  /busy       a refused upgrade: status 400 with the error code "bad_state"
  /bad400     a refused upgrade: status 400 with the error code "bad_request"
  /forbidden  a refused upgrade: status 403
It stops when its standard input closes, so with the test that started it.
"""

import asyncio
import os
import http
import json
import ssl
import sys

import websockets

REFUSALS = {
    "/busy": (http.HTTPStatus.BAD_REQUEST, "bad_state"),
    "/bad400": (http.HTTPStatus.BAD_REQUEST, "bad_request"),
    "/forbidden": (http.HTTPStatus.FORBIDDEN, "not_authorized"),
}


def log(event):
    with open(sys.argv[3], "a") as f:
        f.write(json.dumps(event) + "\n")


async def refuse(path, headers):
    base = path.split("?")[0]
    log({"path": path, "upgrade": headers.get("Upgrade", "")})
    if base in REFUSALS:
        status, code = REFUSALS[base]
        body = json.dumps({"errors": [{"code": code, "message": "console refused"}]}).encode()
        return status, [("Content-Type", "application/json")], body
    return None


async def session(ws, path=None):
    path = (path or ws.path).split("?")[0]
    if path == "/empty":
        await ws.send("")
        await asyncio.sleep(30)
        return
    if path == "/close":
        await ws.send("bye\r\n")
        await ws.close(1000)
        return
    await ws.send("welcome\r\n")
    async for message in ws:
        log({"message": message})
        await ws.send("echo:" + message)


async def main():
    tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    tls.load_cert_chain(sys.argv[1], sys.argv[2])
    server = await websockets.serve(session, "127.0.0.1", 0, ssl=tls, process_request=refuse, ping_interval=None)
    print(server.sockets[0].getsockname()[1], flush=True)
    # Until the test closes our standard input, or goes away itself.
    await asyncio.get_running_loop().run_in_executor(None, sys.stdin.read)
    server.close()
    os._exit(0)


asyncio.run(main())
