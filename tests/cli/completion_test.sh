#!/bin/sh
# The bash completion of transtempax in a real bash with Debian's
# bash-completion: each line is completed as bash completes it at its end
# (the line split into words as bash splits it, "=" and ":" words of their
# own) and the candidates compared, sorted, with the expected ones.
#
#   completion_test.sh TRANSTEMPAX COMPLETION_FILE
set -u
tool=$1
completion=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# A folder with documents, tables, other files and folders; a working folder
# with two copies made by two exports of the sample school.
mkdir -p "$dir/bin" "$dir/work/sub dir" "$dir/work/QTEMP" "$dir/work/vacia"
ln -s "$tool" "$dir/bin/transtempax"
top=$(cd "$(dirname "$0")/../.." && pwd)
cp "$top/examples/escuela.xml" "$dir/work/escuela.xml"
touch "$dir/work/otro.XML" "$dir/work/notas.txt" "$dir/work/PROFT.DBF" "$dir/work/soluc.dbf"
for run in 1 2 3; do
  "$tool" exportar "$dir/work/escuela.xml" --qtemp "$dir/work/QTEMP" >/dev/null || {
    echo "FALLO: la exportación $run"; exit 1; }
done

cd "$dir/work" && PATH="$dir/bin:$PATH" exec bash --norc --noprofile -c '
set -u
. /usr/share/bash-completion/bash_completion
. "$1"
failed=0

# complete LINE EXPECTED...: the candidates for LINE, completed at its end.
complete_line() {
  local line=$1; shift
  COMP_LINE=$line COMP_POINT=${#line}
  COMP_WORDS=()
  local word="" c i
  for ((i = 0; i < ${#line}; i++)); do
    c=${line:i:1}
    case $c in
      " ") [[ -n $word ]] && COMP_WORDS+=("$word"); word="" ;;
      "=" | ":") [[ -n $word ]] && COMP_WORDS+=("$word"); COMP_WORDS+=("$c"); word="" ;;
      *) word+=$c ;;
    esac
  done
  COMP_WORDS+=("$word")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _transtempax transtempax "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  local got expected
  got=$(printf "%s\n" "${COMPREPLY[@]+"${COMPREPLY[@]}"}" | sed "/^$/d" | LC_ALL=C sort | tr "\n" " ")
  expected=$(printf "%s\n" "$@" | sed "/^$/d" | LC_ALL=C sort | tr "\n" " ")
  if [[ $got != "$expected" ]]; then
    echo "FALLO: \"$line\" da [$got], se esperaba [$expected]"
    failed=1
  fi
}

complete_line "transtempax " exportar importar tabla copias restaurar ayuda --help --version
complete_line "transtempax re" restaurar
complete_line "transtempax ayuda ex" exportar
complete_line "transtempax exportar --" --hora-inicio --qtemp --simular --forzar --json --help
complete_line "transtempax tabla --" --json --help
complete_line "transtempax copias --q" --qtemp
# Documents, tables and folders.
complete_line "transtempax exportar " escuela.xml otro.XML "sub dir" QTEMP vacia
complete_line "transtempax importar --json e" escuela.xml
complete_line "transtempax tabla " PROFT.DBF soluc.dbf "sub dir" QTEMP vacia
complete_line "transtempax exportar escuela.xml --qtemp " "sub dir" QTEMP vacia
complete_line "transtempax exportar escuela.xml --qtemp=Q" QTEMP
complete_line "transtempax exportar escuela.xml --hora-inicio " 08:00
# The copies, asked of the tool in the folder the line names.
complete_line "transtempax restaurar --qtemp QTEMP " 1 2
complete_line "transtempax restaurar --qtemp=QTEMP 2" 2
complete_line "transtempax restaurar --qtemp vacia "
exit $failed
' completion_test "$completion"
