# toolchain-clang.cmake -- the cabinet's ABI with clang and libFuzzer's coverage, for fuzz/build.sh.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/toolchain-i686.cmake)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
string(APPEND CMAKE_C_FLAGS_INIT " -fsanitize=fuzzer-no-link")
string(APPEND CMAKE_CXX_FLAGS_INIT " -fsanitize=fuzzer-no-link")
set(WZ_FUZZ ON CACHE BOOL "libFuzzer build: the fuzz targets link libFuzzer's main")
# Shift-JIS literals as the cabinet has them (clang cannot convert them itself).
set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_CURRENT_LIST_DIR}/cp932.sh)
# clang gives a 64-bit integer the i386 ABI's 4-byte alignment, so its atomics (the frame count
# file's shared counters) become calls into libatomic, which gcc would inline.
set(CMAKE_CXX_STANDARD_LIBRARIES_INIT "-latomic")
