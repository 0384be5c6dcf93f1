# Precompiled headers: the standard library, JSON and GLM headers that nearly every
# source file reaches through the engine's headers are parsed once, not in every file
# (that parsing was most of a file's compile time). One header is built for the
# libraries and programs and one, with GoogleTest, for the test programs; each target
# reuses one of them. COMMANDO_PCH=OFF builds without.
option(COMMANDO_PCH "Build with precompiled headers" ON)

set(COMMANDO_PCH_HEADERS
  <algorithm> <any> <array> <cmath> <coroutine> <filesystem> <functional> <iomanip>
  <locale> <map> <memory> <optional> <ranges> <sstream> <string> <typeindex>
  <unordered_map> <valarray> <variant> <vector>
  <nlohmann/json.hpp> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)

if(COMMANDO_PCH)
  add_library(commando_pch OBJECT ${CMAKE_SOURCE_DIR}/cmake/Precompiled.cpp)
  target_link_libraries(commando_pch PRIVATE nlohmann_json::nlohmann_json glm_headers)
  target_precompile_headers(commando_pch PRIVATE ${COMMANDO_PCH_HEADERS})
  if(COMMANDO_TESTS)
    add_library(commando_test_pch OBJECT ${CMAKE_SOURCE_DIR}/cmake/Precompiled.cpp)
    target_link_libraries(commando_test_pch PRIVATE nlohmann_json::nlohmann_json glm_headers GTest::gtest GTest::gmock)
    target_precompile_headers(commando_test_pch PRIVATE ${COMMANDO_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
  endif()
endif()

# commando_use_pch(target [TEST]) makes `target` reuse the libraries' (or the tests')
# precompiled header.
function(commando_use_pch target)
  if(NOT COMMANDO_PCH)
    return()
  endif()
  if("${ARGN}" STREQUAL "TEST")
    target_precompile_headers(${target} REUSE_FROM commando_test_pch)
  else()
    target_precompile_headers(${target} REUSE_FROM commando_pch)
  endif()
endfunction()
