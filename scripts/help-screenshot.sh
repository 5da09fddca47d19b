#!/bin/sh
# Takes the picture of the help's error page, app/help/errores.htm, shown by
# headless Chromium as the help window shows it: docs/screenshots/
# help-errors.png, the whole page at the width of a help window.
#
#   scripts/help-screenshot.sh
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/tts-ayuda.XXXXXX")
trap 'rm -rf "$work"' EXIT

# shoot PAGE PICTURE WIDTH,HEIGHT
shoot() {
  chromium --headless --no-sandbox --disable-gpu --disable-background-networking \
    --disable-component-update --disable-sync --no-first-run \
    --user-data-dir="$(mktemp -d "$work/chromium.XXXXXX")" --hide-scrollbars \
    --screenshot="$2" --window-size="$3" "$1" >/dev/null 2>&1
}
page="file://$root/app/help/errores.htm"
# Tall enough for the whole page; the empty space below it is cut off.
shoot "$page" "$work/page.png" 900,16000
convert "$work/page.png" -trim +repage -bordercolor white -border 16 -colors 32 \
  "PNG8:$root/docs/screenshots/help-errors.png"
