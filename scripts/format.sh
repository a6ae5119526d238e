#!/usr/bin/env bash
# format.sh -- the one formatting of the C++ sources (.clang-format at the root)
#   scripts/format.sh           formats every source of the tree in place
#   scripts/format.sh --check   names every source clang-format would change; fails when there is one
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files --cached --others --exclude-standard -- \
    'src/*.cpp' 'src/*.h' 'tools/*.cpp' 'tools/*.h' 'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' 'fuzz/*.h' | sort -u)
else
  mapfile -t files < <(find src tools bench fuzz \( -name '*.cpp' -o -name '*.h' \) | sort)
fi
if [ "${1:-}" != "--check" ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 32 -P "$(nproc)" clang-format -i
  exit 0
fi
differ=$(printf '%s\0' "${files[@]}" | xargs -0 -n 32 -P "$(nproc)" clang-format --dry-run 2>&1 |
         sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
if [ -n "$differ" ]; then
  echo "not formatted as .clang-format says (bash scripts/format.sh formats them):"
  echo "$differ"
  exit 1
fi
echo "${#files[@]} sources formatted as .clang-format says"
