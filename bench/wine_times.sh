#!/bin/sh
# Times the Windows command-line tool under Wine on generated schools, and
# checks that it gives what the native tool gives: the same six tables, and
# the same result document byte for byte (exit 1 when they differ).
#
# Times are wall-clock seconds (Wine runs the program outside the process that
# /usr/bin/time could measure). On a machine shared with other work they
# scatter widely: take the best of several runs (RUNS, default 1).
#
#   sh bench/wine_times.sh WINDOWS_TOOL NATIVE_TOOL SCHOOL_GEN WINEPREFIX [SIZE...]
#
# SIZEs default to "large district district2". Each school is generated with
# seed 2024 into a scratch folder; the export and the import are run once each
# by both tools (the native runs first), and the Windows times are printed as
# Wine's whole run, start-up included, beside the time of a run that does
# nothing (the tool's usage message), which is the start-up alone, and the
# native tool's import (its whole run). Give every path absolute: Wine refuses
# a relative WINEPREFIX.
set -eu
win=$1 native=$2 gen=$3
export WINEPREFIX=$4 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
shift 4
[ $# -gt 0 ] || set -- large district district2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

runs=${RUNS:-1}

# Runs a command RUNS times; prints the shortest wall-clock time.
timed() {
  : >"$scratch/times"
  i=0
  while [ "$i" -lt "$runs" ]; do
    /usr/bin/time -f "%e" -a -o "$scratch/times" "$@" >/dev/null 2>&1 || true
    i=$((i + 1))
  done
  grep -E '^[0-9.]+$' "$scratch/times" | sort -n | head -1 | awk '{ printf "%.2f s", $1 }'
}

failed=0
wine "$win" >/dev/null 2>&1 || true
echo "start-up   $(timed wine "$win")  (a run that only prints its usage)"

for size in "$@"; do
  dir="$scratch/$size"
  mkdir -p "$dir/school" "$dir/native" "$dir/win"
  "$gen" "$size" 2024 "$dir/school" >/dev/null
  for side in native win; do
    cp "$dir/school/escuela.xml" "$dir/$side/"
    mkdir -p "$dir/$side/qtemp"
    cp "$dir/school/SOLUC.DBF" "$dir/$side/qtemp/"
  done
  "$native" exportar "$dir/native/escuela.xml" --qtemp "$dir/native/qtemp" >/dev/null
  native_import=$(timed "$native" importar "$dir/native/escuela.xml" --qtemp "$dir/native/qtemp")
  export_time=$(timed wine "$win" exportar "Z:$dir/win/escuela.xml" --qtemp "Z:$dir/win/qtemp")
  import_time=$(timed wine "$win" importar "Z:$dir/win/escuela.xml" --qtemp "Z:$dir/win/qtemp")
  size_mb=$(du -m "$dir/school/escuela.xml" | cut -f1)
  echo "$size  export $export_time  import $import_time  (document ${size_mb} MB; native import $native_import)"
  echo "$size $export_time $import_time $native_import" | sed 's/ s//g' >>"$scratch/figures"
  for table in ASIGNOMT PROFT AULAT GRUPOST ASIGT DIASHORAST; do
    cmp -s "$dir/native/qtemp/$table.DBF" "$dir/win/qtemp/$table.DBF" ||
      { echo "$size: $table differs between the builds"; failed=1; }
  done
  cmp -s "$dir/native/ResultadoTempaxescuela.xml" "$dir/win/ResultadoTempaxescuela.xml" ||
    { echo "$size: the result documents differ between the builds"; failed=1; }
done
wineserver -k 2>/dev/null || true
# The targets, where the district school and twice it were both run: twice
# the school in at most 2.3 times the time of one, and the import under Wine
# at most 4 times the native one. Printed, not judged: the exit status says
# only whether the builds agree.
awk '
  { export[$1] = $2; import[$1] = $3; native[$1] = $4 }
  END {
    if ("district" in import && import["district"] > 0) {
      printf "target  import under Wine at most 4 times the native one: %.1f times  %s\n",
        import["district"] / native["district"], import["district"] <= 4 * native["district"] ? "ok" : "MISSED"
      if ("district2" in import) {
        printf "target  twice the school in at most 2.3 times the time: export %.2f, import %.2f times  %s\n",
          export["district2"] / export["district"], import["district2"] / import["district"],
          export["district2"] <= 2.3 * export["district"] && import["district2"] <= 2.3 * import["district"] ? "ok" : "MISSED"
      }
    }
  }' "$scratch/figures" 2>/dev/null || true
exit $failed
