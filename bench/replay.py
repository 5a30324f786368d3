"""Serves the pages of one listing of the fake again, fast, for bench/list.sh.

    replay.py FAKE_URL PATH QUERY CURL_CONFIG

Reads every page of GET FAKE_URL+PATH (the first, then each next link), with the fake's
own base URL in the bodies replaced by this server's, and serves them by their `start`
token over HTTP/1.1 with connections kept. Any other GET is passed on to the fake once,
its body rewritten the same way (so the regions it lists name this server, as a user's
cached regions name the endpoint they use), and answered from that first reply after.
Writes a curl config that fetches the same pages in one process, prints
"replay listening on URL" and serves until it is killed. The fake is compiled without
optimisation and rebuilds each page from its whole collection, which would hide the cost
of the client under the server's.

Replies go out with Nagle's algorithm off, as a server answering requests does: with it on,
the headers and the body are two writes and the body's last segment can wait for the
client's delayed acknowledgement (up to 40 ms on Linux), which hides the transfer on
curl's side and qv's alike under stalls. BENCH_NAGLE=1 leaves it on (earlier figures).
"""
import http.server
import json
import os
import sys
import threading
import urllib.parse
import urllib.request

fake, path, query, curl_config = sys.argv[1:5]
auth = {"Authorization": "Bearer bench"}
passed_on = {}
passed_on_lock = threading.Lock()


def fetch(url, method="GET", body=None, headers=None):
    req = urllib.request.Request(url, data=body, method=method, headers={**auth, **(headers or {})})
    try:
        with urllib.request.urlopen(req) as r:
            return r.status, r.headers.get("Content-Type", "application/json"), r.read()
    except urllib.error.HTTPError as e:
        return e.code, e.headers.get("Content-Type", "application/json"), e.read()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    disable_nagle_algorithm = os.environ.get("BENCH_NAGLE") != "1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        if url.path == path:
            start = urllib.parse.parse_qs(url.query).get("start", [""])[0]
            status, kind, body = (200, "application/json", pages[start]) if start in pages else (404, "text/plain", b"")
        else:
            with passed_on_lock:
                if self.path not in passed_on:
                    status, kind, body = fetch(fake + self.path)
                    passed_on[self.path] = status, kind, body.replace(fake.encode(), base.encode())
                status, kind, body = passed_on[self.path]
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
base = f"http://127.0.0.1:{server.server_port}"
pages, start, urls = {}, "", []
while True:
    url = f"{path}?{query}" + (f"&start={urllib.parse.quote(start)}" if start else "")
    urls.append(base + url)
    _, _, body = fetch(fake + url)
    page = json.loads(body)
    pages[start] = body.replace(fake.encode(), base.encode())
    nxt = page.get("next", {}).get("href")
    if not nxt:
        break
    start = urllib.parse.parse_qs(urllib.parse.urlsplit(nxt).query)["start"][0]
with open(curl_config, "w") as f:
    f.write("next\n".join(f'url = "{u}"\nheader = "Authorization: Bearer bench"\noutput = /dev/null\n' for u in urls))
print(f"replay listening on {base}", flush=True)
server.serve_forever()
