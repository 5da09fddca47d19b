#!/bin/sh
# Installs what the build and the tests need on a Debian machine (as root).
# Packages already present are left alone; apt-get runs only when one is missing.
# The Windows program ships as a 32-bit exe, tested under 32-bit Wine: the
# i386 architecture is added for wine32.
set -eu
packages="cmake make g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev libxml2-dev libxml2-utils
  python3 python3-dbfread gdal-bin wine wine64 wine32:i386 g++-mingw-w64-i686
  g++-mingw-w64-x86-64 xvfb xauth x11-utils fonts-wine fonts-liberation
  fp-utils proot libchm-bin icoutils nsis
  imagemagick clang clang-format libclang-rt-14-dev nlohmann-json3-dev
  e2fsprogs mount pandoc lintian bash-completion chromium poppler-utils"
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "Instalando:$missing"
  export DEBIAN_FRONTEND=noninteractive
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
  fi
  apt-get update -qq
  # shellcheck disable=SC2086
  apt-get install -y -qq --no-install-recommends $missing >/dev/null
fi
