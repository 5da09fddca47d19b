#!/bin/sh
# Times the Windows command-line tool under Wine on generated schools, and
# checks that it gives what the native tool gives: the same six tables, and
# the same result document byte for byte (exit 1 when they differ), and that
# the targets hold (exit 1 when one is missed; see the end).
#
# Each run is timed whole, Wine's start-up included: wall-clock seconds and
# CPU seconds (user + system of the program's own process, where Wine runs it;
# the Wine server's share is not counted). On a machine shared with other work
# wall-clock times scatter widely (a busy neighbour doubles them); CPU times
# hold, so the targets are judged on those. Each figure is the best of RUNS
# runs (default 1).
#
#   sh bench/wine_times.sh WINDOWS_TOOL NATIVE_TOOL SCHOOL_GEN WINEPREFIX [SIZE...]
#
# SIZEs default to "large district district2". Each school is generated with
# seed 2024 into a scratch folder; the export and the import are run once each
# by both tools (the native runs first), and the Windows times are printed as
# Wine's whole run, start-up included, beside the time of a run that does
# nothing (the tool's usage message), which is the start-up alone, and the
# native tool's export and import (its whole runs). Give every path absolute:
# Wine refuses a relative WINEPREFIX.
set -eu
win=$1 native=$2 gen=$3
export WINEPREFIX=$4 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
shift 4
[ $# -gt 0 ] || set -- large district district2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

runs=${RUNS:-1}

# Runs a command RUNS times; prints the shortest wall-clock time and the
# least CPU time, as "WALL CPU" (seconds).
timed() {
  : >"$scratch/times"
  i=0
  while [ "$i" -lt "$runs" ]; do
    /usr/bin/time -f "%e %U %S" -a -o "$scratch/times" "$@" >/dev/null 2>&1 || true
    i=$((i + 1))
  done
  grep -E '^[0-9.]+ [0-9.]+ [0-9.]+$' "$scratch/times" |
    awk 'NR == 1 || $1 < w { w = $1 } NR == 1 || $2 + $3 < c { c = $2 + $3 }
      END { printf "%.2f %.2f", w, c }'
}

# "WALL CPU" as people read it.
shown() {
  echo "$1" | awk '{ printf "%.2f s (cpu %.2f s)", $1, $2 }'
}

failed=0
wine "$win" >/dev/null 2>&1 || true
echo "start-up   $(shown "$(timed wine "$win")")  (a run that only prints its usage)"

for size in "$@"; do
  dir="$scratch/$size"
  mkdir -p "$dir/school" "$dir/native" "$dir/win"
  "$gen" "$size" 2024 "$dir/school" >/dev/null
  for side in native win; do
    cp "$dir/school/escuela.xml" "$dir/$side/"
    mkdir -p "$dir/$side/qtemp"
    cp "$dir/school/SOLUC.DBF" "$dir/$side/qtemp/"
  done
  native_export=$(timed "$native" exportar "$dir/native/escuela.xml" --qtemp "$dir/native/qtemp")
  native_import=$(timed "$native" importar "$dir/native/escuela.xml" --qtemp "$dir/native/qtemp")
  export_time=$(timed wine "$win" exportar "Z:$dir/win/escuela.xml" --qtemp "Z:$dir/win/qtemp")
  import_time=$(timed wine "$win" importar "Z:$dir/win/escuela.xml" --qtemp "Z:$dir/win/qtemp")
  size_mb=$(du -m "$dir/school/escuela.xml" | cut -f1)
  echo "$size  export $(shown "$export_time")  import $(shown "$import_time")" \
    "(document ${size_mb} MB)"
  echo "$size  native export $(shown "$native_export")  import $(shown "$native_import")"
  echo "$size $export_time $import_time $native_export $native_import" >>"$scratch/figures"
  for table in ASIGNOMT PROFT AULAT GRUPOST ASIGT DIASHORAST; do
    cmp -s "$dir/native/qtemp/$table.DBF" "$dir/win/qtemp/$table.DBF" ||
      { echo "$size: $table differs between the builds"; failed=1; }
  done
  cmp -s "$dir/native/ResultadoTempaxescuela.xml" "$dir/win/ResultadoTempaxescuela.xml" ||
    { echo "$size: the result documents differ between the builds"; failed=1; }
done
wineserver -k 2>/dev/null || true
# The targets, in CPU time, where the district school and twice it were both
# run: the Windows export and import under Wine each within 3 times the native
# one on the district school, and twice the school in at most 2.2 times the
# time of one on every path (both tools, both directions). Exit 1 when one is
# missed.
if [ -f "$scratch/figures" ] && grep -q '^district ' "$scratch/figures"; then
  awk '
    function judge(name, value, limit) {
      printf "target  %s: %.2f (at most %.1f)  %s\n", name, value, limit, value <= limit ? "ok" : "MISSED"
      if (value > limit) missed = 1
    }
    # Each time is "WALL CPU": the CPU seconds are fields 3, 5, 7 and 9.
    { export[$1] = $3; import[$1] = $5; nexport[$1] = $7; nimport[$1] = $9 }
    END {
      judge("Windows export / native export", export["district"] / nexport["district"], 3)
      judge("Windows import / native import", import["district"] / nimport["district"], 3)
      if ("district2" in export) {
        judge("district2 / district, Windows export", export["district2"] / export["district"], 2.2)
        judge("district2 / district, Windows import", import["district2"] / import["district"], 2.2)
        judge("district2 / district, native export", nexport["district2"] / nexport["district"], 2.2)
        judge("district2 / district, native import", nimport["district2"] / nimport["district"], 2.2)
      }
      exit missed
    }' "$scratch/figures" || failed=1
fi
exit $failed
