# The libraries: one per folder of src/platform and of src/game, each the objects of
# every source in its folder (subfolders included). Component types register
# themselves from their own source files, so programs take the objects whole and no
# registration is lost to the linker.
#
# A library sees only its own headers and those of the libraries it uses. Its headers
# are reached through an include root of its own in the build tree,
# include/<library>/<folder under src>, a link to the source folder; the include path
# of a library, and of a program that links it, holds the roots of what it uses and of
# nothing else, so an #include of a folder it does not use finds no file. Headers are
# named from src as ever: "platform/engine/GameObject.h", "game/mission/GameManager.h".

# commando_platform(folder [PROGRAM] [USES folders...] [PUBLIC packages...])
# src/platform/<folder> as the library commando_<folder>, using the platform folders
# named after USES and the packages named after PUBLIC. A PROGRAM library is linked by
# programs only: no other library may use it.
function(commando_platform folder)
  cmake_parse_arguments(ARG "PROGRAM" "" "USES;PUBLIC" ${ARGN})
  list(TRANSFORM ARG_USES PREPEND commando_)
  commando_library(commando_${folder} src/platform/${folder} "${ARG_USES}" "${ARG_PUBLIC}")
  if(ARG_PROGRAM)
    set_property(GLOBAL APPEND PROPERTY COMMANDO_PROGRAM_ONLY commando_${folder})
  else()
    set_property(GLOBAL APPEND PROPERTY COMMANDO_PLATFORM commando_${folder})
  endif()
endfunction()

# commando_game(folder [USES folders...] [PLATFORM folders...])
# src/game/<folder> as the library commando_game_<folder>, using the game folders named
# after USES and the platform folders named after PLATFORM.
function(commando_game folder)
  cmake_parse_arguments(ARG "" "" "USES;PLATFORM" ${ARGN})
  list(TRANSFORM ARG_USES PREPEND commando_game_)
  list(TRANSFORM ARG_PLATFORM PREPEND commando_)
  commando_library(commando_game_${folder} src/game/${folder} "${ARG_USES};${ARG_PLATFORM}" "")
  set_property(GLOBAL APPEND PROPERTY COMMANDO_GAME_FOLDERS ${folder})
  set_property(GLOBAL APPEND PROPERTY COMMANDO_GAME commando_game_${folder})
endfunction()

function(commando_library name dir uses packages)
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  string(REGEX REPLACE "^src/" "" below ${dir})
  get_filename_component(parent ${root}/${below} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${dir} ${root}/${below} SYMBOLIC)
  set_property(GLOBAL APPEND PROPERTY COMMANDO_FOLDERS ${dir})
  set_property(GLOBAL PROPERTY COMMANDO_USES_${name} ${uses})

  # A library uses only libraries declared before it: calls between folders go one way.
  get_property(program_only GLOBAL PROPERTY COMMANDO_PROGRAM_ONLY)
  foreach(lib ${uses})
    if(lib IN_LIST program_only)
      message(FATAL_ERROR "${dir} uses ${lib}, which only programs may link")
    elseif(NOT TARGET ${lib})
      message(FATAL_ERROR "${dir} uses ${lib}, which is not declared before it")
    endif()
  endforeach()

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(sources)
    add_library(${name} OBJECT ${sources})
    target_include_directories(${name} PUBLIC ${root})
    target_link_libraries(${name} PUBLIC ${uses} ${packages})
    commando_use_pch(${name})
  else()
    # A folder with nothing in it yet.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${root})
    target_link_libraries(${name} INTERFACE ${uses} ${packages})
  endif()
endfunction()

# commando_uses(out libraries...) sets `out` to these libraries and every library they
# use, directly or through others.
function(commando_uses out)
  set(seen)
  set(todo ${ARGN})
  while(todo)
    list(POP_FRONT todo lib)
    if(NOT lib IN_LIST seen)
      list(APPEND seen ${lib})
      get_property(uses GLOBAL PROPERTY COMMANDO_USES_${lib})
      list(APPEND todo ${uses})
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# commando_libraries_declared() follows the declarations: every folder under
# src/platform and src/game must be a library. Sets COMMANDO_PLATFORM (the platform
# libraries other libraries may use), COMMANDO_GAME (the game's libraries) and
# COMMANDO_GAME_FOLDERS (their folder names) for the tests and benchmarks.
function(commando_libraries_declared)
  get_property(folders GLOBAL PROPERTY COMMANDO_FOLDERS)
  file(GLOB entries LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR}
    ${CMAKE_SOURCE_DIR}/src/platform/* ${CMAKE_SOURCE_DIR}/src/game/*)
  foreach(entry ${entries})
    if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${entry} AND NOT entry IN_LIST folders)
      message(FATAL_ERROR "${entry} is no library: declare it in CMakeLists.txt with the folders it uses")
    endif()
  endforeach()
  get_property(platform GLOBAL PROPERTY COMMANDO_PLATFORM)
  get_property(game GLOBAL PROPERTY COMMANDO_GAME)
  get_property(game_folders GLOBAL PROPERTY COMMANDO_GAME_FOLDERS)
  set(COMMANDO_PLATFORM ${platform} PARENT_SCOPE)
  set(COMMANDO_GAME ${game} PARENT_SCOPE)
  set(COMMANDO_GAME_FOLDERS ${game_folders} PARENT_SCOPE)
endfunction()

# commando_link_components(target libraries...) links the objects of these libraries
# and of every library they use.
function(commando_link_components target)
  commando_uses(libs ${ARGN})
  target_link_libraries(${target} PRIVATE ${libs})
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
