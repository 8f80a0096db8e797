# Two precompiled headers that every library and test program of the tree reuses: the
# standard headers in common use with nlohmann-json, and the same with GoogleTest for the
# tests. Each is built once, in a target of its own; the others take it with REUSE_FROM,
# so they share its compiler flags (set globally) and add only definitions of their own.
set(ludo_common_headers
  <algorithm> <array> <chrono> <cstdint> <functional> <map> <memory> <optional> <string>
  <string_view> <utility> <vector> <nlohmann/json.hpp>)

function(ludo_precompiled_header_target NAME)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${NAME}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Holds the precompiled header of ${NAME}.\n")
  add_library(${NAME} STATIC ${source})
  target_link_libraries(${NAME} PRIVATE ${ARGN})
  target_precompile_headers(${NAME} PRIVATE ${ludo_common_headers})
endfunction()

ludo_precompiled_header_target(ludo_pch nlohmann_json::nlohmann_json)
ludo_precompiled_header_target(ludo_test_pch nlohmann_json::nlohmann_json GTest::gtest GTest::gmock)
target_precompile_headers(ludo_test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
