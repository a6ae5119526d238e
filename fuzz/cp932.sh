#!/usr/bin/env bash
# cp932.sh -- compiler launcher of the clang fuzz build: clang has no -fexec-charset=CP932, so a
# source holding non-ASCII text is converted to Shift-JIS first and compiled from a scratch copy
# (clang keeps a literal's bytes as they stand). Its own folder stays on the quoted include path.
set -euo pipefail
args=("$@")
tmp=""
for i in "${!args[@]}"; do
  src=${args[$i]}
  if [[ $src == *.cpp && -f $src ]] && LC_ALL=C grep -q $'[\x80-\xff]' "$src"; then
    tmp=$(mktemp -d)
    iconv -c -f UTF-8 -t CP932 "$src" > "$tmp/$(basename "$src")"
    args[$i]="$tmp/$(basename "$src")"
    args+=(-iquote "$(cd "$(dirname "$src")" && pwd)" -Wno-invalid-source-encoding)
  fi
done
rc=0
"${args[@]}" || rc=$?
[ -n "$tmp" ] && rm -rf "$tmp"
exit $rc
