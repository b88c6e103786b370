# GoogleTest for tests/: the targets GTest::gtest, GTest::gtest_main and
# GTest::gmock, plus gb_add_gtest() to build and register one test program.
#
# On the host these come from Debian's built library (libgtest-dev). Under
# Emscripten there is no such library, so GoogleTest is built here from the
# sources Debian ships in the googletest package, without threads, and each
# test program runs under node (CMAKE_CROSSCOMPILING_EMULATOR) with the real
# file system, so it reads assets from the source tree like the host build.
include_guard(GLOBAL)

if(EMSCRIPTEN)
  set(GB_GTEST_SOURCE_DIR "/usr/src/googletest" CACHE PATH
      "GoogleTest sources to build for Emscripten (Debian package googletest)")
  if(NOT EXISTS "${GB_GTEST_SOURCE_DIR}/CMakeLists.txt")
    message(FATAL_ERROR
      "GoogleTest sources not found in ${GB_GTEST_SOURCE_DIR}; "
      "install them with: tools/setup core")
  endif()
  # No threads in this build; nothing of GoogleTest's is installed.
  set(gtest_disable_pthreads ON CACHE BOOL "GoogleTest without threads" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "Do not install the bundled GoogleTest")
  set(BUILD_GMOCK ON CACHE BOOL "Build GoogleMock too")
  # Its own binary folder; built only as far as a test program needs it;
  # SYSTEM keeps its headers' warnings out of our builds.
  add_subdirectory("${GB_GTEST_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/_googletest"
                   EXCLUDE_FROM_ALL SYSTEM)
  foreach(lib gtest gtest_main gmock gmock_main)
    if(TARGET ${lib} AND NOT TARGET GTest::${lib})
      add_library(GTest::${lib} ALIAS ${lib})
    endif()
  endforeach()
else()
  find_package(GTest REQUIRED)
endif()

include(GoogleTest)

# gb_add_gtest(TARGET SOURCES src... LIBS lib...): one GoogleTest program,
# linked with gtest_main and the given libraries, registered with CTest.
# On the host every test case becomes its own CTest test (listed when ctest
# runs, so a build never runs test code); under Emscripten the program is one
# CTest test run by node, which saves starting node once per case.
function(gb_add_gtest target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBS")
  add_executable(${target} ${arg_SOURCES})
  target_link_libraries(${target} PRIVATE ${arg_LIBS} GTest::gtest_main GTest::gmock)
  if(EMSCRIPTEN)
    target_link_options(${target} PRIVATE
      -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1)
    add_test(NAME ${target} COMMAND ${target})
  else()
    gtest_discover_tests(${target}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 120
      TEST_PREFIX "${target}.")
  endif()
endfunction()
