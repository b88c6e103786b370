#!/usr/bin/env python3
"""banner_server.py: a small banner server for the game's cross-promotion
banners, for tests and for trying them by hand. Standard library only; it
listens on 127.0.0.1 only.

    tools/banner_server.py --demo [--port 8765]
        serves a daily list with three links and three pictures under /daily/
        and a rotating banner's text and pictures under /rotating/ and
        /rotating1/, for the build settings' default name parts
        (gunbench, wide, web). Build the game with, for example,
          -DGB_BANNER_URL_LOCATION=http://127.0.0.1:8765/daily
          -DGB_BANNER_URL_LOCATIONS=http://127.0.0.1:8765/rotating
          -DGB_BANNER_URL_LOCATIONS1=http://127.0.0.1:8765/rotating1
          -DGB_BANNER_STORE_PAGE=https://store.example/apps/details

    tools/banner_server.py --config routes.json [--log requests.txt] [--port 0]
        serves what the file says; the file is read again whenever it changes,
        so a test can change the server's answers between two starts of the
        game. --port 0 takes a free port; the first line on standard output is
        the port number.

The routes file: {"routes": {PATH: ANSWER, ...}}. PATH is matched without the
query ("?q=..."); an unknown path is answered 404; "*" matches every other
path. ANSWER is an object with one of these keys (and an optional "delay" in
seconds before anything is sent):

    "text": "a|b|c"                       the text, 200
    "png": {"size": [w, h], "bytes": N, "seed": S, "pattern": P, "color": [r, g, b]}
                                          a PNG of w x h pixels, padded to exactly N bytes
                                          when N is given; P is "noise" (the default),
                                          "stripes" or "solid" (in the colour, or one
                                          chosen by the seed S)
    "status": 404 (with "body": "...")    that status
    "garbage": N                          N random bytes as image/png
    "huge_png": {"size": [w, h], "bytes": N}
                                          a PNG whose header says w x h, with N bytes of
                                          compressed zeros after it (a decompression bomb)
    "flood": N                            N bytes of a PNG-looking stream without a
                                          length, sent as fast as the client reads
    "lie": {"declared": D, "bytes": N}    a PNG answer declaring Content-Length D but
                                          sending N bytes, then closing
    "stall": {"bytes": N, "seconds": T}   a PNG answer of declared length, of which N
                                          bytes are sent, then nothing for T seconds
    "links": N                            a list of N links, "https://l.example/1|..."

Every answer carries "Access-Control-Allow-Origin: *" (a page on another
origin may read it) and "Cache-Control: no-store" (nobody keeps a copy).
--log FILE appends one line per request: "GET /path?query".
"""
import argparse
import http.server
import json
import os
import random
import socketserver
import struct
import sys
import threading
import time
import zlib


def png_chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)


def png_header(width, height):
    return b'\x89PNG\r\n\x1a\n' + png_chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0))


def picture_png(width, height, seed=1, pad_to=None, pattern='noise', color=None):
    """An RGBA PNG, padded with a private ancillary chunk to exactly pad_to
    bytes. Patterns: "noise" (does not compress), "stripes" (bands of the
    colour, or of one chosen by the seed, over a gradient), "solid" (one
    colour)."""
    rnd = random.Random(seed)
    base = color or [rnd.randrange(40, 256), rnd.randrange(40, 256), rnd.randrange(40, 256)]
    rows = bytearray()
    for y in range(height):
        if pattern == 'noise':
            row = bytearray(rnd.randbytes(width * 4))
            row[3::4] = b'\xff' * width  # opaque
        elif pattern == 'solid':
            row = bytearray(bytes(base[:3]) + b'\xff') * width
        else:
            row = bytearray()
            band = (y * 8 // max(height, 1)) % 2
            for x in range(width):
                shade = (x * 255) // max(width - 1, 1)
                if band:
                    row += bytes((base[0], base[1], base[2], 255))
                else:
                    row += bytes((shade // 3, shade // 3, shade // 2, 255))
        rows += b'\0' + row
    body = png_header(width, height) + png_chunk(b'IDAT', zlib.compress(bytes(rows), 9))
    end = png_chunk(b'IEND', b'')
    if pad_to is not None:
        need = pad_to - len(body) - len(end)
        if need < 12:
            raise ValueError('a %dx%d picture is %d bytes, more than %d' % (width, height, len(body) + len(end), pad_to))
        body += png_chunk(b'gbPd', b'\0' * (need - 12))
    return body + end


def bomb_png(width, height, compressed_bytes):
    """A PNG whose header claims width x height, followed by a valid stream
    of compressed zeros about compressed_bytes long (cut, not finished):
    8 MiB of zeros compressed once and flushed, so that the piece stands on
    its own and can be repeated."""
    z = zlib.compressobj(9)
    first = z.compress(b'\0' * (8 << 20)) + z.flush(zlib.Z_FULL_FLUSH)
    piece = first[2:]  # after the two-byte zlib header
    data = first[:2] + piece * (compressed_bytes // len(piece) + 1)
    return png_header(width, height) + png_chunk(b'IDAT', data[:compressed_bytes])


def demo_routes():
    names = 'gunbench.wide.web'
    routes = {
        '/daily/%s.txt' % names: {'text': 'https://store.example/one|https://store.example/two|https://store.example/three'},
    }
    for n in (1, 2, 3):
        routes['/daily/%s_%d.png' % (names, n)] = {'png': {'size': [480, 120], 'bytes': 60000 + n, 'seed': n,
                                                             'pattern': 'stripes'}}
    for folder, app in (('rotating', 'com.example.first'), ('rotating1', 'com.example.second')):
        routes['/%s/%s.txt' % (folder, names)] = {'text': 'app=' + app}
        for n in (1, 2, 3):
            routes['/%s/%s_%d.png' % (folder, names, n)] = {'png': {'size': [320, 120], 'seed': 10 + n,
                                                                    'pattern': 'stripes'}}
    return {'routes': routes}


class Routes:
    """The routes, read again from the file whenever it changes."""

    def __init__(self, path, fixed=None):
        self.path = path
        self.fixed = fixed
        self.stamp = None
        self.routes = fixed['routes'] if fixed else {}
        self.lock = threading.Lock()
        self.cache = {}

    def answer_for(self, path):
        with self.lock:
            if self.path:
                try:
                    st = os.stat(self.path)
                    stamp = (st.st_mtime_ns, st.st_size)
                    if stamp != self.stamp:
                        with open(self.path, encoding='utf-8') as f:
                            self.routes = json.load(f).get('routes', {})
                        self.stamp = stamp
                        self.cache = {}
                except (OSError, ValueError) as e:
                    sys.stderr.write('banner_server: cannot read %s: %s\n' % (self.path, e))
            return self.routes.get(path, self.routes.get('*'))

    def bytes_for(self, key, make):
        with self.lock:
            if key not in self.cache:
                self.cache[key] = make()
            return self.cache[key]


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'
    server_version = 'banner_server'

    def log_message(self, fmt, *args):
        pass

    def headers_for(self, status, kind, length=None):
        self.send_response(status)
        self.send_header('Content-Type', kind)
        if length is not None:
            self.send_header('Content-Length', str(length))
        self.send_header('Access-Control-Allow-Origin', '*')
        self.send_header('Cache-Control', 'no-store')
        self.send_header('Connection', 'close')
        self.end_headers()

    def send_whole(self, status, kind, body):
        self.headers_for(status, kind, len(body))
        self.wfile.write(body)

    def do_GET(self):
        log = self.server.request_log
        if log:
            with self.server.log_lock:
                with open(log, 'a', encoding='utf-8') as f:
                    f.write('GET %s\n' % self.path)
        path = self.path.split('?', 1)[0]
        answer = self.server.routes.answer_for(path)
        self.close_connection = True
        try:
            self.serve(path, answer)
        except (BrokenPipeError, ConnectionResetError):
            pass  # the client gave up (a size limit): fine

    def serve(self, path, a):
        if a is None:
            return self.send_whole(404, 'text/plain', b'no such file\n')
        if a.get('delay'):
            time.sleep(float(a['delay']))
        routes = self.server.routes
        if 'text' in a:
            return self.send_whole(200, 'text/plain; charset=utf-8', a['text'].encode('utf-8'))
        if 'links' in a:
            n = int(a['links'])
            return self.send_whole(200, 'text/plain', '|'.join('https://l.example/%d' % i for i in range(1, n + 1)).encode())
        if 'png' in a:
            p = a['png']
            w, h = p['size']
            body = routes.bytes_for(('png', path, json.dumps(p, sort_keys=True)),
                                    lambda: picture_png(w, h, p.get('seed', 1), p.get('bytes'), p.get('pattern', 'noise'), p.get('color')))
            return self.send_whole(200, 'image/png', body)
        if 'status' in a:
            return self.send_whole(int(a['status']), 'text/plain', a.get('body', '').encode('utf-8'))
        if 'garbage' in a:
            n = int(a['garbage'])
            body = routes.bytes_for(('garbage', n), lambda: random.Random(n).randbytes(n))
            return self.send_whole(200, 'image/png', body)
        if 'huge_png' in a:
            p = a['huge_png']
            w, h = p['size']
            body = routes.bytes_for(('huge', w, h, p.get('bytes', 100000)), lambda: bomb_png(w, h, p.get('bytes', 100000)))
            return self.send_whole(200, 'image/png', body)
        if 'flood' in a:
            left = int(a['flood'])
            self.headers_for(200, 'image/png')
            block = png_header(64, 64) + b'\0' * (65536 - 33)
            while left > 0:
                piece = block[:left]
                self.wfile.write(piece)
                left -= len(piece)
            return
        if 'lie' in a:
            p = a['lie']
            body = picture_png(64, 64, 7)
            n = int(p['bytes'])
            body = (body * (n // len(body) + 1))[:n]
            self.headers_for(200, 'image/png', int(p['declared']))
            self.wfile.write(body)
            return
        if 'stall' in a:
            p = a['stall']
            body = picture_png(160, 120, 3)
            self.headers_for(200, 'image/png', len(body))
            self.wfile.write(body[:int(p['bytes'])])
            self.wfile.flush()
            self.server.stopping.wait(float(p.get('seconds', 3600)))
            return
        return self.send_whole(500, 'text/plain', b'the routes file has an answer of no known kind\n')


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    ap = argparse.ArgumentParser(description='A banner server on 127.0.0.1 for tests and trying the banners by hand.')
    ap.add_argument('--port', type=int, default=8765, help='port (0: a free one); printed on the first line')
    ap.add_argument('--config', help='the routes file (read again whenever it changes)')
    ap.add_argument('--demo', action='store_true', help='serve the built-in demo banners')
    ap.add_argument('--log', help='append one line per request to this file')
    args = ap.parse_args()
    if not args.config and not args.demo:
        ap.error('give --config FILE or --demo')
    server = Server(('127.0.0.1', args.port), Handler)
    server.routes = Routes(args.config, None if args.config else demo_routes())
    server.request_log = args.log
    server.log_lock = threading.Lock()
    server.stopping = threading.Event()
    print(server.server_address[1], flush=True)
    if args.demo:
        sys.stderr.write('banner_server: demo banners on http://127.0.0.1:%d/daily, /rotating, /rotating1\n'
                         % server.server_address[1])
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.stopping.set()
        server.server_close()


if __name__ == '__main__':
    main()
