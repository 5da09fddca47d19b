#!/bin/sh
# Takes docs/screenshots/report-changes.png: the report of an export of the
# sample school over its own earlier export, after the school changed in
# Scolvia (a teacher left, one came, one changed name and a room its name),
# so that "Cambios en las tablas de Tempaxin" has something to say. Shown by
# headless Chromium at a desktop's width.
#
#   scripts/changes-screenshot.sh [native build folder]   (default: build/native)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/native}
case $build in /*) ;; *) build=$PWD/$build ;; esac
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug >/dev/null
fi
cmake --build "$build" -j2 --target transtempax >/dev/null
tool=$build/cli/transtempax

work=$(mktemp -d "${TMPDIR:-/tmp}/tts-cambios.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/QTEMP"
cp "$root/examples/escuela.xml" "$work/escuela.xml"
# Relative paths, so that the page shows no folder of this machine.
cd "$work"
"$tool" exportar escuela.xml --qtemp QTEMP >/dev/null
python3 - escuela.xml <<'PY'
import sys
path = sys.argv[1]
text = open(path, encoding="utf-8").read()
text = text.replace(">Begoña Ibáñez Oñate<", ">Begoña Ibáñez de Oñate<")
text = text.replace(">IBÁ<", ">IBO<")             # a new code: one teacher out, one in
text = text.replace(">Raúl Peñalver Díaz<", ">Raúl Peñalver Díez<")
text = text.replace(">Laboratorio de Física y Química<", ">Laboratorio de Ciencias<")
open(path, "w", encoding="utf-8").write(text)
PY
"$tool" exportar escuela.xml --qtemp QTEMP >/dev/null

page="file://$work/InformeExportacionescuela.html"
chromium --headless --no-sandbox --disable-gpu --disable-background-networking \
  --disable-component-update --disable-sync --no-first-run \
  --user-data-dir="$(mktemp -d "$work/chromium.XXXXXX")" --hide-scrollbars \
  --screenshot="$work/desktop.png" --window-size=1100,1250 "$page" >/dev/null 2>&1
cp "$work/desktop.png" "$root/docs/screenshots/report-changes.png"
echo "$root/docs/screenshots/report-changes.png"
