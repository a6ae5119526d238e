#!/usr/bin/env bash
# cp932.sh -- compiler launcher of the clang fuzz build: clang has no -fexec-charset=CP932, so a
# source whose literals hold non-ASCII text is compiled from a scratch copy in which
# cp932_literals.py wrote them as the escapes of their Shift-JIS bytes. The copy lies next to the
# object (the same path each build, so the compiler cache finds it again); the source's own folder
# stays on the quoted include path, and the dependency file names the source, not the copy.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
args=("$@")
src=""
copy=""
depfile=""
object=""
for i in "${!args[@]}"; do
  case ${args[$i]} in
    -MF) depfile=${args[$((i + 1))]:-} ;;
    -o) object=${args[$((i + 1))]:-} ;;
  esac
done
for i in "${!args[@]}"; do
  a=${args[$i]}
  if [[ $a == *.cpp && -f $a && -n $object ]] && LC_ALL=C grep -q $'[\x80-\xff]' "$a"; then
    mkdir -p "$object.cp932"
    copy="$object.cp932/$(basename "$a")"
    python3 "$here/cp932_literals.py" "$a" < "$a" > "$copy"
    if cmp -s "$a" "$copy"; then
      continue
    fi
    src=$a
    args[$i]=$copy
    args+=(-iquote "$(cd "$(dirname "$a")" && pwd)")
  fi
done
rc=0
"${args[@]}" || rc=$?
if [ -n "$src" ] && [ -n "$depfile" ] && [ -f "$depfile" ]; then
  sed -i "s|$copy|$src|g" "$depfile"
fi
exit $rc
