# Helpers that keep every library, test and benchmark target shaped the same way.

# Adds every folder below DIR that has a CMakeLists.txt; the search does not go below such a
# folder (it adds its own children). A new package is one new folder with its CMakeLists.txt.
function(hw_add_subdirectories dir)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(NOT IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child})
      continue()
    elseif(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    else()
      hw_add_subdirectories(${child})
    endif()
  endforeach()
endfunction()

# hw_add_library(<target> [DEPS <public deps>...] [PRIVATE_DEPS <deps>...])
# A static library of every .cpp below the current folder. Headers are included from the
# repository root ("platform/core/Event.h") or from src/ ("vodurozarorezi/utils/Utils.h").
function(hw_add_library target)
  cmake_parse_arguments(A "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${target} STATIC ${srcs})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${A_DEPS} PRIVATE hw_flags ${A_PRIVATE_DEPS})
endfunction()

# hw_add_test(<target> LABEL <label> [FIXTURES <fixture>...] [DEPS <deps>...]
#             [SOURCES <files>... | EXCLUDE <files>...])
# One test program of every .cpp in the current folder (or of SOURCES only, or of all but
# EXCLUDE), its cases registered with CTest under the label (the library's name, such as
# platform.display). tests/support gives its main(). A folder whose tests draw through a window
# keeps them in a program of their own, so the library's other tests link no window system.
# FIXTURES names CTest fixtures its cases need (the PostgreSQL server of tests/support/backoffice).
function(hw_add_test target)
  cmake_parse_arguments(A "" "LABEL" "DEPS;FIXTURES;SOURCES;EXCLUDE" ${ARGN})
  if(A_SOURCES)
    list(TRANSFORM A_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE srcs)
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    list(TRANSFORM A_EXCLUDE PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE excluded)
    if(excluded)
      list(REMOVE_ITEM srcs ${excluded})
    endif()
  endif()
  add_executable(${target} ${srcs})
  target_link_libraries(${target} PRIVATE hw_flags ${A_DEPS} GTest::gmock hw_test_main)
  target_compile_definitions(${target} PRIVATE
    HW_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}" HW_TEST_BINARY_DIR="${CMAKE_CURRENT_BINARY_DIR}")
  set(properties LABELS ${A_LABEL})
  if(A_FIXTURES)
    list(APPEND properties FIXTURES_REQUIRED "${A_FIXTURES}")
  endif()
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ${properties}
    DISCOVERY_TIMEOUT 120)
endfunction()

# hw_add_bench(<target> [DEPS <deps>...]): a Google Benchmark program, never run by ./test.
function(hw_add_bench target)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${target} ${srcs})
  target_link_libraries(${target} PRIVATE hw_flags ${A_DEPS} benchmark::benchmark_main)
  if(TARGET hw_bench_sanitizer_options)
    target_link_libraries(${target} PRIVATE hw_bench_sanitizer_options)
  endif()
endfunction()
