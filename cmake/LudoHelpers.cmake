# Adds each listed sub-folder that has a CMakeLists.txt of its own.
function(ludo_add_subdirectories)
  foreach(dir IN LISTS ARGN)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# ludo_library(NAME [STANDARD_ONLY] [PIXEL_LOOPS] SOURCES ... DEPS ...): a static library
# whose headers are reached from src/ ("platform/loop/main_loop.h"). It reuses the common
# precompiled header, except
# - a STANDARD_ONLY library, compiled against the standard library alone so that an
#   include of anything else shows at once;
# - a PIXEL_LOOPS library, whose loops over every pixel of a picture would make the
#   unoptimised test build ten times slower to test: it is optimised there (-O1), and so
#   cannot share the precompiled header, which is built without optimisation.
function(ludo_library NAME)
  cmake_parse_arguments(L "STANDARD_ONLY;PIXEL_LOOPS" "" "SOURCES;DEPS" ${ARGN})
  add_library(${NAME} STATIC ${L_SOURCES})
  target_include_directories(${NAME} PUBLIC ${LUDO_SOURCE_ROOT}/src)
  target_link_libraries(${NAME} PUBLIC ${L_DEPS})
  if(L_PIXEL_LOOPS)
    target_compile_options(${NAME} PRIVATE $<$<CONFIG:Sanitize>:-O1>)
  elseif(NOT L_STANDARD_ONLY)
    target_precompile_headers(${NAME} REUSE_FROM ludo_pch)
  endif()
endfunction()

# ludo_test(NAME LABELS a;b SOURCES ... DEPS ...): a GoogleTest program whose cases
# are registered with CTest under the given labels. Every test carries either
# "unit" (pure and fast) or "integration"/"e2e".
#
# ENVIRONMENT a=b;c=d sets variables for each of its tests.
function(ludo_test NAME)
  cmake_parse_arguments(T "" "TIMEOUT" "LABELS;SOURCES;DEPS;ENVIRONMENT" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  add_executable(${NAME} ${T_SOURCES})
  target_precompile_headers(${NAME} REUSE_FROM ludo_test_pch)
  target_include_directories(${NAME} PRIVATE ${LUDO_SOURCE_ROOT}/tests)
  target_link_libraries(${NAME} PRIVATE ${T_DEPS} GTest::gtest_main GTest::gmock)
  target_compile_definitions(${NAME} PRIVATE
    LUDO_SOURCE_ROOT="${LUDO_SOURCE_ROOT}" LUDO_BINARY_DIR="${CMAKE_BINARY_DIR}")
  set(properties TIMEOUT ${T_TIMEOUT})
  if(T_ENVIRONMENT)
    list(APPEND properties ENVIRONMENT "${T_ENVIRONMENT}")
  endif()
  gtest_discover_tests(${NAME} PROPERTIES ${properties} DISCOVERY_TIMEOUT 60)
  # Labels are applied after discovery by a small CTest script: a list value would not
  # survive the trip through gtest_discover_tests' own properties.
  set(label_script "${CMAKE_CURRENT_BINARY_DIR}/${NAME}_labels.cmake")
  file(WRITE "${label_script}"
    "if(DEFINED ${NAME}_TESTS)\n"
    "  set_tests_properties(\${${NAME}_TESTS} PROPERTIES LABELS \"${T_LABELS}\")\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${label_script}")
endfunction()
