# Shared target helpers: warnings as errors for our own code, and unit tests.

function(nimboss_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wold-style-cast -Wcast-align -Woverloaded-virtual
                                           -Wimplicit-fallthrough -Werror)
endfunction()

# nimboss_library(name SOURCES ... [DEPS ...]) — a static library of our own code.
function(nimboss_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  nimboss_warnings(${name})
endfunction()

# add_unit_test(name [PREFIX p] [LABEL l] SOURCES ... [DEPS ...]) — a GoogleTest binary
# registered with CTest, its tests named with the prefix when given and labelled `l` (default
# "unit"; the editor window's tests are labelled "window").
# Discovery runs before each test (not at build time), so a test binary may create a Qt
# application without a display being present while building.
function(add_unit_test name)
  cmake_parse_arguments(ARG "" "PREFIX;LABEL" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  # Every test binary runs with the tests' plugin set and leak settings, and so does every
  # program it starts (tests/support/music_test_environment.cpp).
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_support test_music_environment
                                        GTest::gtest GTest::gmock)
  nimboss_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_PREFIX "${ARG_PREFIX}"
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS ${ARG_LABEL})
endfunction()
