#!/bin/sh
# Takes the two pictures of the transfer report, shown by headless Chromium:
# - docs/screenshots/report-import.png: the report of an import of the sample
#   school whose solution was edited the way schools' solutions go wrong (a
#   class left unplaced, a teacher code typed differently, a room and a group
#   that no table has), saved in UTF-8 by ogr2ogr with a .cpg file; at a
#   desktop's width and at a phone's, side by side.
# - docs/screenshots/report-changes.png: the report of an export of the sample
#   school over its own earlier export, after the school changed in Scolvia (a
#   teacher left, one came, one changed name and a room its name), so that
#   "Cambios en las tablas de Tempaxin" has something to say; at a desktop's
#   width.
#
#   scripts/report-screenshots.sh [native build folder]   (default: build/native)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/native}
case $build in /*) ;; *) build=$PWD/$build ;; esac
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug >/dev/null
fi
cmake --build "$build" -j2 --target transtempax >/dev/null
tool=$build/cli/transtempax

work=$(mktemp -d "${TMPDIR:-/tmp}/tts-informe.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/QTEMP" "$work/csv"
cp "$root/examples/escuela.xml" "$work/escuela.xml"
"$tool" exportar "$work/escuela.xml" --qtemp "$work/QTEMP" >/dev/null

ogr2ogr -f CSV "$work/csv/soluc.csv" "$root/examples/SOLUC.DBF"
python3 - "$work/csv/soluc.csv" <<'PY'
import csv, sys
path = sys.argv[1]
rows = list(csv.reader(open(path, encoding="utf-8")))
header, body = rows[0], rows[1:]
col = {name: i for i, name in enumerate(header)}
body[3][col["DIA"]] = "0"          # left unplaced by the generator
body[12][col["PROF"]] = "MUN"      # a teacher code typed differently
body[13][col["PROF"]] = "MUN"
body[20][col["AULA"]] = "A999"     # a room no table has
body[31][col["CODGRUPO"]] = "4ESOZ"  # a group no table has
csv.writer(open(path, "w", encoding="utf-8", newline="")).writerows([header] + body)
PY
ogr2ogr -f "ESRI Shapefile" -lco ENCODING=UTF-8 "$work/shp" "$work/csv/soluc.csv"
cp "$work/shp/soluc.dbf" "$work/QTEMP/SOLUC.DBF"
cp "$work/shp/soluc.cpg" "$work/QTEMP/SOLUC.cpg"
"$tool" importar "$work/escuela.xml" --qtemp "$work/QTEMP" >/dev/null

# shoot PAGE PICTURE WIDTH,HEIGHT
shoot() {
  chromium --headless --no-sandbox --disable-gpu --disable-background-networking \
    --disable-component-update --disable-sync --no-first-run \
    --user-data-dir="$(mktemp -d "$work/chromium.XXXXXX")" --hide-scrollbars \
    --screenshot="$2" --window-size="$3" "$1" >/dev/null 2>&1
}
page="file://$work/InformeImportacionescuela.html"
shoot "$page" "$work/desktop.png" 1100,1500
shoot "$page" "$work/phone.png" 390,1500
convert "$work/desktop.png" "$work/phone.png" -background '#d5dbe3' -splice 24x0 +append \
  "$root/docs/screenshots/report-import.png"
echo "$root/docs/screenshots/report-import.png"

mkdir -p "$work/cambios/QTEMP"
cp "$root/examples/escuela.xml" "$work/cambios/escuela.xml"
# Relative paths, so that the page shows no folder of this machine.
(
  cd "$work/cambios"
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
)
shoot "file://$work/cambios/InformeExportacionescuela.html" \
  "$root/docs/screenshots/report-changes.png" 1100,1250
echo "$root/docs/screenshots/report-changes.png"
