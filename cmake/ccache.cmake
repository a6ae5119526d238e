# ccache.cmake -- compiles through ccache when it is installed and its cache folder is writable.
#
# The cache lives outside the clone (WZ_CCACHE_DIR, by default the user's cache folder), and paths
# below the source folder are hashed relative to it, so a fresh clone in any folder hits what an
# earlier build of the same sources compiled. The debug information of such a hit names the folder
# of the build that first compiled it. Without ccache, or with an unwritable cache, the compiler
# runs as it is.
if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(_wz_cache_home "$ENV{XDG_CACHE_HOME}")
else()
  set(_wz_cache_home "$ENV{HOME}/.cache")
endif()
set(WZ_CCACHE_DIR "${_wz_cache_home}/wz-ccache" CACHE PATH "Folder of the compiler cache")
option(WZ_USE_CCACHE "Compile through ccache when it is installed" ON)

find_program(WZ_CCACHE_PROGRAM ccache)
if(WZ_USE_CCACHE AND WZ_CCACHE_PROGRAM)
  execute_process(COMMAND ${CMAKE_COMMAND} -E make_directory "${WZ_CCACHE_DIR}"
                  RESULT_VARIABLE _wz_mkdir ERROR_QUIET)
  execute_process(COMMAND ${CMAKE_COMMAND} -E touch "${WZ_CCACHE_DIR}/.writable"
                  RESULT_VARIABLE _wz_touch ERROR_QUIET)
  if(_wz_mkdir EQUAL 0 AND _wz_touch EQUAL 0)
    # pch_defines, time_macros: what ccache needs to cache compilations that use the precompiled
    # test header; include_file_*: a fresh clone's files are all new, their contents decide.
    set(_wz_launcher ${CMAKE_COMMAND} -E env
        "CCACHE_DIR=${WZ_CCACHE_DIR}"
        "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}"
        CCACHE_NOHASHDIR=1
        CCACHE_MAXSIZE=20G
        "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
        ${WZ_CCACHE_PROGRAM})
    # A launcher the toolchain set (the fuzz build's Shift-JIS converter) runs first, ccache under it.
    set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_C_COMPILER_LAUNCHER} ${_wz_launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_CXX_COMPILER_LAUNCHER} ${_wz_launcher})
    message(STATUS "Compiler cache: ${WZ_CCACHE_PROGRAM} in ${WZ_CCACHE_DIR}")
  else()
    message(STATUS "Compiler cache: ${WZ_CCACHE_DIR} is not writable; compiling without ccache")
  endif()
endif()
