#!/usr/bin/env python3
"""The release zip: exactly the four files in one folder named after the
version, exes without debugging sections, LEAME.txt in Windows-1252 with CRLF
line ends.

    check_zip.py ZIP VERSION
"""
import sys
import zipfile

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def sections(pe):
    """Section names of a PE image, long names resolved through the string table."""
    at = int.from_bytes(pe[0x3C:0x40], "little")
    count = int.from_bytes(pe[at + 6:at + 8], "little")
    symbols = int.from_bytes(pe[at + 12:at + 16], "little")
    nsymbols = int.from_bytes(pe[at + 16:at + 20], "little")
    optional = int.from_bytes(pe[at + 20:at + 22], "little")
    table = at + 24 + optional
    names = []
    for i in range(count):
        raw = pe[table + 40 * i:table + 40 * i + 8].rstrip(b"\0").decode("latin-1")
        if raw.startswith("/") and symbols:
            strings = symbols + 18 * nsymbols
            offset = strings + int(raw[1:])
            raw = pe[offset:pe.index(b"\0", offset)].decode("latin-1")
        names.append(raw)
    return names


def main():
    path, version = sys.argv[1], sys.argv[2]
    folder = f"TransTempaxScolvia-{version}/"
    expected = {folder + name for name in
                ("TransTempaxScolvia.exe", "transtempax.exe", "SCOLVIA.chm", "LEAME.txt")}
    with zipfile.ZipFile(path) as archive:
        names = {n for n in archive.namelist() if not n.endswith("/")}
        check(names == expected, f"contenido {sorted(names)}")
        for exe in ("TransTempaxScolvia.exe", "transtempax.exe"):
            if folder + exe in names:
                found = sections(archive.read(folder + exe))
                debug = [s for s in found if s.startswith(".debug")]
                check(not debug, f"{exe} lleva secciones de depuración {debug}")
        if folder + "LEAME.txt" in names:
            text = archive.read(folder + "LEAME.txt")
            check(b"\r\n" in text and b"\n" not in text.replace(b"\r\n", b""),
                  "LEAME.txt sin finales de línea CRLF")
            check("gestión".encode("cp1252") in text, "LEAME.txt no está en Windows-1252")
            check(version.encode() in text, "LEAME.txt no dice la versión")
    for failure in failures:
        print("FALLO:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
