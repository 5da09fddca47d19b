#!/bin/sh
# Prepares a Wine prefix for the Windows tests: WINEPREFIX given as $1, its
# architecture as $2 (win32, the default, for the 32-bit build that ships;
# win64 for the 64-bit build).
# Unmanaged windows (no 2-second wait when a window hides without a window
# manager) and Wine's own fonts, so "MS Sans Serif" is the real bitmap face.
set -eu
prefix=$1
arch=${2:-win32}
export WINEPREFIX="$prefix" WINEARCH="$arch" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# A prefix made for the other architecture, or before wine32 was installed,
# cannot run the programs: it is made afresh.
if [ "$(cat "$prefix/.tts-ready" 2>/dev/null)" = "$arch" ]; then exit 0; fi
rm -rf "$prefix"
mkdir -p "$prefix"
wineboot --init >/dev/null 2>&1 </dev/null
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 </dev/null
mkdir -p "$prefix/drive_c/windows/Fonts"
cp /usr/share/wine/fonts/* "$prefix/drive_c/windows/Fonts/" 2>/dev/null || true
wineserver -w
echo "$arch" >"$prefix/.tts-ready"
