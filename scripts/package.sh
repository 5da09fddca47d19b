#!/bin/sh
# Builds the 32-bit Windows release and leaves in dist/:
#   TransTempaxScolvia-<versión>.zip           the window program, SCOLVIA.chm,
#                                              transtempax.exe and LEAME.txt
#   TransTempaxScolvia-<versión>-instalar.exe  the same, as a Spanish installer
#   transtempax_<versión>_<arquitectura>.deb   the command-line tool for Linux
#                                              (scripts/package-deb.sh)
# The exes are stripped of their symbols and debugging sections.
#
#   scripts/package.sh [build folder]     (default: build/release-win)
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build/release-win}
case $build in /*) ;; *) build=$PWD/$build ;; esac
cd "$top"
sh scripts/setup.sh

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake \
    -DCMAKE_BUILD_TYPE=Release -DTTS_TESTS=OFF -DTTS_BENCH=OFF >/dev/null
fi
cmake --build "$build" -j2 --target TransTempaxScolvia transtempax
version=$(cat "$build/version.txt")
name=TransTempaxScolvia-$version
[ -f "$build/app/SCOLVIA.chm" ] || { echo "package.sh: falta SCOLVIA.chm (chmcmd, proot)" >&2; exit 1; }

stage=$build/stage/$name
rm -rf "$build/stage"
mkdir -p "$stage"
cp "$build/app/TransTempaxScolvia.exe" "$build/cli/transtempax.exe" "$build/app/SCOLVIA.chm" "$stage/"
i686-w64-mingw32-strip "$stage/TransTempaxScolvia.exe" "$stage/transtempax.exe"
# LEAME.txt as Notepad reads it everywhere: Windows-1252, CRLF line ends.
sed "s/@VERSION@/$version/g; s/\$/\r/" packaging/LEAME.txt.in | iconv -f UTF-8 -t CP1252 >"$stage/LEAME.txt"

mkdir -p dist
rm -f "dist/$name.zip" "dist/$name-instalar.exe"
(cd "$build/stage" && cmake -E tar cf "$top/dist/$name.zip" --format=zip "$name")
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DOUTFILE="$top/dist/$name-instalar.exe" \
  -DICON="$top/app/resources/TransTempaxScolvia.ico" packaging/TransTempaxScolvia.nsi
echo "dist/$name.zip"
echo "dist/$name-instalar.exe"
sh scripts/package-deb.sh
