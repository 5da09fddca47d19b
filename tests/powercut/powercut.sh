#!/bin/sh
# A power cut right after the tool returned: a loop-mounted ext4 without its
# rename heuristic (noauto_da_alloc), two exports and an import of the sample
# school, then a copy of the device image taken without any sync, mounted
# again. The last export's six tables, the result and both reports must be
# whole there.
# Needs root and loop devices; exits 77 (skipped) where it cannot mount.
#
# usage: powercut.sh PATH/TO/transtempax EXAMPLES_FOLDER
set -eu
tool=$1
examples=$2

[ "$(id -u)" = 0 ] || { echo "skipped: needs root"; exit 77; }
for program in mkfs.ext4 mount umount; do
  command -v "$program" >/dev/null 2>&1 || { echo "skipped: no $program"; exit 77; }
done

work=$(mktemp -d)
live="$work/vivo"
after="$work/tras-el-corte"
mkdir "$live" "$after"
cleanup() {
  umount "$live" 2>/dev/null || true
  umount "$after" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

truncate -s 64M "$work/disco.img"
mkfs.ext4 -q -F "$work/disco.img"
if ! mount -o loop,noauto_da_alloc "$work/disco.img" "$live" 2>/dev/null; then
  echo "skipped: cannot mount a loop device here"
  exit 77
fi
mkdir "$live/QTEMP" "$live/docs"
cp "$examples/escuela.xml" "$live/docs/escuela.xml"
cp "$examples/SOLUC.DBF" "$live/QTEMP/SOLUC.DBF"
sync  # the starting point is on the disk; nothing after this is

"$tool" exportar "$live/docs/escuela.xml" --qtemp "$live/QTEMP" --hora-inicio 08:00 >/dev/null
"$tool" exportar "$live/docs/escuela.xml" --qtemp "$live/QTEMP" --hora-inicio 09:15 >/dev/null
"$tool" importar "$live/docs/escuela.xml" --qtemp "$live/QTEMP" >/dev/null

# The power goes now: what the device holds is what the file system wrote.
cp "$work/disco.img" "$work/corte.img"
mount -o loop "$work/corte.img" "$after"

failed=0
for table in ASIGNOMT PROFT AULAT GRUPOST ASIGT DIASHORAST; do
  if ! cmp -s "$live/QTEMP/$table.DBF" "$after/QTEMP/$table.DBF"; then
    echo "FALLO: $table.DBF no está entera tras el corte"
    failed=1
  fi
done
if ! cmp -s "$live/docs/ResultadoTempaxescuela.xml" "$after/docs/ResultadoTempaxescuela.xml"; then
  echo "FALLO: el resultado no está entero tras el corte"
  failed=1
fi
# The reports of the last export and of the import, as the runs left them.
for report in InformeExportacionescuela.html InformeImportacionescuela.html; do
  if [ ! -s "$live/docs/$report" ] || ! cmp -s "$live/docs/$report" "$after/docs/$report"; then
    echo "FALLO: el informe $report no está entero tras el corte"
    failed=1
  fi
done
# The second export's start time is the one in the surviving table.
if ! "$tool" tabla "$after/QTEMP/DIASHORAST.DBF" | grep -q "09:15"; then
  echo "FALLO: DIASHORAST no es la de la última exportación"
  failed=1
fi
[ "$failed" = 0 ] && echo "las tablas, el resultado y los informes sobreviven al corte"
exit "$failed"
