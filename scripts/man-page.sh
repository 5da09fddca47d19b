#!/bin/sh
# Builds the manual page transtempax(1) from its one source (Markdown, without
# typographic quotes: the page shows JSON and command lines),
# packaging/debian/transtempax.1.md, with Debian's pandoc.
#
#   scripts/man-page.sh OUTPUT.1 VERSION
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
out=$1
version=$2
pandoc --standalone --from markdown-smart --to man -M footer="transtempax $version" \
  "$top/packaging/debian/transtempax.1.md" -o "$out"
