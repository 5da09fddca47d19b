#!/usr/bin/env python3
"""The compiled help SCOLVIA.chm, unpacked with extract_chmLib (libchm-bin):
every help context of the map (#IVB into #STRINGS) names a page the file
holds, context 1 (F1 in every window) is "Transformar los datos", every
entry of the contents and of the keyword index leads to a page it holds, and
so does every link and picture of every page; the index, the full-text search
and the help window's Search tab are there.

    help_map_test.py SCOLVIA.chm
"""
import re
import struct
import subprocess
import sys
import tempfile
from pathlib import Path

# HH_WINTYPE.fsWinProperties: the Search tab of the help window.
HHWIN_PROP_TAB_SEARCH = 1 << 10

# The contexts the program asks for, and the page each must open.
CONTEXTS = {1: "transformar.htm"}

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def context_map(root):
    ivb = (root / "#IVB").read_bytes()
    strings = (root / "#STRINGS").read_bytes()
    (size,) = struct.unpack_from("<I", ivb, 0)
    pairs = {}
    for at in range(4, 4 + size, 8):
        context, offset = struct.unpack_from("<II", ivb, at)
        pairs[context] = strings[offset:strings.index(b"\0", offset)].decode("cp1252")
    return pairs


def held(root, url):
    page = url.split("#", 1)[0].lstrip("/")
    return page and (root / page).is_file()


def sitemap_locals(path):
    text = path.read_bytes().decode("cp1252")
    return re.findall(r'<param name="Local" value="([^"]*)">', text, re.IGNORECASE)


def main():
    chm = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        root = Path(folder) / "chm"
        subprocess.run(["extract_chmLib", chm, str(root)], check=True, capture_output=True)
        check((root / "#IVB").is_file() and (root / "#STRINGS").is_file(),
              "sin mapa de contextos (#IVB, #STRINGS)")
        if not failures:
            pairs = context_map(root)
            for context, url in sorted(pairs.items()):
                check(held(root, url), f"el contexto {context} nombra '{url}', que no está en el archivo")
            for context, page in CONTEXTS.items():
                check(pairs.get(context, "").lstrip("/") == page,
                      f"el contexto {context} abre '{pairs.get(context)}', no '{page}'")
        for sitemap in ("contenido.hhc", "indice.hhk"):
            path = root / sitemap
            check(path.is_file(), f"falta {sitemap}")
            if path.is_file():
                entries = sitemap_locals(path)
                check(len(entries) > 0, f"{sitemap} está vacío")
                for url in entries:
                    check(held(root, url), f"{sitemap} lleva a '{url}', que no está en el archivo")
        for page in sorted(root.glob("*.htm")):
            text = page.read_bytes().decode("cp1252")
            for url in re.findall(r'(?:href|src)="([^"]*)"', text, re.IGNORECASE):
                if url.startswith("#") or ":" in url:
                    continue
                check(held(root, url), f"{page.name} enlaza '{url}', que no está en el archivo")
        check((root / "$FIftiMain").is_file(), "sin índice de búsqueda ($FIftiMain)")
        windows = (root / "#WINDOWS").read_bytes() if (root / "#WINDOWS").is_file() else b""
        # #WINDOWS: a count and an entry size, then HH_WINTYPE entries whose
        # fsWinProperties lies 16 bytes in.
        properties = struct.unpack_from("<I", windows, 8 + 16)[0] if len(windows) >= 28 else 0
        check(properties & HHWIN_PROP_TAB_SEARCH, "la ventana de la ayuda no tiene la pestaña Buscar")
    for failure in failures:
        print("FALLO:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
