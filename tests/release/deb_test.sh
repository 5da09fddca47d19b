#!/bin/sh
# The Debian package on this machine, as root (CI is): installed with apt
# (its dependencies resolved), the installed tool run (its version, then an
# export of the sample school into the working folder it finds by default
# under a temporary HOME), its manual page rendered by man, its completion
# loaded by bash-completion; then purged, and nothing of it left behind.
# Prints each failed check; exits with 1 if any failed.
#
#   deb_test.sh PACKAGE.deb VERSION
set -u
deb=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
version=$2
top=$(cd "$(dirname "$0")/../.." && pwd)
failed=0
fail() { echo "FALLO: $*"; failed=1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 MANWIDTH=80

# A package left by an earlier run goes first, so the check below sees a
# machine without it.
dpkg --purge transtempax >/dev/null 2>&1
files=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|' | grep -v '/$')
for file in $files; do
  [ -e "$file" ] && fail "$file ya existe antes de instalar"
done

apt-get install -y -qq --no-install-recommends "$deb" >"$work/apt.log" 2>&1 ||
  fail "apt-get install: $(cat "$work/apt.log")"
[ "$(command -v transtempax)" = /usr/bin/transtempax ] || fail "transtempax no está en /usr/bin"
got=$(transtempax --version 2>&1)
[ "$got" = "transtempax (TransTempaxScolvia) $version" ] || fail "transtempax --version dijo '$got'"

# The export writes into the Wine prefix's working folder, found by default.
qtemp=$work/home/.wine/drive_c/QTEMP
mkdir -p "$qtemp"
cp "$top/examples/escuela.xml" "$work/escuela.xml"
env -u WINEPREFIX HOME="$work/home" transtempax exportar "$work/escuela.xml" \
  >"$work/exportar.log" 2>&1 || fail "exportar: $(cat "$work/exportar.log")"
for table in ASIGNOMT PROFT AULAT GRUPOST ASIGT DIASHORAST; do
  [ -f "$qtemp/$table.DBF" ] || fail "la exportación no ha escrito $table.DBF"
done
[ -f "$work/InformeExportacionescuela.html" ] || fail "la exportación no ha dejado su informe"

man transtempax >"$work/page" 2>"$work/man.err" || fail "man transtempax: $(cat "$work/man.err")"
head -n 1 "$work/page" | grep -q "^TRANSTEMPAX(1) " || fail "man transtempax no muestra TRANSTEMPAX(1)"
man --warnings transtempax 2>&1 >/dev/null | grep -q . && fail "man avisa al mostrar la página"
loaded=$(bash --norc -c '. /usr/share/bash-completion/bash_completion
  _completion_loader transtempax; complete -p transtempax' 2>&1)
[ "$loaded" = "complete -F _transtempax transtempax" ] || fail "bash-completion no carga el completado: $loaded"
for doc in README.md copyright changelog.gz errores.htm; do
  [ -f "/usr/share/doc/transtempax/$doc" ] || fail "falta /usr/share/doc/transtempax/$doc"
done

apt-get purge -y -qq transtempax >"$work/apt.log" 2>&1 || fail "apt-get purge: $(cat "$work/apt.log")"
dpkg -s transtempax >/dev/null 2>&1 && fail "dpkg aún tiene transtempax"
for file in $files; do
  [ -e "$file" ] && fail "$file sigue ahí tras purgar"
done
[ -e /usr/share/doc/transtempax ] && fail "/usr/share/doc/transtempax sigue ahí tras purgar"
man -w transtempax >/dev/null 2>&1 && fail "man aún encuentra transtempax"
exit $failed
