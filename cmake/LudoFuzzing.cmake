# Coverage-guided fuzzing with Clang's libFuzzer.
#
# The fuzz targets under tests/fuzz are built whenever the compiler is Clang, so that the
# tests keep them compiling and run each for a few seconds on its seed corpus. With
# LUDO_FUZZ on, every target of the tree (the libraries under test and the shared
# precompiled headers alike) is also compiled with coverage instrumentation, which is
# what lets long runs find their way into the code; tools/fuzz_all.sh builds that way.
option(LUDO_FUZZ "Instrument every target for coverage-guided fuzzing (Clang only)" OFF)

if(LUDO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "LUDO_FUZZ needs Clang (libFuzzer); the compiler is ${CMAKE_CXX_COMPILER_ID}")
  endif()
  # The build type's global flags rather than add_compile_options: they reach the
  # precompiled header targets made before this file is included, which every other
  # target reuses, and they follow the build type's -fsanitize list, which matters for
  # the -fno-sanitize: Clang 14 cannot emit coverage for coroutines together with UBSan's
  # "function" check ("Cannot represent a difference across sections"), so that one
  # check is left out here; the test build keeps it.
  string(TOUPPER "${CMAKE_BUILD_TYPE}" ludo_fuzz_config)
  foreach(lang C CXX)
    string(APPEND CMAKE_${lang}_FLAGS_${ludo_fuzz_config} " -fsanitize=fuzzer-no-link -fno-sanitize=function")
  endforeach()
endif()
