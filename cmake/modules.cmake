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
endfunction()

# A test executable per folder under tests/: test_<name> from tests/<dir>/*.cpp.
function(marbo_test name dir)
  file(GLOB _src CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp")
  if(NOT _src)
    return()
  endif()
  add_executable(test_${name} ${_src})
  target_compile_options(test_${name} PRIVATE -Wall -Wextra)
  target_link_libraries(test_${name} PRIVATE ${ARGN} marbo_test_support GTest::gtest GTest::gtest_main GTest::gmock)
  # Listing the play tests loads the shipped content: on a busy machine under the sanitizers, that takes a while.
  gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 PROPERTIES TIMEOUT 300)
endfunction()
