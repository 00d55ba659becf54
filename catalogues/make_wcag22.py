#!/usr/bin/env python3
"""Writes the bundled WCAG 2.2 guideline catalogue from the success-criteria table.

usage: make_wcag22.py CRITERIA_TSV OUTPUT_DNFG

The table is tab-separated with a header line naming the columns num, level,
slug, title, version and summary (others are ignored), one success criterion per line
in normative order. Criteria whose level is "obsolete" are left out. A
non-empty version column (the WCAG version that introduced the criterion)
becomes the checkpoint's version attribute.

The catalogue is written exactly as quorvel writes XML files (byte-order mark,
CR LF line ends, two blanks of indentation, five escapes), so that reading it
and writing it back gives the same bytes.
"""

import csv
import sys

VERSION = "2.2"
LINK_PREFIX = "https://www.w3.org/WAI/WCAG22/Understanding/"
OBSOLETE_LEVEL = "obsolete"
NEWLINE = "\r\n"


def escape_html(text):
    """The description is shown as HTML, so its plain text is escaped for that first."""
    return (text.replace("&", "&amp;").replace("<", "&lt;")
            .replace(">", "&gt;").replace('"', "&quot;"))


def escape_xml(text):
    """The five escapes of the readable layout, for element text and attribute values alike."""
    return (text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
            .replace("'", "&apos;").replace('"', "&quot;"))


def read_criteria(tsv_path):
    with open(tsv_path, encoding="utf-8", newline="") as tsv:
        rows = csv.DictReader(tsv, delimiter="\t", quoting=csv.QUOTE_NONE)
        return [row for row in rows if row["level"] != OBSOLETE_LEVEL]


def description(criterion):
    """The checkpoint's HTML: the title in bold, a line break, then the summary."""
    return "<b>{}</b><br>{}".format(escape_html(criterion["title"]),
                                   escape_html(criterion["summary"]))


def checkpoint_line(criterion):
    attributes = [("id", criterion["num"]), ("priority", criterion["level"]),
                  ("name", criterion["slug"] + ".html")]
    if criterion.get("version"):
        attributes.append(("version", criterion["version"]))
    written = "".join(' {}="{}"'.format(name, escape_xml(value)) for name, value in attributes)
    return "  <checkpoint{}>{}</checkpoint>".format(written, escape_xml(description(criterion)))


def catalogue_lines(criteria):
    yield '<?xml version="1.0" encoding="UTF-8"?>'
    yield '<wai version="{}" linkprefix="{}">'.format(escape_xml(VERSION), escape_xml(LINK_PREFIX))
    for criterion in criteria:
        yield checkpoint_line(criterion)
    yield "</wai>"


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__.split("\n\n")[1] + "\n")
        return 2
    criteria = read_criteria(argv[1])
    text = "".join(line + NEWLINE for line in catalogue_lines(criteria))
    with open(argv[2], "wb") as output:
        output.write(b"\xef\xbb\xbf" + text.encode("utf-8"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
