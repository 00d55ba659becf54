#!/usr/bin/env python3
"""Writes a few surveys of the shape the program saves, for the fuzz seed corpus."""
import pathlib
import random
import sys


def survey(sites, pages, wai, rng):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', f'<qvldocument wai="{wai}">', '  <sites>']
    for s in range(sites):
        lines.append(f'    <item name="Site {s} &amp; co">')
        lines.append(f'      <title>Site {s}</title>')
        for p in range(pages):
            state = rng.choice(["-1", "0", "1", "2", "$1F", " +7", "x"])
            lines.append(f'      <page url="https://example.test/{s}/{p}.html">')
            lines.append(f'        <state>{state}</state>')
            lines.append(f'        <!-- checked by hand -->')
            lines.append(f'        <note><![CDATA[<b>{p}</b>]]></note>')
            lines.append('      </page>')
        lines.append('    </item>')
    lines += ['  </sites>', '</qvldocument>', '']
    return '\r\n'.join(lines).encode('utf-8')


def main(folder):
    out = pathlib.Path(folder)
    out.mkdir(parents=True, exist_ok=True)
    rng = random.Random(6)
    shapes = [(1, 1, "2.0"), (3, 4, "1.0"), (2, 2, ""), (6, 3, "2.0")]
    for sites, pages, wai in shapes:
        (out / f"survey-{sites}x{pages}-{wai or 'none'}.xml").write_bytes(survey(sites, pages, wai, rng))
    text = survey(2, 2, "2.0", rng).decode('utf-8')
    (out / "survey-utf16le.xml").write_bytes(b'\xff\xfe' + text.encode('utf-16-le'))
    (out / "survey-8bit.xml").write_bytes(text.replace('encoding="UTF-8"', 'encoding="windows-1252"')
                                          .replace('co', 'c\u00e9').encode('cp1252'))


if __name__ == "__main__":
    main(sys.argv[1])
