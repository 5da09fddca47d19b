"""Reads a transfer report as a browser's parser would and prints what a
reader sees of it, or fails when it is not self-contained or not balanced.

Output: the charset, the title, then per section its id (or "-"), its
heading and its "Qué hacer" line, then every table row's cells joined by "|"
(the blocks of a cell joined by " / ").
"""
import sys
from html.parser import HTMLParser

VOID = {"meta", "br", "img", "hr", "link", "input"}


class Reader(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack = []
        self.lines = []
        self.text = None
        self.row = None
        self.charset = None
        self.problems = []

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "meta" and "charset" in attrs:
            self.charset = attrs["charset"]
        for name in ("src", "href"):
            if name in attrs and not attrs[name].startswith("#"):
                self.problems.append("outside resource: %s=%s" % (name, attrs[name]))
        if tag in ("link", "script", "img", "iframe"):
            self.problems.append("element %s" % tag)
        if tag not in VOID:
            self.stack.append(tag)
        if tag == "section":
            self.lines.append("section " + attrs.get("id", "-"))
        if tag in ("title", "h2", "td") or (tag == "p" and attrs.get("class") == "todo"):
            self.text = ""
        elif tag == "div" and self.text:
            self.text += " / "
        if tag == "tr":
            self.row = []

    def handle_endtag(self, tag):
        if not self.stack or self.stack[-1] != tag:
            self.problems.append("unbalanced </%s> in %s" % (tag, self.stack))
            return
        self.stack.pop()
        if tag in ("title", "h2", "p") and self.text is not None and self.row is None:
            self.lines.append("%s %s" % ("todo" if tag == "p" else tag, self.text.strip()))
            self.text = None
        elif tag == "td":
            self.row.append(self.text)
            self.text = None
        elif tag == "tr" and self.row:
            self.lines.append("|".join(self.row))
            self.row = None

    def handle_data(self, data):
        if self.text is not None:
            self.text += data


def main():
    with open(sys.argv[1], "rb") as f:
        page = f.read().decode("utf-8")
    if "url(" in page or "@import" in page or "http:" in page or "https:" in page:
        print("outside resource in the page")
        return 1
    reader = Reader()
    reader.feed(page)
    reader.close()
    if reader.stack:
        reader.problems.append("left open: %s" % reader.stack)
    if reader.problems:
        print("\n".join(reader.problems))
        return 1
    print("charset", reader.charset)
    print("\n".join(reader.lines))
    return 0


sys.exit(main())
