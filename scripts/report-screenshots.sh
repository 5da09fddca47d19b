#!/bin/sh
# Takes the pictures of the transfer reports, shown by headless Chromium, into
# docs/screenshots/:
# - report-<school>-<direction>.png: the report at a desktop's width and at a
#   phone's, side by side;
# - report-<school>-<direction>-print.png: the report printed (Chromium's PDF
#   on A4, its pages turned into pictures by pdftoppm), the pages side by side;
#   the script fails when the last page holds nothing of the report;
#   for the school "sample" (examples/escuela.xml, its solution edited the way
#   schools' solutions go wrong: a class left unplaced, a teacher code typed
#   differently, a room and a group that no table has, saved in UTF-8 by
#   ogr2ogr with a .cpg file) and the school "notices"
#   (tests/report/avisos: every kind of notice), direction "export" and
#   "import";
# - report-changes.png: the report of an export of the sample school over its
#   own earlier export, after the school changed in Scolvia (a teacher left,
#   one came, one changed name and a room its name), so that "Cambios en las
#   tablas de Tempaxin" has something to say; at a desktop's width.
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
shots=$root/docs/screenshots

work=$(mktemp -d "${TMPDIR:-/tmp}/tts-informe.XXXXXX")
trap 'rm -rf "$work"' EXIT

chrome() {
  chromium --headless --no-sandbox --disable-gpu --disable-background-networking \
    --disable-component-update --disable-sync --no-first-run \
    --user-data-dir="$(mktemp -d "$work/chromium.XXXXXX")" --hide-scrollbars "$@" \
    >/dev/null 2>&1
}

# shoot PAGE PICTURE HEIGHT: desktop and phone, side by side.
shoot() {
  chrome --screenshot="$work/desktop.png" --window-size="1100,$3" "file://$1"
  chrome --screenshot="$work/phone.png" --window-size="390,$3" "file://$1"
  convert "$work/desktop.png" "$work/phone.png" -background '#d5dbe3' -splice 24x0 +append \
    -trim +repage "$2"
  echo "$2"
}

# print PAGE PICTURE: the printed pages, side by side.
print() {
  rm -f "$work"/page-*.png "$work/print.pdf"
  chrome --no-pdf-header-footer --print-to-pdf="$work/print.pdf" "file://$1"
  pages=$(pdfinfo "$work/print.pdf" | sed -n 's/^Pages: *//p')
  last=$(pdftotext -f "$pages" -l "$pages" "$work/print.pdf" - | tr -d ' \n\f')
  if [ -z "$last" ]; then
    echo "$1: the last of its $pages printed pages is empty" >&2
    exit 1
  fi
  pdftoppm -r 60 -png "$work/print.pdf" "$work/page"
  convert "$work"/page-*.png -bordercolor '#8a949f' -border 1 -background '#d5dbe3' \
    -splice 16x16 +append -gravity SouthEast -splice 16x16 "$2"
  echo "$2 ($pages pages)"
}

# The sample school.
mkdir "$work/sample" "$work/sample/QTEMP" "$work/sample/csv"
cp "$root/examples/escuela.xml" "$work/sample/escuela.xml"
(cd "$work/sample" && "$tool" exportar escuela.xml --qtemp QTEMP >/dev/null)
ogr2ogr -f CSV "$work/sample/csv/soluc.csv" "$root/examples/SOLUC.DBF"
python3 - "$work/sample/csv/soluc.csv" <<'PY'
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
ogr2ogr -f "ESRI Shapefile" -lco ENCODING=UTF-8 "$work/sample/shp" "$work/sample/csv/soluc.csv"
cp "$work/sample/shp/soluc.dbf" "$work/sample/QTEMP/SOLUC.DBF"
cp "$work/sample/shp/soluc.cpg" "$work/sample/QTEMP/SOLUC.cpg"
(cd "$work/sample" && "$tool" importar escuela.xml --qtemp QTEMP >/dev/null)

# The school with every kind of notice.
sh "$root/tests/report/avisos/make-reports.sh" "$tool" "$work/notices"

for school in sample notices; do
  name=escuela height=1500
  [ "$school" = notices ] && name=avisos height=2600
  for direction in export import; do
    page="$work/$school/InformeExportacion$name.html"
    [ "$direction" = import ] && page="$work/$school/InformeImportacion$name.html"
    shoot "$page" "$shots/report-$school-$direction.png" "$height"
    print "$page" "$shots/report-$school-$direction-print.png"
  done
done

mkdir -p "$work/cambios/QTEMP"
cp "$root/examples/escuela.xml" "$work/cambios/escuela.xml"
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
chrome --screenshot="$shots/report-changes.png" --window-size=1100,1250 \
  "file://$work/cambios/InformeExportacionescuela.html"
echo "$shots/report-changes.png"
