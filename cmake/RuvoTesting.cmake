# ruvo_add_test(<name> LABEL unit|gui|x11 [SANITIZED] SOURCES ... [LIBS ...] [ENV ...])
# One GoogleTest program registered with CTest. Every test run gets its own
# empty XDG_CONFIG_HOME, so no test sees the user's settings or another's,
# and its own TMPDIR, removed when it ends, so no test leaves files behind.
# Unit tests also run in the sanitizer build; SANITIZED (label "asan") adds a
# gui or x11 program to that run, for the roads hostile input takes.
find_package(GTest REQUIRED)
include(GoogleTest)

function(ruvo_add_test name)
  cmake_parse_arguments(T "SANITIZED" "LABEL" "SOURCES;LIBS;ENV" ${ARGN})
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
  # Each run has a temporary folder of its own, removed when it ends.
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
    "${CMAKE_SOURCE_DIR}/tests/support/with-own-tmpdir;env;${env}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS ${T_LABEL} ${props}
    TEST_LIST ${name}_TESTS
    TEST_PREFIX "${name}.")
  if(T_SANITIZED)
    # The second label is set once the tests are discovered:
    # gtest_discover_tests would split a list of labels into properties.
    set(labels "${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake")
    file(WRITE "${labels}" "set_tests_properties(\${${name}_TESTS} PROPERTIES LABELS \"${T_LABEL};asan\")\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${labels}")
  endif()
endfunction()
