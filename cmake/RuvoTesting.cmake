# ruvo_add_test(<name> LABEL unit|gui|x11 SOURCES ... [LIBS ...] [ENV ...])
# One GoogleTest program registered with CTest. Every test run gets its own
# empty XDG_CONFIG_HOME, so no test sees the user's settings or another's.
find_package(GTest REQUIRED)
include(GoogleTest)

function(ruvo_add_test name)
  cmake_parse_arguments(T "" "LABEL" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set(props)
  set(env "XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-config/${name}" "SDL_AUDIODRIVER=dummy" ${T_ENV})
  if(T_LABEL STREQUAL "gui")
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  if(T_LABEL STREQUAL "x11")
    list(APPEND props RUN_SERIAL TRUE)
  endif()
  # The environment goes in through env(1) as the tests' launcher: CMake
  # 3.25 splits a list-valued ENVIRONMENT passed to gtest_discover_tests.
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "env;${env}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS ${T_LABEL} ${props}
    TEST_PREFIX "${name}.")
endfunction()
