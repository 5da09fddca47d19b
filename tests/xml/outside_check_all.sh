#!/bin/sh
# Reads every document that the Windows build's contract tests left in a
# folder with the outside readers (see outside_check.py).
set -eu
folder=$1
set -- "$folder"/*.xml
if [ ! -e "$1" ]; then
  echo "no hay documentos en $folder"
  exit 1
fi
exec /usr/bin/python3 "$(dirname "$0")/outside_check.py" "$@"
