#!/usr/bin/env python3
"""The resources of the built Windows exes, read with icoutils' wrestool:
each carries a version resource in Spanish with the project's version, our
icon at 16, 32 and 48 pixels, and a manifest that makes it DPI-aware and
requests no execution level (so the file virtualization of the timetable
generator stays).

    resources_test.py VERSION EXE...
"""
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET

RT_ICON_GROUP = 14
RT_VERSION = 16
RT_MANIFEST = 24

failures = []


def check(condition, exe, what):
    if not condition:
        failures.append(f"{exe}: {what}")


def resource(exe, kind):
    return subprocess.run(["wrestool", "-x", "--raw", "-t", str(kind), exe],
                          check=True, capture_output=True).stdout


def listed_types(exe):
    out = subprocess.run(["wrestool", "-l", exe], check=True, capture_output=True,
                         text=True).stdout
    types = set()
    for line in out.splitlines():
        for field in line.split():
            if field.startswith("--type="):
                value = field[len("--type="):]
                types.add(int(value) if value.isdigit() else value)
    return types


def icon_sizes(group):
    _, kind, count = struct.unpack_from("<HHH", group, 0)
    sizes = []
    for i in range(count):
        width, height = struct.unpack_from("<BB", group, 6 + 14 * i)
        sizes.append((width or 256, height or 256))
    return kind, sorted(sizes)


def version_strings(block):
    """The StringFileInfo values of a VS_VERSIONINFO block, and its translations."""
    text = block.decode("utf-16-le", errors="replace")
    values = {}
    for key in ("ProductName", "FileVersion", "ProductVersion", "OriginalFilename"):
        at = text.find(key + "\0")
        if at >= 0:
            start = at + len(key) + 1
            while start < len(text) and text[start] == "\0":
                start += 1
            values[key] = text[start:text.find("\0", start)]
    translations = []
    at = block.find("Translation".encode("utf-16-le"))
    if at >= 0:
        start = at + len("Translation\0".encode("utf-16-le"))
        start += (-start) % 4
        lang, codepage = struct.unpack_from("<HH", block, start)
        translations.append((lang, codepage))
    return values, translations


def main():
    version, exes = sys.argv[1], sys.argv[2:]
    for exe in exes:
        name = exe.replace("\\", "/").rsplit("/", 1)[-1]
        types = listed_types(exe)
        for kind, what in ((RT_VERSION, "versión"), (RT_ICON_GROUP, "grupo de iconos"),
                           (RT_MANIFEST, "manifiesto")):
            check(kind in types, name, f"sin recurso de {what} (tipos: {sorted(map(str, types))})")
        if failures:
            continue

        kind, sizes = icon_sizes(resource(exe, RT_ICON_GROUP))
        check(kind == 1, name, f"el grupo de iconos es de tipo {kind}")
        check(sizes == [(16, 16), (32, 32), (48, 48)], name, f"tamaños del icono {sizes}")

        values, translations = version_strings(resource(exe, RT_VERSION))
        check(values.get("ProductName") == "TransTempaxScolvia", name, f"producto {values}")
        check(values.get("FileVersion") == version, name, f"versión de archivo {values}")
        check(values.get("ProductVersion") == version, name, f"versión de producto {values}")
        check(values.get("OriginalFilename", "").lower() == name.lower(), name,
              f"nombre original {values}")
        check(translations == [(0x0C0A, 1252)], name, f"idioma {translations}")

        manifest = ET.fromstring(resource(exe, RT_MANIFEST))
        tags = {element.tag.split("}")[-1]: (element.text or "").strip()
                for element in manifest.iter()}
        check(tags.get("dpiAware") == "true", name, "el manifiesto no declara dpiAware")
        check("requestedExecutionLevel" not in tags and "trustInfo" not in tags, name,
              "el manifiesto pide un nivel de ejecución")
    for failure in failures:
        print("FALLO:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
