# vantorel_library(NAME SOURCES ... [DEPS ...]): one static library per folder, headers
# included from the repository root ("engine/core/log.hpp").
function(vantorel_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    # Headers only (or a folder still being written).
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# vantorel_test(NAME SOURCES ... [DEPS ...] [LABELS ...]): one GoogleTest executable per library.
# Every test carries the label "unit" unless LABELS says otherwise (e.g. "display" for tests that
# need an X server, "slow" for long integration runs); the sanitizer pass runs "-L unit".
function(vantorel_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  if(NOT ARG_SOURCES)
    return()
  endif()
  if(NOT ARG_LABELS)
    set(ARG_LABELS unit)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 120
    PROPERTIES LABELS "${ARG_LABELS}"
               ENVIRONMENT "VANTOREL_SOURCE_DIR=${PROJECT_SOURCE_DIR};ASAN_OPTIONS=detect_leaks=1")
endfunction()

find_package(GTest REQUIRED)
include(GoogleTest)

# vantorel_headers_of(TARGET LIBRARY...): TARGET (and what links it) compiles against the
# headers of each imported LIBRARY without linking it: the code opens the library when it is
# first needed (engine/core/shared_library.hpp), so a run that never calls it never maps it.
function(vantorel_headers_of target)
  # Read here: imported targets are seen only in the folder that found them.
  foreach(library IN LISTS ARGN)
    get_target_property(directories ${library} INTERFACE_INCLUDE_DIRECTORIES)
    if(directories)
      target_include_directories(${target} SYSTEM PUBLIC ${directories})
    endif()
    get_target_property(definitions ${library} INTERFACE_COMPILE_DEFINITIONS)
    if(definitions)
      target_compile_definitions(${target} PUBLIC ${definitions})
    endif()
  endforeach()
endfunction()
