#!/bin/sh
# Sets up, builds and runs every test: the native build (with AddressSanitizer
# and UBSan) and the 32-bit Windows build that ships (MinGW-w64 i686, run
# under 32-bit Wine inside Xvfb, in a prefix of its own), then the release:
# the zip and the installer, installed and uninstalled under Wine, and the
# Debian package of the command-line tool, installed and purged here (CI runs
# as root).
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
jobs=$(nproc 2>/dev/null || echo 2)

sh scripts/setup.sh

echo "== Formato (clang-format)"
find app bench cli dbase examples export fuzz import interchange kit report system tests workfolder xml \
  -name '*.cpp' -o -name '*.h' | xargs clang-format --dry-run --Werror

echo "== Compilación nativa y pruebas"
cmake -S . -B build/native -DTTS_SANITIZE=ON -DTTS_WERROR=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build/native -j"$jobs"
(cd build/native && ctest -j"$jobs" --output-on-failure)

echo "== Compilación para Windows (32 bits) y pruebas bajo Wine"
# A Windows build folder of the former 64-bit configuration is made afresh.
if [ -f build/win/CMakeCache.txt ] && ! grep -q i686-w64-mingw32 build/win/CMakeCache.txt; then
  rm -rf build/win
fi
cmake -S . -B build/win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake -DTTS_WERROR=ON \
  -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/win -j"$jobs"
sh scripts/wine-prefix.sh "$top/build/win/wineprefix" win32
(cd build/win && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure)
WINEPREFIX="$top/build/win/wineprefix" wineserver -k 2>/dev/null || true

echo "== Entrega: zip e instalador, instalado y desinstalado bajo Wine"
sh scripts/package.sh "$top/build/win"
version=$(cat build/win/version.txt)
/usr/bin/python3 tests/release/check_zip.py "dist/TransTempaxScolvia-$version.zip" "$version"
xvfb-run -a sh tests/release/install_test.sh "$top/dist/TransTempaxScolvia-$version-instalar.exe" \
  "$version" "$top/build/win/install-prefix"

echo "== Paquete de Debian: instalado, usado y purgado"
sh tests/release/deb_test.sh "dist/transtempax_${version}_$(dpkg --print-architecture).deb" "$version"
