#!/usr/bin/env python3
"""Every message the program can show has its entry in the help's error page.

The texts are read from the sources, not from a list kept by hand:

- every string literal of a service's messages.cpp (system/, xml/, dbase/,
  workfolder/), where the messages are built;
- everywhere else in the product's sources, every literal of what is thrown
  (`throw ...;`), of an error built (`Error(...)`, `UsageError(...)`) and of
  a text shown in a window (`showError`, `showMessage`, `MessageBox`), and of
  what those name in turn: a function, a constant or a local text, followed
  through any file of the product;
- the arguments of a call to any free function whose body throws or builds
  an error (a meaning given to integerIn(), a journal key to a reader that
  names it in its error).

A literal that is only compared or searched for is left out. A literal is
cut at its printf fields (%s, %lu, %04X...), and each fixed fragment with a
word of three letters or more (a single word only in lower case: "True" and
".DBF" are values) must stand in app/help/errores.htm (Windows-1252), in the
page's text with the markup taken out and the spaces collapsed. So a message
cannot be added, or reworded, without its entry in the help.

    help_coverage_test.py SOURCE_DIR [--list]

--list prints each fragment with the file it comes from, instead of checking.
"""
import html
import re
import sys
from pathlib import Path

# The product's sources; tests, the benchmark, the fuzzers and the examples
# show the user nothing.
PRODUCT = ["system", "xml", "dbase", "workfolder", "interchange", "export", "import", "report",
           "cli", "app"]
MESSAGE_FILES = ["system/messages.cpp", "xml/messages.cpp", "dbase/messages.cpp",
                 "workfolder/messages.cpp"]

# Where a message leaves the code: a throw up to its ";", or the arguments of
# a call that builds an error or shows a text.
SINK = re.compile(r"\bthrow\b|\b(?:[A-Z]\w*)?Error\s*\(|\bshow(?:Error|Message)\s*\(|"
                  r"\bMessageBox[AW]?\s*\(")
LITERAL = re.compile(r'(?:\bu8|\bL)?"((?:[^"\\\n]|\\.)*)"')
IDENTIFIER = re.compile(r"\b([A-Za-z_]\w*)\b")
PRINTF_FIELD = re.compile(r"%[-+ #0]*\d*(?:\.\d+)?(?:hh|h|ll|l|z|j|t)?[diouxXeEfgGcsp%]")
WORD = re.compile(r"[A-Za-zÁÉÍÓÚÜÑáéíóúüñ]{3,}")
# Names that never lead to a message of ours.
LANGUAGE = {"std", "string", "const", "char", "size_t", "auto", "return", "throw", "new",
            "static_cast", "to_string", "c_str", "what", "tts", "nullptr", "true", "false",
            "application", "title"}


def code_only(text):
    """The source with its comments and includes blanked out (literals kept)."""
    text = re.sub(r"^\s*#\s*include.*$", "", text, flags=re.M)
    out, i, n = [], 0, len(text)
    while i < n:
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            i = n if j < 0 else j + 2
        elif text[i] == '"' or (text[i] == "'" and not text[i - 1].isalnum()):
            quote, j = text[i], i + 1
            while j < n and text[j] != quote:
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def balanced(text, start, opening, closing):
    """The text from `start` (just past an opening mark) to its closing mark."""
    depth, i = 1, start
    while i < len(text) and depth:
        c = text[i]
        if c == '"':
            i += 1
            while i < len(text) and text[i] != '"':
                i += 2 if text[i] == "\\" else 1
        elif c == opening:
            depth += 1
        elif c == closing:
            depth -= 1
        i += 1
    return text[start:i - 1]


def statement(code, start):
    """The text from `start` to the end of its statement (a ";" outside
    literals)."""
    i = start
    while i < len(code) and code[i] != ";":
        if code[i] == '"':
            i += 1
            while i < len(code) and code[i] != '"':
                i += 2 if code[i] == "\\" else 1
        i += 1
    return code[start:i]


def sink_texts(code):
    for match in SINK.finditer(code):
        if match.group(0) == "throw":
            yield statement(code, match.end())
        else:
            yield balanced(code, match.end(), "(", ")")


def functions(code, name):
    """The bodies of the functions called `name` that give a text or an error."""
    n = re.escape(name)
    for m in re.finditer(r"\b" + n + r"\s*\([^;{]*\)\s*(?:const\s*)?\{", code):
        before = code[max(0, m.start() - 80):m.start()]
        if re.search(r"(?:string|Error|char\s*\*|string_view|auto)[\s&*]*(?:\w+::)*$", before):
            yield balanced(code, m.end(), "{", "}")


def texts(code, name):
    """The initialisers of a text or a constant called `name` in one file
    ("std::string name = ...", "constexpr char name[] = ..."), and what is
    added to it ("name += ...")."""
    n = re.escape(name)
    pattern = (r"\b(?:string|char|auto)\s+" + n + r"\s*(?:\[\])?\s*=(?!=)|"
               r"\b" + n + r"\s*\+=")
    for m in re.finditer(pattern, code):
        yield statement(code, m.end())


def unescape(literal):
    return re.sub(r'\\(["\\nt\'])', lambda m: {"n": " ", "t": " "}.get(m.group(1), m.group(1)),
                  literal)


def fragments(literal):
    for piece in PRINTF_FIELD.split(unescape(literal)):
        piece = " ".join(piece.split()).strip(" '")
        # One word standing alone is a message's word when written in lower
        # case ("incompleto"); "True", ".DBF" are values and names.
        if WORD.search(piece) and (" " in piece or piece[0].islower()):
            yield piece


# A literal that a text is compared with or searched for is not shown.
COMPARED = re.compile(r"(?:find|compare|==|!=)\s*\(?\s*$")


# Literals written one after the other are one text.
LITERALS = re.compile(r'(?:(?:\bu8|\bL)?"(?:[^"\\\n]|\\.)*"\s*)+')


def literals(text):
    for m in LITERALS.finditer(text):
        if not COMPARED.search(text[max(0, m.start() - 12):m.start()]):
            yield "".join(LITERAL.findall(m.group(0)))


def thrower_names(files):
    """The free functions whose body throws or builds an error: a text given
    to one of them may end in its message."""
    names = set()
    for code in files.values():
        for m in re.finditer(r"(?:string|Error|void|int32_t|int|bool|size_t)[\s&*]+(\w+)\s*"
                             r"\([^;{]*\)\s*(?:const\s*)?\{", code):
            body = balanced(code, m.end(), "{", "}")
            if SINK.search(body):
                names.add(m.group(1))
    return names


def collect(root):
    files = {}
    for folder in PRODUCT:
        for path in sorted((root / folder).rglob("*.cpp")) + sorted((root / folder).rglob("*.h")):
            files[path.relative_to(root).as_posix()] = code_only(path.read_text("utf-8"))
    found = {}  # fragment -> first file

    def take(text, where):
        for literal in literals(text):
            for fragment in fragments(literal):
                found.setdefault(fragment, where)

    for name in MESSAGE_FILES:
        take(files[name], name)
    followed = set()
    elsewhere = {}  # identifier -> the bodies of the free functions so called
    pending = []
    throwers = thrower_names(files)
    calls = re.compile(r"(?<![.>\w])(?:" + "|".join(sorted(throwers)) + r")\s*\(")
    for name, code in files.items():
        if name in MESSAGE_FILES:
            continue
        texts_out = list(sink_texts(code))
        texts_out += [balanced(code, m.end(), "(", ")") for m in calls.finditer(code)]
        for text in texts_out:
            take(text, name)
            pending.append((text, name))
    while pending:
        text, name = pending.pop()
        for identifier in set(IDENTIFIER.findall(LITERAL.sub("", text))) - LANGUAGE:
            if (identifier, name) in followed:
                continue
            followed.add((identifier, name))
            # The same file first; a function of another file when it has none.
            # A text's initialiser gives its literals; a function's body is
            # followed on in turn.
            for body in texts(files[name], identifier):
                take(body, name)
                # A text that is a function's answer ("= question(n)") is
                # that function's message; a part of an object's data
                # ("= f(x).part()") is not.
                if re.fullmatch(r"\s*[\w:]+\s*\(.*\)\s*", body, re.S) and ")." not in body:
                    pending.append((body, name))
            here = list(functions(files[name], identifier))
            sources = [(body, name) for body in here]
            # Only a free function is looked for elsewhere: a member called
            # on an object gives that object's data, not a message.
            called = re.search(r"(?<![.>\w])" + identifier + r"\s*\(", text)
            if not here and called:
                if identifier not in elsewhere:
                    elsewhere[identifier] = [(body, other) for other, code in files.items()
                                             if other not in MESSAGE_FILES
                                             for body in functions(code, identifier)]
                sources += elsewhere[identifier]
            for body, where in sources:
                take(body, where)
                pending.append((body, where))
    return found


def help_text(page):
    raw = page.read_bytes().decode("cp1252")
    # Markup inside a sentence joins its words; any other separates them.
    raw = re.sub(r"<style.*?</style>", " ", raw, flags=re.S)
    raw = re.sub(r"</?(?:i|b|code|var|a|em|strong)\b[^>]*>", "", raw)
    raw = re.sub(r"<[^>]*>", " ", raw)
    return " ".join(html.unescape(raw).split())


def main():
    root = Path(sys.argv[1])
    found = collect(root)
    if "--list" in sys.argv:
        for fragment, where in sorted(found.items(), key=lambda item: (item[1], item[0])):
            print(f"{where}\t{fragment}")
        return 0
    page = help_text(root / "app" / "help" / "errores.htm")
    missing = [(where, fragment) for fragment, where in found.items() if fragment not in page]
    # A collector that found nothing would pass every page.
    if len(found) < 100:
        print(f"only {len(found)} message fragments found in the sources")
        return 1
    for where, fragment in sorted(missing):
        print(f"{where}: no entry in app/help/errores.htm for: {fragment}")
    print(f"{len(found)} message fragments, {len(missing)} without help")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
