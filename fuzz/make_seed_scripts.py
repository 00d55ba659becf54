#!/usr/bin/env python3
"""Writes seed inputs for the fuzz targets that read more than a file:
the completion check, the row markup, the session script, the deep writer
and the tool's command lines."""
import pathlib
import random
import struct
import sys

IDS = ["1.1", "1.2", "2.1"]
# Session commands, as numbered in SessionCheck.cpp
SAVE, EXPORT, TARGET, MERGE, COMPARE = 2, 19, 20, 21, 22
# The setup byte's bit that adds Merge and Compare to the commands
MERGE_COMPARE = 0x10


def page(url, screenshot, verdicts):
    checks = "".join(f'<check id="{i}" comment="c">{v}</check>' for i, v in verdicts)
    return f'<page url="{url}"><screenshot>{screenshot}</screenshot><comment>ok</comment>{checks}</page>'


def survey(wai, rng, sites=2, pages=3):
    body = []
    for s in range(sites):
        items = [page(f"https://example.test/{s}/{p}", rng.choice(["", "a.png"]),
                      [(rng.choice(IDS + ["K", "\u212a"]), rng.choice(["0", "1", "2", "-1", "x", "$2"]))
                       for _ in range(rng.randrange(4))]) for p in range(pages)]
        body.append(f'<item name="Site {s}">{"".join(items)}</item>')
    return (f'<?xml version="1.0" encoding="UTF-8"?><qvldocument wai="{wai}"><sites>'
            + "".join(body) + "</sites></qvldocument>").encode("utf-8")


def completion_seeds(rng):
    for n in range(6):
        ids = bytes(rng.randrange(16) for _ in range(n % 5))
        yield bytes([len(ids)]) + ids + survey("2.0", rng)


def session_seeds(rng):
    # setup: catalogue 1 (version 1.0) or 2 (version 2.0), Autocheck in bit 2
    for setup, wai in [(1, "1.0"), (2 | 4, "2.0"), (3, "2.0"), (0, "")]:
        body = survey(wai, rng)
        script = bytes(rng.randrange(256) for _ in range(120))
        # Open the start file at once (command 1, path 0), then the random commands
        yield bytes([setup]) + struct.pack("<H", len(body)) + body + bytes([1, 0]) + script
    # New, Add site "Home", Add page, verdicts, Check, Save to the writable path, Open it again
    yield bytes([1, 0, 0, 0, 5, 3, 1, 9, 3, 6, 13, 1, 1, 16, 2, 1, 1, 1, 1, 16])
    # Open, select the first site and page, comment with texts a report must
    # take care with, export in every format to the report path, change the
    # target (checkpoints with levels), export over the survey, into a missing
    # folder, cancel; then without a site selected
    for setup in (1 | 8, 2 | 4 | 8):
        body = survey("1.0" if setup & 3 == 1 else "2.0", rng)
        exports = [EXPORT, 0, 0, EXPORT, 0, 1, EXPORT, 1, 2, TARGET, 1, EXPORT, 0, 1, EXPORT, 2, 0,
                   EXPORT, 3, 1, EXPORT, 4, 1, EXPORT, 5]
        comments = [8, 1, 14, 0xE5, 13, 2, 0xE7]
        yield (bytes([setup]) + struct.pack("<H", len(body)) + body + bytes([1, 0, 4, 1] + comments + exports)
               + bytes([4, 0, EXPORT, 0, 2, SAVE, 1, EXPORT, 2, 0]))
    # Open, merge the start file in and the written one, then compare with
    # each in every format, to the report path, over the survey and cancelled
    for setup in (1 | MERGE_COMPARE, 2 | 4 | 8 | MERGE_COMPARE):
        body = survey("1.0" if setup & 3 == 1 else "2.0", rng)
        steps = [MERGE, 0, SAVE, 1, MERGE, 1, COMPARE, 0, 0, 0, COMPARE, 0, 1, 1, COMPARE, 1, 0, 2,
                 COMPARE, 0, 2, 0, COMPARE, 0, 5]
        yield bytes([setup]) + struct.pack("<H", len(body)) + body + bytes([1, 0]) + bytes(steps)


def row_seeds():
    yield '<img src="idx:0" align="middle">&nbsp;Shop'.encode()
    yield '<b>bold <i>both</b> italic</i> &amp; &lt;plain&gt; &copy; a < b'.encode()
    yield "https://example.test/a?b=c#d".encode()
    yield "mailto:someone@example.test?subject=x&attach=/etc/passwd".encode()
    yield "file:///etc/hostname".encode()
    yield "/etc/hostname".encode()


def writer_seeds():
    yield b"\x00\x00"
    yield b"\x10\x00" + bytes(range(64))
    yield b"\xff\x1f\x3f"


def tool_seeds(rng):
    # The bytes in the order ToolCommandLineCheck.cpp reads them. The bundled
    # catalogue, a survey of one site with one page and one check, four bytes
    # of an old output, then a report in each format to each output.
    survey = [0, 1, 1, 1, 6, 11, 8, 1, 0, 8, 1]
    old = [4] + list(b"abcd")
    for fmt in range(4):
        for output in range(10):
            yield bytes([0] + survey + old + [6, 3, fmt, output, 3, 1, 1, 7])
    # a generated catalogue with levels and markup in its texts; every command
    generated = [1, 1, 3, 0, 0, 0, 1, 0xC1, 2, 7, 5, 2, 0xC0, 1]
    for command in range(9):
        yield bytes(generated + [16, 2, 8, 1, 6, 8, 7, 2, 0, 8, 2] + old
                    + [command] + [rng.randrange(256) for _ in range(8)])
    # no catalogue; a survey of raw bytes
    yield bytes([2, 7, 12]) + b"<qvldocument" + bytes(old + [6, 3, 1, 0, 0, 7])


def main(folder, target):
    out = pathlib.Path(folder)
    out.mkdir(parents=True, exist_ok=True)
    rng = random.Random(10)
    seeds = {"completion_check": lambda: completion_seeds(rng), "session": lambda: session_seeds(rng),
             "row_markup": row_seeds, "deep_writer": writer_seeds,
             "tool_command_line": lambda: tool_seeds(rng)}.get(target, lambda: [])()
    for n, seed in enumerate(seeds):
        (out / f"{target}-{n}").write_bytes(seed)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
