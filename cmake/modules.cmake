# Precompiled headers: the standard library, glm and nlohmann-json headers nearly every source parses (a
# component's header brings in the field reflection, which includes nlohmann-json). Only third-party and
# standard headers, so editing the engine never rebuilds them.
# g++ 12 reads the standard headers out of a precompiled header without their system-header mark, so the
# optimiser's false positives inside them (-Warray-bounds in std::string's operator+) come out as warnings:
# with g++ only unoptimised builds (Debug, the sanitizer tree) use precompiled headers.
set(_marbo_pch_default ON)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(_marbo_pch_default OFF)
endif()
option(MARBO_PCH "Precompile the heavy third-party headers of every target" ${_marbo_pch_default})
set(MARBO_PCH_HEADERS <algorithm> <filesystem> <functional> <map> <memory> <optional> <string> <string_view>
    <unordered_map> <vector> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <nlohmann/json.hpp>)
# ccache refuses to cache a source built with a precompiled header unless told that its defines and time
# macros do not matter; say so for this project's compiles only.
if(MARBO_PCH AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${CMAKE_COMMAND}" -E env CCACHE_SLOPPINESS=pch_defines,time_macros
      ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()
# marbo_precompile(<target> [<headers>...]) builds a precompiled header of the heavy headers (and the extra
# ones given) for <target>; marbo_precompile(<target> FROM <other>) reuses <other>'s, which is right when the
# two compile with the same definitions and options (include paths may differ).
function(marbo_precompile target)
  if(NOT MARBO_PCH)
    return()
  endif()
  if(ARGV1 STREQUAL "FROM")
    target_precompile_headers(${target} REUSE_FROM ${ARGV2})
  else()
    target_precompile_headers(${target} PRIVATE ${MARBO_PCH_HEADERS} ${ARGN})
  endif()
endfunction()

# Each test executable compiles its sources in batches of this many (CMake's unity build): the sources share
# one parse of gtest and the engine's headers. 0 compiles every source alone.
set(MARBO_TEST_UNITY_BATCH 8 CACHE STRING "Test sources compiled together in one unit (0: no unity build)")

# One static library per engine module: marbo_<name> from engine/<name>/*.cpp.
# Modules build separately so a half-written module never blocks the others.
function(marbo_engine_module name)
  file(GLOB _src CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/engine/${name}/*.cpp")
  if(NOT _src)
    add_library(marbo_${name} INTERFACE)
    target_include_directories(marbo_${name} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(marbo_${name} INTERFACE ${ARGN})
    return()
  endif()
  add_library(marbo_${name} STATIC ${_src})
  target_include_directories(marbo_${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_compile_options(marbo_${name} PRIVATE -Wall -Wextra)
  target_link_libraries(marbo_${name} PUBLIC ${ARGN})
  marbo_precompile(marbo_${name} FROM marbo_core)
endfunction()

# ON: every test case is a ctest test of its own, run in its own process (pick cases with ctest -R). OFF: each
# test executable is one ctest test that runs all its cases in one process, which skips loading the content
# again for every case (CI turns it off).
option(MARBO_TEST_PER_CASE "One ctest test, and one process, per test case" ON)

# A test executable per folder under tests/: test_<name> from tests/<dir>/*.cpp, linking the libraries given.
# NO_PCH: the sources compile without the shared precompiled header (their definitions differ from it).
function(marbo_test name dir)
  cmake_parse_arguments(PARSE_ARGV 2 _test "NO_PCH" "" "")
  file(GLOB _src CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp")
  if(NOT _src)
    return()
  endif()
  add_executable(test_${name} ${_src})
  target_compile_options(test_${name} PRIVATE -Wall -Wextra)
  target_link_libraries(test_${name} PRIVATE ${_test_UNPARSED_ARGUMENTS} marbo_test_support GTest::gtest GTest::gtest_main
                                              GTest::gmock)
  if(NOT _test_NO_PCH)
    marbo_precompile(test_${name} FROM marbo_test_support)
  endif()
  if(MARBO_TEST_UNITY_BATCH GREATER 0)
    set_target_properties(test_${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${MARBO_TEST_UNITY_BATCH})
  endif()
  if(MARBO_TEST_PER_CASE)
    # Listing the play tests loads the shipped content: on a busy machine under the sanitizers, that takes a while.
    gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 PROPERTIES TIMEOUT 300)
  else()
    add_test(NAME test_${name} COMMAND test_${name})
    # The largest executables start first, so two cores finish together.
    list(LENGTH _src _count)
    set_tests_properties(test_${name} PROPERTIES TIMEOUT 1500 COST ${_count})
  endif()
endfunction()
