#!/usr/bin/env python3
"""Writes the TFTP fuzz corpus: the transfers the tests run, as records the harness reads
([flags:1][length:2][datagram]). Run from anywhere: python3 fuzz/make_corpus.py"""
import os
import struct

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "tftp")
STRANGER, DEADLINE, CANCEL = 1, 2, 4


def req(op, name, mode=b"octet", **opts):
    body = name + b"\0" + mode + b"\0"
    for k, v in opts.items():
        body += k.encode() + b"\0" + str(v).encode() + b"\0"
    return struct.pack(">H", op) + body


def ack(n):
    return struct.pack(">HH", 4, n)


def data(n, size):
    return struct.pack(">HH", 3, n) + bytes((i * 5) & 255 for i in range(size))


def error(code, text=b""):
    return struct.pack(">HH", 5, code) + text + b"\0"


def records(*items):
    out = b""
    for item in items:
        flags, d = item if isinstance(item, tuple) else (0, item)
        out += struct.pack(">BH", flags, len(d)) + d
    return out


CASES = {
    "rrq_plain": records(req(1, b"image.bin"), ack(1), ack(2), ack(3)),
    "rrq_netascii_missing": records(req(1, b"nothing.bin", b"netascii")),
    "rrq_options": records(req(1, b"image.bin", blksize=1024, tsize=0, windowsize=4, timeout=2), ack(0), ack(2)),
    "rrq_bad_options": records(req(1, b"image.bin", blksize=7, windowsize=0, timeout=999, tsize=-1), ack(0), ack(1)),
    "rrq_exact_duplicate_ack": records(req(1, b"exact.bin"), ack(1), ack(1), ack(2), ack(3)),
    "rrq_empty": records(req(1, b"empty.bin"), ack(1)),
    "rrq_repeated_request": records(req(1, b"image.bin"), req(1, b"image.bin"), ack(1)),
    "wrq_plain_repeated_block": records(req(2, b"upload.bin"), data(1, 512), data(1, 512), data(2, 100)),
    "wrq_options": records(req(2, b"up2.bin", blksize=1428, tsize=2000, windowsize=2), data(1, 1428), data(2, 572)),
    "wrq_oversized_block": records(req(2, b"up3.bin"), data(1, 600)),
    "wrq_gap": records(req(2, b"up4.bin"), data(2, 512), data(1, 512), data(2, 10)),
    "traversal": records(req(1, b"../etc/passwd"), req(2, b"/tmp/x"), req(1, b"..\\x")),
    "malformed_request": records(struct.pack(">H", 1) + b"image.bin"),
    "stranger": records(req(1, b"image.bin"), (STRANGER, ack(1)), ack(1), ack(2), ack(3)),
    "peer_error": records(req(1, b"image.bin"), error(0, b"bye")),
    "deadline": records(req(1, b"image.bin"), (DEADLINE, ack(1)), (DEADLINE, ack(2)), (DEADLINE, b""), (DEADLINE, b"")),
    "cancel": records(req(2, b"up5.bin"), (CANCEL, data(1, 512)), data(2, 1)),
    "short_packets": records(req(1, b"image.bin"), b"\0", b"\0\4", b"\0\3\0", b"\0\x09\0\1"),
}

os.makedirs(HERE, exist_ok=True)
for name, content in CASES.items():
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(content)
