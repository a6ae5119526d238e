# targets.cmake -- how a fuzz target is declared; included by the top-level CMakeLists.txt.
#
#   wz_fuzz_target(name [SOURCES file...] DEPS lib...)
#
# fuzz/<name>_fuzz.cpp (or SOURCES, relative to fuzz/) defines LLVMFuzzerTestOneInput and, when it
# has seeds, WZ_FUZZ_SEEDS (fuzz_support.h). DEPS are the project's libraries it parses with.
#   normal build  <name>_fuzz_replay: the sources with replay_main.cpp (wz_fuzz_replay_main, compiled
#                 once for all targets). CTest test "fuzz.<name>"
#                 replays fuzz/corpus/<name>/ and fuzz/regress/<name>/ (kept crash inputs).
#                 Target wz_fuzz_seeds rewrites every corpus from the targets' seed writers.
#   WZ_FUZZ build <name>_fuzz linked with libFuzzer (clang, fuzz/build.sh); wz_fuzz_all builds all.
set(WZ_FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR})
# CPU seconds one input may take before the replay calls it a hang (the emulator is slow); a
# replay that stops is the stall net's (src/testing/stallnet.h).
set(WZ_FUZZ_INPUT_SECONDS 30)

if(WZ_FUZZ)
  # clang rejects the option; fuzz/cp932.sh writes such sources' literals in Shift-JIS instead.
  get_directory_property(_wz_opts COMPILE_OPTIONS)
  list(REMOVE_ITEM _wz_opts -fexec-charset=CP932)
  set_directory_properties(PROPERTIES COMPILE_OPTIONS "${_wz_opts}")
  add_custom_target(wz_fuzz_all)
else()
  add_custom_target(wz_fuzz_seeds)
  # The Shift-JIS step of the libFuzzer build is checked where that build is not made.
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_test(NAME fuzz.cp932_literals COMMAND wzstallnet $<TARGET_FILE:Python3::Interpreter>
                                            ${WZ_FUZZ_DIR}/cp932_literals_test.py)
  set_tests_properties(fuzz.cp932_literals PROPERTIES LABELS fuzz)
endif()

function(wz_fuzz_target name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT A_SOURCES)
    set(A_SOURCES ${name}_fuzz.cpp)
  endif()
  list(TRANSFORM A_SOURCES PREPEND ${WZ_FUZZ_DIR}/)
  if(WZ_FUZZ)
    set(exe ${name}_fuzz)
    add_executable(${exe} ${A_SOURCES})
    target_link_options(${exe} PRIVATE -fsanitize=fuzzer)
    add_dependencies(wz_fuzz_all ${exe})
  else()
    set(exe ${name}_fuzz_replay)
    add_executable(${exe} ${A_SOURCES})
    target_link_libraries(${exe} PRIVATE wz_fuzz_replay_main)
    # The harness is test code (the parsers keep the build's flags).
    target_compile_options(${exe} PRIVATE ${WZ_TEST_COMPILE_OPTIONS})
    set(corpus ${WZ_FUZZ_DIR}/corpus/${name})
    add_test(NAME fuzz.${name} COMMAND ${exe} --seconds ${WZ_FUZZ_INPUT_SECONDS} ${corpus} ${WZ_FUZZ_DIR}/regress/${name})
    set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz)
    add_custom_target(${name}_fuzz_seeds COMMAND ${exe} --seeds ${corpus} DEPENDS ${exe} VERBATIM)
    add_dependencies(wz_fuzz_seeds ${name}_fuzz_seeds)
  endif()
  target_include_directories(${exe} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${exe} PRIVATE wz_fuzz_support ${A_DEPS})
endfunction()
