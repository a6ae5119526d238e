#!/usr/bin/env bash
# build.sh -- builds every libFuzzer target into build/fuzz/fuzz when clang is installed
# (Debian: clang, libclang-rt-14-dev). The test command needs none of this: it replays the corpora.
#   bash fuzz/build.sh [target...]        default: all (wz_fuzz_all), e.g. pack_fuzz
#   mkdir -p /tmp/corpus && ASAN_OPTIONS=quarantine_size_mb=16 \
#     build/fuzz/fuzz/pack_fuzz -max_total_time=300 -timeout=10 -close_fd_mask=3 -entropic=0 \
#     -seed_inputs=$(ls -d fuzz/corpus/pack/* fuzz/regress/pack/* 2>/dev/null | paste -sd,) /tmp/corpus
# Under the emulator libFuzzer cannot list folders, so the seeds (and the kept crash inputs) go in
# by name with -seed_inputs; a folder given as a corpus would be read as empty. The small quarantine
# keeps the 32-bit address space from running out. A crash input goes to fuzz/regress/<name>/ once
# its fault is mended, so the test command replays it (fuzz/README.md has the rest).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if ! command -v clang++ >/dev/null; then
  echo "clang++ not found: the fuzz targets are not built" >&2
  exit 0
fi
cmake -S "$root" -B "$root/build/fuzz" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/fuzz/toolchain-clang.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWZ_SANITIZE=ON >/dev/null
cmake --build "$root/build/fuzz" -j 4 --target "${@:-wz_fuzz_all}"
