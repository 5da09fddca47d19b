#!/bin/sh
# transtempax.exe under Wine with its output redirected to files: the text
# must arrive in the ANSI code page (Windows-1252 here), the bytes a Windows
# program reading the file expects, not UTF-8 and not UTF-16.
#
#   redirected_ansi.sh TRANSTEMPAX.EXE      (TTS_WINE_RUN: cmake/wine-run.sh)
set -u
exe=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0

# expect <file> <what> <bytes as printf writes them>
expect() {
  if ! printf "$3" | cmp -s - "$1"; then
    echo "FALLO: $2"
    od -c "$1" | head -5
    failed=1
  fi
}

"$TTS_WINE_RUN" "$exe" --help >"$dir/out" 2>"$dir/err"
rc=$?
[ $rc -eq 0 ] || { echo "FALLO: --help sali\363 con $rc"; failed=1; }
grep -q "de la soluci$(printf '\363')n SOLUC" "$dir/out" || {
  echo "FALLO: --help redirigido no est\341 en Windows-1252"; od -c "$dir/out" | sed -n 20,30p; failed=1; }

"$TTS_WINE_RUN" "$exe" exportar a.xml --hora >"$dir/out" 2>"$dir/err"
rc=$?
[ $rc -eq 2 ] || { echo "FALLO: exportar --hora sali\363 con $rc"; failed=1; }
head -n 1 "$dir/err" >"$dir/first"
expect "$dir/first" "error redirigido" 'Opci\363n desconocida: --hora\r\n'
expect "$dir/out" "salida vac\355a" ''
exit $failed
