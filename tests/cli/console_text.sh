#!/bin/sh
# transtempax.exe under Wine, its accents as each reader gets them. On a
# console (a pseudo-terminal from `script`, which Wine makes the program's
# console) the text goes out through WriteConsoleW and must reach the
# terminal whole, as UTF-8. (Wine's console takes its code page from the
# Unix locale, so the code page 850 of a Spanish Windows console, which
# turned ANSI bytes into "Exportaci¾n", is not reproduced here.) Redirected
# to files, the text stays in the ANSI code page (Windows-1252 here), the
# bytes a Windows program reading the file expects.
#
#   console_text.sh TRANSTEMPAX.EXE      (TTS_WINE_RUN: cmake/wine-run.sh)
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
[ $rc -eq 0 ] || { echo "FALLO: --help salió con $rc"; failed=1; }
grep -q "desde la soluci$(printf '\363')n SOLUC" "$dir/out" || {
  echo "FALLO: --help redirigido no está en Windows-1252"; od -c "$dir/out" | sed -n 20,30p; failed=1; }

"$TTS_WINE_RUN" "$exe" exportar a.xml --hora >"$dir/out" 2>"$dir/err"
rc=$?
[ $rc -eq 2 ] || { echo "FALLO: exportar --hora salió con $rc"; failed=1; }
head -n 1 "$dir/err" >"$dir/first"
expect "$dir/first" "error redirigido" 'transtempax: Opci\363n desconocida: --hora\r\n'
expect "$dir/out" "salida vacía" ''
# On the console: the whole line in UTF-8 at the terminal (the terminal's
# cursor escapes taken out).
script -qc "\"$TTS_WINE_RUN\" \"$exe\" --help" /dev/null </dev/null 2>&1 |
  sed 's/\x1b\[[?0-9;]*[a-zA-Z]//g' >"$dir/tty"
grep -q "desde la soluci$(printf '\303\263')n SOLUC" "$dir/tty" || {
  echo "FALLO: --help en la consola no llega en Unicode"; grep -a soluci "$dir/tty" | od -c | head -4
  failed=1; }
exit $failed
