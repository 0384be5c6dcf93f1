# Every library comes from Debian's packages (scripts/setup installs them).
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(Threads REQUIRED)

# GLM ships headers only; its CMake config differs between releases, so use the path.
find_path(GLM_INCLUDE_DIR glm/glm.hpp REQUIRED)
add_library(glm_headers INTERFACE)
target_include_directories(glm_headers SYSTEM INTERFACE ${GLM_INCLUDE_DIR})
target_compile_definitions(glm_headers INTERFACE GLM_FORCE_RADIANS GLM_ENABLE_EXPERIMENTAL)

if(COMMANDO_TESTS)
  find_package(GTest REQUIRED)
endif()
if(COMMANDO_BENCH)
  find_package(benchmark REQUIRED)
endif()
