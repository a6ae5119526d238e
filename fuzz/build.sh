#!/usr/bin/env bash
# build.sh -- builds the libFuzzer targets into build/fuzz when clang is installed.
#   bash fuzz/build.sh
#   mkdir -p /tmp/corpus && ASAN_OPTIONS=quarantine_size_mb=16 \
#     build/fuzz/prop_fuzz -max_total_time=60 /tmp/corpus fuzz/corpus/prop     (or chunk_fuzz, fuzz/corpus/chunk)
# The small quarantine keeps the 32-bit address space (under the emulator) from running out.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if ! command -v clang++ >/dev/null; then
  echo "clang++ not found: the fuzz targets are not built" >&2
  exit 0
fi
cmake -S "$root/fuzz" -B "$root/build/fuzz" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$root/build/fuzz" -j 4
