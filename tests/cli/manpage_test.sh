#!/bin/sh
# The manual page transtempax(1), built from its source as the package builds
# it: man renders it without a warning, and it names every command the tool
# has and every option each command's help tells, so the page cannot fall
# behind the tool.
#
#   manpage_test.sh TRANSTEMPAX VERSION
set -u
tool=$1
version=$2
top=$(cd "$(dirname "$0")/../.." && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0
fail() { echo "FALLO: $*"; failed=1; }

sh "$top/scripts/man-page.sh" "$dir/transtempax.1" "$version" || { echo "FALLO: pandoc"; exit 1; }
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$dir/transtempax.1" >"$dir/page" 2>"$dir/warnings"
[ -s "$dir/warnings" ] && fail "man avisa: $(cat "$dir/warnings")"
grep -q "^TRANSTEMPAX(1)" "$dir/page" || fail "la página no es TRANSTEMPAX(1)"
grep -q "transtempax $version" "$dir/page" || fail "la página no dice la versión $version"
# JSON and command lines are shown as typed: straight quotes only.
grep -q '[“”‘’]' "$dir/page" && fail "la página tiene comillas tipográficas"

# Each command has its entry in ÓRDENES, each option in OPCIONES.
sed -n '/^ÓRDENES$/,/^OPCIONES$/p' "$dir/page" >"$dir/commands"
sed -n '/^OPCIONES$/,/^ESTADO DE SALIDA$/p' "$dir/page" >"$dir/options"

# The commands, as the general help lists them ("  exportar   ...").
commands=$("$tool" --help | sed -n '/^Órdenes:/,/^$/s/^  \([a-z]*\) .*/\1/p')
[ -n "$commands" ] || fail "la ayuda general no lista órdenes"
for command in $commands; do
  grep -q "^ *transtempax $command" "$dir/page" || fail "la sinopsis no tiene '$command'"
  grep -q "^       $command\( \|$\)" "$dir/commands" || fail "la página no describe la orden '$command'"
  for option in $("$tool" "$command" --help | sed -n 's/^  \(--[a-z-]*\).*/\1/p'); do
    grep -q "^       $option\( \|,\|$\)" "$dir/options" || fail "la página no describe $option ($command)"
    grep -q "^ *transtempax $command .*$option" "$dir/page" ||
      grep -A1 "^ *transtempax $command" "$dir/page" | grep -q -- "$option" ||
      fail "la sinopsis de '$command' no tiene $option"
  done
done
for section in NOMBRE SINOPSIS DESCRIPCIÓN ÓRDENES OPCIONES "ESTADO DE SALIDA" ARCHIVOS ENTORNO EJEMPLOS; do
  grep -q "^$section\$" "$dir/page" || fail "falta la sección $section"
done
exit $failed
