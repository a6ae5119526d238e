# wz_discover.cmake -- turns a test program's GoogleTest cases into CTest entries, one per test
# suite: a suite's cases share one process, which saves the start of a process per case (long
# under the emulator with the sanitizers). Suites that need a process per case are named by the
# program's ISOLATE patterns and get one entry per case, "Suite.Case". A suite whose cases run
# several processes at once (cabinet processes) is named in PROCS as "regex=count": CTest counts
# its entries as that many of its parallel slots.
#
# CTest starts the costliest entries first (on a fresh build, which has no times of its own), and
# an entry of many slots starts only once that many are free at once: so an entry whose length is
# known (a road, the store) is named in COSTS as "entry-regex=seconds" (its length on a quiet
# machine) and costs its seconds times its slots. The long and wide entries then start while the
# slots are free, and do not end the run alone.
#
# No entry has a time limit: a test counts its time in frames or on a manual clock, so a loaded
# machine makes it slower, never wrong. The net for a program that stopped or loops is in the
# program itself (src/testing/stallnet.h).
#
# Run by CTest before the tests (the include file that wz_discover_tests writes), whenever the
# program is newer than its list of entries. Variables: EXE, ENTRIES (the file written), WORKDIR,
# LABEL, LOCK (optional), ISOLATE (list of suite regexes), PROCS (list of "suite-regex=count"),
# COSTS (list of "entry-regex=seconds"), WEIGHT (cost per case).

execute_process(COMMAND "${EXE}" --gtest_list_tests
                WORKING_DIRECTORY "${WORKDIR}"
                TIMEOUT 300
                OUTPUT_VARIABLE listing
                ERROR_VARIABLE listing_err
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${rc}):\n${listing}\n${listing_err}")
endif()

# Brackets and semicolons never occur in our suite and case names; the comments GoogleTest adds
# for parameters might hold them, and are dropped before splitting.
string(REGEX REPLACE "[ ]+#[^\n]*" "" listing "${listing}")
string(REPLACE ";" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")

set(suites)
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([A-Za-z0-9_/]+)\\.$")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
    set(cases_${suite})
  elseif(line MATCHES "^  ([A-Za-z0-9_/]+)$" AND NOT suite STREQUAL "")
    list(APPEND cases_${suite} "${CMAKE_MATCH_1}")
  endif()
endforeach()

# A run whose every case skipped says so (src/testing/skipnote.cpp): CTest counts it as skipped.
set(props LABELS "${LABEL}" WORKING_DIRECTORY "${WORKDIR}"
          SKIP_REGULAR_EXPRESSION "wz: every case of this run was skipped")
if(LOCK)
  list(APPEND props RESOURCE_LOCK "${LOCK}")
endif()

set(script "")
# An entry is named after its suite (or case); where a test program of the same folder already
# took the name, the program's name goes in front, so no entry hides another.
get_filename_component(program "${EXE}" NAME)
macro(wz_entry suite name filter cost disabled)
  string(APPEND script "set(_wz_name [==[${name}]==])\n"
                       "list(FIND WZ_ENTRY_NAMES \"\${_wz_name}\" _wz_taken)\n"
                       "if(NOT _wz_taken EQUAL -1)\n"
                       "  set(_wz_name [==[${program}:${name}]==])\n"
                       "endif()\n"
                       "list(APPEND WZ_ENTRY_NAMES \"\${_wz_name}\")\n"
                       "add_test(\"\${_wz_name}\" \"${EXE}\" [==[--gtest_filter=${filter}]==])\n")
  set(_p ${props})
  set(_slots 1)
  foreach(_procs IN LISTS PROCS)
    string(REGEX REPLACE "=[0-9]+$" "" _re "${_procs}")
    string(REGEX REPLACE "^.*=" "" _count "${_procs}")
    if("${suite}" MATCHES "^(${_re})$")
      list(APPEND _p PROCESSORS ${_count})
      set(_slots ${_count})
    endif()
  endforeach()
  # The first pattern that names the entry gives its length.
  set(_cost ${cost})
  foreach(_len IN LISTS COSTS)
    string(REGEX REPLACE "=[0-9]+$" "" _re "${_len}")
    string(REGEX REPLACE "^.*=" "" _seconds "${_len}")
    if("${name}" MATCHES "^(${_re})$")
      math(EXPR _cost "${_seconds} * ${_slots}")
      break()
    endif()
  endforeach()
  list(APPEND _p COST ${_cost})
  if(${disabled})
    list(APPEND _p DISABLED TRUE)
  endif()
  list(JOIN _p "\" \"" _pj)
  string(APPEND script "set_tests_properties(\"\${_wz_name}\" PROPERTIES \"${_pj}\")\n")
endmacro()

foreach(s IN LISTS suites)
  set(isolate OFF)
  foreach(re IN LISTS ISOLATE)
    if(s MATCHES "^(${re})$")
      set(isolate ON)
    endif()
  endforeach()
  # A suite whose every case is disabled stays listed, as disabled.
  set(live 0)
  foreach(c IN LISTS cases_${s})
    if(NOT c MATCHES "^DISABLED_" AND NOT s MATCHES "^DISABLED_")
      math(EXPR live "${live} + 1")
    endif()
  endforeach()
  if(isolate)
    foreach(c IN LISTS cases_${s})
      set(off OFF)
      if(c MATCHES "^DISABLED_" OR s MATCHES "^DISABLED_")
        set(off ON)
      endif()
      wz_entry("${s}" "${s}.${c}" "${s}.${c}" ${WEIGHT} off)
    endforeach()
  else()
    set(off OFF)
    if(live EQUAL 0)
      set(off ON)
    endif()
    math(EXPR cost "${live} * ${WEIGHT} + 1")
    wz_entry("${s}" "${s}" "${s}.*" ${cost} off)
  endif()
endforeach()

# Written beside and renamed over the list: a ctest that starts while another writes the list (two
# runs in one build folder) reads the old list or the new one whole, never a half-written file.
# The name is the writer's own, so two writers never share a half-written file either.
string(RANDOM LENGTH 12 writer)
set(written "${ENTRIES}.${writer}.tmp")
file(WRITE "${written}" "${script}")
file(RENAME "${written}" "${ENTRIES}")
