# wz.cmake -- how a subsystem folder declares its library, its tests and its benchmarks.
#
#   wz_library(wz_framework DEPS ... [EXCLUDE regex...])
#                                       one static library of every .cpp below the folder,
#                                       except *_test.cpp, *_bench.cpp and main.cpp files and
#                                       the sub-folders with a CMakeLists of their own (other
#                                       libraries); EXCLUDE leaves out test support only
#                                       (the layer check holds a library to its folder)
#   wz_tests(wz_framework DEPS ... [EXCLUDE regex...] [ISOLATE suite-regex...]
#            [PROCS suite-regex=count...] [COSTS entry-regex=seconds...] [NAME prefix FOLDER sub])
#                                       (EXCLUDE: patterns of the path below the folder, "/sub/";
#                                       NAME and FOLDER: <prefix>_tests of the files below sub only)
#                                       <lib>_tests from every *_test.cpp, and, when there are
#                                       *_display_test.cpp files, <lib>_display_tests (label display,
#                                       main from src/testing/display_main.cpp, which gives each
#                                       process an X server of its own); both reuse the test
#                                       header precompiled with wz_testing; their own sources
#                                       add WZ_TEST_COMPILE_OPTIONS. CTest runs one process per
#                                       test suite (wz_discover.cmake); the suites ISOLATE names
#                                       run one process per case. An entry whose cases all skip
#                                       is counted as skipped (src/testing/skipnote.cpp); the
#                                       suites PROCS names take that many of CTest's slots; the
#                                       entries COSTS names start by their length in seconds.
#   wz_bench(name SOURCES ... DEPS ...) a Google Benchmark program, built when the library exists

# The files matching a pattern below the folder.
function(wz_glob out pattern)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${pattern}")
  # A sub-folder with a CMakeLists of its own is another library's folder.
  file(GLOB_RECURSE nested CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt")
  foreach(n ${nested})
    get_filename_component(d "${n}" DIRECTORY)
    list(FILTER all EXCLUDE REGEX "^${d}/")
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# Drops the files whose path below the folder ("/sub/file.cpp") matches one of the patterns; the
# folder's own path never takes part, so a checkout in a folder named like a subfolder excludes nothing.
function(wz_exclude out)
  set(kept)
  foreach(f ${${out}})
    file(RELATIVE_PATH rel "${CMAKE_CURRENT_SOURCE_DIR}" "${f}")
    set(drop FALSE)
    foreach(ex ${ARGN})
      if("/${rel}" MATCHES "${ex}")
        set(drop TRUE)
      endif()
    endforeach()
    if(NOT drop)
      list(APPEND kept "${f}")
    endif()
  endforeach()
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

function(wz_library name)
  cmake_parse_arguments(A "" "" "DEPS;EXCLUDE" ${ARGN})
  wz_glob(srcs "*.cpp")
  list(FILTER srcs EXCLUDE REGEX "_test\\.cpp$|_bench\\.cpp$|/main\\.cpp$")
  wz_exclude(srcs ${A_EXCLUDE})
  add_library(${name} STATIC ${srcs})
  # The layer check holds the library's sources to exactly its folder (tools/layers).
  set_property(TARGET ${name} PROPERTY WZ_FOLDER "${CMAKE_CURRENT_SOURCE_DIR}")
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${A_DEPS} Threads::Threads)
endfunction()

set(WZ_DISCOVER_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/wz_discover.cmake")

# The CTest entries of a test program, listed from the program itself before the tests run
# (again whenever the program or the listing script is newer than the list).
function(wz_discover_tests target)
  cmake_parse_arguments(A "" "LABEL;LOCK;WEIGHT" "ISOLATE;PROCS;COSTS" ${ARGN})
  if(NOT A_WEIGHT)
    set(A_WEIGHT 1)
  endif()
  set(entries "${CMAKE_CURRENT_BINARY_DIR}/${target}_entries.cmake")
  set(include "${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake")
  file(GENERATE OUTPUT "${include}" CONTENT
"set(EXE [==[$<TARGET_FILE:${target}>]==])
set(ENTRIES [==[${entries}]==])
if(NOT EXISTS \"\${ENTRIES}\" OR \"\${EXE}\" IS_NEWER_THAN \"\${ENTRIES}\"
   OR [==[${WZ_DISCOVER_SCRIPT}]==] IS_NEWER_THAN \"\${ENTRIES}\"
   OR [==[${include}]==] IS_NEWER_THAN \"\${ENTRIES}\")
  set(WORKDIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])
  set(LABEL ${A_LABEL})
  set(LOCK [==[${A_LOCK}]==])
  set(ISOLATE [==[${A_ISOLATE}]==])
  set(PROCS [==[${A_PROCS}]==])
  set(COSTS [==[${A_COSTS}]==])
  set(WEIGHT ${A_WEIGHT})
  include([==[${WZ_DISCOVER_SCRIPT}]==])
endif()
include(\"\${ENTRIES}\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include}")
endfunction()

# Unity test programs: the test files of a program compiled in groups, each group one source that
# includes them by their path below src/ (so the source is the same in any clone, for the compiler
# cache). A test file's helpers live in an anonymous namespace or are static, and their names must
# not clash with those of the other files of its program.
option(WZ_UNITY_TESTS "Compile a test program's files in groups of WZ_UNITY_BATCH" OFF)
set(WZ_UNITY_BATCH 8 CACHE STRING "Test files per unity source")
function(wz_unity_sources out target)
  set(files ${ARGN})
  list(SORT files)
  list(LENGTH files n)
  set(result)
  set(index 0)
  while(index LESS n)
    math(EXPR last "${index} + ${WZ_UNITY_BATCH} - 1")
    if(last GREATER_EQUAL n)
      math(EXPR last "${n} - 1")
    endif()
    math(EXPR group "${index} / ${WZ_UNITY_BATCH}")
    set(text "// Generated: a group of the test files of ${target}.\n")
    foreach(i RANGE ${index} ${last})
      list(GET files ${i} f)
      file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}/src" "${f}")
      if(rel MATCHES "^\\.\\.")
        set(rel "${f}")
      endif()
      string(APPEND text "#include \"${rel}\"\n")
    endforeach()
    set(unity "${CMAKE_CURRENT_BINARY_DIR}/${target}_unity/group_${group}.cpp")
    file(CONFIGURE OUTPUT "${unity}" CONTENT "${text}" @ONLY)
    list(APPEND result "${unity}")
    math(EXPR index "${last} + 1")
  endwhile()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(wz_tests lib)
  cmake_parse_arguments(A "" "LOCK;NAME;FOLDER" "DEPS;EXCLUDE;ISOLATE;PROCS;COSTS" ${ARGN})
  # NAME prefix, FOLDER sub: the programs <prefix>_tests of the test files below that sub-folder only.
  if(NOT A_NAME)
    set(A_NAME ${lib})
  endif()
  if(A_FOLDER)
    wz_glob(all "${A_FOLDER}/*_test.cpp")
  else()
    wz_glob(all "*_test.cpp")
  endif()
  # LOCK name: the plain tests never run beside one another (they share a live peer's timing).
  wz_exclude(all ${A_EXCLUDE})
  set(plain ${all})
  list(FILTER plain EXCLUDE REGEX "_display_test\\.cpp$")
  set(display ${all})
  list(FILTER display INCLUDE REGEX "_display_test\\.cpp$")
  if(WZ_UNITY_TESTS)
    wz_unity_sources(plain ${A_NAME}_tests ${plain})
    wz_unity_sources(display ${A_NAME}_display_tests ${display})
  endif()
  if(plain)
    add_executable(${A_NAME}_tests ${plain})
    target_link_libraries(${A_NAME}_tests PRIVATE ${lib} ${A_DEPS} wz_testing wz_skipnote GTest::gmock GTest::gtest_main)
    target_precompile_headers(${A_NAME}_tests REUSE_FROM wz_testing)
    target_compile_options(${A_NAME}_tests PRIVATE ${WZ_TEST_COMPILE_OPTIONS})
    wz_discover_tests(${A_NAME}_tests LABEL unit LOCK "${A_LOCK}" ISOLATE ${A_ISOLATE} PROCS ${A_PROCS}
                      COSTS ${A_COSTS})
  endif()
  if(display)
    add_executable(${A_NAME}_display_tests ${display})
    target_link_libraries(${A_NAME}_display_tests PRIVATE ${lib} ${A_DEPS} wz_testing wz_skipnote GTest::gmock
                          wz_display_main)
    target_precompile_headers(${A_NAME}_display_tests REUSE_FROM wz_testing)
    target_compile_options(${A_NAME}_display_tests PRIVATE ${WZ_TEST_COMPILE_OPTIONS})
    # Display cases start the GL driver under the emulator: they weigh more in CTest's order (an
    # entry's COST holds over the times CTest measured in earlier runs). A display case may run the
    # program through thousands of its frames, each drawn by the software GL driver: under the
    # emulator on two cores a road takes several times what it takes natively.
    wz_discover_tests(${A_NAME}_display_tests LABEL display WEIGHT 20 ISOLATE ${A_ISOLATE}
                      PROCS ${A_PROCS} COSTS ${A_COSTS})
  endif()
endfunction()

function(wz_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  if(TARGET benchmark::benchmark)
    add_executable(${name} ${A_SOURCES})
    target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark)
    # Timings come from a release build; in the test builds a benchmark need only compile and link.
    target_compile_options(${name} PRIVATE ${WZ_TEST_COMPILE_OPTIONS})
  endif()
endfunction()

# The quiz's and the in-game displays' display tests share the graphics core's GL test context; the
# word panel's text textures come from fonts written for the test.
function(wz_quiz_display_kit target)
  if(TARGET ${target})
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src/graphicscore/testkit/glenv_display_test.cpp)
    target_link_libraries(${target} PRIVATE wz_lyntools)
  endif()
endfunction()
