#!/bin/sh
# Makes the two reports of the school with every kind of notice in FOLDER:
# exports avisos.xml (without its list AULAS) into FOLDER/QTEMP, then imports
# the solution SOLUC.csv over those tables, saved as a table by ogr2ogr in
# UTF-8 with a .cpg file, after giving one teacher's X_EMPLEADO in PROFT a
# control character (which no interchange document can carry). Leaves
# FOLDER/InformeExportacionavisos.html and FOLDER/InformeImportacionavisos.html.
#
#   make-reports.sh TRANSTEMPAX FOLDER
set -eu
here=$(cd "$(dirname "$0")" && pwd)
tool=$1
folder=$2
mkdir -p "$folder/QTEMP" "$folder/soluc"
cp "$here/avisos.xml" "$folder/avisos.xml"
cp "$here/SOLUC.csv" "$here/SOLUC.csvt" "$folder/soluc/"
# Relative paths, so that the pages show no folder of this machine.
cd "$folder"
"$tool" exportar avisos.xml --qtemp QTEMP >/dev/null
python3 - QTEMP/PROFT.DBF <<'PY'
import sys
path = sys.argv[1]
data = open(path, "rb").read()
assert data.count(b"100202") == 1, "X_EMPLEADO 100202 of NOW in PROFT"
open(path, "wb").write(data.replace(b"100202", b"10020\x01"))
PY
ogr2ogr -f "ESRI Shapefile" -lco ENCODING=UTF-8 soluc/shp soluc/SOLUC.csv
cp soluc/shp/SOLUC.dbf QTEMP/SOLUC.DBF
cp soluc/shp/SOLUC.cpg QTEMP/SOLUC.cpg
"$tool" importar avisos.xml --qtemp QTEMP >/dev/null
