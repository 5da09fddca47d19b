#!/bin/sh
# The release installer under 32-bit Wine, in a fresh prefix of its own:
# installs silently into a chosen folder, runs the installed command-line
# tool (its version, then an export of the sample school), and uninstalls
# silently. Prints each failed check; exits with 1 if any failed.
#
#   install_test.sh INSTALLER VERSION PREFIX
set -u
installer=$1
version=$2
prefix=$3
top=$(cd "$(dirname "$0")/../.." && pwd)
failed=0
fail() { echo "FALLO: $*"; failed=1; }

rm -rf "$prefix"
sh "$top/scripts/wine-prefix.sh" "$prefix" win32 || { echo "FALLO: prefijo de Wine"; exit 1; }
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
c=$prefix/drive_c
folder=$c/Programas/TransTempaxScolvia
menu="$c/ProgramData/Microsoft/Windows/Start Menu/Programs/TransTempaxScolvia"

wine "$installer" /S '/D=C:\Programas\TransTempaxScolvia' </dev/null >/dev/null 2>&1
wineserver -w
for file in TransTempaxScolvia.exe transtempax.exe SCOLVIA.chm LEAME.txt Desinstalar.exe; do
  [ -f "$folder/$file" ] || fail "no se ha instalado $file"
done
for link in "TransTempaxScolvia.lnk" "Ayuda de TransTempaxScolvia.lnk" \
    "Desinstalar TransTempaxScolvia.lnk"; do
  [ -f "$menu/$link" ] || fail "no hay acceso '$link' en el menú Inicio"
done
wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\TransTempaxScolvia' \
  </dev/null >/dev/null 2>&1 || fail "no está en Programas y características"

got=$(wine 'C:\Programas\TransTempaxScolvia\transtempax.exe' --version </dev/null 2>&1 | tr -d '\r')
[ "$got" = "transtempax (TransTempaxScolvia) $version" ] || fail "transtempax --version dijo '$got'"

mkdir -p "$c/QTEMP/scolvia"
cp "$top/examples/escuela.xml" "$c/QTEMP/scolvia/"
wine 'C:\Programas\TransTempaxScolvia\transtempax.exe' exportar 'C:\QTEMP\scolvia\escuela.xml' \
  --hora-inicio=08:30 </dev/null >"$prefix/exportar.log" 2>&1 || fail "exportar: $(cat "$prefix/exportar.log")"
for table in ASIGNOMT PROFT AULAT GRUPOST ASIGT DIASHORAST; do
  [ -f "$c/QTEMP/$table.DBF" ] || fail "la exportación no ha escrito $table.DBF"
done

# The school's Tempaxin.ini stays through an uninstall, and with it the folder.
printf '[Transformadores]\r\nTransformado=1\r\n' >"$folder/Tempaxin.ini"
wine 'C:\Programas\TransTempaxScolvia\Desinstalar.exe' /S </dev/null >/dev/null 2>&1
wineserver -w
for file in TransTempaxScolvia.exe transtempax.exe SCOLVIA.chm LEAME.txt Desinstalar.exe; do
  [ ! -e "$folder/$file" ] || fail "la desinstalación ha dejado $file"
done
[ -f "$folder/Tempaxin.ini" ] || fail "la desinstalación ha borrado Tempaxin.ini"
[ ! -e "$menu" ] || fail "la desinstalación ha dejado el menú Inicio"
if wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\TransTempaxScolvia' \
    </dev/null >/dev/null 2>&1; then
  fail "la desinstalación ha dejado la entrada de Programas y características"
fi
wineserver -k 2>/dev/null || true
[ $failed -eq 0 ] && echo "Instalación, uso y desinstalación: bien"
exit $failed
