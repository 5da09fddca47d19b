#!/bin/sh
# Builds the Debian package of the command-line tool and leaves
#   dist/transtempax_<versión>_<arquitectura>.deb
# holding /usr/bin/transtempax (built with Debian's hardening flags and
# stripped), the manual page transtempax(1) built from its Markdown source by
# pandoc, the bash completion, and README.md, copyright and changelog in
# /usr/share/doc/transtempax. Its dependencies come from the shared libraries
# the tool links (dpkg-shlibdeps). Lintian checks the package; an error stops
# the script.
#
#   scripts/package-deb.sh [build folder]     (default: build/deb)
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build/deb}
case $build in /*) ;; *) build=$PWD/$build ;; esac
cd "$top"

# Every hardening Debian knows (PIE, full RELRO and immediate binding, the
# stack protector, fortified functions).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTTS_TESTS=OFF -DTTS_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" >/dev/null
cmake --build "$build" -j2 --target transtempax >/dev/null
version=$(cat "$build/version.txt")
arch=$(dpkg --print-architecture)
deb=dist/transtempax_${version}_$arch.deb

root=$build/deb-root
rm -rf "$root"
mkdir -p "$root/DEBIAN" "$root/usr/bin" "$root/usr/share/man/man1" \
  "$root/usr/share/bash-completion/completions" "$root/usr/share/doc/transtempax"
install -m 0755 "$build/cli/transtempax" "$root/usr/bin/transtempax"
strip --strip-unneeded --remove-section=.comment --remove-section=.note "$root/usr/bin/transtempax"
sh scripts/man-page.sh "$build/transtempax.1" "$version"
gzip -9n <"$build/transtempax.1" >"$root/usr/share/man/man1/transtempax.1.gz"
install -m 0644 packaging/debian/transtempax.bash-completion \
  "$root/usr/share/bash-completion/completions/transtempax"
install -m 0644 README.md packaging/debian/copyright app/help/errores.htm \
  "$root/usr/share/doc/transtempax/"
# The changelog of a native package: this version, dated by the last commit
# (so the same sources give the same package), else today.
when=$(git log -1 --format=%cD 2>/dev/null || date -R)
printf 'transtempax (%s) unstable; urgency=medium\n\n  * Versión %s de TransTempaxScolvia.\n\n -- %s  %s\n' \
  "$version" "$version" "Equipo de TransTempaxScolvia <transtempax@transtempaxscolvia.es>" "$when" |
  gzip -9n >"$root/usr/share/doc/transtempax/changelog.gz"
chmod 0644 "$root/usr/share/man/man1/transtempax.1.gz" "$root/usr/share/doc/transtempax/changelog.gz"

# dpkg-shlibdeps reads a source package's control file: a minimal one.
shlibs=$build/deb-shlibs
rm -rf "$shlibs"
mkdir -p "$shlibs/debian"
printf 'Source: transtempax\n\nPackage: transtempax\nArchitecture: any\n' >"$shlibs/debian/control"
depends=$(cd "$shlibs" && dpkg-shlibdeps -O "$root/usr/bin/transtempax" | sed -n 's/^shlibs:Depends=//p')
size=$(du -sk --exclude=DEBIAN "$root" | cut -f1)
sed "s/@VERSION@/$version/; s/@ARCH@/$arch/; s/@SIZE@/$size/; s/@DEPENDS@/$depends/" \
  packaging/debian/control.in >"$root/DEBIAN/control"
(cd "$root" && find usr -type f -exec md5sum {} + | LC_ALL=C sort -k2) >"$root/DEBIAN/md5sums"
chmod 0644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"

mkdir -p dist
rm -f "$deb"
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
lintian --fail-on error "$deb"
echo "$deb"
