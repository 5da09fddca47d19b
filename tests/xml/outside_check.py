#!/usr/bin/env python3
"""Reads saved documents with two outside XML readers.

Each argument is a document FILE.xml beside FILE.txt, which holds (in UTF-8)
the text the document's root must contain. xmllint checks that the file is
well-formed XML 1.0; python's xml.etree (expat) parses it and compares the
root's text. Exits 1, naming the file, at the first disagreement.
"""
import subprocess
import sys
import xml.etree.ElementTree as ET


def check(path):
    lint = subprocess.run(["xmllint", "--noout", path], capture_output=True, text=True)
    if lint.returncode != 0:
        return "xmllint: " + lint.stderr.strip()
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as error:
        return "xml.etree: " + str(error)
    expected_path = path[: -len(".xml")] + ".txt"
    with open(expected_path, encoding="utf-8", newline="") as f:
        expected = f.read()
    text = "".join(root.itertext())
    if text != expected:
        return "xml.etree reads %r, expected %r" % (text, expected)
    return None


def main():
    failed = False
    for path in sys.argv[1:]:
        problem = check(path)
        if problem:
            print("%s: %s" % (path, problem))
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
