# Shared settings and helpers of both builds.
include(CTest)

if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  set(TARVISEL_WIN32 ON)
  # Both Windows trees (32- and 64-bit) build the same sources; they differ in their MinGW target
  # and the Wine that runs their tests.
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(TARVISEL_MINGW_TRIPLE x86_64-w64-mingw32)
    set(TARVISEL_WINE_ARCH win64)
    set(_jpeg_name mingw64)
  else()
    set(TARVISEL_MINGW_TRIPLE i686-w64-mingw32)
    set(TARVISEL_WINE_ARCH win32)
    set(_jpeg_name mingw32)
  endif()
  # scripts/wine-prefix and scripts/wine-run read this to pick the Wine that runs the tree.
  file(WRITE ${CMAKE_BINARY_DIR}/wine-arch "${TARVISEL_WINE_ARCH}\n")
else()
  set(TARVISEL_WIN32 OFF)
endif()

add_library(tarvisel_options INTERFACE)
target_compile_options(tarvisel_options INTERFACE -Wall -Wextra -Wno-unused-parameter)
target_include_directories(tarvisel_options INTERFACE ${CMAKE_SOURCE_DIR})
if(TARVISEL_WIN32)
  target_compile_definitions(tarvisel_options INTERFACE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX
                             _WIN32_WINNT=0x0601 WINVER=0x0601)
  # A pointer or handle squeezed through a 32-bit integer works in the 32-bit build and breaks in
  # the 64-bit one: both Windows trees refuse it at compile time.
  target_compile_options(tarvisel_options INTERFACE -Werror=int-to-pointer-cast -Werror=narrowing
                         $<$<COMPILE_LANGUAGE:C>:-Werror=pointer-to-int-cast>)
endif()
if(TARVISEL_SANITIZE AND NOT TARVISEL_WIN32)
  target_compile_options(tarvisel_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all
                         -fno-omit-frame-pointer)
  target_link_options(tarvisel_options INTERFACE -fsanitize=address,undefined)
endif()

if(TARVISEL_FUZZ AND NOT TARVISEL_WIN32)
  target_compile_options(tarvisel_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# Every test program links the whole engine statically: with their debug information the two
# Windows trees outgrow a modest build disk (several gigabytes each). Turn this on to debug a test
# under Wine with gdb; tarvisel.exe keeps its debug information in tarvisel.dbg either way.
option(TARVISEL_WIN_TEST_DEBUG_INFO "Keep debug information in the Windows test programs" OFF)
set(TARVISEL_TEST_LINK_OPTIONS)
if(TARVISEL_WIN32 AND NOT TARVISEL_WIN_TEST_DEBUG_INFO)
  set(TARVISEL_TEST_LINK_OPTIONS -Wl,--strip-debug)
endif()

if(TARVISEL_WIN32)
  # The static archive: tarvisel.exe carries zlib and needs no DLL beside it.
  set(ZLIB_LIBRARY /usr/${TARVISEL_MINGW_TRIPLE}/lib/libz.a CACHE FILEPATH "" FORCE)
endif()
find_package(ZLIB REQUIRED)

# libjpeg: Debian's package on the host; for Windows the copies scripts/setup builds from Debian's source.
if(TARVISEL_WIN32)
  set(_jpeg ${TARVISEL_CACHE}/libjpeg-${_jpeg_name})
  if(EXISTS ${_jpeg}/lib/libjpeg.a)
    add_library(tarvisel_jpeg STATIC IMPORTED GLOBAL)
    set_target_properties(tarvisel_jpeg PROPERTIES IMPORTED_LOCATION ${_jpeg}/lib/libjpeg.a
                          INTERFACE_INCLUDE_DIRECTORIES ${_jpeg}/include)
  else()
    message(FATAL_ERROR "libjpeg for ${TARVISEL_WINE_ARCH} is missing in ${_jpeg}: run scripts/setup")
  endif()
else()
  find_package(JPEG REQUIRED)
  add_library(tarvisel_jpeg INTERFACE)
  target_link_libraries(tarvisel_jpeg INTERFACE JPEG::JPEG)
endif()

# Test code is built for build time: without optimisation, and with line tables at most (enough for
# a sanitizer report or a backtrace to name the line; none in the Windows trees, whose test
# programs are stripped). The headers nearly every test includes are precompiled once per tree.
set(TARVISEL_TEST_COMPILE_OPTIONS -O0)
# A test program's sources are compiled as one (tarvisel_test_code), so to g++ each is a header of
# that batch, and a test of a fixture from an anonymous namespace would draw its warning about
# types in headers that several sources could define differently: each is compiled once.
list(APPEND TARVISEL_TEST_COMPILE_OPTIONS $<$<COMPILE_LANG_AND_ID:CXX,GNU>:-Wno-subobject-linkage>)
if(TARVISEL_WIN32)
  list(APPEND TARVISEL_TEST_COMPILE_OPTIONS -g0)
else()
  list(APPEND TARVISEL_TEST_COMPILE_OPTIONS -g1)
endif()
# GoogleTest: Debian's build on the host, compiled from its sources for win32.
if(BUILD_TESTING)
  if(TARVISEL_WIN32)
    set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    # Without optimisation GoogleTest leaves so many sections that every test program's link
    # takes four times as long; -O1 compiles in no more time than -O0.
    foreach(_gtest gtest gtest_main)
      target_compile_options(${_gtest} PRIVATE -O1 -g0)
    endforeach()
  else()
    find_package(GTest REQUIRED)
  endif()
endif()

# Two sets: the portable one (GoogleTest and the standard library) and, in the Windows trees, the
# same with windows.h and the engine's most used headers. windows.h renames names such as
# GetObject by macro, so a test source that does not include it itself never gets it forced on it.
if(BUILD_TESTING)
  set(_portable_headers <gtest/gtest.h> <algorithm> <cstdint> <filesystem> <fstream> <functional> <memory>
                        <string> <vector>)
  set(_pch_sets portable)
  if(TARVISEL_WIN32)
    list(APPEND _pch_sets win32)
  endif()
  foreach(_set ${_pch_sets})
    file(WRITE ${CMAKE_BINARY_DIR}/test_pch_${_set}.cpp "// Holds the tests' precompiled headers.\n")
    add_library(tarvisel_test_pch_${_set} STATIC ${CMAKE_BINARY_DIR}/test_pch_${_set}.cpp)
    target_link_libraries(tarvisel_test_pch_${_set} PRIVATE tarvisel_options GTest::gtest)
    target_compile_options(tarvisel_test_pch_${_set} PRIVATE ${TARVISEL_TEST_COMPILE_OPTIONS})
  endforeach()
  target_precompile_headers(tarvisel_test_pch_portable PRIVATE ${_portable_headers})
  if(TARVISEL_WIN32)
    target_precompile_headers(tarvisel_test_pch_win32 PRIVATE <windows.h> ${_portable_headers}
                              "${CMAKE_SOURCE_DIR}/classlib/Forms.h" "${CMAKE_SOURCE_DIR}/classlib/StdCtrls.h"
                              "${CMAKE_SOURCE_DIR}/skin/core/sMessages.h" "${CMAKE_SOURCE_DIR}/skin/core/sSkinManager.h"
                              "${CMAKE_SOURCE_DIR}/skin/core/sSkinPaintWin32.h")
  endif()
endif()

# Every test program's main: a selection of no test fails it.
if(BUILD_TESTING)
  add_library(tarvisel_test_main STATIC ${CMAKE_SOURCE_DIR}/tests/support/TestMain.cpp)
  target_link_libraries(tarvisel_test_main PUBLIC tarvisel_options GTest::gtest)
  target_compile_options(tarvisel_test_main PRIVATE ${TARVISEL_TEST_COMPILE_OPTIONS})
endif()

# tarvisel_test_code(target): builds a target of test code as the tests are built. A target with
# a source that includes windows.h takes the Windows headers; its other sources compile without
# precompiled headers. The sources of a target are compiled as one (a unity build): nearly all of a
# test source's compile time goes to the headers it shares with the others, so one compile of the
# lot takes about the time of one source alone. Their file-local names are therefore distinct
# across a target's sources. Sources that do not include windows.h are kept in a batch of their
# own, apart from those that do, so that windows.h's macros never reach them; so a source that
# uses the system includes windows.h itself, even where another header would bring it in.
function(tarvisel_test_code target)
  target_compile_options(${target} PRIVATE ${TARVISEL_TEST_COMPILE_OPTIONS})
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  get_target_property(_sources ${target} SOURCES)
  get_target_property(_dir ${target} SOURCE_DIR)
  set(_windows_sources)
  set(_plain)
  foreach(_source ${_sources})
    if(NOT _source MATCHES "\\.cpp$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH _source BASE_DIRECTORY ${_dir} OUTPUT_VARIABLE _path)
    file(STRINGS ${_path} _windows REGEX "^#include <windows\\.h>")
    if(_windows AND TARVISEL_WIN32)
      list(APPEND _windows_sources ${_path})
    else()
      list(APPEND _plain ${_path})
    endif()
  endforeach()
  set_source_files_properties(${_windows_sources} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP windows)
  set_source_files_properties(${_plain} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP portable)
  if(NOT TARGET tarvisel_test_pch_portable)
    return()
  endif()
  set(_pch tarvisel_test_pch_portable)
  if(_windows_sources)
    set(_pch tarvisel_test_pch_win32)
    if(_plain)
      # The batch CMake makes of them does not inherit the sources' own setting.
      get_target_property(_binary_dir ${target} BINARY_DIR)
      set_source_files_properties(${_plain} ${_binary_dir}/CMakeFiles/${target}.dir/Unity/unity_portable_cxx.cxx
                                  TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${_pch})
endfunction()

set(TARVISEL_WINE_RUN ${CMAKE_SOURCE_DIR}/scripts/wine-run)
# Every Windows test runs in a slot of its own (display, Wine prefix, COM ports), so CTest may run
# them side by side: a test's command starts with it.
set(TARVISEL_WINE_SLOT ${CMAKE_SOURCE_DIR}/scripts/wine-slot)

# tarvisel_add_test(name SOURCES a.cpp... LIBS lib... [LABELS l...] [PROPERTIES k v...])
# One GoogleTest executable; under win32 CTest runs it through Wine, passing its exit code on.
function(tarvisel_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS;PROPERTIES;ARGS" ${ARGN})
  if(NOT BUILD_TESTING)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE tarvisel_options ${T_LIBS} GTest::gtest tarvisel_test_main)
  target_link_options(${name} PRIVATE ${TARVISEL_TEST_LINK_OPTIONS})
  tarvisel_test_code(${name})
  if(TARVISEL_WIN32)
    add_test(NAME ${name} COMMAND ${TARVISEL_WINE_SLOT} ${TARVISEL_WINE_RUN} ${CMAKE_BINARY_DIR} $<TARGET_FILE:${name}> ${T_ARGS})
    set(_labels win32 ${T_LABELS})
  else()
    add_test(NAME ${name} COMMAND ${name} ${T_ARGS})
    set(_labels host ${T_LABELS})
  endif()
  set_tests_properties(${name} PROPERTIES LABELS "${_labels}" TIMEOUT 600)
  if(T_PROPERTIES)
    set_tests_properties(${name} PROPERTIES ${T_PROPERTIES})
  endif()
endfunction()

# tarvisel_add_fuzzer(name SOURCES a.cpp... LIBS lib...): a libFuzzer target of the clang sanitizer tree (host-asan).
function(tarvisel_add_fuzzer name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT TARVISEL_FUZZ OR TARVISEL_WIN32)
    return()
  endif()
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE tarvisel_options ${F_LIBS})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzzers)
  # "cmake --build build/host-asan --target fuzzers" builds only the fuzzers and what they need.
  if(NOT TARGET fuzzers)
    add_custom_target(fuzzers)
  endif()
  add_dependencies(fuzzers ${name})
endfunction()
