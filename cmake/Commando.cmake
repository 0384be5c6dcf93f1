# commando_library(name dir [PUBLIC deps...])
# The objects of every source in one source folder. Component types register
# themselves from their own source files, so programs take the objects whole
# (commando_link_components names every library a program needs) and no
# registration is lost to the linker.
function(commando_library name dir)
  cmake_parse_arguments(ARG "" "" "PUBLIC;PRIVATE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(sources)
    add_library(${name} OBJECT ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
    commando_use_pch(${name})
  else()
    # A folder with nothing in it yet.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_PUBLIC})
  endif()
endfunction()

# commando_link_components(target libs...) links the objects of these libraries.
function(commando_link_components target)
  target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()

# commando_tests(name dir libs...) builds one test program from a tests folder.
function(commando_tests name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  commando_link_components(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock)
  commando_use_pch(${name} TEST)
  target_compile_definitions(${name} PRIVATE
    COMMANDO_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content"
    COMMANDO_TEST_DIR="${CMAKE_SOURCE_DIR}/tests")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
